/*
 * Opens the shipped first level and checks by rectangles that its pop-up panels never hide the
 * controls. It first collects the canvas rectangle of each HUD widget, then goes through the
 * groups of panels that are shown together. Each panel must lie inside the canvas, clear of the
 * whole HUD and clear of the panels before it in its group. The object paths must match the scene
 * exactly, and a missing object ends the test with its name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/UiLayout.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

constexpr const char* kCentre = "UI Root/Camera/Anchor-Center/";

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one that
// ends at x 100 and one that starts there are both free.
bool Overlap(const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The merchant's and the attribute panels, in the groups a player sees together, leave every
// button and counter of the level's HUD free and stay on the canvas, which any 16:9 window
// (1280×720, 640×360) shows whole.
TEST(ShippedHudLayout, ThePanelsShownTogetherLeaveTheHudFreeAndOverlapNoOtherPanel) {
    const std::vector<std::string> hud = {
        "UI Root/PauseMenu/Anchor-TopRight/PauseButton",
        "UI Root/Camera/Anchor-TopLeft/HealthBar",
        "UI Root/Camera/Anchor-TopLeft/PowerBar",
        "UI Root/Camera/Anchor-TopLeft/AttributeButton",
        "UI Root/Camera/Anchor-TopRight/Panel/Coins",
        "UI Root/Camera/Anchor-TopRight/Panel/Power",
        "UI Root/Camera/Anchor-BottomLeft/Joystick",
        "UI Root/Camera/Anchor-BottomRight/Panel/Sprite/AttackButton",
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill1",
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill2",
        "UI Root/Camera/Anchor-BottomRight/Panel/Skill3",
    };
    // Panels are compared only within their own group, so two that are never shown at the same
    // time may take up the same place. A new panel has to be added to every group it can appear
    // with.
    const std::vector<std::vector<std::string>> shownTogether = {
        {"SalesTalkPanel"},
        {"SalesPanel", "BloodSaleNumPanel", "NotEnoughMessage"},
        {"SalesPanel", "Skill1SaleNumPanel", "OwnedMessage"},
        {"AttributePanel"},
    };
    ShippedGame game;
    ASSERT_TRUE(game.Open("MapStart"));
    Engine& engine = game.engine();
    std::vector<CanvasRect> hudRects;
    for (const std::string& path : hud) {
        // The lookup includes inactive objects, so a widget that is hidden when the level opens is
        // still found and measured.
        const GameObject* widget = engine.scene().FindByPathIncludingInactive(path);
        ASSERT_NE(widget, nullptr) << path;
        hudRects.push_back(UiLayout::RectOf(*widget));
    }
    for (const auto& group : shownTogether) {
        std::vector<CanvasRect> shown;
        for (const std::string& name : group) {
            const GameObject* panel = engine.scene().FindByPathIncludingInactive(kCentre + name);
            ASSERT_NE(panel, nullptr) << name;
            const CanvasRect rect = UiLayout::RectOf(*panel);
            EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.right() <= UiLayout::kCanvasWidth &&
                        rect.bottom() <= UiLayout::kCanvasHeight)
                << name << " leaves the screen";
            for (std::size_t i = 0; i < hud.size(); ++i)
                EXPECT_FALSE(Overlap(rect, hudRects[i])) << name << " covers " << hud[i];
            // The list holds only the earlier panels of the group, in the same order, so the index
            // also gives the right name. A group of three is compared in three pairs, each of them
            // once.
            for (std::size_t i = 0; i < shown.size(); ++i)
                EXPECT_FALSE(Overlap(rect, shown[i])) << name << " covers " << group[i];
            // Added only after the checks, since otherwise the panel would be found to overlap
            // itself.
            shown.push_back(rect);
        }
    }
}

}  // namespace
}  // namespace wb::test
