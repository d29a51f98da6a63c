/*
 * Gives the save tests a throwaway folder on the real file system, a log that collects warnings,
 * and helpers that read and write whole files as raw bytes. A test hands the log's sink to the
 * code it runs and later searches the collected lines. The folder can list its contents, so a test
 * can compare them before and after a step.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/save/WarningSink.h"

namespace wb::save_test {

// A fresh folder per test, removed afterwards, so no test sees another's files.
class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and path_
        // is taken from it only afterwards. A failure is recorded with ADD_FAILURE because the
        // fatal assertions return from the function, which a constructor does not allow.
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order; sorting lets two listings be compared with ==.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The files a damaged `name` was moved aside to.
    std::vector<std::filesystem::path> MovedAside(const std::string& name) const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path().filename().string().starts_with(name + ".broken-")) {
                moved.push_back(entry.path());
            }
        }
        return moved;
    }

  private:
    std::filesystem::path path_;
};

class WarningLog {
  public:
    // The sink captures this log by pointer, so the log must outlive whatever holds the sink and
    // must stay in place.
    WarningSink sink() {
        return [this](const std::string& text) { lines_.push_back(text); };
    }
    const std::vector<std::string>& lines() const { return lines_; }
    bool Mentions(const std::string& fragment) const {
        for (const auto& line : lines_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::string All() const {
        std::string all;
        for (const auto& line : lines_) all += line + "\n";
        return all;
    }
    void Clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

// A missing file reads as an empty string, just like an empty file; a test that must tell them
// apart has to check for that itself.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::error_code missing;
    auto size = std::filesystem::file_size(file, missing);
    if (missing) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Replaces the whole content. The stream closes on return, so the next reader sees the bytes.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace wb::save_test
