#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace wb {

using PreferenceValue = std::variant<int32_t, float, std::string>;

// A typed key-value store that survives between runs. Reading a key that holds
// another type gives the default, so a changed value type never crashes old saves.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string defaultValue) const = 0;
    // The value under `key` with its type, or null; for readers that check what they get.
    virtual const PreferenceValue* Find(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual void DeleteAll() = 0;

    // Writes every change since the last commit together, or nothing: the engine
    // calls this once per frame, so the writes of one frame land all-or-nothing.
    // No change means no write. On failure the changes stay pending for a retry.
    virtual bool Commit() = 0;
};

}  // namespace wb
