/*
 * Checks which folders count as game data, the order places are searched in, and what the search
 * reports when it finds none. The fixture gives a test its own empty folder under the system's
 * temporary directory, and Folder() fills it with just enough entries for a case. The files hold
 * only "{}", so the expected answers rest on names and kinds, not on real content.
 */
#include "app/AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wb {
namespace {

namespace fs = std::filesystem;

class AssetLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("wakeblade-asset-locator-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run cut short never reaches TearDown, and its leftovers under the same name could
        // complete a folder meant to lack something.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder holding what `parts` names: "scenes/" a folder, anything else a file.
    fs::path Folder(const std::string& name, const std::vector<std::string>& parts) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        for (const std::string& part : parts) {
            // The trailing slash alone decides, so "texts.json/" makes a folder of that name. A
            // part must not be empty, as back() needs a character.
            if (part.back() == '/') {
                fs::create_directories(folder / part);
            } else {
                // The temporary stream closes at the end of the statement, so the file is written
                // before the locator looks.
                std::ofstream(folder / part) << "{}";
            }
        }
        return folder;
    }

    fs::path root_;
};

TEST_F(AssetLocatorTest, DataIsAFolderOfScenesBesideTheTextTable) {
    struct Case {
        const char* what;
        std::vector<std::string> parts;
        bool holds;
    };
    const Case cases[] = {
        {"scenes and texts", {"scenes/", "texts.json"}, true},
        {"texts alone", {"texts.json"}, false},
        {"scenes alone", {"scenes/"}, false},
        {"scenes as a file", {"scenes", "texts.json"}, false},
        {"texts as a folder", {"scenes/", "texts.json/"}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetLocator::HoldsGameData(Folder(c.what, c.parts)), c.holds) << c.what;
    }
    EXPECT_FALSE(AssetLocator::HoldsGameData(root_ / "nowhere"));
}

TEST_F(AssetLocatorTest, AnInstalledProgramLooksInTheGamesDataFolderOfItsPrefixFirst) {
    // Nothing is created here, so the places must follow from the path alone: usr/games/wakeblade
    // gives the prefix usr, then usr/share/games/wakeblade.
    const std::vector<AssetLocator::Place> places =
        AssetLocator::Places(root_ / "usr" / "games" / "wakeblade");
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front().folder, root_ / "usr" / "share" / "games" / "wakeblade");
    EXPECT_EQ(places.back().folder, fs::path(WAKEBLADE_ASSET_DIR));
}

TEST_F(AssetLocatorTest, TheFirstPlaceHoldingDataIsTaken) {
    const fs::path halfInstalled = Folder("half", {"scenes/"});
    const fs::path installed = Folder("installed", {"scenes/", "texts.json"});
    const fs::path buildTree = Folder("build", {"scenes/", "texts.json"});
    std::string error;
    // The first folder lacks its texts and must be passed over; the last two both qualify, so only
    // their order picks `installed`.
    const auto found = AssetLocator::Find(
        {{halfInstalled, "half"}, {installed, "installed"}, {buildTree, "build"}}, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(*found, installed);
}

TEST_F(AssetLocatorTest, FindingNoneNamesEveryPlaceLookedInAndTheWayOut) {
    const fs::path empty = Folder("empty", {});
    const fs::path missing = root_ / "missing";
    std::string error;
    EXPECT_FALSE(AssetLocator::Find(
        {{empty, "installed beside /x/games/wakeblade"}, {missing, "the build tree"}}, error));
    // The explicit std::string gives the braced list a single element type, which the loop needs
    // to deduce it.
    for (const std::string& part :
         {empty.string() + " (installed beside /x/games/wakeblade)",
          missing.string() + " (the build tree)", std::string("--assets DIR")}) {
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    }
}

TEST(AssetLocator, TheProgramKnowsItsOwnFileWhateverTheWorkingFolder) {
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before anything is
    // checked.
    fs::current_path(fs::temp_directory_path());
    const fs::path self = AssetLocator::ProgramFile("app_tests");
    fs::current_path(before);
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

}  // namespace
}  // namespace wb
