/*
 * Checks where widgets land on the 1280×720 canvas, how transparent they are and in which order
 * they are drawn. Each scene is written as JSON and started, and the answers are then read
 * directly, without a step, even after something has changed. A rectangle follows from the
 * parent's rectangle, the anchor and the local offset, with y growing downwards. Broken values are
 * reported on the console and replaced by usable ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiToolkit.h"
#include "tests/platform/ui/CaseName.h"
#include "tests/support/TestGame.h"

namespace wb::test {
namespace {

using ::testing::ElementsAre;

void ExpectRect(const CanvasRect& rect, float x, float y, float width, float height) {
    // EXPECT_FLOAT_EQ allows a difference of four units in the last place, so rounding is forgiven
    // but a shift of a visible size is not.
    EXPECT_FLOAT_EQ(rect.x, x);
    EXPECT_FLOAT_EQ(rect.y, y);
    EXPECT_FLOAT_EQ(rect.width, width);
    EXPECT_FLOAT_EQ(rect.height, height);
}

// The name doubles as the anchor value written into the scene, so a row holds both the input and
// the expected place.
struct AnchorCase {
    const char* name;  // the anchor
    float x, y;        // where a 100×50 widget at offset (10, 20) lands
};
void PrintTo(const AnchorCase& tested, std::ostream* out) {
    *out << tested.name;
}

class AnchorPlacement : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPlacement, PinsTheWidgetToThatPointOfTheCanvas) {
    TestGame game;
    // The offset is added with the same sign at each anchor. Right therefore gives x = 1280 - 100
    // + 10 = 1190, ten pixels past the edge, and Left gives y = (720 - 50) / 2 + 20 = 355.
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "W", "position": [10, 20, 0],
         "components": {"UiRect": {"width": 100, "height": 50, "anchor": ")" +
                                std::string(GetParam().name) + R"("}}}]}]})");
    game.Start("Main");
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/W")), GetParam().x, GetParam().y, 100, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnchorPlacement,
    ::testing::Values(AnchorCase{"TopLeft", 10, 20}, AnchorCase{"Top", 600, 20},
                      AnchorCase{"TopRight", 1190, 20}, AnchorCase{"Left", 10, 355},
                      AnchorCase{"Center", 600, 355}, AnchorCase{"Right", 1190, 355},
                      AnchorCase{"BottomLeft", 10, 690}, AnchorCase{"Bottom", 600, 690},
                      AnchorCase{"BottomRight", 1190, 690}),
    CaseName<AnchorCase>);

class Layout : public ::testing::Test {
  protected:
    void SetUp() override {
        // One tree for three questions: a widget below a UiAnchor, a widget directly inside a
        // window, and one inside a window but below a Group that has no UiRect.
        game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
            {"name": "Camera", "position": [0, 0, 0], "children": [
                {"name": "Anchor-TopRight", "components": {"UiAnchor": {"side": "TopRight"}},
                 "children": [{"name": "Coins", "position": [-20, 20, 0],
                    "components": {"UiRect": {"width": 120, "height": 40, "anchor": "TopRight"}}}]},
                {"name": "Window", "position": [100, 100, 0],
                 "components": {"UiRect": {"width": 200, "height": 200, "anchor": "TopLeft"}},
                 "children": [
                    {"name": "Close", "position": [-5, 5, 0],
                     "components": {"UiRect": {"width": 30, "height": 30, "anchor": "TopRight"}}},
                    {"name": "Group", "position": [10, 0, 0], "children": [
                        {"name": "Ok", "components": {
                            "UiRect": {"width": 50, "height": 20, "anchor": "Bottom"}}}]}
                 ]}
            ]}]}]})");
        game.Start("Main");
    }
    TestGame game;
};

TEST_F(Layout, AnchorObjectHugsItsCornerWhateverItsParents) {
    // An anchor object is a point without size. The widget below it ends 20 pixels to its left:
    // 1280 - 120 - 20 = 1140.
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Anchor-TopRight")), 1280, 0, 0, 0);
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Anchor-TopRight/Coins")), 1140, 20, 120,
               40);
    // Moving the parent must change nothing, because the UiAnchor takes its place from the canvas
    // and not from the objects above it.
    game.Object("UI Root/Camera").transform().SetLocalPosition({300, 300, 0});
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Anchor-TopRight/Coins")), 1140, 20, 120,
               40);
}

TEST_F(Layout, ChildrenAreLaidOutInTheirParentsRectangle) {
    // The window covers 100 to 300 both ways, so x = 300 - 30 - 5 = 265 and y = 100 + 5 = 105.
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Window/Close")), 265, 105, 30, 30);
    // A plain grouping object passes the window's rectangle on, moved by its offset.
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Window/Group/Ok")), 185, 280, 50, 20);
}

TEST_F(Layout, EdgeAnchorsFollowAWiderWindow) {
    // The canvas now reaches from -160 to 1440, so the widget moves to 1440 - 120 - 20 = 1300.
    game.engine().system<UiToolkit>().SetVisibleCanvas({-160, 0, 1600, 720});
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Anchor-TopRight/Coins")), 1300, 20, 120,
               40);
    // A negative width is reported and the canvas set before stays in force, hence the same 1300
    // again.
    game.engine().system<UiToolkit>().SetVisibleCanvas({0, 0, -5, 720});
    EXPECT_TRUE(game.engine().console().Contains("visible canvas"));
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Camera/Anchor-TopRight/Coins")), 1300, 20, 120,
               40);
}

TEST(PanelAlpha, MultipliesIntoEveryWidgetBelowIt) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Menu", "components": {"Panel": {"alpha": 0.5}}, "children": [
            {"name": "Page", "components": {"Panel": {"alpha": 0.5}}, "children": [
                {"name": "Icon", "components": {"Sprite": {"color": [1, 0, 0, 0.8]}}},
                {"name": "Text",
                 "components": {"Label": {"text": "a[00FF00]b", "color": [1, 1, 1, 0.8]}}}]}]},
        {"name": "Hud", "components": {"Sprite": {"color": [1, 1, 1, 1]}}}]}]})");
    game.Start("Main");
    // Both panels and the widget's own colour count: 0.5 × 0.5 × 0.8 = 0.2.
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Menu/Page/Icon").drawColor().w, 0.2f);
    // The code in brackets changes the colour within the text, so the label is drawn in runs, and
    // each of them has to carry the faded alpha.
    for (const ColorRun& run : game.Get<Label>("UI Root/Menu/Page/Text").drawRuns()) {
        EXPECT_FLOAT_EQ(run.color.w, 0.2f) << run.text;
    }
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Hud").drawColor().w, 1.0f);

    // Only the component goes off; the object and what is below it stay shown. One factor drops
    // out: 0.5 × 0.8 = 0.4.
    game.Get<Panel>("UI Root/Menu").SetEnabled(false);
    EXPECT_FLOAT_EQ(game.Get<Sprite>("UI Root/Menu/Page/Icon").drawColor().w, 0.4f);
}

TEST(DrawOrder, FollowsPanelDepthThenSceneOrderAndSkipsHiddenWidgets) {
    TestGame game;
    // Dialog comes first in the scene, yet its depth of 5 puts its sprite behind those of Hud in
    // the list, which means on top on the screen. Hud itself has nothing to draw and is not
    // listed.
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "Dialog", "components": {"Panel": {"depth": 5}}, "children": [
            {"name": "DialogBack", "components": {"Sprite": {}}}]},
        {"name": "Hud", "children": [
            {"name": "Health", "components": {"Sprite": {}}},
            {"name": "Hidden", "active": false, "components": {"Sprite": {}}},
            {"name": "Coins", "components": {"Label": {}}}]}]}]})");
    game.Start("Main");
    std::vector<std::string> names;
    for (GameObject* object : UiLayout::DrawOrder(game.engine().scene())) {
        names.push_back(object->name());
    }
    EXPECT_THAT(names, ElementsAre("Health", "Coins", "DialogBack"));
}

TEST(WidgetData, BrokenValuesAreReportedByPath) {
    TestGame game;
    game.WriteScene("Main", R"({"objects": [{"name": "UI Root", "children": [
        {"name": "NoSize", "components": {"TouchArea": {}}},
        {"name": "Faded", "components": {"Panel": {"alpha": 3}}},
        {"name": "Negative", "components": {"UiRect": {"width": -4}}}]}]})");
    game.Start("Main");
    const Console& console = game.engine().console();
    // The faults are found as the scene starts. Each message begins with the object's path, and
    // the game keeps running.
    EXPECT_TRUE(console.Contains("UI Root/NoSize: TouchArea has no UiRect"));
    EXPECT_TRUE(console.Contains("UI Root/Faded: Panel: alpha 3"));
    EXPECT_TRUE(console.Contains("UI Root/Negative: UiRect: size -4"));
    // An alpha of 3 is read as 1.
    EXPECT_FLOAT_EQ(game.Get<Panel>("UI Root/Faded").clampedAlpha(), 1.0f);
    // The width of -4 counts as 0 and the height, which is not given, is 100. Without an anchor
    // the widget is centred: x = 1280 / 2 = 640 and y = (720 - 100) / 2 = 310.
    ExpectRect(UiLayout::RectOf(game.Object("UI Root/Negative")), 640, 310, 0, 100);
}

}  // namespace
}  // namespace wb::test
