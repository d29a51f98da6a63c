/*
 * Checks how the save folder is picked from an explicit path or from the environment, how it is
 * created, and which problems are refused and which are only warned about. ScopedEnv points HOME
 * and XDG_DATA_HOME at values the test controls, so the default rules resolve inside a temporary
 * folder and not in the real home of whoever runs the tests. The environment belongs to the whole
 * process, so these tests must not run on parallel threads of one process.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/SaveFolder.h"

namespace wb {
namespace {

using save_test::TempFolder;
using save_test::WriteBytes;

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    // The old value is copied into a string before anything changes, because setenv may invalidate
    // the pointer getenv returned. An empty optional removes the variable, while an empty string
    // leaves it set but blank; the XdgUnset and XdgEmpty cases need that difference.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, perhaps over a value set since.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    // An empty old_ means the variable did not exist before, so it is removed again and not left
    // behind as a blank one.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The mask drops the file type bits and keeps the read, write and execute bits of owner, group and
// others. If stat fails, the failure is recorded and the zeroed struct yields 0.
mode_t ModeOf(const std::filesystem::path& folder) {
    struct stat info {};
    EXPECT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    return info.st_mode & 0777;
}

struct FolderCase {
    const char* name;
    std::optional<std::string> xdgDataHome;  // "@" stands for the test's temporary folder
    const char* expected;                    // below the temporary folder
};

void PrintTo(const FolderCase& folderCase, std::ostream* out) {
    *out << folderCase.name;
}

class SaveFolderRuleTest : public ::testing::TestWithParam<FolderCase> {
  protected:
    TempFolder folder_;
};

TEST_P(SaveFolderRuleTest, FollowsTheXdgRules) {
    std::optional<std::string> xdg = GetParam().xdgDataHome;
    // The cases are built before any temporary folder exists, so the real path is filled in here:
    // "@/data" becomes the folder's path followed by "/data".
    if (xdg && xdg->starts_with("@")) xdg = folder_.path().string() + xdg->substr(1);
    ScopedEnv home("HOME", folder_.path().string());
    ScopedEnv dataHome("XDG_DATA_HOME", xdg);

    std::string error;
    std::string warning;
    auto resolved = SaveFolder::Resolve({}, error, warning);
    ASSERT_TRUE(resolved) << error;
    EXPECT_EQ(warning, "");
    EXPECT_EQ(*resolved, folder_.path() / GetParam().expected);
    EXPECT_TRUE(std::filesystem::is_directory(*resolved));
    EXPECT_EQ(ModeOf(*resolved), 0700u);
    // The parent is "data" in the XdgSet case and ".local/share" in the others.
    EXPECT_EQ(ModeOf(resolved->parent_path()), 0700u);  // created on the way, owner-only too
}

// The XDG base directory rules treat an unset or empty variable as $HOME/.local/share and tell
// programs to ignore a relative path, so three of the four cases end below HOME.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFolderRuleTest,
    ::testing::Values(FolderCase{"XdgSet", "@/data", "data/wakeblade"},
                      FolderCase{"XdgUnset", std::nullopt, ".local/share/wakeblade"},
                      FolderCase{"XdgEmpty", "", ".local/share/wakeblade"},
                      FolderCase{"XdgRelative", "relative/data", ".local/share/wakeblade"}),
    [](const auto& folderCase) { return std::string(folderCase.param.name); });

TEST(SaveFolderTest, ExplicitFolderWinsAndIsCreated) {
    TempFolder folder;
    // This names a folder that could be created but does not exist yet; if it appears, the
    // explicit folder did not fully take precedence.
    ScopedEnv dataHome("XDG_DATA_HOME", (folder / "xdg").string());
    std::string error;
    std::string warning;
    auto resolved = SaveFolder::Resolve(folder / "saves" / "slot", error, warning);
    ASSERT_TRUE(resolved) << error;
    EXPECT_EQ(*resolved, folder / "saves" / "slot");
    EXPECT_TRUE(std::filesystem::is_directory(*resolved));
    EXPECT_FALSE(std::filesystem::exists(folder / "xdg"));
}

TEST(SaveFolderTest, ReportsWhatItCannotUse) {
    TempFolder folder;
    // A regular file stands where a folder is wanted, first as the folder itself and then as a
    // parent of it.
    WriteBytes(folder / "file", "x");
    std::string error;
    std::string warning;
    EXPECT_FALSE(SaveFolder::Resolve(folder / "file", error, warning));
    EXPECT_NE(error.find((folder / "file").string()), std::string::npos) << error;
    EXPECT_FALSE(SaveFolder::Resolve(folder / "file" / "below", error, warning));
    EXPECT_NE(error.find((folder / "file").string()), std::string::npos) << error;
    EXPECT_FALSE(SaveFolder::ResolveToRead(folder / "file", error));
    EXPECT_FALSE(SaveFolder::ResolveToRead(folder / "missing", error));
    // Resolving for reading must not create the folder, or a mistyped path would leave an empty
    // one behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    // With no HOME and only a relative XDG path there is no base left to build on, so the error
    // has to point the player to the option that names a folder directly.
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv dataHome("XDG_DATA_HOME", "relative");
    // Drops the message of the earlier calls, so the check below can only match text from this
    // one.
    error.clear();
    EXPECT_FALSE(SaveFolder::Resolve({}, error, warning));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

// Looking at the saved game needs no write access; playing warns about a folder that
// others may write, since they could replace the stores.
TEST(SaveFolderTest, ReadOnlyFolderCanBeReadAndAnOpenFolderIsWarnedAbout) {
    TempFolder folder;
    const std::filesystem::path saves = folder / "saves";
    std::filesystem::create_directory(saves);
    std::string error;
    std::string warning;

    ::chmod(saves.c_str(), 0500);
    // Mode 0500 lets the owner list and enter the folder but create nothing in it, which is enough
    // for reading.
    EXPECT_EQ(SaveFolder::ResolveToRead(saves, error), saves) << error;
    if (::access(saves.c_str(), W_OK) != 0) {  // root may write anywhere
        EXPECT_FALSE(SaveFolder::Resolve(saves, error, warning));
        EXPECT_NE(error.find("not writable"), std::string::npos) << error;
    }

    ::chmod(saves.c_str(), 0777);
    // A folder open to everyone is still accepted: the finding goes into the warning, and the
    // result is the folder itself.
    EXPECT_EQ(SaveFolder::Resolve(saves, error, warning), saves) << error;
    EXPECT_NE(warning.find(saves.string() + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find("0777"), std::string::npos) << warning;
    EXPECT_EQ(ModeOf(saves), 0777u);  // said, not changed behind the player's back
}

}  // namespace
}  // namespace wb
