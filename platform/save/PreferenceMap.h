#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/save/PreferenceStore.h"

namespace wb {

// The values of one store in memory, and their text form, shared by the plain
// file and the sealed file's contents:
//   {"version":1,"values":{"Language":{"type":"text","value":"English"}}}
class PreferenceMap {
  public:
    using Entries = std::map<std::string, PreferenceValue, std::less<>>;

    static constexpr int kTextVersion = 1;

    const PreferenceValue* Find(std::string_view key) const;
    // Returns whether anything changed, so an unchanged value costs no file write.
    bool Set(std::string_view key, PreferenceValue value);
    bool Clear();

    const Entries& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // Why `key` = `value` cannot be written to a file (a NaN, text that is not
    // UTF-8), or empty when it can.
    static std::string ProblemWith(std::string_view key, const PreferenceValue& value);
    static std::string_view TypeName(const PreferenceValue& value);
    // The value as the inspector and warnings show it: text quoted and escaped.
    static std::string Describe(const PreferenceValue& value);

    std::string ToText(bool readable) const;
    static std::optional<PreferenceMap> FromText(std::string_view text, std::string& error);

  private:
    Entries entries_;
};

}  // namespace wb
