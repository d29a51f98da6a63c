/*
 * Renders small scenes written as JSON and checks the resulting pixels, from labels, panels and
 * icons to world bars and ads. A test passes widgets through Hud, or a whole scene from
 * GruntWithBar, to Render, which returns an Image. Colour tests such as Lit and Red are then
 * counted over an Area or bounded by a Span. To see a change, a test edits the live scene through
 * game_ and calls RenderAgain, so Render has to come first. Areas are mostly written in units of a
 * 1280x720 canvas and converted to pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/ads/HouseAdPainter.h"
#include "frontend/ads/HouseAdService.h"
#include "frontend/ui/CanvasSpace.h"
#include "frontend/ui/IconPainter.h"
#include "platform/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "tests/frontend/render/RenderTestFixture.h"

namespace wb {
namespace {

using test::kCamera;
constexpr int kWidth = test::kRenderWidth;
constexpr int kHeight = test::kRenderHeight;
// Canvas units to the test window's pixels.
constexpr float kScale = static_cast<float>(kWidth) / 1280.0f;

struct Area {
    int x0, y0, x1, y1;  // pixels, x1 and y1 excluded
};

// Casting drops the fraction of each edge, so an area may take in a pixel its shape covers only in
// part. Tests that need exact counts near an edge leave a gap or round inwards instead. One scale
// serves both axes, which holds while the canvas fills the window with no strip kept free.
Area FromCanvas(float x, float y, float width, float height) {
    return {static_cast<int>(x * kScale), static_cast<int>(y * kScale),
            static_cast<int>((x + width) * kScale), static_cast<int>((y + height) * kScale)};
}

template <class Test>
int Count(const Image& image, const Area& area, Test test) {
    int count = 0;
    // The area is clipped to the image, so one that reaches past an edge counts only the pixels
    // that exist, and an empty or inverted one counts 0. A check for 0 therefore also passes on an
    // empty area.
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, image.height); ++y) {
        for (int x = std::max(area.x0, 0); x < std::min(area.x1, image.width); ++x) {
            count += test(image.Pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The channels are added as ints, so the sum can't wrap at 255. Any one strong channel is enough:
// pure red, at 255, is lit as well.
bool Lit(const uint8_t* p) {
    return p[0] + p[1] + p[2] > 150;
}
bool Red(const uint8_t* p) {
    return p[0] > 150 && p[1] < 80 && p[2] < 80;
}
bool Green(const uint8_t* p) {
    return p[1] > 120 && p[0] < 80 && p[2] < 80;
}

// A scene of one UI widget on a black background: the camera sees nothing else.
std::string Hud(const std::string& widgets) {
    // The widgets are pasted in as the list of children, so several need commas between them and
    // an empty string gives a root with none. The leading comma joins the root to the camera's
    // object.
    return std::string(kCamera) + R"(, {"name": "UI Root", "children": [)" + widgets + "]}";
}

class UiDrawing : public test::RenderTest {};

TEST_F(UiDrawing, ALabelsPixelsFollowItsText) {
    const Image before = Render(Hud(R"(
        {"name": "Count", "components": {
           "UiRect": {"width": 300, "height": 80, "anchor": "TopLeft"},
           "Label": {"text": "125", "fontSize": 48, "color": "#FFFFFF"}}})"));
    const Area label = FromCanvas(0, 0, 300, 80);
    const int ink = Count(before, label, Lit);
    EXPECT_GT(ink, 100) << "the label draws nothing";
    EXPECT_EQ(Count(before, FromCanvas(0, 100, 600, 300), Lit), 0) << "ink outside its rectangle";

    // The text is changed on the live component, with no new load, so the second image shows
    // whether drawing follows the current value.
    game_.Get<Label>("UI Root/Count").text = "[FFCC00]8[-]";
    const Image after = RenderAgain();
    int changed = 0;
    for (int y = label.y0; y < label.y1; ++y) {
        for (int x = label.x0; x < label.x1; ++x) {
            // Blue tells the two texts apart: it is 255 in white and 0 in FFCC00. Both a white
            // pixel that vanished and one that turned gold count as changed. Pixel is read without
            // clipping here, so the label's area must lie inside the image.
            changed += before.Pixel(x, y)[2] != after.Pixel(x, y)[2] ? 1 : 0;
        }
    }
    EXPECT_GT(changed, ink / 2) << "the new text is not what is drawn";
    EXPECT_EQ(Count(after, label, [](const uint8_t* p) { return p[2] > 150; }), 0)
        << "the markup's gold has no blue: white is left over";
}

struct Alignment {
    const char* name;
    float fromX, toX;  // where the text's ink must lie inside a 1200-wide rectangle
};

class LabelAlignment : public UiDrawing, public ::testing::WithParamInterface<Alignment> {};

// The case's name goes into the scene as the alignment and also names the test, so it must be a
// value the label knows and made of characters a test name allows.
TEST_P(LabelAlignment, PlacesTheTextInsideItsRectangle) {
    const Alignment& case_ = GetParam();
    const Image image = Render(Hud(std::string(R"(
        {"name": "Line", "position": [40, 300, 0], "components": {
           "UiRect": {"width": 1200, "height": 120, "anchor": "TopLeft"},
           "Label": {"text": "Wakeblade", "fontSize": 40, "alignment": ")") +
                                   case_.name + R"("}}})"));
    // The case's range counts from the rectangle's left edge, which stands at 40: "center", 400 to
    // 800, is looked for between 440 and 840 on the canvas.
    const int inside =
        Count(image, FromCanvas(40 + case_.fromX, 300, case_.toX - case_.fromX, 120), Lit);
    const int everywhere = Count(image, FromCanvas(0, 0, 1280, 720), Lit);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(inside, everywhere) << "ink outside the expected part of the rectangle";
    // Centred from top to bottom: as much ink above the rectangle's middle as below it,
    // give or take the letters' shapes.
    const int upper = Count(image, FromCanvas(0, 300, 1280, 60), Lit);
    // The rectangle runs from 300 to 420, so the upper half ends at 360. With 900 lit pixels the
    // halves may differ by 300, which allows 300 to 600 of them above the middle.
    EXPECT_NEAR(upper, everywhere - upper, everywhere / 3);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(Alignment{"left", 0, 400}, Alignment{"center", 400, 800},
                                           Alignment{"right", 800, 1200}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UiDrawing, PanelsFadeWhatIsUnderThemAndPicturesCoverTheUi) {
    const std::string flash = R"(
        {"name": "Flash", "components": {"Panel": {"alpha": 0}}, "children": [
          {"name": "Tint", "components": {
             "UiRect": {"width": 1280, "height": 720},
             "Sprite": {"color": [1, 0, 0, 1]}}}]})";
    // The sprite itself is opaque red, so only the alpha of the panel above it can keep it off the
    // screen.
    EXPECT_EQ(Count(Render(Hud(flash)), {0, 0, kWidth, kHeight}, Red), 0);
    game_.Get<Panel>("UI Root/Flash").alpha = 1.0f;
    EXPECT_EQ(Count(RenderAgain(), {0, 0, kWidth, kHeight}, Red), kWidth * kHeight);
    const GuiCanvas::Picture credits{"Credits", 0, 0, kWidth, kHeight, 1.0f};
    EXPECT_EQ(Count(RenderAgain({credits}), {0, 0, kWidth, kHeight}, Red), 0)
        << "a full-screen picture goes over the UI";
}

// The intro's picture is the game's title card, not a placeholder: the name in gold across
// the middle, the blade light down the centre, the sky above it dark.
TEST_F(UiDrawing, TheIntrosPictureIsTheTitleCard) {
    const GuiCanvas::Picture title{"Wakeblade", 0, 0, kWidth, kHeight, 1.0f};
    const Image image = Render(Hud(""), {title});
    auto gold = [](const uint8_t* p) {
        return p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120;
    };
    auto steel = [](const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 200; };
    // The strip searched is 960 by 160, a sixth of the canvas, and the gold has to fill a
    // twenty-fifth of the window. That is about a quarter of the strip, more than a thin line or a
    // few specks would give.
    EXPECT_GT(Count(image, FromCanvas(160, 270, 960, 160), gold), kWidth * kHeight / 25);
    EXPECT_GT(Count(image, FromCanvas(600, 160, 80, 100), steel), 0);
    EXPECT_EQ(Count(image, FromCanvas(0, 0, 200, 120), Lit), 0);
}

TEST_F(UiDrawing, FillsShowTheirShare) {
    const Image image = Render(Hud(R"(
        {"name": "Bar", "position": [100, 100, 0], "components": {
           "UiRect": {"width": 800, "height": 100, "anchor": "TopLeft"},
           "Sprite": {"shape": "roundrect", "color": [1, 0, 0, 1], "fillAmount": 0.25}}})"));
    // A quarter of 800 units fills from 100 to 300. The two areas stop at 290 and start at 320,
    // which keeps the rounded corners and the blended edge of the fill out of both counts.
    EXPECT_GT(Count(image, FromCanvas(110, 110, 180, 80), Red), 0);
    EXPECT_EQ(Count(image, FromCanvas(320, 100, 580, 100), Red), 0);
}

TEST_F(UiDrawing, TheJoystickShowsWithoutSpritesAndItsKnobFollowsTheThumb) {
    const Image resting = Render(Hud(R"(
        {"name": "Joystick", "components": {
           "UiRect": {"width": 400, "height": 400, "anchor": "Center"},
           "TouchArea": {"shape": "circle"},
           "Joystick": {"thumb": "UI Root/Joystick/Knob"}},
         "children": [{"name": "Knob", "components": {"UiRect": {"width": 120, "height": 120}}}]})"));
    // At rest the knob, 120 wide, spans 580 to 700 across, so this area lies wholly within it. For
    // the area to be empty later, the knob must have moved about 100 units, not just a little.
    const Area middle = FromCanvas(600, 320, 80, 80);
    const Area right = FromCanvas(740, 330, 70, 60);
    EXPECT_GT(Count(resting, FromCanvas(440, 160, 400, 400), Lit), 100) << "no ring";
    EXPECT_GT(Count(resting, middle, Lit), 0) << "the knob rests in the middle";
    EXPECT_EQ(Count(resting, right, Lit), 0);

    // The action is held down, not tapped, and the step gives the joystick a frame to act on it
    // before the next image is drawn.
    game_.engine().system<UiSystem>().headless().ActionDown("MoveRight");
    game_.Step();
    const Image pushed = RenderAgain();
    EXPECT_EQ(Count(pushed, middle, Lit), 0) << "the knob stays in the middle";
    EXPECT_GT(Count(pushed, right, Lit), 0) << "the knob does not follow the thumb";
}

class EveryIcon : public UiDrawing, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryIcon, DrawsInsideItsBoxOnly) {
    ASSERT_TRUE(IconPainter::Knows(GetParam()));
    const Image image = Render(Hud(std::string(R"(
        {"name": "Icon", "position": [540, 260, 0], "components": {
           "UiRect": {"width": 200, "height": 200, "anchor": "TopLeft"},
           "Sprite": {"icon": ")") +
                                   GetParam() + R"("}}})"));
    const int inside = Count(image, FromCanvas(540, 260, 200, 200), Lit);
    EXPECT_GT(inside, 200) << "draws hardly anything";
    // The same count over the whole window can match the one inside the box only if no lit pixel
    // lies outside it.
    EXPECT_EQ(Count(image, {0, 0, kWidth, kHeight}, Lit), inside) << "draws outside its box";
    // An unknown name still draws a placeholder, so ink alone doesn't prove that the icon itself
    // was drawn.
    EXPECT_FALSE(game_.engine().console().Contains("no icon named"));
}

INSTANTIATE_TEST_SUITE_P(Icons, EveryIcon,
                         ::testing::Values("coin", "key", "stone", "sword", "heart", "skill1",
                                           "skill2", "skill3", "pause"));

TEST_F(UiDrawing, AnUnknownIconDrawsAPlaceholderAndIsReportedOnce) {
    // Two sprites share the unknown name and both are drawn in two renders, so a report for each
    // sprite or each frame would be counted more than once below.
    Render(Hud(R"(
        {"name": "Odd", "components": {"UiRect": {"width": 200, "height": 200}, "Sprite": {"icon": "potion"}}},
        {"name": "Odd Again", "components": {"UiRect": {"width": 100, "height": 100}, "Sprite": {"icon": "potion"}}})"));
    const Image image = RenderAgain();
    int reports = 0;
    for (const auto& line : game_.engine().console().lines()) {
        reports += line.text.find("no icon named \"potion\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_GT(Count(image, FromCanvas(540, 260, 200, 200), Lit), 100) << "no placeholder";
}

// A grunt (a green box) with a health bar floating above it, as the game places one, seen
// from the side: a bar left unturned would show its edge to this camera.
std::string GruntWithBar(float fill, const std::string& extra = "") {
    // The camera looks along x and down at the grunt. At a scale of 0.015 the bar is 1.5 units
    // wide and 0.21 high, and it stands at height 2, clear of the grunt's top at 1.5. Extra
    // objects are appended as they are, so the text must begin with its own comma.
    return std::string(R"(
        {"name": "Camera", "tag": "MainCamera", "position": [-8, 5, 0], "rotation": [32, 90, 0],
         "components": {"Camera": {"background": [0, 0, 0, 1], "fogStart": 50, "fogEnd": 60}}},
        {"name": "Grunt", "position": [0, 0.75, 0], "scale": [1, 1.5, 1],
         "components": {"Mesh": {"color": [0, 0.8, 0, 1], "emissive": true}}},
        {"name": "Grunt Health", "position": [0, 2.0, 0], "scale": [0.015, 0.015, 0.01],
         "components": {"UiRect": {"width": 100, "height": 14},
                        "Sprite": {"shape": "roundrect", "color": [1, 0, 0, 1],
                                   "fillAmount": )") +
           std::to_string(fill) + "}}}" + extra;
}

// Starts inside out, so the first match sets all four sides. With no match right stays -1, which
// the tests check before they trust the other sides. Unlike in Area, right and bottom are the last
// matching pixels themselves.
struct Span {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

template <class Test>
Span SpanOf(const Image& image, Test test) {
    Span span;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!test(image.Pixel(x, y))) continue;
            span.left = std::min(span.left, x);
            span.right = std::max(span.right, x);
            span.top = std::min(span.top, y);
            span.bottom = std::max(span.bottom, y);
        }
    }
    return span;
}

TEST_F(UiDrawing, AWorldBarFloatsAboveItsEnemyFacingTheCamera) {
    const Image image = Render(GruntWithBar(1.0f));
    const Span grunt = SpanOf(image, Green);
    const Span bar = SpanOf(image, Red);
    ASSERT_GE(grunt.right, 0) << "the grunt is not drawn";
    ASSERT_GE(bar.right, 0) << "the bar is not drawn";
    // Rows count downwards from the top of the image, so the higher thing has the smaller number.
    EXPECT_LT(bar.bottom, grunt.top) << "the bar is not above the grunt";
    EXPECT_NEAR((bar.left + bar.right) / 2, (grunt.left + grunt.right) / 2, 3) << "not centred";
    // 1.5 units wide against the grunt's 1, seen square on: about half as wide again.
    EXPECT_NEAR(static_cast<float>(bar.right - bar.left) / (grunt.right - grunt.left), 1.5f, 0.25f);
    // The bar is 100 by 14, about seven times as wide as high. Asking for five leaves room for
    // rounding to pixels.
    EXPECT_GT(bar.right - bar.left, (bar.bottom - bar.top) * 5) << "it is seen edge on";
}

TEST_F(UiDrawing, AWorldBarShowsItsFillAndHidesBehindWalls) {
    const Span full = SpanOf(Render(GruntWithBar(1.0f)), Red);
    const Span half = SpanOf(Render(GruntWithBar(0.5f)), Red);
    EXPECT_EQ(half.left, full.left) << "the fill starts from the left";
    EXPECT_NEAR(half.right - half.left, (full.right - full.left) / 2, 3);

    // The wall reaches up to 3.5. The line from the camera, at height 5 and x -8, to the bar at
    // height 2 passes the wall's x of -2 at 2.75, so the wall blocks it. Its grey never counts as
    // red.
    const Image hidden = Render(GruntWithBar(1.0f, R"(,
        {"name": "Wall", "position": [-2, 1.5, 0], "scale": [0.2, 4, 6],
         "components": {"Mesh": {"color": [0.2, 0.2, 0.2, 1]}}})"));
    EXPECT_EQ(Count(hidden, {0, 0, kWidth, kHeight}, Red), 0) << "the bar shows through the wall";
}

TEST_F(UiDrawing, AWorldBarStaysUnderTheScreensPanels) {
    const Span bar = SpanOf(Render(GruntWithBar(1.0f)), Red);
    // Without this, a bar that was never drawn would pass the check below.
    ASSERT_GE(bar.right, 0) << "the bar is not drawn";
    // A panel over the whole screen, as the defeat panel's shade is: no bar shows through.
    const Image covered = Render(GruntWithBar(1.0f, R"(,
        {"name": "UI Root", "children": [
          {"name": "Shade", "components": {"UiRect": {"width": 1280, "height": 720},
                                           "Sprite": {"color": [0, 0, 1, 1]},
                                           "Panel": {"depth": -5}}}]})"));
    EXPECT_EQ(Count(covered, {0, 0, kWidth, kHeight}, Red), 0) << "the bar shows over the panel";
}

TEST_F(UiDrawing, AWorldLabelIsDrawnWhereItStands) {
    const Image image = Render(std::string(kCamera) + R"(,
        {"name": "Damage", "position": [0, 1, 0], "scale": [0.02, 0.02, 0.02],
         "components": {"UiRect": {"width": 200, "height": 60},
                        "Label": {"text": "88", "fontSize": 40, "alignment": "center"}}})");
    const Span text = SpanOf(image, Lit);
    ASSERT_GE(text.right, 0) << "the label is not drawn";
    EXPECT_NEAR((text.left + text.right) / 2, kWidth / 2, 4) << "not centred on its object";
    // A label seen edge on, or with its digits stacked, would come out taller than wide.
    EXPECT_GT(text.right - text.left, text.bottom - text.top) << "two digits side by side";
}

TEST_F(UiDrawing, ShownHouseAdsAreDrawnOverEverything) {
    HouseAdService ads;
    frame_->SetAds(&ads);
    const std::string scene = Hud(R"(
        {"name": "Tint", "components": {"UiRect": {"width": 1280, "height": 720},
                                        "Sprite": {"color": [1, 0, 0, 1]}}})");
    // The service is already attached but shows nothing yet, so the canvas must still fill the
    // window, with no strip kept free.
    EXPECT_EQ(Count(Render(scene), {0, 0, kWidth, kHeight}, Red), kWidth * kHeight);

    const AdHandle banner = ads.CreateBanner("unit", BannerSize::Standard, AdPosition::Bottom);
    ads.Load(banner, {});
    // The banner is shown before Update has given its load any time, while the card further down
    // is shown after its own. Either order has to end with the ad on the screen.
    ads.Show(banner);
    ads.Update(HouseAdService::kLoadSeconds);
    // The banner has its own strip along the bottom, and the whole canvas stands above it.
    const CanvasSpace space(kWidth, kHeight, kStandardBannerCanvasHeight);
    // FromCanvas no longer fits once the strip takes its height, so the conversion goes through
    // CanvasSpace. Near edges round up and far edges down, which keeps only whole pixels: 10.3 to
    // 20.7 gives pixels 11 to 19. A half covered pixel at the border would upset the exact counts
    // below.
    const auto inPixels = [&](const Rect& canvas) {
        const Rect pixels = space.ToPixels(canvas);
        return Area{static_cast<int>(std::ceil(pixels.x)), static_cast<int>(std::ceil(pixels.y)),
                    static_cast<int>(pixels.x + pixels.width),
                    static_cast<int>(pixels.y + pixels.height)};
    };
    const Area strip = inPixels(space.strip());
    const Area canvas = inPixels({0.0f, 0.0f, 1280.0f, 720.0f});
    const Image withBanner = RenderAgain();
    EXPECT_EQ(Count(withBanner, strip, Red), 0) << "no strip at the bottom";
    // An empty strip would hold no red either, so the check above means something only if the
    // strip has a height.
    EXPECT_GT(strip.y1 - strip.y0, 0);
    // A test that is true for every pixel gives the size of the clipped area, so equal counts mean
    // the canvas is red throughout.
    EXPECT_EQ(Count(withBanner, canvas, Red),
              Count(withBanner, canvas, [](const uint8_t*) { return true; }))
        << "the banner covers the canvas";

    // The interstitial is a card across the top that leaves the middle, a loading bar's
    // place, in view.
    const AdHandle card = ads.CreateInterstitial("unit");
    ads.Load(card, {});
    ads.Update(2.0 * HouseAdService::kLoadSeconds);
    ads.Show(card);
    const Image withCard = RenderAgain();
    const Rect box = HouseAdPainter::InterstitialCard();
    const float corner = 24.0f;  // the card's rounded corners let a little through
    EXPECT_EQ(Count(withCard,
                    inPixels({box.x + corner, box.y + corner, box.width - 2.0f * corner,
                              box.height - 2.0f * corner}),
                    Red),
              0)
        << "the card does not show";
    // The banner is still up, so this area too is placed on the canvas above the strip. It must be
    // red to the last pixel, so even a corner of the card reaching into it fails.
    const Area middle = inPixels({240.0f, 330.0f, 800.0f, 100.0f});
    EXPECT_EQ(Count(withCard, middle, Red),
              Count(withCard, middle, [](const uint8_t*) { return true; }))
        << "the interstitial hides the middle of the screen";
}

}  // namespace
}  // namespace wb
