#include "app/WindowRun.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/FightPilot.h"
#include "app/StartScene.h"
#include "autoplay/Autoplay.h"
#include "frontend/ads/HouseAdService.h"
#include "frontend/ads/NoAdService.h"
#include "frontend/audio/SdlAudioDevice.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/ui/CanvasSpace.h"
#include "frontend/window/FrameLoop.h"
#include "frontend/window/SdlClock.h"
#include "frontend/window/SdlInput.h"
#include "frontend/window/SystemUrlOpener.h"
#include "frontend/window/TickPacer.h"
#include "frontend/window/Window.h"
#include "platform/Engine.h"
#include "platform/SavedGame.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/GuiCanvas.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiToolkit.h"

namespace wb {
namespace {

void ReportWarnings(Window& window, Engine& engine) {
    for (const std::string& warning : window.TakeWarnings()) engine.console().Warn(warning);
}

void ApplyDeviceSettings(const DeviceSettings& device, Window& window, TickPacer& pacer) {
    pacer.SetFrameInterval(device.targetFrameRate > 0 ? 1.0 / device.targetFrameRate : 0.0);
    window.AllowScreenSaver(device.sleepTimeout != DeviceSettings::kNeverSleep);
}

WindowOptions OptionsFor(const CommandLine& line, Engine& engine) {
    WindowOptions options;
    if (line.windowWidth) {
        // A size asked for on the command line is for this run only: nothing is remembered.
        options.width = line.windowWidth;
        options.height = line.windowHeight;
    } else if (line.screenshot.empty()) {
        options.settingsStore = &engine.system<SavedGame>().window();
    } else {
        // Screenshots are compared from run to run: always the default window, never the
        // player's remembered size or fullscreen.
        options.width = WindowSettings::kDefaultWidth;
        options.height = WindowSettings::kDefaultHeight;
    }
    return options;
}

// Esc pauses or goes back where the scene has a button for it (Esc presses it); in a scene
// with neither it quits.
bool HasPauseOrBackButton(const Scene& scene) {
    for (const Component* component : scene.components()) {
        const auto* area = dynamic_cast<const TouchArea*>(component);
        if (area && (area->action == "Pause" || area->command == UiSystem::kBack)) return true;
    }
    return false;
}

// The window's own input followed by the bot's, when the bot plays: a person watching can
// still pause or close the window.
class BothInputs final : public InputSource {
  public:
    BothInputs(InputSource& person, InputSource& bot) : person_(person), bot_(bot) {}
    std::vector<InputEvent> TakeEvents() override {
        std::vector<InputEvent> events = person_.TakeEvents();
        for (InputEvent& event : bot_.TakeEvents()) events.push_back(std::move(event));
        return events;
    }

  private:
    InputSource& person_;
    InputSource& bot_;
};

// The player's side of the engine for one run: input, sound, and what the ads do with a
// click. Attached while it lives and detached before the engine goes.
class Devices {
  public:
    Devices(Engine& engine, HouseAdService* houseAds, bool autoplay)
        : engine_(engine),
          input_(&engine.console()),
          audio_(&engine.console()),
          both_(input_, botInput_) {
        input_.EnableGamepads();
        input_.SetBindings(&engine.system<UiSystem>().bindings());
        if (houseAds) input_.SetPointerCatcher([houseAds] { return houseAds->CatchPointer(); });
        engine.system<UiSystem>().SetSource(autoplay ? static_cast<InputSource*>(&both_) : &input_);
        engine.system<AudioSystem>().AttachDevice(&audio_);
    }
    ~Devices() {
        engine_.system<AudioSystem>().AttachDevice(nullptr);
        engine_.system<UiSystem>().SetSource(nullptr);
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    SdlInput& input() { return input_; }
    HeadlessInput& botInput() { return botInput_; }

  private:
    Engine& engine_;
    SdlInput input_;
    SdlAudioDevice audio_;
    HeadlessInput botInput_;
    BothInputs both_;
};

// The window's main loop, once everything is set up.
class WindowLoop {
  public:
    WindowLoop(Window& window, Engine& engine, FrameRenderer& frame, SdlClock& clock,
               SdlInput& input, const CommandLine& line, FightPilot* pilot, Autoplay* bot)
        : window_(window),
          engine_(engine),
          frame_(frame),
          clock_(clock),
          input_(input),
          gui_(engine.system<GuiCanvas>()),
          toolkit_(engine.system<UiToolkit>()),
          ticksLeft_(line.frames.value_or(-1)),
          screenshot_(line.screenshot),
          pilot_(pilot),
          bot_(bot) {}

