// What a player feels, headless: a frame and the load of the largest shipped level, the
// longest frame while a level loads behind a loading screen, labels rebuilt every frame
// (time beside snprintf, and heap allocations), and a save commit beside a bare durable
// write of the same bytes. Prints rows of bench/run's table.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/QuietEngineConfig.h"
#include "bench/ShippedLevels.h"
#include "game/core/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/SavedGame.h"
#include "platform/Scene.h"
#include "platform/SceneLoad.h"
#include "platform/save/FileOps.h"
#include "platform/save/FilePreferenceStore.h"
#include "platform/ui/Label.h"

// Every heap allocation of the process, so a warm loop can show it makes none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

volatile std::size_t sink = 0;
// Keeps a result alive so the loop measured is not optimised away.
void Keep(std::size_t value) {
    sink = sink + value;
}

using bench::HeadlessGame;

// Opening a level as the game does, up to its first frame (which builds the navigation
// mesh when it was not made while loading).
double OpenMilliseconds(wb::Engine& engine, const char* level) {
    const double started = bench::WallMilliseconds();
    if (!engine.scenes().OpenNow(level)) return -1.0;
    engine.Tick();
    return bench::WallMilliseconds() - started;
}

void LargestLevel() {
    const bench::LevelSize level = bench::LargestLevel();
    if (level.name.empty()) {
        bench::Row("largest level", "no level opens", "—", false);
        return;
    }
    const char* largest = level.name.c_str();
    const std::size_t most = level.objects;
    const std::string name = std::string(largest) + " (" + std::to_string(most) + " objects)";

    std::vector<double> loads;
    for (int i = 0; i < 5; ++i) {
        HeadlessGame game;
        loads.push_back(OpenMilliseconds(*game.engine, largest));
    }
    const double load = bench::Median(loads);
    bench::Row("level load: " + name + ", parse + navigation + objects",
               bench::Fixed(load, 1) + " ms", "< 200 ms", load >= 0.0 && load < 200.0);

    HeadlessGame game;
    OpenMilliseconds(*game.engine, largest);
    for (int i = 0; i < 60; ++i) game.engine->Tick();
    std::vector<double> frames;
    for (int i = 0; i < 600; ++i) {
        const double before = bench::ThreadCpuMicroseconds();
        game.engine->Tick();
        frames.push_back(bench::ThreadCpuMicroseconds() - before);
    }
    const double frame = bench::Median(frames) / 1000.0;
    bench::Row("headless frame: " + name + ", median", bench::Fixed(frame, 3) + " ms", "≤ 0.2 ms",
               frame <= 0.2);

    // Behind a loading screen: every frame until the level stands, the longest one.
    std::vector<double> stalls;
    for (int i = 0; i < 3; ++i) {
        HeadlessGame loading;
        loading.engine->Tick();
        const auto background = loading.engine->scenes().OpenInBackground(largest);
        double longest = 0.0;
        for (int frameCount = 0; background && !background->isDone() && frameCount < 6000;
             ++frameCount) {
            const double started = bench::WallMilliseconds();
            loading.engine->Tick();
            longest = std::max(longest, bench::WallMilliseconds() - started);
            if (!background->isDone()) usleep(1000);
        }
        // The first frame of the level counts too: it is the one the player sees next.
        const double started = bench::WallMilliseconds();
        loading.engine->Tick();
        stalls.push_back(std::max(longest, bench::WallMilliseconds() - started));
    }
    const double stall = bench::Median(stalls);
    bench::Row("loading screen: longest frame while " + std::string(largest) + " loads",
               bench::Fixed(stall, 1) + " ms", "≤ 50 ms", stall <= 50.0);
}

