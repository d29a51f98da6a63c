#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb::test {

// Everything the UI did to probes, in order: "<label>.press", "<label>.release",
// "<label>.click", "<label>.localize".
std::vector<std::string>& UiLog();

// Stands for a widget's behaviour: records what reaches it; tests may hook its presses.
class UiProbe : public Component {
  public:
    std::string label;
    std::function<void(bool)> onPress;

    void OnPress(bool down) override;
    void OnClick() override { UiLog().push_back(label + ".click"); }
    void OnLocalize() { UiLog().push_back(label + ".localize"); }
};

}  // namespace wb::test
