// One frame of game logic as the crowd grows: N patrolling enemies on a navigation mesh
// with pillars, each facing the hero when near, writing three animation parameters and
// making one sphere query a frame, under a HUD of 20 labels rebuilt every frame. Written
// with the engine's own services, as a game on it would be. Each N runs in a process of
// its own so its peak memory is its own.
//
//   crowd_bench [N...]   (default 10 100 1000 5000 10000)

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchTable.h"
#include "bench/QuietEngineConfig.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Label.h"
#include "platform/world/NavAgent.h"
#include "platform/world/NavigationSystem.h"
#include "platform/world/PhysicsSystem.h"

namespace crowd {

// Times a generated crowd scene at several sizes and judges the figures against goals. For each
// count main forks a child, which writes a scene, template and controller to a temporary folder,
// loads it, ticks the engine and sends one plain struct back through a pipe. During the ticks the
// enemies look up the hero by tag and write their arrivals and hits into its tallies, which are
// read at the end. The JSON and the components depend on each other through names: tags, label
// paths, animation parameters and component types must match on both sides.
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
// Speed over radius gives the turning rate: 5 / 30 is about 0.167 radians a second, so a full
// circle takes some 37.7 seconds.
constexpr float kHeroOrbit = 30.0f;
constexpr float kHeroSpeed = 5.0f;

// The hero walks a circle around the origin; enemies that touch it take from its counter.
class CrowdHero final : public wb::Component {
  public:
    // Falls by one for each solid hit of an enemy's sphere query, so it goes negative and keeps
    // falling while an enemy stays in touch.
    int32_t counter = 0;
    // Waypoints reached, summed over all the enemies that found this hero.
    int32_t arrivals = 0;

    void OnFrame() override {
        // The angle advances by elapsed time rather than per frame, so the speed along the circle
        // does not depend on the frame rate. It starts at 0, which is the place (30, 0, 0) that
        // the scene gives the hero.
        angle_ += kHeroSpeed / kHeroOrbit * engine().time().deltaTime();
        transform().SetPosition(
            {kHeroOrbit * std::cos(angle_), 0.0f, kHeroOrbit * std::sin(angle_)});
    }

  private:
    float angle_ = 0.0f;
};

// Patrols a square around where it started; near the hero it stops and faces it.
class CrowdEnemy final : public wb::Component {
  public:
    // Looks up once what OnFrame needs each frame. Whatever is not found leaves its reference
    // empty, and OnFrame then does nothing for this enemy.
    void OnCreate() override {
        if (wb::GameObject* found = engine().FindWithTag("PlayerNinja")) {
            hero_ = wb::Ref<wb::GameObject>(found);
            tally_ = wb::Ref<CrowdHero>(found->GetComponent<CrowdHero>());
        }
        agent_ = wb::Ref<wb::NavAgent>(GetComponent<wb::NavAgent>());
        animator_ = wb::Ref<wb::Animator>(GetComponent<wb::Animator>());
        physics_ = &engine().system<wb::PhysicsSystem>();
        heroLayer_ = physics_->Layers({"Player"});
        // The patrol is laid around this point, so it must be taken before Waypoint() is first
        // used in OnStart.
        start_ = transform().position();
    }
    void OnStart() override {
        if (agent_) agent_->SetDestination(Waypoint());
    }
    // Chooses between patrolling and facing the hero by distance, then writes the animation
    // parameters and makes the sphere query whichever was chosen, so an enemy far from the hero
    // still pays for both.
    void OnFrame() override {
        if (!hero_ || !tally_ || !agent_ || !animator_) return;
        const wb::Vec3 at = transform().position();
        const wb::Vec3 heroAt = hero_->transform().position();
        const float distance = glm::length(heroAt - at);
        if (distance > 7.0f) {
            // Undoes the Stop() of an earlier frame near the hero; the destination is not set
            // again here, so the patrol goes on to the same corner.
            agent_->Resume();
            if (agent_->remainingDistance() == 0.0f) {
                ++tally_->arrivals;
                // Wraps from the last corner to the first: 0, 1, 2, 3, 0.
                next_ = (next_ + 1) % kCorners.size();
                agent_->SetDestination(Waypoint());
            }
        } else {
            agent_->Stop();
            // Aims at the hero's place but at the enemy's own height, so a difference in height
            // cannot tilt it.
            transform().LookAt({heroAt.x, at.y, heroAt.z});
        }
        // The three ranges meet without overlapping, so one flag is true at a time: at 7.0 it is
        // run, at 2.5 attack, at 7.1 walk. The limit of 7 must stay equal to the one above, or an
        // enemy would walk on the spot or glide while running.
        animator_->SetBool("run", distance > 2.5f && distance <= 7.0f);
        animator_->SetBool("attack", distance <= 2.5f);
        animator_->SetBool("walk", distance > 7.0f);
        for (const wb::OverlapResult& hit : physics_->OverlapSphere(at, 1.0f, heroLayer_)) {
            if (!hit.isTrigger) --tally_->counter;
        }
    }

