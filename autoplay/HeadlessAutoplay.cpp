/*
 * Drives the bot and the engine frame by frame until the bot's outcome changes, the frames run
 * out, the engine is asked to quit or the callback stops it, then turns the outcome into an exit
 * code and a summary.
 */
#include "autoplay/HeadlessAutoplay.h"

#include "platform/ui/UiSystem.h"

namespace wb {

// The bot's callback writes to result_ and say_, so both must stay declared before bot_ to be
// constructed first.
HeadlessAutoplay::HeadlessAutoplay(Engine& engine, uint64_t seed,
                                   std::function<void(const std::string&)> say,
                                   const BotProfile& profile)
    : engine_(engine),
      say_(std::move(say)),
      bot_(
          engine, engine.system<UiSystem>().headless(), seed,
          [this](const std::string& line) {
              result_.levelLines.push_back(line);
              if (say_) say_(line);
          },
          profile) {}

HeadlessAutoplay::Result HeadlessAutoplay::Run(
    uint64_t maxFrames, const std::function<bool(const Autoplay&)>& afterTick) {
    while (bot_.outcome() == Autoplay::Outcome::kPlaying && bot_.frames() < maxFrames &&
           !engine_.quitRequested()) {
        bot_.BeforeTick();
        // BeforeTick can itself end the game; no further frame is then ticked.
        if (bot_.outcome() != Autoplay::Outcome::kPlaying) break;
        engine_.scenes().WaitForBackgroundParse();
        engine_.Tick();
        if (afterTick && !afterTick(bot_)) break;
    }
    switch (bot_.outcome()) {
        case Autoplay::Outcome::kFinished:
            result_.exitCode = kExitFinished;
            break;
        case Autoplay::Outcome::kStuck:
            result_.exitCode = kExitStuck;
            break;
        // A quit or a stop by afterTick while still playing ends here too.
        case Autoplay::Outcome::kPlaying:
            result_.exitCode = kExitOutOfFrames;
            break;
    }
    result_.summary = bot_.Summary(engine_.scenes().currentName());
    if (say_) say_(result_.summary);
    return result_;
}

}  // namespace wb
