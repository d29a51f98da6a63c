#include "autoplay/ScreenClicker.h"

namespace wb {
namespace {

// Long enough for a panel to switch and its buttons to take touches.
constexpr int kFramesBetweenTaps = 10;
constexpr int kVictoryFrames = 60;

// Buttons the bot answers, most pressing first, each known by the component on it and,
// where only one name reacts, by its name.
struct Answerable {
    const char* component;
    const char* name;
};
constexpr Answerable kAnswers[] = {
    {"GameVictory", ""},                // the final victory: back to the menu
    {"GameAgain", ""},                  // defeated: play the level again
    {"ContinueButton", ""},             // a pause left open
    {"DescBossClosed", "BackBoss"},     // the boss has spoken
    {"WiseClosedPanel", ""},            // the wise man's next page
    {"SalesClosedPanel", "BackSales"},  // the merchant's greeting, then his wares
};

}  // namespace

bool ScreenClicker::Ready(const BotInput& input) const {
    return framesSinceTap_ >= kFramesBetweenTaps && !input.Holding(BotInput::kTapFinger);
}

void ScreenClicker::Tap(BotInput& input, Vec2 at, const std::string& what) {
    input.Press(BotInput::kTapFinger, at, 1);
    framesSinceTap_ = 0;
    ++taps_;
    lastTapped_ = what;
}

bool ScreenClicker::TapWhenUp(const WorldView& world, BotInput& input, const char* component,
                              const char* name) {
    if (!world.Shown(component, name)) return false;
    if (auto at = world.Button(component, name); at && Ready(input)) Tap(input, *at, component);
    return true;
}

ScreenClicker::Screen ScreenClicker::Answer(const WorldView& world, BotInput& input,
                                            bool wonTheGame) {
    if (world.Shown("NoFinishMenu") || world.Shown("YesFinishMenu")) {
        // Reached once the player can see it and answer it, out from under the cover.
        if (wonTheGame)
            return world.Button("NoFinishMenu") ? Screen::kEndPrompt : Screen::kAnswering;
        TapWhenUp(world, input, "NoFinishMenu", "");
        return Screen::kAnswering;
    }
    // The victory is savoured a moment before it is confirmed.
    if (world.Shown("GameVictory") && ++framesOfVictory_ < kVictoryFrames) return Screen::kVictory;
    for (const Answerable& answer : kAnswers) {
        if (TapWhenUp(world, input, answer.component, answer.name)) return Screen::kAnswering;
    }
    if (TapWhenUp(world, input, "BeginButton", "")) return Screen::kAnswering;
    return Screen::kNone;
}

}  // namespace wb
