/*
 * Checks how the text table is filled from JSON and what it reports. LoadText starts afresh and
 * AddText adds to what is there; both return messages that begin with the name given as second
 * argument, or an empty list if all went well. A fault within one entry costs only that entry,
 * while a fault in the structure costs the whole file. Texts are then found by key and by the
 * language's index in the file's list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/TextTable.h"

namespace wb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Table(const std::string& texts) {
    // Makes English language 0 and Türkçe language 1, so an entry needs a text in both to be
    // accepted.
    return R"({"languages": ["English", "Türkçe"], "texts": {)" + texts + "}}";
}

TEST(TextTable, HoldsEachKeysTextPerLanguageInFileOrder) {
    TextTable table;
    // Exit gives its languages in reverse order: the index of a text follows the languages list,
    // not the order within the entry.
    EXPECT_THAT(table.LoadText(Table(R"("Back": {"English": "Back", "Türkçe": "Geri"},
        "Exit": {"Türkçe": "Çıkış", "English": "Exit"})"),
                               "texts.json"),
                IsEmpty());
    EXPECT_THAT(table.languages(), ElementsAre("English", "Türkçe"));
    EXPECT_EQ(table.LanguageIndex("Türkçe"), 1u);
    // Names must match in case as well; an unknown one gives nullopt instead of an index.
    EXPECT_EQ(table.LanguageIndex("türkçe"), std::nullopt);
    EXPECT_EQ(*table.Find("Exit", 1), "Çıkış");
    EXPECT_EQ(*table.Find("Back", 0), "Back");
    EXPECT_EQ(table.Find("back", 0), nullptr) << "keys match exactly";
    // With two languages the last index is 1. A language out of range gives null just as an
    // unknown key does.
    EXPECT_EQ(table.Find("Back", 2), nullptr);
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[1].key, "Exit");
}

TEST(TextTable, FaultyEntriesAreNamedAndLeftOutTheRestLoads) {
    TextTable table;
    // Seven entries, six with a fault. The messages come in file order and carry the path of the
    // entry, or of the single text that is wrong.
    const auto errors = table.LoadText(Table(R"(
        "Back": {"English": "Back", "Türkçe": "Geri"},
        "Half": {"English": "Half"},
        "Blank": {"English": " ", "Türkçe": "Boş"},
        "Number": {"English": 3, "Türkçe": "Üç"},
        "Extra": {"English": "Extra", "Türkçe": "Fazla", "Deutsch": "Extra"},
        "Flat": "Flat",
        "Two words": {"English": "Two", "Türkçe": "İki"})"),
                                       "data/texts.json");
    // A lone space counts as empty. Extra is dropped although both its known languages are filled,
    // because one unlisted language spoils the entry.
    EXPECT_THAT(errors, ElementsAre("data/texts.json: /texts/Half: no text in Türkçe",
                                    "data/texts.json: /texts/Blank/English: the text is empty",
                                    "data/texts.json: /texts/Number/English: expected a text",
                                    "data/texts.json: /texts/Extra/Deutsch: not a language of "
                                    "/languages",
                                    "data/texts.json: /texts/Flat: expected a text for each "
                                    "language",
                                    "data/texts.json: /texts/Two words: a key is a plain name "
                                    "(letters, digits or '_')"));
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_TRUE(table.Has("Back"));
}

TEST(TextTable, ABrokenFileLeavesAnEmptyTable) {
    struct Case {
        const char* json;
        // The start of the first message.
        const char* error;
    };
    // The first text is two closing braces short. A key given twice within one file counts against
    // the whole file, whereas AddText merely skips a key that is already in the table.
    const Case cases[] = {
        {R"({"languages": ["English"], "texts": {"A": {"English": "a"})", "t.json: not valid JSON"},
        {R"(["English"])", "t.json: /: expected an object with \"languages\" and \"texts\""},
        {R"({"languages": ["English"], "texts": {"A": {"English": "a"}, "A": {"English": "b"}}})",
         "t.json: /texts/A: duplicate key"},
        {R"({"texts": {}})", "t.json: /languages: expected a list of language names"},
        {R"({"languages": [], "texts": {}})",
         "t.json: /languages: expected a list of language names"},
        {R"({"languages": ["English", ""], "texts": {}})",
         "t.json: /languages/1: expected a language name"},
        {R"({"languages": ["English", "English"], "texts": {}})",
         "t.json: /languages/1: \"English\" is listed twice"},
        {R"({"languages": ["English"], "texts": []})",
         "t.json: /texts: expected an object of keyed texts"},
        {R"({"languages": ["English"], "texts": {}, "notes": 1})", "t.json: /notes: unknown key"},
    };
    for (const Case& c : cases) {
        TextTable table;
        // A good load comes first, so that there is an entry which the broken load must clear
        // away.
        table.LoadText(Table(R"("Old": {"English": "Old", "Türkçe": "Eski"})"), "t.json");
        const auto errors = table.LoadText(c.json, "t.json");
        // The next line calls front(), which needs at least one message, so an empty list has to
        // stop the test here.
        ASSERT_FALSE(errors.empty()) << c.json;
        // Searching backwards from position 0 can match only at the start, so further detail after
        // the prefix is allowed.
        EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << errors.front();
        EXPECT_FALSE(table.Has("Old")) << c.json;
    }
    TextTable missing;
    // The first argument is the path to open, the second the name used in messages.
    EXPECT_THAT(missing.LoadFile("/no/such/texts.json", "data/texts.json"),
                ElementsAre("data/texts.json: cannot be opened"));
}

TEST(TextTable, AFurtherFileAddsItsEntriesAndKeepsTheFirstTextOfAKeyInBoth) {
    TextTable table;
    ASSERT_THAT(
        table.LoadText(Table(R"("Back": {"English": "Back", "Türkçe": "Geri"})"), "texts.json"),
        IsEmpty());
    // Credits loads although Back in the same file is refused. Back keeps its first texts, and the
    // new key is placed after it.
    EXPECT_THAT(
        table.AddText(Table(R"("Credits": {"English": "Credits", "Türkçe": "Emeği Geçenler"},
        "Back": {"English": "Return", "Türkçe": "Dön"})"),
                      "more.json"),
        ElementsAre("more.json: /texts/Back: the key is already in the table"));
    EXPECT_EQ(*table.Find("Credits", 1), "Emeği Geçenler");
    EXPECT_EQ(*table.Find("Back", 0), "Back");
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[1].key, "Credits");
}

TEST(TextTable, AFurtherFileWithOtherLanguagesOrABrokenOneAddsNothing) {
    // The same languages in another order, one language fewer, and a text that is cut off. Order
    // counts because texts are found by index: in the first case index 0 would mean Türkçe in one
    // file and English in the other.
    const char* cases[] = {
        R"({"languages": ["Türkçe", "English"], "texts": {"A": {"English": "a", "Türkçe": "b"}}})",
        R"({"languages": ["English"], "texts": {"A": {"English": "a"}}})",
        R"({"languages": ["English", "Türkçe"], "texts": {"A": )",
    };
    for (const char* json : cases) {
        TextTable table;
        table.LoadText(Table(R"("Old": {"English": "Old", "Türkçe": "Eski"})"), "t.json");
        // Unlike a failed LoadText, a refused AddText leaves the earlier entries in place.
        EXPECT_FALSE(table.AddText(json, "more.json").empty()) << json;
        EXPECT_FALSE(table.Has("A")) << json;
        EXPECT_TRUE(table.Has("Old")) << json;
    }
}

}  // namespace
}  // namespace wb