    // One turn of the loop: events, then the ticks that are due and their picture.
    FrameOutcome Frame() {
        FollowWindowSize();
        const WindowEvents events =
            window_.PollEvents([this](const SDL_Event& event) { input_.Handle(event); });
        ReportWarnings(window_, engine_);
        if (events.closeRequested) return Over(0);
        if (events.escapePressed && !HasPauseOrBackButton(engine_.scene())) return Over(0);
        if (events.overlayToggled) frame_.overlay().Toggle();
        ApplyDeviceSettings(engine_.device(), window_, pacer_);
        FollowDisplay();

        const double now = clock_.Now();
        if (!lastPicture_) lastPicture_ = now;
        const double wait = pacer_.SecondsUntilNextFrame(now);
        if (wait > 0.0) return FrameOutcome{.waitSeconds = wait};
        const int ticks = RunDueTicks(pacer_.TakeDueTicks(now));
        ReportScene();
        const bool last = ticksLeft_ == 0 || engine_.quitRequested() || BotDone();
        frame_.Draw(engine_.scene(), window_.pixelWidth(), window_.pixelHeight(), clock_.Now(),
                    pictures_);
        if (last && !screenshot_.empty() && !SaveScreenshot(screenshot_)) return Over(1);
        if (moment_ && !screenshot_.empty() && !SaveScreenshot(MomentFile(*moment_))) {
            return Over(1);
        }
        moment_.reset();
        const double drawn = clock_.Now();
        window_.Present();
        Record(ticks, now, drawn, *lastPicture_);
        lastPicture_ = now;
        if (last) return Over(0);
        return {};
    }

  private:
    static FrameOutcome Over(int status) { return FrameOutcome{.over = true, .status = status}; }

    // The Display page's choices reach the window; what the window then is (F11 included)
    // and the screen it may use go back to the game.
    void FollowDisplay() {
        DeviceSettings& device = engine_.device();
        if (!applied_) {
            window_.SetVsync(device.vsync);  // as the settings store had it
        } else {
            if (device.fullscreen != applied_->fullscreen &&
                device.fullscreen != window_.fullscreen()) {
                window_.ToggleFullscreen();
            }
            if (device.windowWidth != applied_->windowWidth ||
                device.windowHeight != applied_->windowHeight) {
                window_.SetWindowedSize(device.windowWidth, device.windowHeight);
            }
            if (device.vsync != applied_->vsync) window_.SetVsync(device.vsync);
        }
        device.fullscreen = window_.fullscreen();
        device.windowWidth = window_.windowedWidth();
        device.windowHeight = window_.windowedHeight();
        const auto screen = window_.usableScreenSize();
        device.screenWidth = screen ? screen->first : 0;
        device.screenHeight = screen ? screen->second : 0;
        applied_ = device;
    }

    // The UI's edge anchors follow the window's shape, and pointers its size.
    // The banner's strip counts as the window's edge.
    void FollowWindowSize() {
        const int width = window_.pixelWidth();
        const int height = window_.pixelHeight();
        const float strip = frame_.bannerStrip();
        input_.SetWindowSize(window_.pointWidth(), window_.pointHeight(), width, height, strip);
        if (width == shownWidth_ && height == shownHeight_ && strip == shownStrip_) return;
        shownWidth_ = width;
        shownHeight_ = height;
        shownStrip_ = strip;
        const Rect visible = CanvasSpace(width, height, strip).visible();
        toolkit_.SetVisibleCanvas({visible.x, visible.y, visible.width, visible.height});
    }

    int RunDueTicks(int due) {
        const int ticks =
            ticksLeft_ >= 0 ? static_cast<int>(std::min<int64_t>(due, ticksLeft_)) : due;
        gui_.SetScreenSize(window_.pixelWidth(), window_.pixelHeight());
        int ran = 0;
        while (ran < ticks && !engine_.quitRequested() && !BotDone()) {
            if (pilot_) pilot_->Drive();
            if (bot_) bot_->BeforeTick();
            if (BotDone()) break;
            engine_.Tick();
            // Pictures are asked for anew every tick: the last tick's are the frame's.
            pictures_ = gui_.TakePictures();
            ++ran;
            // A moment the bot wants kept is drawn with this frame, before the next tick.
            if (auto moment = bot_ ? bot_->TakeMoment() : std::nullopt) {
                moment_ = std::move(moment);
                break;
            }
        }
        if (ticksLeft_ >= 0) ticksLeft_ -= ran;
        ticksRun_ += ran;
        return ran;
    }

    std::optional<DeviceSettings> applied_;

    // Each scene the run passes through, with the tick it was entered at, as a headless
    // run prints them.
    void ReportScene() {
        const std::string& name = engine_.scenes().currentName();
        if (shownScene_ && *shownScene_ == name) return;
        shownScene_ = name;
        std::cout << "frame " << ticksRun_ << ": scene " << name << std::endl;
    }

    bool BotDone() const { return bot_ && bot_->outcome() != Autoplay::Outcome::kPlaying; }

    // Next to the last frame's picture: "run.png" gives "run-victory.png".
    std::filesystem::path MomentFile(const std::string& moment) const {
        std::filesystem::path file = screenshot_;
        file.replace_filename(screenshot_.stem().string() + "-" + moment +
                              screenshot_.extension().string());
        return file;
    }

    bool SaveScreenshot(const std::filesystem::path& file) {
        std::string error;
        const Image image = Screenshot::Capture(window_.pixelWidth(), window_.pixelHeight());
        if (Screenshot::SavePng(image, file, error)) return true;
        std::cerr << "wakeblade: " << error << '\n';
        return false;
    }