// Twenty labels of a HUD rebuilt from their format every frame and made ready to draw.
void Labels() {
    const auto root =
        std::filesystem::temp_directory_path() / ("wakeblade-labels-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::copy_file(std::filesystem::path(WAKEBLADE_ASSET_DIR) / "layers.json",
                               root / "layers.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ostringstream scene;
    scene << R"({"objects": [{"name": "UI Root", "children": [)";
    for (int i = 0; i < 20; ++i) {
        scene << (i ? "," : "") << R"({"name": "L)" << i << R"(", "components": {"Label": {}}})";
    }
    scene << "]}]}";
    std::ofstream(root / "scenes" / "Hud.json") << scene.str();
    {
        const wb::EngineConfig config = bench::QuietEngineConfig(root);
        wb::Engine engine(config);
        if (!engine.scenes().OpenNow("Hud")) {
            bench::Row("labels", "the label scene did not load", "—", false);
            return;
        }
        std::vector<wb::Label*> labels;
        for (int i = 0; i < 20; ++i) {
            labels.push_back(
                engine.Find("UI Root/L" + std::to_string(i))->GetComponent<wb::Label>());
        }
        const std::vector<std::string> texts = {"The text shown for one key",
                                                "[FFCC00]Another[-] text of the table"};
        char text[64];
        auto format = [&](int frame, std::size_t i) {
            if (i < 10) return std::snprintf(text, sizeof text, "X%d", frame + static_cast<int>(i));
            return std::snprintf(text, sizeof text, "%d/%d", frame % 100, static_cast<int>(i) * 10);
        };
        auto rebuild = [&](int frame) {
            for (std::size_t i = 0; i < labels.size(); ++i) {
                if (i < 15) {
                    const int length = format(frame, i);
                    labels[i]->text.assign(text, static_cast<std::size_t>(length));
                } else {
                    labels[i]->text.assign(
                        texts[(static_cast<std::size_t>(frame) + i) % texts.size()]);
                }
                Keep(labels[i]->runs().size());
            }
        };
        auto bare = [&](int frame) {
            for (std::size_t i = 0; i < labels.size(); ++i) {
                if (i < 15) {
                    Keep(static_cast<std::size_t>(format(frame, i)));
                } else {
                    const std::string& from =
                        texts[(static_cast<std::size_t>(frame) + i) % texts.size()];
                    Keep(static_cast<std::size_t>(
                        std::snprintf(text, sizeof text, "%s", from.c_str())));
                }
            }
        };
        constexpr int kFrames = 20000;
        for (int frame = 0; frame < 1000; ++frame) rebuild(frame);
        const long before = allocations.load();
        double started = bench::ThreadCpuMicroseconds();
        for (int frame = 1000; frame < 1000 + kFrames; ++frame) rebuild(frame);
        const double rebuilt = bench::ThreadCpuMicroseconds() - started;
        const long allocated = allocations.load() - before;
        started = bench::ThreadCpuMicroseconds();
        for (int frame = 1000; frame < 1000 + kFrames; ++frame) bare(frame);
        const double printed = bench::ThreadCpuMicroseconds() - started;
        const double ratio = rebuilt / printed;
        bench::Row("labels: 20 rebuilt a frame, beside snprintf of the same text",
                   bench::Fixed(rebuilt / kFrames, 2) + " µs = " + bench::Fixed(ratio, 2) + "×",
                   "≤ 3×", ratio <= 3.0);
        bench::Row("labels: heap allocations per warm frame",
                   bench::Fixed(static_cast<double>(allocated) / kFrames, 2), "0", allocated == 0);
    }
    std::filesystem::remove_all(root);
}

// Where a commit's time goes: the median time from each step's start to the next
// step's (the first from the commit's start, so it holds the sealing), over `rounds`.
class CommitStepTimes {
  public:
    void Watch(wb::PreferenceStore& store) {
        auto* files = dynamic_cast<wb::FilePreferenceStore*>(&store);
        if (files == nullptr) return;
        files->SetCommitStepHook([this](wb::CommitSteps::Step step) {
            Mark(std::string(wb::CommitSteps::Name(step)));
            return true;
        });
    }
    void Start() {
        timing_ = true;
        Mark("seal");
    }
    void End() {
        Mark("");
        timing_ = false;
    }
    void Print() const {
        std::printf("save commit steps, median ms:");
        for (const auto& [step, times] : times_) {
            std::printf(" %s %.3f (%zu×)", step.c_str(), bench::Median(times), times.size());
        }
        std::printf("\n");
    }

  private:
    void Mark(std::string step) {
        if (!timing_) return;
        const double now = bench::WallMilliseconds();
        if (!current_.empty()) times_[current_].push_back(now - since_);
        current_ = std::move(step);
        since_ = now;
    }

    std::map<std::string, std::vector<double>> times_;
    std::string current_;
    double since_ = 0.0;
    bool timing_ = false;
};

// The level-exit snapshot committed, beside writing, flushing and renaming the same bytes,
// in the current folder (a temporary folder may sit in memory, where a flush costs nothing).
// With `steps`, prints where the commit's time goes instead of the table's row.
void SaveCommit(bool steps) {
    const std::filesystem::path folder = std::filesystem::current_path() / "wakeblade-save-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const wb::EngineConfig config = bench::QuietEngineConfig(WAKEBLADE_ASSET_DIR, folder / "saves");
    std::vector<double> commits;
    std::vector<double> bares;
    {
        wb::Engine engine(config);
        wb::PreferenceStore& store = engine.system<wb::SavedGame>().secure();
        CommitStepTimes stepTimes;
        if (steps) stepTimes.Watch(store);
        auto commit = [&](int round) {
            const double started = bench::WallMilliseconds();
            if (round > 0) stepTimes.Start();
            store.SetString(wb::SaveKeys::NowScene, "DungeonEast");
            for (std::size_t i = 1; i < wb::SaveKeys::kSnapshotOrder.size(); ++i) {
                store.SetFloat(wb::SaveKeys::kSnapshotOrder[i], static_cast<float>(round) + 0.5f);
            }
            const bool saved = store.Commit();
            if (round > 0) stepTimes.End();
            return saved ? bench::WallMilliseconds() - started : -1.0;
        };
        commit(0);
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(config.saveFolder)) {
            if (entry.is_regular_file() && entry.file_size() > bytes.size() &&
                entry.path().extension() != ".bak") {
                std::string error;
                wb::ReadWholeFile(entry.path(), bytes, error);
            }
        }
        // Without the slot's zero padding: the bare write is of the sealed save alone, so it
        // is never made slower by bytes the commit chose to add.
        bytes.erase(bytes.find_last_not_of('\0') + 1);
        const std::string bareFile = (folder / "bare").string();
        auto bare = [&] {
            const double started = bench::WallMilliseconds();
            const std::string temp = bareFile + ".tmp";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) return -1.0;
            const bool written =
                ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
            const bool flushed = ::fsync(fd) == 0;
            ::close(fd);
            if (!written || !flushed || ::rename(temp.c_str(), bareFile.c_str()) != 0) return -1.0;
            return bench::WallMilliseconds() - started;
        };
        for (int round = 1; round <= 40; ++round) {
            commits.push_back(commit(round));
            bares.push_back(bare());
        }
        if (steps) stepTimes.Print();
    }
    std::filesystem::remove_all(folder);
    if (steps) return;
    const double commitMs = bench::Median(commits);
    const double bareMs = bench::Median(bares);
    const double ratio = commitMs / bareMs;
    bench::Row("save commit beside a bare write + fsync + rename",
               bench::Fixed(commitMs, 2) + " ms vs " + bench::Fixed(bareMs, 2) +
                   " ms = " + bench::Fixed(ratio, 2) + "×",
               "≤ 1.5×", commitMs > 0.0 && bareMs > 0.0 && ratio <= 1.5);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "levels") LargestLevel();
    if (only.empty() || only == "labels") Labels();
    if (only.empty() || only == "save") SaveCommit(false);
    if (only == "save-steps") SaveCommit(true);
    return 0;
}
