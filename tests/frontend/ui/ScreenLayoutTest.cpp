#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/ads/HouseAdPainter.h"
#include "frontend/render/DebugOverlay.h"
#include "frontend/ui/CanvasSpace.h"
#include "platform/Engine.h"
#include "platform/ads/AdService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiToolkit.h"
#include "tests/support/ShippedGame.h"

namespace wb::test {
namespace {

struct WindowSize {
    int width;
    int height;
};
// Common desktop and laptop screens, an old 4:3 one, a small window and an ultra-wide one.
constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1920, 1080}, {1366, 768},
                                       {800, 600},  {640, 360},   {2560, 1080}};

CanvasRect ToCanvasRect(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

CanvasRect Intersection(const CanvasRect& a, const CanvasRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    return {left, top, std::min(a.right(), b.right()) - left,
            std::min(a.bottom(), b.bottom()) - top};
}

bool Covers(const CanvasRect& outer, const CanvasRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

std::string PathOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent ? PathOf(*parent) + "/" + object.name() : object.name();
}

struct Touch {
    std::string path;
    CanvasRect rect;
    bool control = false;
    int order = 0;  // in the draw order
    const GameObject* object = nullptr;
};

bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

// Something drawn over a part of the screen that does not catch touches: a panel's body, a
// picture, a label's box.
struct Cover {
    const GameObject* object;
    CanvasRect rect;
    int order;
};

std::vector<Cover> CoversOf(const Scene& scene) {
    std::vector<Cover> covers;
    int order = 0;
    for (const GameObject* object : UiLayout::DrawOrder(scene)) {
        ++order;
        const Sprite* sprite = object->GetComponent<Sprite>();
        if (!sprite || !sprite->enabled() || object->GetComponent<TouchArea>()) continue;
        if (!(sprite->drawColor().w > 0.05f)) continue;
        covers.push_back({object, UiLayout::RectOf(*object), order});
    }
    return covers;
}

// The touch areas that take touches now, bottom to top.
std::vector<Touch> TouchesOf(const Scene& scene) {
    std::vector<Touch> touches;
    int order = 0;
    for (const GameObject* object : UiLayout::DrawOrder(scene)) {
        ++order;
        const TouchArea* area = object->GetComponent<TouchArea>();
        if (!area || !area->enabled()) continue;
        touches.push_back({PathOf(*object), UiLayout::RectOf(*object), UiLayout::IsControl(*area),
                           order, object});
    }
    return touches;
}

// Checks one state of the screen (what is open now) at every window size in every language:
// no control leaves the window or reaches into the banner's strip, none lies over another
// that is still open to touches there, and the F3 panel covers none.
void CheckLayout(Engine& engine, const std::string& state) {
    UiToolkit& toolkit = engine.system<UiToolkit>();
    const std::vector<std::string> languages = toolkit.knownLanguages();
    for (const std::string& language : languages) {
        toolkit.SetLanguage(language);
        engine.Tick();
        for (const WindowSize& size : kWindowSizes) {
            const CanvasSpace space(size.width, size.height, kStandardBannerCanvasHeight);
            const CanvasRect visible = ToCanvasRect(space.visible());
            const CanvasRect banner = ToCanvasRect(space.strip());
            toolkit.SetVisibleCanvas(visible);
            std::vector<Rect> controls;
            for (const CanvasRect& control : UiLayout::Controls(engine.scene()))
                controls.push_back({control.x, control.y, control.width, control.height});
            const CanvasRect debugPanel =
                ToCanvasRect(DebugOverlay::PanelRect(space.visible(), controls));
            const std::string where = state + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height) + " in " + language + ": ";
            std::vector<Touch> touches = TouchesOf(engine.scene());
            const std::vector<Cover> covers = CoversOf(engine.scene());
            // A shade over the whole window only catches touches, whatever it does besides.
            for (Touch& touch : touches)
                touch.control = touch.control && !Covers(touch.rect, visible);
            for (std::size_t i = 0; i < touches.size(); ++i) {
                const Touch& below = touches[i];
                if (Covers(below.rect, visible)) continue;
                EXPECT_TRUE(Covers(visible, below.rect))
                    << where << below.path << " leaves the window";
                EXPECT_FALSE(Overlap(below.rect, banner))
                    << where << below.path << " reaches the banner";
                if (!below.control) continue;
                EXPECT_FALSE(Overlap(below.rect, debugPanel))
                    << where << "the F3 panel covers " << below.path;
                for (std::size_t j = i + 1; j < touches.size(); ++j) {
                    const Touch& above = touches[j];
                    if (!above.control || !Overlap(below.rect, above.rect)) continue;
                    const CanvasRect shared = Intersection(below.rect, above.rect);
                    // Fine where a catcher between them already takes the touches meant for it.
                    const bool caught =
                        std::any_of(touches.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                    touches.end(), [&](const Touch& over) {
                                        return !over.control && Covers(over.rect, shared);
                                    });
                    EXPECT_TRUE(caught) << where << above.path << " covers " << below.path;
                }
                // Nor may a picture drawn over it hide it while it still takes touches.
                for (const Cover& cover : covers) {
                    if (cover.order <= below.order || !Overlap(cover.rect, below.rect)) continue;
                    if (Within(*cover.object, *below.object) ||
                        Within(*below.object, *cover.object))
                        continue;
                    const CanvasRect shared = Intersection(below.rect, cover.rect);
                    const bool caught =
                        std::any_of(touches.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                    touches.end(), [&](const Touch& over) {
                                        return !over.control && over.order < cover.order + 1 &&
                                               Covers(over.rect, shared);
                                    });
                    EXPECT_TRUE(caught)
                        << where << PathOf(*cover.object) << " is drawn over " << below.path;
                }
            }
        }
    }
    toolkit.SetLanguage(languages.front());
    toolkit.SetVisibleCanvas({0.0f, 0.0f, UiLayout::kCanvasWidth, UiLayout::kCanvasHeight});
}

