#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/PlainPreferenceStore.h"
#include "platform/save/SealedPreferenceStore.h"

// Behaviour both stores share: typed values, commits, and surviving a crash.

namespace wb {
namespace {

using save_test::ReadBytes;
using save_test::TempFolder;
using save_test::WarningLog;
using save_test::WriteBytes;
using Step = AtomicFile::Step;

struct StoreKind {
    const char* name;
    std::string file;
    std::unique_ptr<FilePreferenceStore> (*open)(const TempFolder&, WarningSink);
};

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

    // Two generations of a snapshot: a commit must never leave a mix of them.
    static void WriteGeneration(PreferenceStore& store, int generation) {
        store.SetInt("Level", generation);
        store.SetFloat("Health", 0.5f * static_cast<float>(generation));
        store.SetString("Checkpoint", "gate-" + std::to_string(generation));
        if (generation > 1) store.SetInt("Keys", generation * 10);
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
        writes += step == Step::WriteTemp;
        return true;
    });
    EXPECT_TRUE(store->Commit());
    store->DeleteAll();  // already empty
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));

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

TEST_P(FilePreferenceStoreTest, LeftoverTempFileIsIgnoredAndRemoved) {
    {
        auto store = Open();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
    }
    auto temp = StoreFile().string() + ".tmp";
    WriteBytes(temp, "half a commit");
    auto store = Open();
    EXPECT_EQ(GenerationOf(*store), 1);
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

TEST_P(FilePreferenceStoreTest, MissingFileIsRestoredFromTheBackup) {
    {
        auto store = Open();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
        WriteGeneration(*store, 2);
        ASSERT_TRUE(store->Commit());
    }
    std::filesystem::remove(StoreFile());
    {
        auto store = Open();
        EXPECT_EQ(GenerationOf(*store), 1);
        EXPECT_TRUE(warnings_.Mentions(StoreFile().string() + ".bak"));
        ASSERT_TRUE(store->Commit());  // the recovered values go back under the real name
    }
    EXPECT_TRUE(std::filesystem::exists(StoreFile()));
}

// Death before the rename keeps the old snapshot, after it gives the new one:
// never a mix, never nothing.
TEST_P(FilePreferenceStoreTest, DyingAtAnyCommitStepLeavesAWholeSnapshot) {
    for (Step deathStep :
         {Step::WriteTemp, Step::SyncTemp, Step::KeepBackup, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(AtomicFile::StepName(deathStep));
        {
            auto store = Open();
            store->DeleteAll();
            WriteGeneration(*store, 1);
            ASSERT_TRUE(store->Commit());
            WriteGeneration(*store, 2);
            store->SetCommitStepHook([&](Step step) {
                if (step == deathStep) throw ProcessDied{};
                return true;
            });
            EXPECT_THROW(store->Commit(), ProcessDied);
        }
        auto reopened = Open();
        int expected = deathStep == Step::SyncFolder ? 2 : 1;
        EXPECT_EQ(GenerationOf(*reopened), expected);
        EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".tmp"));
        EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
    }
}

TEST_P(FilePreferenceStoreTest, FailedCommitKeepsChangesPendingAndRetries) {
    for (Step failingStep :
         {Step::WriteTemp, Step::SyncTemp, Step::KeepBackup, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(AtomicFile::StepName(failingStep));
        warnings_.Clear();
        auto store = Open();
        store->DeleteAll();
        WriteGeneration(*store, 1);
        ASSERT_TRUE(store->Commit());
        WriteGeneration(*store, 2);
        bool failing = true;
        store->SetCommitStepHook([&](Step step) { return !(failing && step == failingStep); });

        EXPECT_FALSE(store->Commit());
        EXPECT_FALSE(store->Commit());
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(warnings_.lines().size(), 1u) << warnings_.All();  // not once per frame
        EXPECT_TRUE(warnings_.Mentions(StoreFile().string()));
        if (failingStep != Step::SyncFolder) {
            EXPECT_EQ(GenerationOf(*Open()), 1);
        }
        EXPECT_FALSE(std::filesystem::exists(StoreFile().string() + ".tmp"));

        failing = false;
        EXPECT_TRUE(store->Commit());
        EXPECT_FALSE(store->HasPendingChanges());
        EXPECT_EQ(GenerationOf(*Open()), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, FilePreferenceStoreTest,
                         ::testing::Values(StoreKind{"Plain", "settings.json", &OpenPlain},
                                           StoreKind{"Sealed", "progress.sealed", &OpenSealed}),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace
}  // namespace wb
