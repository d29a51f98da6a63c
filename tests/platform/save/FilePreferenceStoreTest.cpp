#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/FileOps.h"
#include "platform/save/PlainPreferenceStore.h"
#include "platform/save/SealedBox.h"
#include "platform/save/SealedPreferenceStore.h"

// Behaviour both stores share: typed values, commits, and surviving a crash.

namespace wb {
namespace {

using save_test::ReadBytes;
using save_test::TempFolder;
using save_test::WarningLog;
using save_test::WriteBytes;
using Step = CommitSteps::Step;

struct StoreKind {
    const char* name;
    std::string file;
    // Where the newest and the previous save lie after two commits.
    std::string newest;
    std::string previous;
    std::unique_ptr<FilePreferenceStore> (*open)(const TempFolder&, WarningSink);
    // The file's bytes for a store whose values read as `text`, as the store would
    // write them (sealed with the installation's key, for the sealed store).
    std::string (*contents)(const TempFolder&, const std::string& text);
    // Whether a commit stopped just before `step` has its new values readable already.
    bool (*newValuesInPlaceBefore)(Step step);
    // Whether a missing newest file says so: a lone slot is what a first save leaves.
    bool warnsWhenNewestMissing;
};

std::string PlainContents(const TempFolder&, const std::string& text) {
    return text;
}

std::string SealedContents(const TempFolder& folder, const std::string& text) {
    InstallationKey::ReadOutcome key = InstallationKey::Read(folder / "progress.key");
    EXPECT_TRUE(key.key) << key.problem;
    return key.key ? SealedBox::Seal(text, *key.key, "progress", 1) : std::string();
}

// The rename puts a file in place; the folder flush comes after.
bool ReplacedAfterTheRename(Step step) {
    return step == Step::SyncFolder;
}

// A slot is overwritten where it lies: written is in place.
bool InPlaceOnceWritten(Step step) {
    return step != Step::Write;
}

std::unique_ptr<FilePreferenceStore> OpenPlain(const TempFolder& folder, WarningSink warn) {
    return std::make_unique<PlainPreferenceStore>(folder / "settings.json", std::move(warn));
}

std::unique_ptr<FilePreferenceStore> OpenSealed(const TempFolder& folder, WarningSink warn) {
    return std::make_unique<SealedPreferenceStore>("progress", folder / "progress.sealed",
                                                   folder / "progress.key", std::move(warn));
}

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

// Stands for the process dying in the middle of a commit.
struct ProcessDied {};

class FilePreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    std::unique_ptr<FilePreferenceStore> Open() {
        return GetParam().open(folder_, warnings_.sink());
    }
    std::filesystem::path StoreFile() const { return folder_ / GetParam().file; }
    std::filesystem::path BackupFile() const { return folder_ / (GetParam().file + ".bak"); }
    std::filesystem::path NewestFile() const { return folder_ / GetParam().newest; }
    std::filesystem::path PreviousFile() const { return folder_ / GetParam().previous; }
    // Every save file gone, the installation's key kept.
    void RemoveSaves() const {
        for (const std::string& name : folder_.Names()) {
            if (name != "progress.key") std::filesystem::remove_all(folder_ / name);
        }
    }
    std::string Contents(const std::string& text) const {
        return GetParam().contents(folder_, text);
    }

    // Names a commit's temporary files could have: a commit must leave none behind.
    std::vector<std::string> TempNames() const {
        std::vector<std::string> temps;
        for (const std::string& name : folder_.Names()) {
            if (name.find(".tmp") != std::string::npos) temps.push_back(name);
        }
        return temps;
    }

    // Two generations of a snapshot: a commit must never leave a mix of them.
    static void WriteGeneration(PreferenceStore& store, int generation) {
        store.SetInt("Level", generation);
        store.SetFloat("Health", 0.5f * static_cast<float>(generation));
        store.SetString("Checkpoint", "gate-" + std::to_string(generation));
        if (generation > 1) store.SetInt("Keys", generation * 10);
    }

