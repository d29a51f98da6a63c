#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/SealedBox.h"
#include "platform/save/SealedPreferenceStore.h"
#include "platform/save/SlotPair.h"
#include "tests/support/SaveSnapshot.h"

namespace wb {
namespace {

using save_test::ReadBytes;
using save_test::TempFolder;
using save_test::WarningLog;
using save_test::WriteBytes;

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info.st_mode & 0777;
}

class SealedPreferenceStoreTest : public ::testing::Test {
  protected:
    SealedPreferenceStore Open(const std::string& name = "progress") {
        return SealedPreferenceStore(name, file_, keyFile_, warnings_.sink());
    }

    // Leaves generation 1 in slot a and generation 2 in slot b.
    void SaveTwoGenerations() {
        auto store = Open();
        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Commit());
        store.SetInt("Level", 2);
        ASSERT_TRUE(store.Commit());
        warnings_.Clear();
    }

    std::optional<InstallationKey> Key() const {
        InstallationKey::ReadOutcome read = InstallationKey::Read(keyFile_);
        EXPECT_TRUE(read.key) << read.problem;
        return read.key;
    }

    void RemoveEverything() const {
        for (const std::string& name : folder_.Names()) std::filesystem::remove_all(folder_ / name);
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "progress.sealed";
    std::filesystem::path slotA_ = folder_ / "progress.sealed.a";
    std::filesystem::path slotB_ = folder_ / "progress.sealed.b";
    std::filesystem::path keyFile_ = folder_ / "progress.key";
    WarningLog warnings_;
};

TEST_F(SealedPreferenceStoreTest, KeyIsCreatedOnceOwnerOnly) {
    Open();
    ASSERT_TRUE(std::filesystem::exists(keyFile_));
    EXPECT_EQ(ModeOf(keyFile_), 0600u);
    std::string key = ReadBytes(keyFile_);
    EXPECT_EQ(key.size(), 32u);
    Open();
    EXPECT_EQ(ReadBytes(keyFile_), key);

    TempFolder otherInstallation;
    SealedPreferenceStore("progress", otherInstallation / "progress.sealed",
                          otherInstallation / "progress.key", warnings_.sink());
    EXPECT_NE(ReadBytes(otherInstallation / "progress.key"), key);
}

TEST_F(SealedPreferenceStoreTest, FileRevealsNoKeysOrText) {
    {
        auto store = Open();
        store.SetString("HeroName", "Gülşen the Brave");
        store.SetInt("SecretCoins", 987654);
        ASSERT_TRUE(store.Commit());
        store.SetString("LastCheckpoint", "Crypt Entrance");
        ASSERT_TRUE(store.Commit());
    }
    for (const auto& file : {slotA_, slotB_}) {
        std::string bytes = ReadBytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        for (const char* secret : {"HeroName", "Gülşen", "SecretCoins", "987654", "LastCheckpoint",
                                   "Crypt", "text", "values"}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " readable in " << file;
        }
    }
    // A fresh nonce per seal: the same values under the same number give other bytes.
    std::optional<InstallationKey> key = Key();
    ASSERT_TRUE(key);
    EXPECT_NE(SealedBox::Seal("same", *key, "progress", 7),
              SealedBox::Seal("same", *key, "progress", 7));
}

struct Damage {
    const char* name;
    // The newest slot's bytes, damaged; the older slot's bytes are there to mix in.
    std::function<std::string(std::string, std::string)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SealedFileDamageTest : public SealedPreferenceStoreTest,
                             public ::testing::WithParamInterface<Damage> {};

// Any change to the newest slot, or a write torn by a crash or a power cut, is caught;
// the damaged slot is kept under a new name and the previous save in the other slot is
// used.
TEST_P(SealedFileDamageTest, IsDetectedMovedAsideAndTheOtherSlotUsed) {
    SaveTwoGenerations();
    std::string damaged = GetParam().apply(ReadBytes(slotB_), ReadBytes(slotA_));
    WriteBytes(slotB_, damaged);

    auto store = Open();
    EXPECT_EQ(store.GetInt("Level", 0), 1);
    auto moved = folder_.MovedAside("progress.sealed.b");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    EXPECT_TRUE(folder_.MovedAside("progress.sealed.a").empty());
    EXPECT_TRUE(warnings_.Mentions(slotB_.string())) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(moved[0].string())) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(slotA_.string())) << warnings_.All();

