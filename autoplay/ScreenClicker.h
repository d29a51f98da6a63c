#pragma once

#include <string>

#include "autoplay/BotInput.h"
#include "autoplay/WorldView.h"

namespace wb {

// Answers what the screen puts in front of the player, by tapping its buttons: Play in the
// menu, the wise man's pages, the merchant's greeting, the boss's words, play again after
// a defeat, the victory button, and a pause left open. Taps are spaced out, so each panel
// has changed before the next is read.
class ScreenClicker {
  public:
    enum class Screen {
        kNone,       // nothing to answer: the bot may play
        kAnswering,  // a panel is up and being answered: the hero stands still
        kVictory,    // the final victory is shown, and about to be confirmed
        kEndPrompt,  // the end-of-game prompt is shown
    };

    // Taps at most one button. `wonTheGame` says whether the final victory came in this run:
    // the end-of-game prompt shown before it (a finished game continued) is answered "no".
    Screen Answer(const WorldView& world, BotInput& input, bool wonTheGame);

    // What was tapped last, for the run's log ("WiseClosedPanel", "GameAgain", ...).
    const std::string& lastTapped() const { return lastTapped_; }
    int taps() const { return taps_; }
    bool Ready(const BotInput& input) const;
    void Tap(BotInput& input, Vec2 at, const std::string& what);
    // Counts frames between taps; call once per frame.
    void Tick() { ++framesSinceTap_; }

  private:
    // Taps the button when it takes touches; true while it is up at all.
    bool TapWhenUp(const WorldView& world, BotInput& input, const char* component,
                   const char* name);

    int framesSinceTap_ = 1000;
    int framesOfVictory_ = 0;
    int taps_ = 0;
    std::string lastTapped_;
};

}  // namespace wb
