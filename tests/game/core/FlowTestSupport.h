#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// A tap on a widget through the input layer: down and up at its centre, one frame each.
inline void Tap(TestGame& game, const std::string& path) {
    const Vec2 at = game.Get<TouchArea>(path).center();
    HeadlessInput& input = game.engine().system<UiSystem>().headless();
    input.PointerDown(0, at.x, at.y);
    game.Step();
    input.PointerUp(0, at.x, at.y);
    game.Step();
}

// Steps until the named scene is open, at most `frames` frames; false if it never opens.
// A background load parses on its own thread: each frame gives it a moment of real time.
inline bool StepUntilScene(TestGame& game, const std::string& scene, int frames) {
    for (int i = 0; i < frames && game.engine().scenes().currentName() != scene; ++i) {
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return game.engine().scenes().currentName() == scene;
}

// A button: a touch area with a component on it.
inline std::string Button(const std::string& name, const std::string& component,
                          const std::string& fields = "", const std::string& at = "[0, 0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + at +
           R"(, "components": {"UiRect": {"width": 100, "height": 50}, "TouchArea": {}, ")" +
           component + R"(": {)" + fields + "}}}";
}

}  // namespace wb::test