    // The next save goes where the damaged one was, and the good one stays beside it.
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(Open().GetInt("Level", 0), 3);
    EXPECT_EQ(ReadBytes(slotA_).substr(0, 4), "WBSP");
}

// Where the sealed bytes end, from the length in the header.
long SealedEnd(const std::string& bytes) {
    long length = 0;
    for (int i = 3; i >= 0; --i)
        length = length * 256 + static_cast<unsigned char>(bytes.at(13 + i));
    return 13 + 4 + 24 + length;
}

std::string FlipByte(std::string bytes, long at) {
    char& flipped = bytes.at(static_cast<std::size_t>(at));
    flipped = static_cast<char>(flipped ^ 0x01);
    return bytes;
}

using Bytes = std::string;

INSTANTIATE_TEST_SUITE_P(
    Damages, SealedFileDamageTest,
    ::testing::Values(
        Damage{"FlippedMagic", [](Bytes b, Bytes) { return FlipByte(std::move(b), 0); }},
        Damage{"FlippedVersion", [](Bytes b, Bytes) { return FlipByte(std::move(b), 4); }},
        Damage{"FlippedSequence", [](Bytes b, Bytes) { return FlipByte(std::move(b), 5); }},
        Damage{"FlippedLength", [](Bytes b, Bytes) { return FlipByte(std::move(b), 13); }},
        Damage{"FlippedNonce", [](Bytes b, Bytes) { return FlipByte(std::move(b), 20); }},
        Damage{"FlippedCiphertext", [](Bytes b, Bytes) { return FlipByte(std::move(b), 60); }},
        Damage{"FlippedTag", [](Bytes b, Bytes) { return FlipByte(b, SealedEnd(b) - 1); }},
        Damage{"FlippedPadding", [](Bytes b, Bytes) { return FlipByte(b, SealedEnd(b) + 1); }},
        Damage{"CutInsideTheSeal", [](Bytes b, Bytes) { return b.substr(0, SealedEnd(b) - 1); }},
        Damage{"CutToHeader", [](Bytes b, Bytes) { return b.substr(0, 8); }},
        Damage{"Emptied", [](Bytes, Bytes) { return std::string(); }},
        Damage{"Zeroed", [](Bytes b, Bytes) { return std::string(b.size(), '\0'); }},
        Damage{"Appended", [](Bytes b, Bytes) { return b + "x"; }},
        // A write that stopped part-way over the slot's older save.
        Damage{"TornOverAnOlderSave",
               [](Bytes b, Bytes older) { return b.substr(0, 100) + older.substr(100); }},
        // A version 1 seal (no number), as a game before slots wrote its one file.
        Damage{"UnnumberedSeal",
               [](Bytes b, Bytes) {
                   Bytes legacy = b.substr(0, 5) + b.substr(17, SealedEnd(b) - 17);
                   legacy[4] = 1;
                   return legacy;
               }},
        Damage{"VersionFromTheFuture",
               [](Bytes b, Bytes) {
                   b[4] = 3;
                   return b;
               }}),
    [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(SealedPreferenceStoreTest, WrongKeyMovesBothSlotsAside) {
    SaveTwoGenerations();
    std::string otherKey(32, 'k');
    WriteBytes(keyFile_, otherKey);

    auto store = Open();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(folder_.MovedAside("progress.sealed.a").size(), 1u);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.b").size(), 1u);
    EXPECT_TRUE(warnings_.Mentions(slotA_.string()));
    EXPECT_TRUE(warnings_.Mentions(slotB_.string()));
    EXPECT_EQ(ReadBytes(keyFile_), otherKey);  // a well-formed key is the installation's key
}

TEST_F(SealedPreferenceStoreTest, MissingKeyMovesTheStoreAsideInsteadOfRekeyingOverIt) {
    SaveTwoGenerations();
    std::string sealed = ReadBytes(slotB_);
    std::string oldKey = ReadBytes(keyFile_);
    std::filesystem::remove(keyFile_);

    {
        auto store = Open();
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_TRUE(warnings_.Mentions(keyFile_.string())) << warnings_.All();
        EXPECT_TRUE(warnings_.Mentions(file_.string())) << warnings_.All();
        store.SetInt("Level", 9);
        ASSERT_TRUE(store.Commit());
    }
    auto moved = folder_.MovedAside("progress.sealed.b");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), sealed);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.a").size(), 1u);
    EXPECT_EQ(ModeOf(keyFile_), 0600u);
    EXPECT_NE(ReadBytes(keyFile_), oldKey);
    EXPECT_EQ(Open().GetInt("Level", 0), 9);
}

