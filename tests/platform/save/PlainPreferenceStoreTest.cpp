/*
 * Runs the plain store against real files in a temporary folder: text in the style a player would
 * type, text the store writes itself, and text damaged in many ways. Calls to Open build a new
 * store on the same path, so a value read after reopening has gone through the disk and not just
 * through memory. Warnings from the stores a test opens gather in one log, which lets a test
 * demand either silence or a particular complaint.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/PlainPreferenceStore.h"

namespace wb {
namespace {

using save_test::ReadBytes;
using save_test::TempFolder;
using save_test::WarningLog;
using save_test::WriteBytes;

class PlainPreferenceStoreTest : public ::testing::Test {
  protected:
    // The sink points into this fixture's log, so a store returned here must not outlive the test
    // that opened it.
    PlainPreferenceStore Open() { return PlainPreferenceStore(file_, warnings_.sink()); }

    TempFolder folder_;
    // Must stay below folder_: members are initialised in declaration order, and this path is
    // built from the folder's.
    std::filesystem::path file_ = folder_ / "settings.json";
    WarningLog warnings_;
};

// Players and designers edit this file by hand, so its format is part of the game.
TEST_F(PlainPreferenceStoreTest, ReadsAHandWrittenFile) {
    // Gamma is typed as a float but written as the whole number 1, as people tend to do by hand;
    // it must load as 1.0 and raise no warning.
    WriteBytes(file_, R"({"version": 1, "values": {
        "Language": {"type": "text", "value": "Türkçe"},
        "Quality":  {"type": "int",  "value": -2},
        "Volume":   {"type": "float", "value": 0.25},
        "Gamma":    {"type": "float", "value": 1}
    }})");
    auto store = Open();
    EXPECT_EQ(store.GetString("Language", ""), "Türkçe");
    EXPECT_EQ(store.GetInt("Quality", 0), -2);
    EXPECT_EQ(store.GetFloat("Volume", 0.0f), 0.25f);
    EXPECT_EQ(store.GetFloat("Gamma", 0.0f), 1.0f);
    EXPECT_TRUE(warnings_.lines().empty()) << warnings_.All();
}

TEST_F(PlainPreferenceStoreTest, WritesReadableText) {
    auto store = Open();
    store.SetString("Language", "Türkçe");
    store.SetFloat("Volume", 0.1f);
    ASSERT_TRUE(store.Commit());
    std::string text = ReadBytes(file_);
    EXPECT_NE(text.find("\"Language\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Türkçe\""), std::string::npos) << text;
    // 0.1f widened to a double prints as 0.10000000149011612, so this passes only if the number is
    // written in the short form of a float. The newline also pins the value to the end of its
    // line.
    EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << text;
}

struct BrokenText {
    const char* name;
    const char* text;
    const char* complaint;  // what the warning must point at
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenText. Failure output then shows the case name.
void PrintTo(const BrokenText& broken, std::ostream* out) {
    *out << broken.name;
}

class PlainFileDamageTest : public PlainPreferenceStoreTest,
                            public ::testing::WithParamInterface<BrokenText> {};

// The first commit saves 1, and the second saves 2 and leaves 1 as the backup. Once the main file
// is overwritten, reading 1 proves the backup was used: 2 would mean the damage went unnoticed, 0
// that nothing was recovered.
TEST_P(PlainFileDamageTest, IsMovedAsideWithAClearWarningAndTheBackupUsed) {
    {
        auto store = Open();
        store.SetInt("Quality", 1);
        ASSERT_TRUE(store.Commit());
        store.SetInt("Quality", 2);
        ASSERT_TRUE(store.Commit());
    }
    WriteBytes(file_, GetParam().text);

    auto store = Open();
    EXPECT_EQ(store.GetInt("Quality", 0), 1);
    auto moved = folder_.MovedAside("settings.json");
    ASSERT_EQ(moved.size(), 1u);
    // The moved file must keep the damaged bytes exactly, so that a failed hand edit can still be
    // rescued.
    EXPECT_EQ(ReadBytes(moved[0]), GetParam().text);
    EXPECT_TRUE(warnings_.Mentions(file_.string() + ": ")) << warnings_.All();
    EXPECT_TRUE(warnings_.Mentions(GetParam().complaint)) << warnings_.All();
}

// The numbers sit at or past the edges of the types: 2147483648 is one more than a 32-bit int
// holds, 1e300 fits a double but not a float, -1e400 fits neither, and 18446744073709551615 is the
// largest unsigned 64-bit value. The NotJson text is 26 characters long, so its error is expected
// at column 27, just past the end. The byte 0xff never occurs in UTF-8. Case names become part of
// the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Damages, PlainFileDamageTest,
    ::testing::Values(
        BrokenText{"NotJson", R"({"version": 1, "values": {)", "line 1, column 27"},
        BrokenText{"NotAnObject", "[1, 2]", "expected an object"},
        BrokenText{"FutureVersion", R"({"version": 2, "values": {}})", "version: expected 1"},
        BrokenText{"NoValues", R"({"version": 1})", "values: expected an object"},
        BrokenText{"UnknownType", R"({"version":1,"values":{"A":{"type":"bool","value":true}}})",
                   "values.A.type"},
        BrokenText{"TextForInt", R"({"version":1,"values":{"A":{"type":"int","value":"3"}}})",
                   "values.A.value"},
        BrokenText{"FractionForInt", R"({"version":1,"values":{"A":{"type":"int","value":1.5}}})",
                   "values.A.value"},
        BrokenText{"IntTooLarge",
                   R"({"version":1,"values":{"A":{"type":"int","value":2147483648}}})",
                   "values.A.value"},
        BrokenText{"FloatOutOfRange",
                   R"({"version":1,"values":{"A":{"type":"float","value":1e300}}})",
                   "values.A.value"},
        BrokenText{"FloatBeyondADouble",
                   R"({"version":1,"values":{"A":{"type":"float","value":-1e400}}})",
                   "beyond the range of a double"},
        BrokenText{"IntBeyond64Bits",
                   R"({"version":1,"values":{"A":{"type":"int","value":18446744073709551615}}})",
                   "values.A.value"},
        BrokenText{"EntryNotAnObject", R"({"version":1,"values":{"A":5}})", "values.A: expected"},
        BrokenText{"NotUtf8",
                   "{\"version\":1,\"values\":{\"A\":{\"type\":\"text\",\"value\":\"\xff\"}}}",
                   "parse error"}),
    [](const auto& broken) { return std::string(broken.param.name); });

TEST_F(PlainPreferenceStoreTest, DamagedFileWithoutBackupGivesAnEmptyStore) {
    WriteBytes(file_, "not json");
    auto store = Open();
    EXPECT_FALSE(store.HasKey("Quality"));
    EXPECT_EQ(folder_.MovedAside("settings.json").size(), 1u);
    EXPECT_TRUE(warnings_.Mentions("starts empty")) << warnings_.All();
    // The path must be usable again after the damaged file has left it: a commit succeeds, and a
    // new store reads back the 3.
    store.SetInt("Quality", 3);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(Open().GetInt("Quality", 0), 3);
}

}  // namespace
}  // namespace wb
