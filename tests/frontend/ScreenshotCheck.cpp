// Judges a screenshot of the showcase as a person would at a glance: the right size,
// something drawn (not one flat colour), and legible text where the HUD shows it: the
// health and power bars' labels at the top left, the coin, key and stone counts at the top
// right.
// usage: screenshot_check FILE.png

#include <stb_image.h>

#include <cstdio>
#include <memory>
#include <set>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// A lit low-poly room shows thousands of shades; a blank or one-colour frame shows a few.
constexpr std::size_t kFewestColours = 1000;
// Where the showcase's HUD labels are, in pixels at 1280×720, and how much text each holds
// at the least: bright pixels (a flat bar or panel has none), and changes from ink to
// background along the rows (letters are strokes, a blot is not).
struct TextArea {
    const char* name;
    int left, top, right, bottom;
    int fewestPixels;
    int fewestEdges;
};
constexpr TextArea kTextAreas[] = {
    // "Health", "100/100" and "Power" in 16 px bold on the bars.
    {"the health and power bars' labels (top left)", 24, 24, 324, 84, 500, 200},
    // "125", "1" and "3" in 22 px bold, right-aligned beside their icons.
    {"the coin, key and stone counts (top right)", 1154, 24, 1244, 172, 250, 100},
};

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const {
        return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// Text is drawn light on a dark panel; the floor around it is dim.
bool IsInk(const unsigned char* pixel) {
    return 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2] > 150.0;
}

std::size_t DistinctColours(const Picture& picture) {
    std::set<unsigned> colours;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            colours.insert((unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2]);
        }
    }
    return colours.size();
}

bool CheckText(const Picture& picture, const TextArea& area) {
    int ink = 0;
    int edges = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        bool wasInk = false;
        for (int x = area.left; x < area.right; ++x) {
            const bool isInk = IsInk(picture.At(x, y));
            ink += isInk ? 1 : 0;
            edges += isInk != wasInk ? 1 : 0;
            wasInk = isInk;
        }
    }
    std::printf("%s: %d bright pixels, %d ink edges\n", area.name, ink, edges);
    if (ink < area.fewestPixels || edges < area.fewestEdges) {
        std::printf("FAIL: %s hold no legible text (wanted %d pixels, %d edges)\n", area.name,
                    area.fewestPixels, area.fewestEdges);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
        return 2;
    }
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(argv[1], &picture.width, &picture.height, &channels, 4));
    if (!picture.pixels) {
        std::printf("FAIL: %s: cannot read the PNG (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    bool ok = true;
    if (picture.width != kWidth || picture.height != kHeight) {
        std::printf("FAIL: %s is %d×%d, not %d×%d\n", argv[1], picture.width, picture.height,
                    kWidth, kHeight);
        return 1;
    }
    const std::size_t colours = DistinctColours(picture);
    std::printf("%s: %d×%d, %zu distinct colours\n", argv[1], picture.width, picture.height,
                colours);
    if (colours < kFewestColours) {
        std::printf("FAIL: the frame is close to blank (wanted at least %zu colours)\n",
                    kFewestColours);
        ok = false;
    }
    for (const TextArea& area : kTextAreas) ok = CheckText(picture, area) && ok;
    std::printf(ok ? "screenshot looks right\n" : "screenshot is wrong\n");
    return ok ? 0 : 1;
}