TEST_F(SealedPreferenceStoreTest, UnreadableKeyGoesAsideWithItsStore) {
    SaveTwoGenerations();
    WriteBytes(keyFile_, "short");

    auto store = Open();
    EXPECT_FALSE(store.HasKey("Level"));
    auto movedKeys = folder_.MovedAside("progress.key");
    ASSERT_EQ(movedKeys.size(), 1u);
    EXPECT_EQ(ReadBytes(movedKeys[0]), "short");
    EXPECT_EQ(folder_.MovedAside("progress.sealed.b").size(), 1u);
    EXPECT_TRUE(warnings_.Mentions(keyFile_.string())) << warnings_.All();
    EXPECT_EQ(ReadBytes(keyFile_).size(), 32u);
}

// A FIFO would block an ordinary open forever: it is refused unopened, like any key
// file that cannot be used.
TEST_F(SealedPreferenceStoreTest, KeyFileThatIsNotARegularFileGoesAsideWithItsStore) {
    SaveTwoGenerations();
    std::filesystem::remove(keyFile_);
    ASSERT_EQ(::mkfifo(keyFile_.c_str(), 0600), 0);

    auto store = Open();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_TRUE(warnings_.Mentions("a FIFO")) << warnings_.All();
    EXPECT_EQ(folder_.MovedAside("progress.key").size(), 1u);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.b").size(), 1u);
    EXPECT_EQ(ReadBytes(keyFile_).size(), 32u);
}

TEST_F(SealedPreferenceStoreTest, KeyReadableByOthersStillWorksButWarns) {
    SaveTwoGenerations();
    std::filesystem::permissions(
        keyFile_, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
        std::filesystem::perm_options::add);
    auto store = Open();
    EXPECT_EQ(store.GetInt("Level", 0), 2);
    EXPECT_TRUE(warnings_.Mentions(keyFile_.string()));
    EXPECT_TRUE(warnings_.Mentions("0644")) << warnings_.All();
    EXPECT_TRUE(folder_.MovedAside("progress.sealed.b").empty());
}

TEST_F(SealedPreferenceStoreTest, FileOfAnotherStoreDoesNotOpen) {
    SaveTwoGenerations();
    auto store = Open("settings");
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(folder_.MovedAside("progress.sealed.a").size(), 1u);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.b").size(), 1u);
}

// What a slot holds in a case below: a save of `level` numbered `sequence`, nothing,
// or bytes that do not open.
struct SlotContents {
    enum Kind { Save, Missing, Damaged } kind = Missing;
    int level = 0;
    uint64_t sequence = 0;
};

SlotContents SaveOf(int level, uint64_t sequence) {
    return {SlotContents::Save, level, sequence};
}

struct SlotCase {
    const char* name;
    SlotContents a;
    SlotContents b;
    int loaded;  // 0: the store starts empty
    char from;   // the slot it is loaded from
};

void PrintTo(const SlotCase& slotCase, std::ostream* out) {
    *out << slotCase.name;
}

class SlotChoiceTest : public SealedPreferenceStoreTest,
                       public ::testing::WithParamInterface<SlotCase> {
  protected:
    void Place(const SlotContents& contents, const std::filesystem::path& slot) {
        std::optional<InstallationKey> key = Key();
        ASSERT_TRUE(key);
        PreferenceMap values;
        values.Set("Level", contents.level);
        if (contents.kind == SlotContents::Save) {
            std::string sealed =
                SealedBox::Seal(values.ToText(false), *key, "progress", contents.sequence);
            sealed.resize(SlotPair::kBlock, '\0');
            WriteBytes(slot, sealed);
        } else if (contents.kind == SlotContents::Damaged) {
            WriteBytes(slot, "WBSP\x02 not a seal at all, torn or made up");
        }
    }
};

