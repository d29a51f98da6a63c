#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace wb {

// The sealed store's secret: random per installation, kept in an owner-only file
// next to the store and never built into the program.
class InstallationKey {
  public:
    static constexpr std::size_t kSize = 32;

    enum class Status { Loaded, Missing, Unreadable };
    struct ReadOutcome;

    InstallationKey(const InstallationKey& other) = default;
    InstallationKey& operator=(const InstallationKey& other) = default;
    ~InstallationKey();

    static ReadOutcome Read(const std::filesystem::path& file);
    // Creates a fresh random key; fails rather than replace a file that exists.
    static std::optional<InstallationKey> Create(const std::filesystem::path& file,
                                                 std::string& error);

    const unsigned char* bytes() const { return bytes_.data(); }

  private:
    InstallationKey() = default;

    std::array<unsigned char, kSize> bytes_{};
};

struct InstallationKey::ReadOutcome {
    Status status = Status::Missing;
    std::optional<InstallationKey> key;
    // Why it is unreadable, or, for a loaded key, a warning (others may read it);
    // the caller names the file.
    std::string problem;
};

}  // namespace wb