  private:
    // Offsets from the start, 6 m to a side. Enemies start within 45 of the origin on each axis,
    // so the corners stay within 48, inside the 100 m floor.
    static constexpr std::array<wb::Vec3, 4> kCorners{
        {{3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 3.0f}}};

    wb::Vec3 Waypoint() const { return start_ + kCorners[next_]; }

    wb::Ref<wb::GameObject> hero_;
    wb::Ref<CrowdHero> tally_;
    wb::Ref<wb::NavAgent> agent_;
    wb::Ref<wb::Animator> animator_;
    wb::PhysicsSystem* physics_ = nullptr;
    wb::LayerMask heroLayer_;
    wb::Vec3 start_{0.0f};
    // Index of the corner being walked to; always below the number of corners.
    std::size_t next_ = 0;
};

// Twenty labels rebuilt every frame: ten counters, five fractions and five texts looked up
// in a table of 66.
class CrowdHud final : public wb::Component {
  public:
    // Finds the labels and builds the text table ahead of the frames. A missing label still takes
    // its slot as an empty reference, because a label's index decides which kind of text it gets.
    void OnCreate() override {
        for (int i = 0; i < 20; ++i) {
            wb::GameObject* label = engine().Find("UI Root/HUD/Label" + std::to_string(i));
            labels_.push_back(
                wb::Ref<wb::Label>(label ? label->GetComponent<wb::Label>() : nullptr));
        }
        for (int i = 0; i < 66; ++i) {
            keys_.push_back("Key" + std::to_string(i));
            texts_[keys_.back()] = "The text shown for key number " + std::to_string(i);
        }
    }
    // Rewrites each label in place through assign, which can reuse the room the string already
    // has. The numbers are formatted in a stack buffer, far larger than they need, so the returned
    // length is the whole text.
    void OnFrame() override {
        ++frame_;
        char text[64];
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            if (!labels_[i]) continue;
            std::string& shown = labels_[i]->text;
            if (i < 10) {
                // In frame 7, label 3 shows X10.
                const int length =
                    std::snprintf(text, sizeof text, "X%d", frame_ + static_cast<int>(i));
                shown.assign(text, static_cast<std::size_t>(length));
            } else if (i < 15) {
                // In frame 250, label 12 shows 50/120.
                const int length = std::snprintf(text, sizeof text, "%d/%d", frame_ % 100,
                                                 static_cast<int>(i) * 10);
                shown.assign(text, static_cast<std::size_t>(length));
            } else {
                // The key moves on by one each frame and wraps at the table's end: in frame 60,
                // label 15 takes (60 + 15) % 66 = 9, so Key9.
                const auto found =
                    texts_.find(keys_[(static_cast<std::size_t>(frame_) + i) % keys_.size()]);
                if (found != texts_.end()) shown.assign(found->second);
            }
        }
    }

  private:
    std::vector<wb::Ref<wb::Label>> labels_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::string> texts_;
    int frame_ = 0;
};

}  // namespace crowd

using crowd::CrowdEnemy;
using crowd::CrowdHero;
using crowd::CrowdHud;
// These three names are also the component keys in the JSON that WriteData writes, so a rename has
// to be made in both places. The JSON gives each an empty object, with no fields to set.
WB_COMPONENT(CrowdHero) {}
WB_COMPONENT(CrowdEnemy) {}
WB_COMPONENT(CrowdHud) {}