// The newest save that opens is loaded, counting on past the largest number; the next
// save goes to the other slot and comes back at the next start, while the loaded one
// stays as it was beside it.
TEST_P(SlotChoiceTest, TheNewestSaveThatOpensIsLoadedAndKeptBesideTheNext) {
    { Open(); }  // makes the key
    Place(GetParam().a, slotA_);
    Place(GetParam().b, slotB_);
    const bool anyDamaged =
        GetParam().a.kind == SlotContents::Damaged || GetParam().b.kind == SlotContents::Damaged;
    {
        auto store = Open();
        EXPECT_EQ(store.GetInt("Level", 0), GetParam().loaded);
        EXPECT_EQ(warnings_.lines().empty(), !anyDamaged) << warnings_.All();
        if (GetParam().loaded == 0) {
            EXPECT_TRUE(warnings_.Mentions("starts empty")) << warnings_.All();
        }
        const std::filesystem::path& loadedSlot = GetParam().from == 'b' ? slotB_ : slotA_;
        const std::string loadedBytes = ReadBytes(loadedSlot);
        store.SetInt("Level", 7);
        ASSERT_TRUE(store.Commit()) << warnings_.All();
        if (GetParam().from != 0) {
            EXPECT_EQ(ReadBytes(loadedSlot), loadedBytes);
        }
    }
    warnings_.Clear();
    EXPECT_EQ(Open().GetInt("Level", 0), 7);
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

constexpr uint64_t kLargest = std::numeric_limits<uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Slots, SlotChoiceTest,
    ::testing::Values(
        SlotCase{"NewerInB", SaveOf(1, 1), SaveOf(2, 2), 2, 'b'},
        SlotCase{"NewerInA", SaveOf(3, 3), SaveOf(2, 2), 3, 'a'},
        SlotCase{"OnlyB", {}, SaveOf(2, 9), 2, 'b'},
        // The next number after this pair wraps to 0.
        SlotCase{"AtTheLargestNumber", SaveOf(1, kLargest - 1), SaveOf(2, kLargest), 2, 'b'},
        SlotCase{"PastTheLargestNumber", SaveOf(1, kLargest), SaveOf(2, 0), 2, 'b'},
        SlotCase{"FarAhead", SaveOf(1, 5), SaveOf(2, 1000), 2, 'b'},
        SlotCase{"SameNumberInBoth", SaveOf(4, 4), SaveOf(4, 4), 4, 'a'},
        SlotCase{"NewerDamaged", SaveOf(1, 1), {SlotContents::Damaged}, 1, 'a'},
        SlotCase{"BothDamaged", {SlotContents::Damaged}, {SlotContents::Damaged}, 0, 0}),
    [](const auto& slotCase) { return std::string(slotCase.param.name); });

// A slot found on disk may have been made by a run that died before flushing its name:
// the first save over it flushes the folder too, which holds both names from then on.
TEST_F(SealedPreferenceStoreTest, TheFirstSaveOverASlotFoundOnDiskFlushesTheFolder) {
    SaveTwoGenerations();
    auto store = Open();
    int folderFlushes = 0;
    store.SetCommitStepHook([&](CommitSteps::Step step) {
        folderFlushes += step == CommitSteps::Step::SyncFolder;
        return true;
    });
    for (int level = 3; level <= 5; ++level) {
        store.SetInt("Level", level);
        ASSERT_TRUE(store.Commit());
        EXPECT_EQ(folderFlushes, 1) << "after saving level " << level;
    }
}

