#pragma once

#include <string>

#include <gtest/gtest.h>

namespace wb::test {

// Names a table case in test output after its `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

}  // namespace wb::test
