#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/SavedGameStores.h"
#include "platform/save/StoreInspector.h"

namespace wb {
namespace {

using save_test::TempFolder;
using save_test::WarningLog;
using save_test::WriteBytes;

class SavedGameStoresTest : public ::testing::Test {
  protected:
    // Puts values into all three stores, with int, text and float among them. The stores object
    // ends with this function, so callers start from files alone and a folder nobody owns.
    void SaveSomething() {
        SavedGameStores stores(folder_.path(), warnings_.sink());
        stores.sealed().SetInt("Coins", 120);
        stores.sealed().SetString("Checkpoint", "Köprü");
        stores.plain().SetString("Language", "Türkçe");
        stores.plain().SetFloat("Volume", 0.75f);
        stores.window().SetInt("Width", 960);
        ASSERT_TRUE(stores.CommitAll()) << warnings_.All();
    }

    TempFolder folder_;
    WarningLog warnings_;
};

TEST_F(SavedGameStoresTest, StoresInOneFolderDoNotMix) {
    {
        SavedGameStores stores(folder_.path(), warnings_.sink());
        // The same key goes into two stores with different types, so any mixing would show as a
        // wrong value or a missing key.
        stores.sealed().SetInt("Shared", 1);
        stores.plain().SetString("Shared", "plain");
        stores.sealed().SetInt("OnlySealed", 2);
        ASSERT_TRUE(stores.CommitAll());
        // Deleting everything in the plain store must not reach the sealed one, and the second
        // commit carries the deletion to disk where a leak would show.
        stores.plain().DeleteAll();
        ASSERT_TRUE(stores.CommitAll());
    }
    SavedGameStores stores(folder_.path(), warnings_.sink());
    EXPECT_EQ(stores.sealed().GetInt("Shared", 0), 1);
    EXPECT_EQ(stores.sealed().GetInt("OnlySealed", 0), 2);
    EXPECT_FALSE(stores.plain().HasKey("Shared"));
    EXPECT_FALSE(stores.plain().HasKey("OnlySealed"));
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

// Two copies of the game on one folder would each replace the other's commits: the
// first owns it, the second reads what is there, says which folder is in use, and
// never writes, repairs or cleans up anything in it.
TEST_F(SavedGameStoresTest, ASecondCopyOnTheFolderReadsButNeverWrites) {
    // The owner stays alive to the end of the test, so the copy below meets a folder in use even
    // though both live in one process.
    SavedGameStores owner(folder_.path(), warnings_.sink());
    ASSERT_EQ(owner.access(), StoreAccess::Owner);
    owner.sealed().SetInt("Coins", 120);
    owner.plain().SetString("Language", "Türkçe");
    ASSERT_TRUE(owner.CommitAll());
    // These two files invite a cleanup and a repair: one looks like a commit's temporary file, the
    // other is a damaged store. The copy must leave both as they are.
    WriteBytes(folder_ / "progress.sealed.tmp-1-1", "the owner's commit in flight");
    WriteBytes(folder_ / "window.json", "{ damaged");
    // The names reveal any file that was added, removed or renamed; the sealed bytes taken below
    // reveal one rewritten in place.
    const auto before = folder_.Names();
    const std::filesystem::path sealedSlot = owner.sealed().storeFiles().front();
    const std::string sealedBytes = save_test::ReadBytes(sealedSlot);
    // ReadBytes returns an empty string for a missing file, so without this check the comparison
    // at the end could pass on two empty strings.
    ASSERT_FALSE(sealedBytes.empty());

    WarningLog second;
    {
        SavedGameStores copy(folder_.path(), second.sink());
        EXPECT_EQ(copy.access(), StoreAccess::ReadOnly);
        EXPECT_TRUE(second.Mentions(folder_.path().string() + ": another copy of the game"))
            << second.All();
        EXPECT_TRUE(second.Mentions("plays without saving")) << second.All();
        EXPECT_EQ(copy.sealed().GetInt("Coins", 0), 120);
        EXPECT_EQ(copy.plain().GetString("Language", ""), "Türkçe");
        // Changes in memory are allowed, so play can go on; only the commits below have to fail.
        copy.sealed().SetInt("Coins", 999);
        copy.plain().DeleteAll();
        const std::size_t warned = second.lines().size();
        EXPECT_FALSE(copy.CommitAll(true));
        EXPECT_FALSE(copy.CommitAll());
        EXPECT_EQ(second.lines().size(), warned) << second.All();  // said once, at the start
    }
    // Compared after the copy is destroyed, so anything its destructor did to the folder would
    // count too.
    EXPECT_EQ(folder_.Names(), before);
    EXPECT_EQ(save_test::ReadBytes(sealedSlot), sealedBytes);
}

// The lock is on the folder, not on a name in it: emptying the folder while its owner
// plays frees nothing, and the second copy is told how to see whether a copy runs.
TEST_F(SavedGameStoresTest, DeletingEveryFileInTheFolderDoesNotFreeIt) {
    SavedGameStores owner(folder_.path(), warnings_.sink());
    ASSERT_EQ(owner.access(), StoreAccess::Owner);
    for (const std::string& name : folder_.Names()) std::filesystem::remove_all(folder_ / name);
    WarningLog second;
    SavedGameStores copy(folder_.path(), second.sink());
    EXPECT_EQ(copy.access(), StoreAccess::ReadOnly);
    EXPECT_TRUE(second.Mentions("pgrep -a wakeblade")) << second.All();
}

// The first owner lives only inside its braces. If its claim on the folder outlasted it, the next
// one would come up read-only and log a warning, and both checks would fail.
TEST_F(SavedGameStoresTest, TheFolderIsFreeOnceItsOwnerEnds) {
    { SavedGameStores owner(folder_.path(), warnings_.sink()); }
    SavedGameStores next(folder_.path(), warnings_.sink());
    EXPECT_EQ(next.access(), StoreAccess::Owner);
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

TEST_F(SavedGameStoresTest, InspectorListsEveryStore) {
    SaveSomething();
    StoreListing listing = StoreInspector::Inspect(folder_.path());
    EXPECT_TRUE(listing.ok) << listing.text;
    // These fragments tie a key to its type and value, so a listing with the right keys but wrong
    // types fails too. Accented text must appear as it is and not as escapes.
    for (const char* line :
         {"\"Coins\" int 120", "\"Checkpoint\" text \"Köprü\"", "\"Language\" text \"Türkçe\"",
          "\"Volume\" float 0.75", "window.json (plain, 1 values)", "\"Width\" int 960"}) {
        EXPECT_NE(listing.text.find(line), std::string::npos) << line << " in\n" << listing.text;
    }
}

// The inspector shows the save the game would load: the newest slot that opens, else
// the file a game from before slots wrote. A slot that does not open is reported.
TEST_F(SavedGameStoresTest, InspectorListsTheSaveTheGameWouldLoad) {
    const std::filesystem::path fixture =
        std::filesystem::path(WAKEBLADE_FIXTURE_DIR) / "saves-before-slots";
    for (const char* name : {"progress.key", "progress.sealed", "progress.sealed.bak"}) {
        std::filesystem::copy_file(fixture / name, folder_ / name);
    }
    std::filesystem::permissions(folder_ / "progress.key", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
    StoreListing listing = StoreInspector::Inspect(folder_.path());
    EXPECT_TRUE(listing.ok) << listing.text;
    EXPECT_NE(listing.text.find("progress.sealed (sealed"), std::string::npos) << listing.text;
    EXPECT_NE(listing.text.find("\"Generation\" int 2"), std::string::npos) << listing.text;

    for (int generation : {3, 4}) {
        SavedGameStores stores(folder_.path(), warnings_.sink());
        stores.sealed().SetInt("Generation", generation);
        ASSERT_TRUE(stores.CommitAll()) << warnings_.All();
    }
    WriteBytes(folder_ / "progress.sealed.a", "torn");
    listing = StoreInspector::Inspect(folder_.path());
    EXPECT_FALSE(listing.ok);
    EXPECT_NE(listing.text.find("progress.sealed.a: error:"), std::string::npos) << listing.text;
    EXPECT_NE(listing.text.find("progress.sealed.b (sealed, save 2"), std::string::npos)
        << listing.text;
    EXPECT_NE(listing.text.find("\"Generation\" int 4"), std::string::npos) << listing.text;

    // The game moves a link at a slot's name aside unread, and so it is no save here.
    std::filesystem::remove(folder_ / "progress.sealed.a");
    std::filesystem::create_symlink("progress.sealed.b", folder_ / "progress.sealed.a");
    listing = StoreInspector::Inspect(folder_.path());
    EXPECT_FALSE(listing.ok);
    EXPECT_NE(listing.text.find("progress.sealed.a: error: is a link"), std::string::npos)
        << listing.text;
}

TEST_F(SavedGameStoresTest, InspectorReportsProblemsWithoutTouchingFiles) {
    SaveSomething();
    // Two separate problems are set up, a sealed store without its key and a plain file cut off
    // after one character. Both must appear in the same listing, so the first may not end the
    // inspection.
    std::filesystem::remove(folder_ / SavedGameStores::kKeyFile);
    WriteBytes(folder_ / SavedGameStores::kPlainFile, "{");
    auto before = folder_.Names();

    StoreListing listing = StoreInspector::Inspect(folder_.path());
    EXPECT_FALSE(listing.ok);
    EXPECT_NE(listing.text.find(SavedGameStores::kKeyFile), std::string::npos) << listing.text;
    EXPECT_NE(listing.text.find("line 1"), std::string::npos) << listing.text;
    EXPECT_EQ(folder_.Names(), before);  // no key made, nothing moved aside

    // A folder that does not exist is a problem, while an empty one is fine: it simply has no
    // saves yet.
    EXPECT_FALSE(StoreInspector::Inspect(folder_ / "missing").ok);
    TempFolder empty;
    EXPECT_TRUE(StoreInspector::Inspect(empty.path()).ok);
}

}  // namespace
}  // namespace wb