    // Generation 1 in the previous file, 2 in the newest.
    void SaveTwoGenerations() {
        auto store = Open();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
        WriteGeneration(*store, 2);
        ASSERT_TRUE(store->Commit());
    }

    static int GenerationOf(const PreferenceStore& store) {
        int level = store.GetInt("Level", 0);
        EXPECT_EQ(store.GetFloat("Health", -1.0f), 0.5f * static_cast<float>(level));
        EXPECT_EQ(store.GetString("Checkpoint", ""), level ? "gate-" + std::to_string(level) : "");
        EXPECT_EQ(store.HasKey("Keys"), level > 1);
        return level;
    }

    TempFolder folder_;
    WarningLog warnings_;
};

TEST_P(FilePreferenceStoreTest, TypedValuesSurviveAReopen) {
    {
        auto store = Open();
        store->SetInt("Coins", 1250);
        store->SetInt("Lowest", std::numeric_limits<int32_t>::min());
        store->SetInt("Highest", std::numeric_limits<int32_t>::max());
        store->SetFloat("Volume", 0.1f);
        store->SetFloat("Offset", -2.71828f);
        store->SetFloat("Huge", -3.4e38f);
        store->SetString("Language", "Türkçe");
        store->SetString("Quote", "say \"hi\"\n\tbye");
        store->SetString("Empty", "");
        ASSERT_TRUE(store->Commit()) << warnings_.All();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 1250);
    EXPECT_EQ(store->GetInt("Lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("Highest", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.1f);
    EXPECT_EQ(store->GetFloat("Offset", 0.0f), -2.71828f);
    EXPECT_EQ(store->GetFloat("Huge", 0.0f), -3.4e38f);
    EXPECT_EQ(store->GetString("Language", ""), "Türkçe");
    EXPECT_EQ(store->GetString("Quote", ""), "say \"hi\"\n\tbye");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

TEST_P(FilePreferenceStoreTest, ReadingAnotherTypeGivesTheDefault) {
    auto store = Open();
    store->SetInt("Coins", 7);
    store->SetFloat("Volume", 0.5f);
    store->SetString("Name", "Ayşe");
    EXPECT_EQ(store->GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    EXPECT_EQ(store->GetInt("Name", -1), -1);
    EXPECT_EQ(store->GetInt("Missing", 42), 42);

    store->SetString("Coins", "many");  // a write replaces the type too
    ASSERT_TRUE(store->Commit());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Coins", -1), -1);
    EXPECT_EQ(reopened->GetString("Coins", ""), "many");
}

TEST_P(FilePreferenceStoreTest, DeleteAllIsPersisted) {
    {
        auto store = Open();
        WriteGeneration(*store, 2);
        ASSERT_TRUE(store->Commit());
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("Level"));
        ASSERT_TRUE(store->Commit());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_FALSE(store->HasKey("Checkpoint"));
}

TEST_P(FilePreferenceStoreTest, CommitWritesOnlyWhenSomethingChanged) {
    auto store = Open();
    int writes = 0;
    store->SetCommitStepHook([&](Step step) {
        writes += step == Step::Write;
        return true;
    });
    EXPECT_TRUE(store->Commit());
    store->DeleteAll();  // already empty
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(writes, 0);
    for (const auto& name : store->storeFiles()) EXPECT_FALSE(std::filesystem::exists(name));

    store->SetInt("Coins", 5);
    store->SetString("Name", "x");
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(writes, 1);
    store->SetInt("Coins", 5);
    store->SetString("Name", "x");
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(writes, 1);
}

TEST_P(FilePreferenceStoreTest, ValuesAFileCannotHoldAreRefusedWithAWarning) {
    auto store = Open();
    store->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("Reach", std::numeric_limits<float>::infinity());
    store->SetString("Name", std::string("bad \xff byte"));
    store->SetInt(std::string("\xc3"), 1);
    store->SetInt("Coins", 3);
    EXPECT_FALSE(store->HasKey("Speed"));
    EXPECT_FALSE(store->HasKey("Reach"));
    EXPECT_FALSE(store->HasKey("Name"));
    EXPECT_TRUE(warnings_.Mentions("Speed"));
    EXPECT_TRUE(warnings_.Mentions("Name"));
    EXPECT_EQ(warnings_.lines().size(), 4u);
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(Open()->GetInt("Coins", 0), 3);
}

TEST_P(FilePreferenceStoreTest, LeftoverTempFilesAreIgnoredAndRemoved) {
    {
        auto store = Open();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
    }
    for (const char* suffix : {".tmp", ".tmp-4242-0", ".bak.tmp-4242-1"}) {
        WriteBytes(StoreFile().string() + suffix, "half a commit");
    }
    WriteBytes(folder_ / "other.json.tmp-1-0", "another file's");
    auto store = Open();
    EXPECT_EQ(GenerationOf(*store), 1);
    EXPECT_EQ(TempNames(), std::vector<std::string>{"other.json.tmp-1-0"});
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

// The previous save is a file of its own: damage done to the newest in place (a hand
// edit, another program) does not reach it.
TEST_P(FilePreferenceStoreTest, DamageDoneInPlaceDoesNotReachThePreviousSave) {
    SaveTwoGenerations();
    struct stat newest {};
    struct stat previous {};
    ASSERT_EQ(::stat(NewestFile().c_str(), &newest), 0);
    ASSERT_EQ(::stat(PreviousFile().c_str(), &previous), 0);
    EXPECT_NE(newest.st_ino, previous.st_ino);
    std::ofstream(NewestFile(), std::ios::binary | std::ios::in | std::ios::out) << "#";

    auto store = Open();
    EXPECT_EQ(GenerationOf(*store), 1);
    EXPECT_EQ(folder_.MovedAside(GetParam().newest).size(), 1u);
    EXPECT_TRUE(folder_.MovedAside(GetParam().previous).empty());
    EXPECT_TRUE(warnings_.Mentions(PreviousFile().string())) << warnings_.All();
}

TEST_P(FilePreferenceStoreTest, MissingNewestFileFallsBackToThePreviousSave) {
    SaveTwoGenerations();
    std::filesystem::remove(NewestFile());
    {
        auto store = Open();
        EXPECT_EQ(GenerationOf(*store), 1);
        EXPECT_EQ(warnings_.Mentions(PreviousFile().string()), GetParam().warnsWhenNewestMissing)
            << warnings_.All();
        WriteGeneration(*store, 3);
        ASSERT_TRUE(store->Commit());
    }
    EXPECT_EQ(GenerationOf(*Open()), 3);
}

// Death before the new values are in place keeps the old snapshot, after it gives the
// new one: never a mix, never nothing. The second commit makes a file (a slot's first
// save), the third replaces one that is there.
TEST_P(FilePreferenceStoreTest, DyingAtAnyCommitStepLeavesAWholeSnapshot) {
    for (int commit : {2, 3}) {
        std::vector<Step> steps;
        for (int attempt = 0; attempt <= static_cast<int>(steps.size()); ++attempt) {
            RemoveSaves();
            const bool recording = attempt == 0;
            const Step deathStep = recording ? Step::Write : steps[attempt - 1];
            SCOPED_TRACE("commit " + std::to_string(commit) + ", " +
                         (recording ? "recording" : std::string(CommitSteps::Name(deathStep))));
            {
                auto store = Open();
                for (int generation = 1; generation < commit; ++generation) {
                    WriteGeneration(*store, generation);
                    ASSERT_TRUE(store->Commit());
                }
                WriteGeneration(*store, commit);
                store->SetCommitStepHook([&](Step step) {
                    if (recording) {
                        steps.push_back(step);
                        return true;
                    }
                    if (step == deathStep) throw ProcessDied{};
                    return true;
                });
                if (recording) {
                    ASSERT_TRUE(store->Commit());
                    continue;
                }
                EXPECT_THROW(store->Commit(), ProcessDied);
            }
            auto reopened = Open();
            const bool inPlace = GetParam().newValuesInPlaceBefore(deathStep);
            EXPECT_EQ(GenerationOf(*reopened), inPlace ? commit : commit - 1);
            EXPECT_TRUE(TempNames().empty());
            EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
        }
        EXPECT_GE(steps.size(), 2u);
    }
}

// A failure keeps the changes and tries again, with one warning and a growing wait
// between tries rather than a rewrite every frame. A failed folder flush comes after
// the new file is in place: only the flush is tried again.
TEST_P(FilePreferenceStoreTest, FailedCommitIsReportedOnceAndRetriedWithBackOff) {
    for (Step failingStep : CommitSteps::kAll) {
        SCOPED_TRACE(CommitSteps::Name(failingStep));
        warnings_.Clear();
        RemoveSaves();
        auto store = Open();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
        WriteGeneration(*store, 2);
        bool failing = true;
        bool reached = false;
        int writes = 0;
        int flushes = 0;
        store->SetCommitStepHook([&](Step step) {
            writes += step == Step::Write;
            flushes += step == Step::SyncFolder;
            reached = reached || step == failingStep;
            return !(failing && step == failingStep);
        });
        store->Commit();
        if (!reached) continue;  // a step this store's commits do not take

        const int frames = 600;
        for (int frame = 0; frame < frames; ++frame) EXPECT_FALSE(store->Commit());
        EXPECT_EQ(warnings_.lines().size(), 1u) << warnings_.All();
        EXPECT_TRUE(warnings_.Mentions(StoreFile().string()));
        EXPECT_TRUE(TempNames().empty());
        const bool onlyTheFlushLeft = failingStep == Step::SyncFolder;
        EXPECT_EQ(store->HasPendingChanges(), !onlyTheFlushLeft);
        EXPECT_EQ(GenerationOf(*Open()), GetParam().newValuesInPlaceBefore(failingStep) ? 2 : 1);
        const int tries = onlyTheFlushLeft ? flushes : writes;
        EXPECT_GE(tries, 5);
        EXPECT_LE(tries, 12);  // a retry every frame would be 600
        if (onlyTheFlushLeft) {
            EXPECT_EQ(writes, 1);
        }

        failing = false;
        EXPECT_TRUE(store->CommitNow());
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_TRUE(store->Commit());
        EXPECT_EQ(GenerationOf(*Open()), 2);
    }
}

// A commit the reader would refuse at the next start is refused now, keeping the
// last good save instead of a file that would be moved aside.
TEST_P(FilePreferenceStoreTest, CommitTooLargeToReadBackIsRefused) {
    auto store = Open();
    WriteGeneration(*store, 1);
    ASSERT_TRUE(store->Commit());
    store->SetString("Journal", std::string(kMaxStoreBytes, 'x'));
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(warnings_.Mentions("more than the")) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(StoreFile().string())) << warnings_.All();

    warnings_.Clear();
    auto reopened = Open();
    EXPECT_EQ(GenerationOf(*reopened), 1);
    EXPECT_FALSE(reopened->HasKey("Journal"));
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

// Whatever sits under a commit's names, the commit replaces names and never writes
// through them: a link planted at a temporary or backup name leaves its target as
// it was.
TEST_P(FilePreferenceStoreTest, LinksPlantedAtCommitNamesAreNotFollowed) {
    TempFolder elsewhere;
    const std::filesystem::path victim = elsewhere / "victim";
    WriteBytes(victim, "precious");
    auto store = Open();
    WriteGeneration(*store, 1);
    ASSERT_TRUE(store->Commit());
    const std::string pid = std::to_string(::getpid());
    std::vector<std::string> planted = {StoreFile().string() + ".tmp"};
    if (store->layout() == StoreLayout::OneFile) planted.push_back(BackupFile().string());
    for (int n = 0; n < 50; ++n) {
        planted.push_back(StoreFile().string() + ".tmp-" + pid + "-" + std::to_string(n));
        planted.push_back(BackupFile().string() + ".tmp-" + pid + "-" + std::to_string(n));
    }
    for (const std::string& name : planted) {
        std::filesystem::remove(name);
        std::filesystem::create_symlink(victim, name);
    }

    WriteGeneration(*store, 2);
    ASSERT_TRUE(store->Commit()) << warnings_.All();
    WriteGeneration(*store, 3);
    ASSERT_TRUE(store->Commit()) << warnings_.All();
    EXPECT_EQ(save_test::ReadBytes(victim), "precious");
    EXPECT_EQ(GenerationOf(*Open()), 3);
    if (store->layout() == StoreLayout::OneFile) {
        EXPECT_FALSE(std::filesystem::is_symlink(BackupFile()));
    }
}

// Something other than a regular file under a store's name (a FIFO would block an
// ordinary open forever) is refused without opening it, and moved aside.
TEST_P(FilePreferenceStoreTest, NonRegularFileInPlaceOfTheStoreIsMovedAside) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        warnings_.Clear();
        RemoveSaves();
        SaveTwoGenerations();
        std::filesystem::remove(NewestFile());
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(NewestFile().c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(NewestFile());
        }
        auto store = Open();
        EXPECT_EQ(GenerationOf(*store), 1);  // from the previous save
        EXPECT_TRUE(warnings_.Mentions("not a regular file")) << warnings_.All();
        EXPECT_EQ(folder_.MovedAside(GetParam().newest).size(), 1u);
    }
}

struct UnreadableValues {
    const char* name;
    std::string text;
    const char* complaint;
};

std::string Nested(int depth) {
    return R"({"version":1,"values":{"A":{"type":"int","value":)" + std::string(depth, '[') +
           std::string(depth, ']') + "}}}";
}

class StoreContentsTest : public FilePreferenceStoreTest {};

// Store contents that are well-formed on the outside (the sealed ones open with the
// right key) but cannot be read: each is reported, moved aside and never a crash.
TEST_P(StoreContentsTest, EveryUnreadableStoreIsReportedAndMovedAside) {
    const std::vector<UnreadableValues> cases = {
        {"BeyondADouble", R"({"version":1,"values":{"A":{"type":"float","value":1e400}}})",
         "beyond the range of a double"},
        {"NestedDeep", Nested(100000), "nested deeper than"},
        {"NestedJustTooDeep", Nested(200), "nested deeper than"},
        {"DuplicateKey",
         R"({"version":1,"values":{"A":{"type":"int","value":1},"A":{"type":"int","value":2}}})",
         "duplicate key"},
        {"DeepValueOfWrongType", Nested(100), "found an array"},
    };
    for (const UnreadableValues& values : cases) {
        SCOPED_TRACE(values.name);
        warnings_.Clear();
        { Open(); }  // makes the key
        WriteBytes(PreviousFile(), Contents(values.text));
        auto store = Open();
        EXPECT_FALSE(store->HasKey("A"));
        EXPECT_TRUE(warnings_.Mentions(PreviousFile().string() + ": ")) << warnings_.All();
        EXPECT_TRUE(warnings_.Mentions(values.complaint)) << warnings_.All();
        auto moved = folder_.MovedAside(GetParam().previous);
        ASSERT_EQ(moved.size(), 1u);
        std::filesystem::remove(moved[0]);
    }
}

const auto kBothStores = ::testing::Values(
    StoreKind{"Plain", "settings.json", "settings.json", "settings.json.bak", &OpenPlain,
              &PlainContents, &ReplacedAfterTheRename, true},
    StoreKind{"Sealed", "progress.sealed", "progress.sealed.b", "progress.sealed.a", &OpenSealed,
              &SealedContents, &InPlaceOnceWritten, false});

INSTANTIATE_TEST_SUITE_P(BothStores, FilePreferenceStoreTest, kBothStores,
                         [](const auto& kind) { return std::string(kind.param.name); });
INSTANTIATE_TEST_SUITE_P(BothStores, StoreContentsTest, kBothStores,
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace wb