// A link at a slot's name is moved aside when the store opens, and one planted while
// the game runs makes the commit fail: a commit never writes through a link.
TEST_F(SealedPreferenceStoreTest, LinksAtTheSlotNamesAreNeverWrittenThrough) {
    TempFolder elsewhere;
    const std::filesystem::path victim = elsewhere / "victim";
    WriteBytes(victim, "precious");
    { Open(); }  // makes the key
    std::filesystem::create_symlink(victim, slotA_);
    std::filesystem::create_symlink(victim, slotB_);

    auto store = Open();
    EXPECT_EQ(folder_.MovedAside("progress.sealed.a").size(), 1u);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.b").size(), 1u);
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Commit()) << warnings_.All();
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Commit()) << warnings_.All();

    std::filesystem::remove(slotA_);  // the older save, where the next one goes
    std::filesystem::create_symlink(victim, slotA_);
    warnings_.Clear();
    store.SetInt("Level", 3);
    EXPECT_FALSE(store.Commit());
    EXPECT_TRUE(warnings_.Mentions(slotA_.string())) << warnings_.All();
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_EQ(Open().GetInt("Level", 0), 2);
}

// Before the first overwrite of a slot found on disk, the folder is flushed: the other
// slot's name may never have been made durable, and a power cut tearing this write
// would otherwise leave neither slot readable.
TEST_F(SealedPreferenceStoreTest, TheFolderIsFlushedBeforeTheFirstOverwriteOfARun) {
    SaveTwoGenerations();
    auto store = Open();
    std::vector<CommitSteps::Step> steps;
    store.SetCommitStepHook([&](CommitSteps::Step step) {
        steps.push_back(step);
        return true;
    });
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Commit()) << warnings_.All();
    const auto flush = std::find(steps.begin(), steps.end(), CommitSteps::Step::SyncFolder);
    const auto write = std::find(steps.begin(), steps.end(), CommitSteps::Step::Write);
    ASSERT_NE(flush, steps.end());
    EXPECT_LT(flush, write);
}

// A slot the game cannot open for writing (made read-only) is replaced by a new file
// renamed over it, so saving goes on, and the newest save beside it is never touched.
TEST_F(SealedPreferenceStoreTest, AReadOnlySlotIsReplacedAndSavingGoesOn) {
    SaveTwoGenerations();
    for (const auto& slot : {slotA_, slotB_}) {
        std::filesystem::permissions(slot, std::filesystem::perms::owner_read);
    }
    {
        auto store = Open();
        for (int level = 3; level <= 5; ++level) {
            store.SetInt("Level", level);
            EXPECT_TRUE(store.Commit()) << "saving level " << level << "\n" << warnings_.All();
        }
        EXPECT_FALSE(store.RetryingCommit());
    }
    EXPECT_EQ(Open().GetInt("Level", 0), 5);
    WriteBytes(slotA_, "torn");
    EXPECT_EQ(Open().GetInt("Level", 0), 4);
}

// Slots that are one file under two names keep one save, not two: a write over the
// older would overwrite the newest too. However the link came (before the game started
// or while it runs), a torn last save still leaves the one before it.
TEST_F(SealedPreferenceStoreTest, HardLinkedSlotsStillKeepTheSaveBefore) {
    for (bool whileRunning : {false, true}) {
        SCOPED_TRACE(whileRunning ? "linked while the game runs" : "linked before it starts");
        RemoveEverything();
        SaveTwoGenerations();  // 1 in a, 2 in b
        auto link = [&] {
            std::filesystem::remove(slotA_);
            std::filesystem::create_hard_link(slotB_, slotA_);
        };
        {
            if (!whileRunning) link();
            auto store = Open();
            EXPECT_EQ(store.GetInt("Level", 0), 2);
            if (whileRunning) link();
            EXPECT_EQ(warnings_.Mentions("is the same file as"), !whileRunning) << warnings_.All();
            store.SetInt("Level", 3);
            ASSERT_TRUE(store.Commit()) << warnings_.All();
        }
        EXPECT_EQ(Open().GetInt("Level", 0), 3);
        // Tear the slot save 3 went to (the one that did not hold the newest save).
        WriteBytes(whileRunning ? slotA_ : slotB_, "torn");
        warnings_.Clear();
        EXPECT_EQ(Open().GetInt("Level", 0), 2) << warnings_.All();
    }
}