    void Record(int ticks, double started, double drawn, double lastPicture) {
        DebugOverlay::Frame figures;
        figures.seconds = started - lastPicture;
        figures.workSeconds = drawn - started;
        figures.ticks = ticks;
        figures.objects = frame_.list().objectCount();
        figures.meshes = frame_.list().meshCount();
        figures.lights =
            static_cast<int>(frame_.list().pointLights().size()) + (frame_.list().sun() ? 1 : 0);
        figures.drawCalls = frame_.drawCalls();
        frame_.overlay().Record(figures);
    }

    Window& window_;
    Engine& engine_;
    FrameRenderer& frame_;
    SdlClock& clock_;
    SdlInput& input_;
    GuiCanvas& gui_;
    UiToolkit& toolkit_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    float shownStrip_ = 0.0f;
    TickPacer pacer_{Time::kTickSeconds};
    int64_t ticksLeft_;  // -1: no limit
    std::filesystem::path screenshot_;
    std::vector<GuiCanvas::Picture> pictures_;
    FightPilot* pilot_;  // null: the player plays
    Autoplay* bot_;      // null: the player plays
    std::optional<std::string> moment_;
    std::optional<double> lastPicture_;
    int64_t ticksRun_ = 0;
    std::optional<std::string> shownScene_;
};

// Everything one run of the window holds, on the heap: in a browser the frames go on after
// RunWindow has left, and its stack is reused.
class WindowSession {
  public:
    explicit WindowSession(CommandLine line) : line_(std::move(line)), engine_(Config()) {}

    // Opens the window, the renderer, the devices and the first scene; a status to end
    // with when one of them fails.
    std::optional<int> Open() {
        std::string error;
        // The engine came first: the window keeps its settings in the engine's save folder
        // and hands them back before the engine ends.
        window_ = Window::Open(OptionsFor(line_, engine_), error);
        if (!window_) {
            std::cerr << "wakeblade: " << error << '\n';
            return kExitNoWindow;
        }
        ReportWarnings(*window_, engine_);
        try {
            frame_ = std::make_unique<FrameRenderer>();
        } catch (const std::runtime_error& failure) {
            // The window opened, so the driver has OpenGL 3.3: this is the program's fault.
            std::cerr << "wakeblade: cannot draw with " << window_->rendererName() << ": "
                      << failure.what() << "\nRun with --headless to play without drawing.\n";
            return 1;
        }
        if (!frame_->text().ok()) {
            engine_.console().Warn(frame_->text().error() + "; text is not drawn");
        }
        frame_->overlay().SetRendererName(window_->rendererName());
        if (!line_.noAds) frame_->SetAds(&houseAds_);

        devices_.emplace(engine_, line_.noAds ? nullptr : &houseAds_, line_.autoplay);
        if (!OpenStartScene(engine_, line_)) return 1;
        // The stand-in fighter's input replaces the player's; the window still shows it all.
        if (line_.fightPilot) {
            engine_.system<UiSystem>().SetSource(nullptr);
            pilot_.emplace(engine_, engine_.system<UiSystem>().headless());
        }
        engine_.device().ReadChoices(engine_.system<SavedGame>().plain(), engine_.console());
        if (line_.autoplay) {
            bot_ = std::make_unique<Autoplay>(
                engine_, devices_->botInput(), line_.seed,
                [](const std::string& text) { std::cout << text << '\n'; },
                *BotProfile::Named(line_.bot));
        }
        frames_.emplace(*window_, engine_, *frame_, clock_, devices_->input(), line_,
                        pilot_ ? &*pilot_ : nullptr, bot_.get());
        return std::nullopt;
    }

    std::optional<int> Run() {
        return loop_.Run([this] { return frames_->Frame(); },
                         [this](int status) {
                             if (bot_) {
                                 std::cout << bot_->Summary(engine_.scenes().currentName()) << '\n';
                             }
                             return status;
                         });
    }

  private:
    EngineConfig Config() {
        EngineConfig config;
        config.assetRoot = line_.assetDir;
        config.seed = line_.seed;
        config.saveFolder = line_.dataDir;
        config.clock = &clock_;
        config.ads = line_.noAds ? static_cast<AdService*>(&noAds_) : &houseAds_;
        config.urlOpener = &urlOpener_;
        config.work = loop_.work();
        return config;
    }

    // In the order they are needed; they go in reverse.
    CommandLine line_;
    FrameLoop loop_;
    SdlClock clock_;
    HouseAdService houseAds_;
    NoAdService noAds_;
    SystemUrlOpener urlOpener_;
    Engine engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> frame_;
    std::optional<Devices> devices_;
    std::optional<FightPilot> pilot_;
    std::unique_ptr<Autoplay> bot_;
    std::optional<WindowLoop> frames_;
};

}  // namespace

int RunWindow(const CommandLine& line) {
    auto session = std::make_unique<WindowSession>(line);
    if (const std::optional<int> failed = session->Open()) return *failed;
    if (const std::optional<int> status = session->Run()) return *status;
    // In a browser the frames go on after Run returns: the session stays for them.
    session.release();
    return 0;
}

}  // namespace wb
