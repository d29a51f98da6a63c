#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/SealedPreferenceStore.h"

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

    // Leaves generation 1 in the backup and generation 2 in the store file.
    void SaveTwoGenerations() {
        auto store = Open();
        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Commit());
        store.SetInt("Level", 2);
        ASSERT_TRUE(store.Commit());
        warnings_.Clear();
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "progress.sealed";
    std::filesystem::path backup_ = folder_ / "progress.sealed.bak";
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
    for (const auto& file : {file_, backup_}) {
        std::string bytes = ReadBytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        for (const char* secret : {"HeroName", "Gülşen", "SecretCoins", "987654", "LastCheckpoint",
                                   "Crypt", "text", "values"}) {
            EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " readable in " << file;
        }
    }
    // A fresh nonce per write: saving the same values twice gives different bytes.
    std::string before = ReadBytes(file_);
    auto store = Open();
    store.SetInt("SecretCoins", 1);
    store.SetInt("SecretCoins", 987654);
    store.SetString("Extra", "x");
    store.DeleteAll();
    store.SetString("HeroName", "Gülşen the Brave");
    store.SetInt("SecretCoins", 987654);
    store.SetString("LastCheckpoint", "Crypt Entrance");
    ASSERT_TRUE(store.Commit());
    EXPECT_NE(ReadBytes(file_), before);
    EXPECT_EQ(Open().GetString("HeroName", ""), "Gülşen the Brave");
}

struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SealedFileDamageTest : public SealedPreferenceStoreTest,
                             public ::testing::WithParamInterface<Damage> {};

// Any change to the file is caught; the damaged file is kept under a new name and
// the previous good save comes back from the backup.
TEST_P(SealedFileDamageTest, IsDetectedMovedAsideAndTheBackupUsed) {
    SaveTwoGenerations();
    std::string damaged = GetParam().apply(ReadBytes(file_));
    WriteBytes(file_, damaged);

    auto store = Open();
    EXPECT_EQ(store.GetInt("Level", 0), 1);
    auto moved = folder_.MovedAside("progress.sealed");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    EXPECT_TRUE(warnings_.Mentions(file_.string())) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(moved[0].string())) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(backup_.string())) << warnings_.All();
}

// Positions count from the end when negative, so one table fits files of any length.
std::string FlipByte(std::string bytes, long at) {
    auto index = static_cast<std::size_t>(at >= 0 ? at : static_cast<long>(bytes.size()) + at);
    char& flipped = bytes.at(index);
    flipped = static_cast<char>(flipped ^ 0x01);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SealedFileDamageTest,
    ::testing::Values(
        Damage{"FlippedMagic", [](std::string b) { return FlipByte(std::move(b), 0); }},
        Damage{"FlippedVersion", [](std::string b) { return FlipByte(std::move(b), 4); }},
        Damage{"FlippedNonce", [](std::string b) { return FlipByte(std::move(b), 10); }},
        Damage{"FlippedCiphertext", [](std::string b) { return FlipByte(std::move(b), 40); }},
        Damage{"FlippedTag", [](std::string b) { return FlipByte(std::move(b), -1); }},
        Damage{"LastByteCut", [](std::string b) { return b.substr(0, b.size() - 1); }},
        Damage{"CutToHeader", [](std::string b) { return b.substr(0, 8); }},
        Damage{"Emptied", [](std::string) { return std::string(); }},
        Damage{"Appended", [](std::string b) { return b + "x"; }}),
    [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(SealedPreferenceStoreTest, WrongKeyMovesStoreAndBackupAside) {
    SaveTwoGenerations();
    std::string otherKey(32, 'k');
    WriteBytes(keyFile_, otherKey);

    auto store = Open();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(folder_.MovedAside("progress.sealed").size(), 1u);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.bak").size(), 1u);
    EXPECT_TRUE(warnings_.Mentions(file_.string()));
    EXPECT_TRUE(warnings_.Mentions(backup_.string()));
    EXPECT_EQ(ReadBytes(keyFile_), otherKey);  // a well-formed key is the installation's key
}

TEST_F(SealedPreferenceStoreTest, MissingKeyMovesTheStoreAsideInsteadOfRekeyingOverIt) {
    SaveTwoGenerations();
    std::string sealed = ReadBytes(file_);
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
    auto moved = folder_.MovedAside("progress.sealed");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), sealed);
    EXPECT_EQ(folder_.MovedAside("progress.sealed.bak").size(), 1u);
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
    EXPECT_EQ(folder_.MovedAside("progress.sealed").size(), 1u);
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
    EXPECT_EQ(folder_.MovedAside("progress.sealed").size(), 1u);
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
    EXPECT_TRUE(folder_.MovedAside("progress.sealed").empty());
}

TEST_F(SealedPreferenceStoreTest, FileOfAnotherStoreDoesNotOpen) {
    SaveTwoGenerations();
    auto store = Open("settings");
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(folder_.MovedAside("progress.sealed").size(), 1u);
}

}  // namespace
}  // namespace wb