class SavesFromBeforeSlotsTest : public SealedPreferenceStoreTest {
  protected:
    // The files of a game from before slots: generation 2 in "progress.sealed",
    // generation 1 in its backup, and their key.
    void CopyFixture() {
        const std::filesystem::path fixture =
            std::filesystem::path(WAKEBLADE_FIXTURE_DIR) / "saves-before-slots";
        for (const char* name : {"progress.key", "progress.sealed", "progress.sealed.bak"}) {
            std::filesystem::copy_file(fixture / name, folder_ / name);
        }
        std::filesystem::permissions(
            keyFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
};

// They still load; the first commit moves the save into a slot, the old files stay as
// the backup until both slots hold newer saves, and are then removed.
TEST_F(SavesFromBeforeSlotsTest, LoadAndMoveIntoSlots) {
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "file damaged, its backup used" : "as saved");
        RemoveEverything();
        CopyFixture();
        if (damaged) WriteBytes(file_, FlipByte(ReadBytes(file_), 30));
        const int saved = damaged ? 1 : 2;
        {
            auto store = Open();
            EXPECT_EQ(test::GenerationIn(store), saved);
            EXPECT_TRUE(test::IsWholeSnapshot(store));
            EXPECT_EQ(warnings_.Mentions(file_.string() + ".bak"), damaged) << warnings_.All();
            EXPECT_TRUE(store.Commit());  // the values move into a slot
        }
        EXPECT_TRUE(std::filesystem::exists(slotA_));
        EXPECT_TRUE(std::filesystem::exists(file_.string() + ".bak"));
        warnings_.Clear();
        {
            auto store = Open();
            EXPECT_EQ(test::GenerationIn(store), saved);
            test::WriteSnapshot(store, 3);
            ASSERT_TRUE(store.Commit());
        }
        EXPECT_FALSE(std::filesystem::exists(file_));
        EXPECT_FALSE(std::filesystem::exists(file_.string() + ".bak"));
        auto store = Open();
        EXPECT_EQ(test::GenerationIn(store), 3);
        EXPECT_TRUE(test::IsWholeSnapshot(store));
        EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
    }
}

// A game from before slots knows only the old file: what it saved there after the slots
// were made is the newest save. It is loaded, moved into a slot, and the old file stays
// until both slots hold saves newer than it.
TEST_F(SavesFromBeforeSlotsTest, AnOldFileSavedAfterTheSlotsIsLoadedNotDeleted) {
    CopyFixture();
    for (int generation : {5, 6}) {
        auto store = Open();
        test::WriteSnapshot(store, generation);
        ASSERT_TRUE(store.Commit());
    }
    ASSERT_FALSE(std::filesystem::exists(file_));
    // The older game's run: its save lands in the old file, later than both slots.
    std::filesystem::copy_file(
        std::filesystem::path(WAKEBLADE_FIXTURE_DIR) / "saves-before-slots" / "progress.sealed",
        file_);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& slot : {slotA_, slotB_}) {
        std::filesystem::last_write_time(slot, now - std::chrono::hours(2));
    }
    std::filesystem::last_write_time(file_, now - std::chrono::hours(1));
    warnings_.Clear();
    {
        auto store = Open();
        EXPECT_EQ(test::GenerationIn(store), 2);
        EXPECT_TRUE(test::IsWholeSnapshot(store));
        EXPECT_TRUE(warnings_.Mentions(file_.string() + ": saved after")) << warnings_.All();
        ASSERT_TRUE(store.Commit());  // into the older slot
    }
    EXPECT_TRUE(std::filesystem::exists(file_));  // one slot still holds an older save
    {
        auto store = Open();
        EXPECT_EQ(test::GenerationIn(store), 2);
        test::WriteSnapshot(store, 7);
        ASSERT_TRUE(store.Commit());
    }
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(test::GenerationIn(Open()), 7);
}

// A file from before slots left beside a slot is older than it: the slot wins, and the
// old file is only used when no slot opens.
TEST_F(SavesFromBeforeSlotsTest, ASlotWinsOverTheOldFileBesideIt) {
    CopyFixture();
    {
        auto store = Open();
        test::WriteSnapshot(store, 5);
        ASSERT_TRUE(store.Commit());
    }
    EXPECT_EQ(test::GenerationIn(Open()), 5);
    WriteBytes(slotA_, "torn");
    EXPECT_EQ(test::GenerationIn(Open()), 2);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.a").size(), 1u);
    EXPECT_TRUE(warnings_.Mentions(file_.string() + ": no save slot opens")) << warnings_.All();
}

}  // namespace
}  // namespace wb
