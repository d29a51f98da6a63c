/*
 * Checks the two text files the game ships, texts.json and interface_texts.json, by loading them
 * from the asset directory into a TextTable and comparing keys, lengths and wording. The fixture
 * loads texts.json before each test and keeps the loader's messages in errors; tests that also
 * need the interface texts add the second file on top themselves. Languages are addressed by
 * index, 0 for English and 1 for Turkish, an order the first test pins down.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/TextTable.h"

namespace wb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Story paragraphs fill a dialog page two at a time; past this many letters they no longer fit.
constexpr std::size_t kLongestStory = 360;

// These 37 keys are matched letter for letter against the file, so spellings such as Contry,
// Defanse and Avaible can change only together with the file.
const std::vector<std::string> kShortKeys = {
    "Language",   "Flag",    "Contry",    "Info",     "Play",         "About",    "Options",
    "Exit",       "QuitOne", "QuitTwo",   "Back",     "Close",        "Continue", "Voice",
    "Menu",       "Sound",   "Music",     "Desc",     "ParagraphTwo", "Attack",   "Defanse",
    "Health",     "Power",   "Attribute", "Buy",      "Yes",          "No",       "LoseInfo",
    "VictorInfo", "EnoughG", "EnoughKey", "FindKeys", "Avaible",      "Reset",    "ResetMenu",
    "FinishMenu", "Used"};

// Builds 29 keys: 3 fixed ones, 2 for each of 5 pages and 2 for each of 8 meetings (3 + 10 + 16).
// With the 37 short keys that makes the 66 the first test counts.
std::vector<std::string> StoryKeys() {
    std::vector<std::string> keys = {"Paragraph", "DescBoss1", "DescBossTwo1"};
    for (int page = 1; page <= 5; ++page) {
        keys.push_back("Desc" + std::to_string(page));
        keys.push_back("DescTwo" + std::to_string(page));
    }
    for (int meeting = 1; meeting <= 8; ++meeting) {
        keys.push_back("DescSales" + std::to_string(meeting));
        keys.push_back("DescSalesTwo" + std::to_string(meeting));
    }
    return keys;
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, whose top two bits are
// 10. "Türkçe" takes 8 bytes but counts as 6, so accented letters use up no more of the page limit
// than plain ones.
std::size_t Letters(const std::string& utf8) {
    std::size_t letters = 0;
    for (unsigned char byte : utf8) letters += (byte & 0xC0) != 0x80;
    return letters;
}

class ShippedTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        errors =
            table.LoadFile(std::string(WAKEBLADE_ASSET_DIR) + "/texts.json", "data/texts.json");
    }
    TextTable table;
    std::vector<std::string> errors;
};

TEST_F(ShippedTexts, HoldEverySixtySixKeysInEnglishAndTurkishWithNothingEmpty) {
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(table.languages(), ElementsAre("English", "Türkçe"));
    std::vector<std::string> expected = kShortKeys;
    for (const std::string& key : StoryKeys()) expected.push_back(key);
    // Guards the lists above: a key added or lost there stops the test here, before the file is
    // compared with them in any order.
    ASSERT_EQ(expected.size(), 66u);
    std::vector<std::string> keys;
    for (const TextTable::Entry& entry : table.entries()) keys.push_back(entry.key);
    EXPECT_THAT(keys, UnorderedElementsAreArray(expected));
}

TEST_F(ShippedTexts, StoryTextsFitTheirPagesAndDifferFromOneLanguageToTheOther) {
    for (const std::string& key : StoryKeys()) {
        // Find's result is dereferenced straight away below, so a missing key has to end the test
        // here.
        ASSERT_TRUE(table.Has(key)) << key;
        const std::string& english = *table.Find(key, 0);
        const std::string& turkish = *table.Find(key, 1);
        EXPECT_LE(Letters(english), kLongestStory) << key;
        EXPECT_LE(Letters(turkish), kLongestStory) << key;
        EXPECT_NE(english, turkish) << key << " is not translated";
    }
}

// The screens' own texts (titles, the loading line, the credits) sit in a file of their own
// beside the table: they add to it without changing any of its 66 entries, and each is
// written in Turkish, not left in English.
TEST_F(ShippedTexts, TheScreensOwnTextsAddToTheTableInBothLanguagesWithoutTouchingIt) {
    ASSERT_THAT(errors, IsEmpty());
    // The loop below relies on added entries following the old ones: the count taken before
    // AddFile is then the index of the first new entry.
    const std::size_t tableEntries = table.entries().size();
    const std::vector<std::string> added = table.AddFile(
        std::string(WAKEBLADE_ASSET_DIR) + "/interface_texts.json", "data/interface_texts.json");
    EXPECT_THAT(added, IsEmpty());
    // Without this, a second file that adds nothing would let the loop pass having compared
    // nothing.
    ASSERT_GT(table.entries().size(), tableEntries);
    for (std::size_t i = tableEntries; i < table.entries().size(); ++i) {
        const TextTable::Entry& entry = table.entries()[i];
        EXPECT_NE(entry.texts[0], entry.texts[1]) << entry.key << " is not translated";
    }
    EXPECT_EQ(*table.Find("Loading", 1), "Yükleniyor %{0}");
}

// Every text of both files reads as its language writes it: no space before "?" or "!", no
// stacked "!!!", and each currency under one name per language (the HUD's gold and gems).
TEST_F(ShippedTexts, PunctuateAsTheirLanguageDoesAndNameEachCurrencyOneWay) {
    ASSERT_THAT(errors, IsEmpty());
    ASSERT_THAT(table.AddFile(std::string(WAKEBLADE_ASSET_DIR) + "/interface_texts.json",
                              "data/interface_texts.json"),
                IsEmpty());
    struct Wrong {
        std::size_t language;
        std::string text;
    };
    // The search is case-sensitive and also finds parts of words, hence the rows for both "coin"
    // and "Coin". The space in "gem " lets "gems" through, while "taşlar" needs a row of its own
    // because "taş " would miss it.
    const std::vector<Wrong> wrongs = {
        {0, " ?"},    {0, " !"},   {0, "!!"},    {1, " ?"},     {1, " !"},   {1, "!!"},
        {0, "coin"},  {0, "Coin"}, {0, "stone"}, {0, "Stone"},  {0, "gem "}, {1, "elmas"},
        {1, "Elmas"}, {1, "taş "}, {1, "Taş "},  {1, "taşlar"}, {1, "sikke"}};
    for (const TextTable::Entry& entry : table.entries()) {
        for (const Wrong& wrong : wrongs) {
            EXPECT_EQ(entry.texts[wrong.language].find(wrong.text), std::string::npos)
                << entry.key << " in " << table.languages()[wrong.language] << " has \""
                << wrong.text << "\": " << entry.texts[wrong.language];
        }
    }
}

// The messages a player is shown when something fails or is refused say what happened.
TEST_F(ShippedTexts, TheShopAndGateMessagesSayWhatHappened) {
    struct Case {
        const char* key;
        const char* english;
        const char* turkish;
    };
    const Case cases[] = {
        {"EnoughG", "Not enough gold or gems!", "Altın ya da kristal eksik!"},
        {"Avaible", "You already own this!", "Buna zaten sahipsiniz!"},
        {"EnoughKey", "Not enough keys!", "Yeterli anahtarınız yok!"},
        {"FindKeys", "Find the keys to open the gates!",
         "Kapıları açmak için anahtarları bulmalısınız!"},
        {"About", "About", "Hakkında"},
        {"Music", "Music", "Müzik"},
        {"Info", "Return to the menu screen?", "Menüye dönmek istiyor musunuz?"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(table.Has(c.key)) << c.key;
        EXPECT_EQ(*table.Find(c.key, 0), c.english) << c.key;
        EXPECT_EQ(*table.Find(c.key, 1), c.turkish) << c.key;
    }
}

}  // namespace
}  // namespace wb
