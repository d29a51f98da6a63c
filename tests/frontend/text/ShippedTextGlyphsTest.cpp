#include <gtest/gtest.h>

#include <string>

#include "frontend/text/FontCache.h"
#include "frontend/text/Utf8.h"
#include "platform/ui/TextTable.h"

namespace wb {
namespace {

// Every letter of every shipped text is in the typefaces the window draws with, so no label
// ever shows a replacement box in either language.
TEST(ShippedTextGlyphs, EveryTextIsDrawableInBothFaces) {
    TextTable table;
    ASSERT_TRUE(table.LoadFile(std::string(WAKEBLADE_ASSET_DIR) + "/texts.json", "data/texts.json")
                    .empty());
    ASSERT_TRUE(table
                    .AddFile(std::string(WAKEBLADE_ASSET_DIR) + "/interface_texts.json",
                             "data/interface_texts.json")
                    .empty());
    ASSERT_FALSE(table.entries().empty());
    FontCache fonts;
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    for (const TextTable::Entry& entry : table.entries()) {
        for (std::size_t language = 0; language < entry.texts.size(); ++language) {
            for (char32_t letter : DecodeUtf8(entry.texts[language])) {
                for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
                    EXPECT_EQ(fonts.Drawable(face, 24, letter), letter)
                        << entry.key << " in " << table.languages()[language] << ": U+" << std::hex
                        << static_cast<uint32_t>(letter);
                }
            }
        }
    }
}

}  // namespace
}  // namespace wb
