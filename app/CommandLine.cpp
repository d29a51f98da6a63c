/*
 * Turns the argument list into a CommandLine in one pass from left to right, and holds the help
 * text that describes the flags. Switches set a bool, while the other flags take the argument
 * after them and check it before storing it. The first wrong flag or value ends the pass with a
 * message in the caller's error string, and the half-filled result is dropped. Flags are not
 * checked against each other here; the code that runs the game decides which of them matter.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace wb {
namespace {

// Succeeds only when the whole text is one number that fits the type. The conversion stops at the
// first character it cannot use, so "12x" leaves ptr short of the end and is refused, as are empty
// text, a leading space or plus sign, and a value out of range. A refused text may still have
// changed `out`: "12x" leaves 12 there.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "640x360" into its two sides, each within the sizes a window may take.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "640x360x2" leaves "360x2" for the height, which ParseNumber
    // refuses. A missing side, as in "x360", fails there too.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) {
        return false;
    }
    // Both limits are allowed: 160 passes, 159 does not.
    auto fits = [](int side) { return side >= kSmallestWindowSide && side <= kLargestWindowSide; };
    return fits(width) && fits(height);
}

}  // namespace

// Written by hand, apart from the parser: a new flag needs its line here and its branch in
// ParseCommandLine. The defaults quoted are plain text too, so a change to the starting seed or to
// the headless frame count must be repeated here.
std::string UsageText() {
    return "usage: wakeblade [options]\n"
           "\n"
           "  --headless           run without a window (tests, benchmarks, servers)\n"
           "  --autoplay           let the bot play the game from the intro to its end, through\n"
           "                       the player's input, one line per level (headless exit: 0\n"
           "                       finished, 4 stuck, 5 out of frames); with --screenshot, a\n"
           "                       picture at each merchant and at the victory too\n"
           "  --scene NAME         start in scene NAME (default: the intro)\n"
           "  --frames N           stop after N frames (headless default: 600)\n"
           "  --data-dir DIR       keep saved games in DIR instead of the user's data folder\n"
           "  --assets DIR         read scenes and other game data from DIR\n"
           "  --seed N             seed the random numbers (default 1)\n"
           "  --screenshot FILE    write the last frame (see --frames) as a PNG, then exit\n"
           "  --window WxH         open the window W by H pixels for this run (640x360)\n"
           "  --no-ads             show no ads (none load, nothing is drawn)\n"
           "  --fight-pilot        a stand-in player fights the scene's boss or mini-boss, with\n"
           "                       all three skills unlocked (the fight arenas)\n"
           "  --list-components    print every component type with its fields, then exit\n"
           "  --list-texts         print every text labels show, in each language, then exit\n"
           "  --show-saves         print the saved game (every store) of the data folder, then "
           "exit\n"
           "  --version            print the version, then exit\n"
           "  --help               print this text, then exit\n"
           "\n"
           "In the window:\n"
           "  move                 W A S D or the arrow keys, the on-screen joystick, a gamepad's\n"
           "                       left stick or D-pad\n"
           "  attack               J or Space, the sword button, gamepad A\n"
           "  skills 1 2 3         1 2 3 or K L ;, the skill buttons, gamepad X Y B\n"
           "  health potion        Q, gamepad LB\n"
           "  power potion         E, gamepad RB\n"
           "  pause                Esc (quits where the scene has no pause button), gamepad "
           "Start\n"
           "  fullscreen           F11 (remembered)\n"
           "  frame figures        F3\n"
           "  The mouse and touch press the on-screen buttons and drag the joystick.\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Fetches the argument after the current flag, whatever it looks like, even one that
        // starts with dashes. On null the error is already set, so callers only have to return.
        // The pointer leads into `args`, which stays unchanged throughout the parse.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            // Moves the loop's own index, captured by reference, so the value is not read again as
            // a flag on the next turn.
            return &args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            line.help = true;
        } else if (flag == "--version") {
            line.version = true;
        } else if (flag == "--list-components") {
            line.listComponents = true;
        } else if (flag == "--list-texts") {
            line.listTexts = true;
        } else if (flag == "--show-saves") {
            line.showSaves = true;
        } else if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--autoplay") {
            line.autoplay = true;
        } else if (flag == "--no-ads") {
            line.noAds = true;
        } else if (flag == "--fight-pilot") {
            line.fightPilot = true;
        } else if (flag == "--scene") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Left out, the default scene opens; given, it must name one.
            if (v->empty()) {
                error = "--scene takes the name of a scene, not \"\"";
                return std::nullopt;
            }
            line.scene = *v;
        } else if (flag == "--frames") {
            const std::string* v = value();
            int64_t frames = 0;
            if (!v) return std::nullopt;
            // The number is signed so that "-5" parses and is then refused by the range check; 0
            // is accepted.
            if (!ParseNumber(*v, frames) || frames < 0) {
                error = "--frames takes a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
            // Stays unset without the flag, which lets each kind of run choose its own limit and
            // tell "not given" from 0.
            line.frames = frames;
        } else if (flag == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // An empty folder name would quietly mean the default folder instead.
            if (v->empty()) {
                error = "--data-dir takes a folder, not an empty name";
                return std::nullopt;
            }
            line.dataDir = *v;
        } else if (flag == "--assets") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The field is a plain string that is empty when the flag is absent, so an empty value
            // could not be told from no flag at all.
            if (v->empty()) {
                error = "--assets takes a folder, not an empty name";
                return std::nullopt;
            }
            line.assetDir = *v;
        } else if (flag == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            line.screenshot = *v;
        } else if (flag == "--window") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Parsed into locals first, so the two optionals are set together or not at all. The
            // window code tests only the width before it uses both.
            int width = 0;
            int height = 0;
            if (!ParseWindowSize(*v, width, height)) {
                error = "--window takes a size WIDTHxHEIGHT in pixels, each from " +
                        std::to_string(kSmallestWindowSide) + " to " +
                        std::to_string(kLargestWindowSide) + ", such as 640x360, not \"" + *v +
                        "\"";
                return std::nullopt;
            }
            line.windowWidth = width;
            line.windowHeight = height;
        } else if (flag == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Can write straight into the result, because a failure discards the whole of it. The
            // seed is unsigned, so "-1" is refused rather than wrapped round to a huge number.
            if (!ParseNumber(*v, line.seed)) {
                error = "--seed takes a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            // Flags are compared whole, so "--seed=5" ends up here, and so does a bare word that
            // no flag has taken as its value.
            error = "unknown option \"" + flag + "\" (see --help)";
            return std::nullopt;
        }
    }
    // A repeated flag is no error and its last value stands: "--seed 1 --seed 2" gives 2. An empty
    // argument list gives the defaults.
    return line;
}

}  // namespace wb