namespace crowd {
namespace {

// Crosses the pipe as raw bytes, so it must stay trivially copyable: a string, vector or pointer
// in it would mean nothing in the parent.
struct Result {
    int enemies = 0;
    double loadMs = 0.0;
    double bakeMs = 0.0;
    double firstFrameMs = 0.0;
    double medianUs = 0.0;
    double p90Us = 0.0;
    double peakMiB = 0.0;
    int32_t arrivals = 0;
    int32_t counter = 0;
    // Set last in Run, so an early return or a default result reads as a failed run.
    bool ok = false;
};

bool NearPillar(float x, float z) {
    for (int px = -40; px <= 40; px += 10) {
        for (int pz = -40; pz <= 40; pz += 10) {
            if (std::hypot(x - static_cast<float>(px), z - static_cast<float>(pz)) < 1.5f)
                return true;
        }
    }
    return false;
}

// N points of the finest square grid over [-45, 45]² that has N clear of the pillars.
std::vector<wb::Vec2> EnemyPlaces(int count) {
    // Starts at the smallest square that could hold the count and grows until enough points are
    // clear. At least 2 a side keeps the step below from dividing by zero.
    for (int side = std::max(2, static_cast<int>(std::ceil(std::sqrt(count))));; ++side) {
        std::vector<wb::Vec2> places;
        const float step = 90.0f / static_cast<float>(side - 1);
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const float x = -45.0f + step * static_cast<float>(column);
                const float z = -45.0f + step * static_cast<float>(row);
                if (!NearPillar(x, z)) places.emplace_back(x, z);
            }
        }
        if (static_cast<int>(places.size()) < count) continue;
        // Spread the chosen ones over the whole grid rather than filling its first rows.
        std::vector<wb::Vec2> chosen;
        // For a count of 10 the side is 4 and the step 30; all 16 points are clear, and the
        // indices i * 16 / 10 run 0, 1, 3, 4, 6, 8, 9, 11, 12, 14. With at least as many places as
        // enemies, no index repeats or passes the end.
        for (int i = 0; i < count; ++i) {
            chosen.push_back(places[static_cast<std::size_t>(i) * places.size() /
                                    static_cast<std::size_t>(count)]);
        }
        return chosen;
    }
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// engine opens it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Writes the whole asset folder for one run and returns its path, which Run removes afterwards.
// The process id in the name keeps each child's data apart.
std::filesystem::path WriteData(int enemies) {
    const std::filesystem::path data(WAKEBLADE_ASSET_DIR);
    const auto root =
        std::filesystem::temp_directory_path() / ("wakeblade-crowd-" + std::to_string(getpid()));
    // Has to come before the copies, since copy_file does not create the folder it copies into.
    std::filesystem::create_directories(root);
    for (const char* shared : {"layers.json", "sounds.json", "config.json"}) {
        std::filesystem::copy_file(data / shared, root / shared,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The parameter names are the ones CrowdEnemy sets each frame. Attack can start from any
    // state, but it is left at exit time 1, once run or walk holds.
    Write(root / "animation" / "Crowd.json", R"({
        "parameters": {"walk": false, "run": false, "attack": false},
        "clips": {"Walk": {"length": 1.0, "loop": true}, "Run": {"length": 0.7, "loop": true},
                  "Attack": {"length": 0.9, "loop": false}},
        "layer": {"name": "Base Layer", "defaultState": "Walk",
            "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Run", "clip": "Run"},
                       {"name": "Attack", "clip": "Attack"}],
            "transitions": [
                {"from": "Any State", "to": "Attack", "conditions": [{"parameter": "attack", "equals": true}]},
                {"from": "Walk", "to": "Run", "conditions": [{"parameter": "run", "equals": true}]},
                {"from": "Run", "to": "Walk", "conditions": [{"parameter": "walk", "equals": true}]},
                {"from": "Attack", "to": "Run", "exitTime": 1, "conditions": [{"parameter": "run", "equals": true}]},
                {"from": "Attack", "to": "Walk", "exitTime": 1, "conditions": [{"parameter": "walk", "equals": true}]}]}})");
    Write(root / "templates" / "CrowdEnemy.json",
          R"({"name": "Enemy", "tag": "Enemy", "layer": "Enemy",
        "components": {
            "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            "NavAgent": {"speed": 2},
            "Animator": {"controller": "Crowd", "applyRootMotion": false},
            "CrowdEnemy": {}}})");

    // The tag is what the enemies and Run search for, and the names UI Root, HUD and Label0 to
    // Label19 form the paths that CrowdHud looks up.
    std::string scene = R"({"objects": [
        {"name": "Floor", "components": {"WalkableArea": {"size": [100, 0, 100]}}},
        {"name": "Hero", "tag": "PlayerNinja", "layer": "Player", "position": [30, 0, 0], "components": {
            "Collider": {"shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
            "CrowdHero": {}}},
        {"name": "UI Root", "children": [{"name": "HUD", "components": {"CrowdHud": {}}, "children": [)";
    for (int i = 0; i < 20; ++i) {
        scene += (i ? ", " : "") + std::string(R"({"name": "Label)") + std::to_string(i) +
                 R"(", "components": {"Label": {}}})";
    }
    // Closes the HUD and the UI Root but leaves the list of objects open; each pillar and enemy
    // appended below therefore begins with a comma.
    scene += "]}]}";
    for (int x = -40; x <= 40; x += 10) {
        for (int z = -40; z <= 40; z += 10) {
            scene += R"(, {"name": "Pillar", "position": [)" + std::to_string(x) + ", 1, " +
                     std::to_string(z) +
                     R"(], "components": {"Collider": {"size": [1, 2, 1], "isStatic": true}}})";
        }
    }
    // A place is a point on the ground, so its y goes into the position as z.
    for (const wb::Vec2& place : EnemyPlaces(enemies)) {
        scene += R"(, {"template": "CrowdEnemy", "position": [)" + std::to_string(place.x) +
                 ", 0, " + std::to_string(place.y) + "]}";
    }
    scene += "]}";
    Write(root / "scenes" / "Crowd.json", scene);
    return root;
}

// The order matters: load, bake, first frame and warm-up are passed through before the measured
// frames, so their one-off costs stay out of the median. The inner block destroys the engine
// before its data folder is removed.
Result Run(int enemies) {
    Result result;
    result.enemies = enemies;
    const std::filesystem::path root = WriteData(enemies);
    {
        const wb::EngineConfig config = bench::QuietEngineConfig(root);
        wb::Engine engine(config);

        double started = bench::WallMilliseconds();
        if (!engine.scenes().OpenNow("Crowd")) return result;
        result.loadMs = bench::WallMilliseconds() - started;
        started = bench::WallMilliseconds();
        // Asking for the mesh here, ahead of the first Tick, puts the cost of the request in
        // bakeMs rather than in the first frame.
        const bool baked = engine.system<wb::NavigationSystem>().mesh() != nullptr;
        result.bakeMs = bench::WallMilliseconds() - started;
        if (!baked) return result;
        // Held on the core it loaded on, the frame thread keeps its caches: a busy machine's
        // scheduler moving it from core to core would otherwise decide the figure.
        if (const int core = sched_getcpu(); core >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            // Process id 0 means the calling thread, so threads the engine has already started
            // keep their own affinity. Where the core cannot be told, the run goes on unpinned.
            sched_setaffinity(0, sizeof one, &one);
        }

        started = bench::WallMilliseconds();
        engine.Tick();
        result.firstFrameMs = bench::WallMilliseconds() - started;
        // Begins at 1 because the timed first frame counts as a warm-up frame: 1 + 59 makes 60.
        for (int i = 1; i < kWarmUpFrames; ++i) engine.Tick();

        std::vector<double> frames;
        // Room for all samples up front, so the list does not reallocate between measured frames.
        frames.reserve(kMeasuredFrames);
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const double before = bench::ThreadCpuMicroseconds();
            engine.Tick();
            frames.push_back(bench::ThreadCpuMicroseconds() - before);
        }
        // Percentile cuts the index down to a whole number: of 600 samples the median is number
        // 299 counted from 0, the lower of the middle two, and p90 is number 539.
        result.medianUs = bench::Median(frames);
        result.p90Us = bench::Percentile(frames, 0.9);
        if (wb::GameObject* hero = engine.FindWithTag("PlayerNinja")) {
            result.arrivals = hero->GetComponent<CrowdHero>()->arrivals;
            result.counter = hero->GetComponent<CrowdHero>()->counter;
        }
        // A high-water mark for the process, so it includes building the scene text and loading,
        // not just the frames.
        result.peakMiB = bench::PeakRssMiB();
        result.ok = true;
    }
    std::filesystem::remove_all(root);
    return result;
}

