/*
 * Exercises a reader laid over a preference store, checking what it hands back when a saved value
 * has the wrong type or lies outside the asked range. Each check saves a raw value, reads it into
 * a variable that already holds the reader's own value, then compares the result and the warnings
 * collected. A number is brought to the nearest sound value where one exists; text leaves the
 * variable as it was.
 */
#include <limits>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/save/PlainPreferenceStore.h"
#include "platform/save/SavedValueReader.h"

namespace wb {
namespace {

using save_test::TempFolder;
using save_test::WarningLog;

class SavedValueReaderTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    WarningLog warnings_;
    // Members are built in declaration order, so the folder and the log must stay above the store,
    // and the store above the reader.
    PlainPreferenceStore store_{folder_ / "store.json", warnings_.sink(), StoreAccess::MemoryOnly};
    SavedValueReader reader_{store_, "progress.sealed", warnings_.sink()};
};

struct IntCase {
    const char* name;
    PreferenceValue saved;
    int32_t expected;  // the reader's own value is 7
    bool warned;
};

TEST_F(SavedValueReaderTest, CountsAreCheckedAsRead) {
    const IntCase cases[] = {
        {"Sound", 12, 12, false},
        {"Negative", -3, 0, true},
        {"Text", std::string("12"), 7, true},
        {"WholeFloat", 4.0f, 4, true},
        {"FractionRounds", 2.6f, 3, true},
        {"HugeFloat", 3e38f, std::numeric_limits<int32_t>::max(), true},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.Clear();
        // Saves the value under its own type. The branches need `if constexpr`: the lambda is
        // compiled once per alternative, and a plain `if` would also have to compile SetInt with a
        // string.
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>)
                    store_.SetInt(c.name, v);
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
                    store_.SetFloat(c.name, v);
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    store_.SetString(c.name, v);
            },
            c.saved);
        int32_t value = 7;
        // True means the key was found, even when its text left `value` at 7. With a lower bound
        // of 0, a saved -3 comes back as 0.
        EXPECT_TRUE(reader_.ReadInt(c.name, value, 0, std::numeric_limits<int32_t>::max()));
        EXPECT_EQ(value, c.expected);
        ASSERT_EQ(warnings_.lines().size(), c.warned ? 1u : 0u) << warnings_.All();
        if (c.warned) {
            EXPECT_TRUE(warnings_.Mentions("progress.sealed: key \"" + std::string(c.name) + "\""))
                << warnings_.All();
        }
        // Reads the same key again under a tighter range. 12 now exceeds 10 and may warn for the
        // first time, while a key that has already warned must stay silent.
        reader_.ReadInt(c.name, value, 0, 10);
        EXPECT_LE(warnings_.lines().size(), 1u) << "one warning per key: " << warnings_.All();
    }
    int32_t untouched = 7;
    EXPECT_FALSE(reader_.ReadInt("Missing", untouched, 0, 10));
    EXPECT_EQ(untouched, 7);
}

TEST_F(SavedValueReaderTest, FloatsAreCheckedAsRead) {
    store_.SetInt("Flag", 1);
    store_.SetString("Speed", "fast");
    store_.SetFloat("FullHealth", 0.0f);
    store_.SetFloat("Low", -2.0f);
    float flag = 0.0f;
    float speed = 4.0f;
    float fullHealth = 100.0f;
    float low = 1.0f;
    EXPECT_TRUE(reader_.ReadFloat("Flag", flag));
    EXPECT_TRUE(reader_.ReadFloat("Speed", speed));
    // Positive has no smallest value to move 0 to, so 100 is kept; AtLeast(0) below can move -2 up
    // to its bound.
    EXPECT_TRUE(reader_.ReadFloat("FullHealth", fullHealth, SavedRange::Positive()));
    EXPECT_TRUE(reader_.ReadFloat("Low", low, SavedRange::AtLeast(0.0f)));
    EXPECT_EQ(flag, 1.0f);          // a whole number where a float is kept: nearest sound value
    EXPECT_EQ(speed, 4.0f);         // text: the reader's own value
    EXPECT_EQ(fullHealth, 100.0f);  // 0 cannot divide: the reader's own value
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(warnings_.lines().size(), 4u) << warnings_.All();
    for (const char* key : {"\"Flag\"", "\"Speed\"", "\"FullHealth\"", "\"Low\""}) {
        EXPECT_TRUE(warnings_.Mentions(key)) << key;
    }
}

}  // namespace
}  // namespace wb