// The panels of the screen: objects with a Panel, in scene order.
std::vector<GameObject*> PanelsOf(const Scene& scene, bool active) {
    std::vector<GameObject*> panels;
    scene.Visit([&](GameObject& object) {
        if (object.GetComponent<Panel>() && object.activeInHierarchy() == active)
            panels.push_back(&object);
        return true;
    });
    return panels;
}

std::set<std::string> OpenPanels(const Scene& scene) {
    std::set<std::string> open;
    for (const GameObject* panel : PanelsOf(scene, true)) open.insert(PathOf(*panel));
    return open;
}

void Open(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent()) {
        if (!at->activeSelf()) UiToolkit::SetActive(*at, true);
    }
}

// A shipped scene as a player first sees it: its first moments' cover gone.
class ShippedScreen {
  public:
    explicit ShippedScreen(std::string scene) : scene_(std::move(scene)) {}

    bool Reopen() {
        if (!game_ || game_->engine().quitRequested()) game_ = std::make_unique<ShippedGame>();
        if (!game_->Arrive(scene_.c_str())) return false;
        Engine& engine = game_->engine();
        for (int frame = 0; frame < 600 && Shaded(engine); ++frame) engine.Tick();
        return true;
    }
    Engine& engine() { return game_->engine(); }
    bool left() { return engine().quitRequested() || engine().scenes().currentName() != scene_; }

  private:
    static bool Shaded(Engine& engine) {
        const CanvasRect canvas{0.0f, 0.0f, UiLayout::kCanvasWidth, UiLayout::kCanvasHeight};
        const std::vector<Touch> touches = TouchesOf(engine.scene());
        return std::any_of(touches.begin(), touches.end(),
                           [&](const Touch& touch) { return Covers(touch.rect, canvas); });
    }

    std::string scene_;
    std::unique_ptr<ShippedGame> game_;
};

// Every shipped scene as it opens, then each of its panels opened, and each panel with what
// a tap on each of its controls opens beside it (a shop's item panel over its row of wares),
// at every window size in both languages. The panels are found in the data, so a new one is
// checked without a word here; one shared by several levels is checked in the first.
TEST(ShippedScreenLayout, NoControlLeavesTheWindowReachesTheBannerOrLiesOverAnother) {
    std::vector<std::string> scenes;
    for (const auto& file : std::filesystem::directory_iterator(WAKEBLADE_ASSET_DIR "/scenes"))
        scenes.push_back(file.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    std::set<std::string> checked;
    for (const std::string& name : scenes) {
        ShippedScreen screen(name);
        ASSERT_TRUE(screen.Reopen()) << name;
        CheckLayout(screen.engine(), name);
        std::vector<std::string> pages;
        for (const GameObject* panel : PanelsOf(screen.engine().scene(), false)) {
            const std::string path = PathOf(*panel);
            if (checked.insert(path).second) pages.push_back(path);
        }
        for (const std::string& page : pages) {
            const auto openPage = [&] {
                if (!screen.Reopen()) return false;
                GameObject* object = screen.engine().scene().FindByPathIncludingInactive(page);
                if (!object) return false;
                Open(*object);
                screen.engine().Tick();
                return true;
            };
            ASSERT_TRUE(openPage()) << name << ": " << page;
            CheckLayout(screen.engine(), name + ": " + page);
            std::vector<std::string> controls;
            for (const Touch& touch : TouchesOf(screen.engine().scene())) {
                if (touch.control && touch.path.rfind(page + "/", 0) == 0)
                    controls.push_back(touch.path);
            }
            for (const std::string& control : controls) {
                const std::set<std::string> before = OpenPanels(screen.engine().scene());
                if (!TapWidget(screen.engine(), control)) continue;
                for (int frame = 0; frame < 30 && !screen.left(); ++frame) screen.engine().Tick();
                if (!screen.left()) {
                    const std::set<std::string> after = OpenPanels(screen.engine().scene());
                    const bool opened = std::any_of(after.begin(), after.end(), [&](const auto& p) {
                        return !before.contains(p);
                    });
                    if (opened) CheckLayout(screen.engine(), name + ": " + page + ", " + control);
                    if (after == before) continue;
                }
                ASSERT_TRUE(openPage()) << name << ": " << page;
            }
        }
    }
}

// The house interstitial shares the loading screen with its bar and the bar's figure, and
// never asks for a click to go on, since it goes by itself.
TEST(ShippedScreenLayout, TheInterstitialLeavesTheLoadingBarInViewAndGoesByItself) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("Loading"));
    const CanvasRect card = ToCanvasRect(HouseAdPainter::InterstitialCard());
    for (const char* part :
         {"UI Root/Anchor-Center/Bar", "UI Root/Anchor-Center/Bar/Progress/Label"}) {
        const GameObject* widget = game.engine().scene().FindByPath(part);
        ASSERT_NE(widget, nullptr) << part;
        EXPECT_FALSE(Overlap(card, UiLayout::RectOf(*widget))) << part;
    }
    for (const float progress : {0.0f, 0.5f, 0.99f, 1.0f}) {
        const std::string hint = HouseAdPainter::InterstitialHint(progress);
        EXPECT_EQ(hint.find("click to continue"), std::string::npos) << hint;
        EXPECT_NE(hint.find("by itself"), std::string::npos) << hint;
    }
}

}  // namespace
}  // namespace wb::test