// Runs one N in a child process and reads its result back through a pipe.
Result RunApart(int enemies) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    // A failed fork follows the parent's path too: with the write end closed the read gets
    // nothing, and a default result with ok false comes back.
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const Result result = Run(enemies);
        const ssize_t written = write(ends[1], &result, sizeof result);
        // Leaves without flushing stdio: the table's heading may still sit in the buffer inherited
        // from the parent, and a normal exit could print it a second time.
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    // Must be closed before the read. While the parent held a write end, a child that died without
    // writing would leave the read waiting for ever instead of seeing the end of the pipe.
    close(ends[1]);
    Result result;
    const ssize_t got = read(ends[0], &result, sizeof result);
    close(ends[0]);
    int status = 0;
    // Collects the finished child; success is judged by the bytes received, not by its status.
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof result)) return {};
    return result;
}

}  // namespace
}  // namespace crowd

// Runs the counts one after another, so the children do not compete with each other, then prints
// goal rows for the sizes that have one. A run with other counts prints fewer of these rows.
int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {10, 100, 1000, 5000, 10000};

    std::vector<crowd::Result> results;
    std::printf(
        "\n| N | median frame µs | p90 µs | fps | load ms | nav bake ms | first frame ms | peak "
        "MiB | arrivals | hero counter |\n|---|---|---|---|---|---|---|---|---|---|\n");
    for (int count : counts) {
        const crowd::Result r = crowd::RunApart(count);
        results.push_back(r);
        if (!r.ok) {
            // Uses count rather than r.enemies, which is 0 when no result came back.
            std::printf("| %d | the crowd scene did not run |||||||||\n", count);
            continue;
        }
        std::printf("| %d | %.1f | %.1f | %.0f | %.1f | %.1f | %.1f | %.1f | %d | %d |\n",
                    r.enemies, r.medianUs, r.p90Us, 1e6 / r.medianUs, r.loadMs, r.bakeMs,
                    r.firstFrameMs, r.peakMiB, r.arrivals, r.counter);
    }
    std::printf("\n");
    std::fflush(stdout);

    // Gives the first successful run of that size, or null. The pointers go into results, so
    // nothing may be added to it from here on.
    auto find = [&](int n) -> const crowd::Result* {
        for (const crowd::Result& r : results) {
            if (r.enemies == n && r.ok) return &r;
        }
        return nullptr;
    };
    for (int n : {1000, 5000, 10000}) {
        if (const crowd::Result* r = find(n)) {
            // A median of 850 µs at 1,000 enemies is 0.85 µs each. The goal is tested on the
            // unrounded value, so 1.004 prints as 1.00 and still misses.
            const double perEnemy = r->medianUs / n;
            bench::Row("crowd: frame per enemy at N = " + std::to_string(n),
                       bench::Fixed(perEnemy, 2) + " µs", "≤ 1.0 µs", perEnemy <= 1.0);
        }
    }
    const crowd::Result* thousand = find(1000);
    const crowd::Result* most = find(10000);
    if (thousand && most) {
        // Ten times the enemies at a steady cost each gives 10×, so the goal leaves a tenth on
        // top: 800 µs growing to 8,400 µs is 10.5× and meets it.
        const double growth = most->medianUs / thousand->medianUs;
        bench::Row("crowd: frame growth from N = 1,000 to 10,000", bench::Fixed(growth, 1) + "×",
                   "≤ 11×", growth <= 11.0);
    }
    if (most) {
        bench::Row("crowd: first frame after loading 10,000",
                   bench::Fixed(most->firstFrameMs, 1) + " ms", "< 50 ms",
                   most->firstFrameMs < 50.0);
        bench::Row("crowd: navigation bake, 100 m × 100 m", bench::Fixed(most->bakeMs, 1) + " ms",
                   "< 50 ms", most->bakeMs < 50.0);
        bench::Row("crowd: peak memory at 10,000", bench::Fixed(most->peakMiB, 1) + " MiB",
                   "< 100 MiB", most->peakMiB < 100.0);
    }
    return 0;
}
