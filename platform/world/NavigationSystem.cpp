#include "platform/world/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/navigation/NavAgentPath.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/PassageSteering.h"
#include "platform/world/Collider.h"
#include "platform/world/NavAgent.h"
#include "platform/world/PassageGuide.h"
#include "platform/world/PhysicsSystem.h"
#include "platform/world/WalkableArea.h"

namespace wb {
namespace {

struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

Placement Decompose(const Mat4& world) {
    const Vec3 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                     glm::length(Vec3(world[2])));
    const glm::mat3 basis{Vec3(world[0]) / scale.x, Vec3(world[1]) / scale.y,
                          Vec3(world[2]) / scale.z};
    return {Vec3(world[3]), glm::normalize(glm::quat_cast(basis)), scale};
}

Mat4 LocalMatrix(Vec3 position, const Quat& rotation, Vec3 scale) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1.0f), scale);
}

// The level as navigation sees it, whether read from live objects or from scene data.
class NavInput {
  public:
    void AddFloor(const Mat4& world, Vec3 size) {
        const Placement p = Decompose(world);
        geometry_.AddFloor(p.position, Vec2(size.x * p.scale.x, size.z * p.scale.z) * 0.5f);
        hasFloor_ = true;
    }
    void AddSolidBox(const Mat4& world, Vec3 center, Vec3 size) {
        const Placement p = Decompose(world);
        geometry_.AddBox(Vec3(world * Vec4(center, 1.0f)), size * p.scale * 0.5f, p.rotation);
    }
    void AddBlocker(const Mat4& world, Vec3 size, bool active) {
        const Placement p = Decompose(world);
        const int32_t id = static_cast<int32_t>(blockers_.size()) + 1;
        blockers_.push_back({id, p.position, size * p.scale * 0.5f, p.rotation, active});
    }
    NavBuildResult Build() const {
        if (!hasFloor_) return {};
        return NavMeshBuilder().Build(geometry_, blockers_);
    }
    bool hasFloor() const { return hasFloor_; }
    std::size_t blockerCount() const { return blockers_.size(); }

  private:
    NavGeometry geometry_;
    std::vector<NavBlocker> blockers_;
    bool hasFloor_ = false;
};

template <class C, class V>
V DefinedValue(const ComponentDef& component, const char* name, V C::*member, const C& defaults) {
    for (const FieldAssignment& assignment : component.fields) {
        if (assignment.field->name == name) return std::get<V>(assignment.value.value);
    }
    return defaults.*member;
}

}  // namespace

// A mesh built on the loading thread, with the number of blockers it was built with.
struct NavigationSystem::Prebuilt {
    std::unique_ptr<NavMesh> mesh;
    std::string error;
    std::size_t blockerCount = 0;
    bool hasFloor = false;
};

std::shared_ptr<void> NavigationSystem::BuildFromData(const SceneDef& scene) const {
    const ComponentType* floorType = ComponentRegistry::Instance().Find(typeid(WalkableArea));
    const ComponentType* colliderType = ComponentRegistry::Instance().Find(typeid(Collider));
    const ComponentType* blockerType = ComponentRegistry::Instance().Find(typeid(PathBlocker));
    NavInput input;
    // Scene order, as the live scene will visit it, so blocker ids agree.
    std::function<void(const ObjectDef&, const Mat4&, bool)> visit = [&](const ObjectDef& object,
                                                                         const Mat4& parent,
                                                                         bool parentActive) {
        const Mat4 world = parent * LocalMatrix(object.position, object.rotation, object.scale);
        const bool active = parentActive && object.active;
        for (const ComponentDef& component : object.components) {
            if (component.type == floorType) {
                input.AddFloor(
                    world, DefinedValue(component, "size", &WalkableArea::size, *floorDefaults_));
            } else if (component.type == colliderType) {
                const Collider& d = *colliderDefaults_;
                if (DefinedValue(component, "isStatic", &Collider::isStatic, d) &&
                    !DefinedValue(component, "isTrigger", &Collider::isTrigger, d) &&
                    DefinedValue(component, "shape", &Collider::shape, d) == "box") {
                    input.AddSolidBox(world,
                                      DefinedValue(component, "center", &Collider::center, d),
                                      DefinedValue(component, "size", &Collider::size, d));
                }
            } else if (component.type == blockerType) {
                input.AddBlocker(
                    world, DefinedValue(component, "size", &PathBlocker::size, *blockerDefaults_),
                    active && component.enabled);
            }
        }
        for (const ObjectDef& child : object.children) visit(child, world, active);
    };
    for (const ObjectDef& root : scene.roots) visit(root, Mat4(1.0f), true);

    auto prebuilt = std::make_shared<Prebuilt>();
    NavBuildResult built = input.Build();
    prebuilt->mesh = std::move(built.mesh);
    prebuilt->error = built.error;
    prebuilt->blockerCount = input.blockerCount();
    prebuilt->hasFloor = input.hasFloor();
    return prebuilt;
}

NavMesh* NavigationSystem::mesh() {
    if (builtFor_ != &engine_.scene()) Build();
    return mesh_.get();
}

void NavigationSystem::Build() {
    builtFor_ = &engine_.scene();
    mesh_.reset();
    ++meshSerial_;
    blockers_.clear();
    blockerActive_.clear();
    NavInput input;
    engine_.scene().Visit([&](GameObject& object) {
        const Mat4 world = object.transform().localToWorld();
        if (const auto* floor = object.GetComponent<WalkableArea>())
            input.AddFloor(world, floor->size);
        for (const auto& component : object.components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider && collider->isStatic && !collider->isTrigger &&
                collider->shape == "box") {
                input.AddSolidBox(world, collider->center, collider->size);
            }
        }
        if (auto* blocker = object.GetComponent<PathBlocker>()) {
            input.AddBlocker(world, blocker->size, blocker->isActiveAndEnabled());
            blockers_.push_back(Ref<PathBlocker>(blocker));
            blockerActive_.push_back(blocker->isActiveAndEnabled());
        }
        return true;
    });

    // A mesh made on the loading thread from this scene's data serves if the live
    // scene has the same blockers (objects kept from the last scene may add some).
    const auto& definition = engine_.scenes().currentDefinition();
    if (definition && definition->name == engine_.scene().name()) {
        auto found = definition->prepared.find(typeid(NavigationSystem));
        if (found != definition->prepared.end()) {
            auto* prebuilt = static_cast<Prebuilt*>(found->second.get());
            if (prebuilt->mesh && prebuilt->blockerCount == blockers_.size()) {
                mesh_ = std::move(prebuilt->mesh);
                for (std::size_t i = 0; i < blockers_.size(); ++i) {
                    mesh_->SetBlockerActive(static_cast<int32_t>(i) + 1, blockerActive_[i]);
                }
                return;
            }
        }
    }
    if (!input.hasFloor()) return;
    ++buildsOnFrameThread_;
    NavBuildResult built = input.Build();
    if (!built) {
        engine_.console().Error("scene \"" + engine_.scene().name() +
                                "\": no navigation mesh: " + built.error);
        return;
    }
    mesh_ = std::move(built.mesh);
}

void NavigationSystem::Track(NavAgent& agent) {
    if (agent.tracked_) return;
    agent.tracked_ = true;
    agents_.push_back(Ref<NavAgent>(agent));
}

void NavigationSystem::SyncBlockers() {
    for (std::size_t i = 0; i < blockers_.size(); ++i) {
        const bool active = blockers_[i] && blockers_[i]->isActiveAndEnabled();
        if (active == blockerActive_[i]) continue;
        blockerActive_[i] = active;
        mesh_->SetBlockerActive(static_cast<int32_t>(i) + 1, active);
    }
}

Vec3 NavigationSystem::ConstrainMove(Vec3 from, Vec3 to) {
    NavMesh* navMesh = mesh();
    if (!navMesh) return to;
    SyncBlockers();
    return navMesh->MoveAlongSurface(from, to);
}

Vec3 NavigationSystem::RootMotion(GameObject& object, Vec3 from, Vec3 to) {
    auto* guide = object.GetComponent<PassageGuide>();
    NavMesh* navMesh = guide && guide->isActiveAndEnabled() ? mesh() : nullptr;
    const Vec2 step(to.x - from.x, to.z - from.z);
    const float stride = glm::length(step);
    if (!navMesh || !(stride > 1e-6f)) return ConstrainMove(from, to);
    SyncBlockers();
    const auto spot = navMesh->Locate(from);
    if (!spot) return ConstrainMove(from, to);
    const Vec2 heading = PassageSteering::Steer(
        *navMesh, *spot, step / stride, {guide->reach, guide->coneDegrees}, &guide->openingAxis);
    const Vec3 toward = from + Vec3(heading.x, 0.0f, heading.y) * stride;
    return navMesh->MoveAlongSurface(*spot, {toward.x, to.y, toward.z}).point;
}

void NavigationSystem::Animate() {
    std::erase_if(agents_, [](const Ref<NavAgent>& agent) { return !agent; });
    const bool hasMesh = mesh() != nullptr;
    if (hasMesh) SyncBlockers();
    const float dt = engine_.time().deltaTime();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavAgent* agent = agents_[i].get();
        // An agent kept from the last scene moves to this one's mesh (or stops without
        // one) before it takes a step: the old mesh is gone.
        if (!agent || !agent->Path()) continue;
        if (dt > 0.0f && agent->isActiveAndEnabled()) StepAvoiding(*agent, dt);
    }
    if (!hasMesh) {
        for (const Ref<NavAgent>& agent : agents_) {
            if (agent) agent->tracked_ = false;
        }
        agents_.clear();
        return;
    }
    if (dt > 0.0f) SeparateCharacters();
}

namespace {

// Pushes can carry a body a little out of the cell it was filed in.
constexpr float kGridSlack = 0.1f;
// How long an agent with no room to step waits before it looks again (seconds).
constexpr float kLookAgainAfter = 0.1f;

}  // namespace

// Where a body stood at the end of the last frame, as an agent looking ahead sees it.
struct NavigationSystem::Spot {
    Vec2 at;
    float radius;
    float bottom;
    float top;
    NavAgent* agent;  // only compared, never followed: it may be gone since
};

struct NavigationSystem::Body {
    Collider* collider;
    Vec3 start;
    Vec3 position;  // as the pushes so far leave it
    float radius;
    float bottom;
    float top;
    std::size_t index;  // in id order
    // Its agent, if it is one; only compared, never followed, once the frame is over.
    NavAgent* agent;
    bool pushed = false;
};

// The bodies sorted by the square of the ground they stand on, so the bodies of a square lie
// side by side and each meets its neighbours next to it in memory: a counting sort over a
// grid as large as the crowd's extent needs, coarser where bodies stand far out, so it never
// holds many more cells than bodies. Kept from frame to frame so a crowd allocates nothing.
class NavigationSystem::BodyGrid {
  public:
    // Copies `bodies` in cell order (row by row).
    void Sort(const std::vector<Body>& bodies, float cell, float widest) {
        widest_ = widest;
        cell_ = std::max(cell, 1e-3f);
        Vec2 low(0.0f);
        Vec2 high(0.0f);
        bool any = false;
        for (const Body& body : bodies) {
            const Vec2 at(body.position.x, body.position.z);
            if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
            low = any ? glm::min(low, at) : at;
            high = any ? glm::max(high, at) : at;
            any = true;
        }
        origin_ = low;
        const double most = 4.0 * static_cast<double>(bodies.size()) + 64.0;
        while (true) {
            columns_ = static_cast<int>(std::min(1e6f, (high.x - low.x) / cell_)) + 1;
            rows_ = static_cast<int>(std::min(1e6f, (high.y - low.y) / cell_)) + 1;
            if (static_cast<double>(columns_) * rows_ <= most) break;
            cell_ *= 2.0f;
        }
        starts_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
        cells_.resize(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            cells_[i] = CellOf(bodies[i].position);
            ++starts_[cells_[i] + 1];
        }
        for (std::size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
        next_.assign(starts_.begin(), starts_.end() - 1);
        sorted_.resize(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) sorted_[next_[cells_[i]]++] = bodies[i];
    }

    std::vector<Body>& bodies() { return sorted_; }
    float widest() const { return widest_; }

    // Keeps where the bodies ended up, small and in cell order, for agents to look ahead in
    // next frame.
    void Remember() {
        spots_.resize(sorted_.size());
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            const Body& body = sorted_[i];
            spots_[i] = {Vec2(body.position.x, body.position.z), body.radius, body.bottom, body.top,
                         body.agent};
        }
    }

    // Calls visit(body) for the bodies filed in the cells that the square of half side
    // `reach` around `at` touches, as the last sort left them.
    template <class Visit>
    void ForEachNear(Vec2 at, float reach, Visit visit) const {
        if (spots_.empty()) return;
        const int firstRow = Index(at.y - reach, origin_.y, rows_);
        const int lastRow = Index(at.y + reach, origin_.y, rows_);
        const int firstColumn = Index(at.x - reach, origin_.x, columns_);
        const int lastColumn = Index(at.x + reach, origin_.x, columns_);
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::size_t begin =
                starts_[static_cast<std::size_t>(row * columns_ + firstColumn)];
            const std::size_t end =
                starts_[static_cast<std::size_t>(row * columns_ + lastColumn) + 1];
            for (std::size_t i = begin; i < end; ++i) visit(spots_[i]);
        }
    }

    // Calls meet(a, b) once for every two bodies filed in the same cell or in cells next to
    // each other: each cell meets itself, the cell after it and the three below it.
    template <class Meet>
    void ForEachNearPair(Meet meet) {
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                const std::size_t cell = static_cast<std::size_t>(row * columns_ + column);
                const std::size_t begin = starts_[cell];
                const std::size_t end = starts_[cell + 1];
                if (begin == end) continue;
                // The cell after this one in its row and the three below it are two runs.
                const std::size_t rightEnd = column + 1 < columns_ ? starts_[cell + 2] : end;
                std::size_t belowBegin = 0;
                std::size_t belowEnd = 0;
                if (row + 1 < rows_) {
                    const int first = (row + 1) * columns_ + std::max(0, column - 1);
                    const int last = (row + 1) * columns_ + std::min(columns_ - 1, column + 1);
                    belowBegin = starts_[static_cast<std::size_t>(first)];
                    belowEnd = starts_[static_cast<std::size_t>(last) + 1];
                }
                for (std::size_t i = begin; i < end; ++i) {
                    for (std::size_t j = i + 1; j < rightEnd; ++j) meet(sorted_[i], sorted_[j]);
                    for (std::size_t j = belowBegin; j < belowEnd; ++j)
                        meet(sorted_[i], sorted_[j]);
                }
            }
        }
    }

  private:
    int Index(float coordinate, float origin, int count) const {
        const float index = std::floor((coordinate - origin) / cell_);
        // Out of the grid (or not a number) is its edge.
        if (!std::isfinite(index)) return 0;
        return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(count - 1)));
    }
    std::size_t CellOf(Vec3 position) const {
        return static_cast<std::size_t>(Index(position.z, origin_.y, rows_) * columns_ +
                                        Index(position.x, origin_.x, columns_));
    }

    float cell_ = 1.0f;
    float widest_ = 0.0f;
    Vec2 origin_{0.0f};
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> cells_;
    std::vector<std::size_t> next_;
    std::vector<Body> sorted_;
    std::vector<Spot> spots_;
};

// After the bodies and their grid: making and ending the members needs them whole.
NavigationSystem::NavigationSystem(Engine& engine)
    : engine_(engine),
      floorDefaults_(std::make_unique<WalkableArea>()),
      colliderDefaults_(std::make_unique<Collider>()),
      blockerDefaults_(std::make_unique<PathBlocker>()),
      grid_(std::make_unique<BodyGrid>()) {
    engine.scenes().AddPreparation(typeid(NavigationSystem),
                                   [this](const SceneDef& scene) { return BuildFromData(scene); });
    // Root motion walks characters on the walkable surface too, never through walls.
    engine.system<AnimationSystem>().SetRootMotionHook(
        [this](GameObject& object, Vec3 from, Vec3 to) { return RootMotion(object, from, to); });
}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::StepAvoiding(NavAgent& agent, float dt) {
    // An agent that found its way taken waits a moment before it looks again, as people in
    // a crowd do; meanwhile it costs nothing.
    if (agent.waiting_ > 0.0f) {
        agent.waiting_ -= dt;
        return;
    }
    const NavAgentPath& path = *agent.path_;
    const std::span<const Vec3> corners = path.RemainingCorners();
    const float stride = agent.speed * dt;
    if (agent.stopped_ || path.HasArrived() || corners.empty() || !std::isfinite(stride) ||
        stride <= 0.0f) {
        agent.Advance(dt);
        return;
    }
    const Vec3 at = agent.transform().position();
    const Vec2 here(at.x, at.z);
    Vec2 ahead = Vec2(corners.front().x, corners.front().z) - here;
    const float toCorner = glm::length(ahead);
    if (!(toCorner > 1e-4f)) {
        agent.Advance(dt);
        return;
    }
    ahead *= stride / toCorner;
    // The other agents' bodies as the last frame's separation left them (this agent's own
    // too, which gives its size).
    const Spot* own = nullptr;
    nearby_.clear();
    // The last scene's bodies are nobody's way here.
    if (gridMesh_ != meshSerial_) {
        agent.Advance(dt);
        return;
    }
    const float reach = 2.0f * grid_->widest() + stride + kGridSlack;
    const float near = reach - kGridSlack;
    grid_->ForEachNear(here, reach, [&](const Spot& body) {
        if (body.agent == &agent) {
            own = &body;
        } else if (body.agent) {
            const Vec2 apart = body.at - here;
            if (glm::dot(apart, apart) < near * near) nearby_.push_back(&body);
        }
    });
    if (!own || nearby_.empty()) {
        agent.Advance(dt);
        return;
    }
    // A move is blocked by a body it would end inside while heading toward it; moving
    // away from one it already touches is always free.
    const Spot* blocker = nullptr;
    auto blocked = [&](Vec2 move) {
        for (const Spot* other : nearby_) {
            if (own->top <= other->bottom || other->top <= own->bottom) continue;
            const Vec2 apart = other->at - here;
            if (glm::dot(apart, move) <= 0.0f) continue;
            const Vec2 after = apart - move;
            const float touch = own->radius + other->radius;
            if (glm::dot(after, after) < touch * touch) {
                blocker = other;
                return true;
            }
        }
        return false;
    };
    if (!blocked(ahead)) {
        agent.Advance(dt);
        return;
    }
    // Slide round the body in the way: along it, or to the right when meeting it head-on,
    // so two agents walking into each other both keep right and pass.
    const Vec2 toward = glm::normalize(blocker->at - here);
    Vec2 along = ahead - toward * glm::dot(ahead, toward);
    if (glm::length(along) < 0.1f * stride) along = Vec2(-toward.y, toward.x);
    const Vec2 side = glm::normalize(along) * stride;
    // A wall may turn the step: where it really ends must be free too.
    const Vec3 to = blocked(side) ? at : ConstrainMove(at, at + Vec3(side.x, 0.0f, side.y));
    const Vec2 moved(to.x - at.x, to.z - at.z);
    if (glm::dot(moved, moved) < 1e-8f || blocked(moved)) {  // no room: wait
        agent.waiting_ = kLookAgainAfter;
        return;
    }
    agent.Sidestep(to);
}

void NavigationSystem::SeparateCharacters() {
    // Two bodies that overlap seen from above each give way by half the overlap, so a
    // hero who runs into an enemy stops at its side instead of standing inside it, and a
    // knock-back never leaves them locked together.
    const std::vector<Collider*>& colliders = engine_.system<PhysicsSystem>().CharacterBodies();
    // Only a capsule with a parent can be part of another body; most have none.
    std::vector<const Transform*> bodyTransforms;
    if (std::any_of(colliders.begin(), colliders.end(),
                    [](const Collider* c) { return c->transform().parent() != nullptr; })) {
        for (Collider* collider : colliders) bodyTransforms.push_back(&collider->transform());
        std::sort(bodyTransforms.begin(), bodyTransforms.end());
    }
    bodies_.clear();
    float widest = 0.0f;
    for (Collider* collider : colliders) {
        // A capsule below another body is a part of that character: the character moves.
        bool part = false;
        for (const Transform* up = collider->transform().parent(); up && !part; up = up->parent())
            part = std::binary_search(bodyTransforms.begin(), bodyTransforms.end(), up);
        if (part) continue;
        const Transform& transform = collider->transform();
        const Vec3 scale = transform.lossyScale();
        const Vec3 at = transform.position();
        // Where it stands now: the collision world catches up with this frame's moves, and
        // the pushes below, once, at the next step.
        const Bounds bounds = PhysicsSystem::BoundsNow(*collider);
        bodies_.push_back({collider, at, at,
                           collider->radius * std::max(std::abs(scale.x), std::abs(scale.z)),
                           bounds.min.y, bounds.max.y, bodies_.size(), collider->agent_});
        widest = std::max(widest, bodies_.back().radius);
    }
    // Only bodies in neighbouring cells can overlap, so a crowd costs what its
    // neighbourhoods hold.
    grid_->Sort(bodies_, 2.0f * widest + kGridSlack, widest);
    gridMesh_ = meshSerial_;
    grid_->ForEachNearPair([](Body& a, Body& b) {
        if (a.top <= b.bottom || b.top <= a.bottom) return;
        Vec2 apart(b.position.x - a.position.x, b.position.z - a.position.z);
        const float reach = a.radius + b.radius;
        // Most neighbours in a crowd stand clear: no root for those.
        if (glm::dot(apart, apart) >= reach * reach) return;
        const float distance = glm::length(apart);
        const float overlap = reach - distance;
        if (overlap <= 0.0f) return;
        // Bodies standing on the same spot part along the first one's facing.
        if (distance < 1e-4f) {
            const Vec3 facing = a.collider->transform().forward();
            apart = Vec2(facing.x, facing.z);
            if (glm::length(apart) < 1e-4f) apart = Vec2(0.0f, 1.0f);
        }
        apart = glm::normalize(apart) * (overlap * 0.5f);
        const Vec3 push(apart.x, 0.0f, apart.y);
        a.position -= push;
        b.position += push;
        a.pushed = b.pushed = true;
    });
    // Each body pushed goes once from where it stood to where the pushes took it, along
    // the walkable surface, so walls still hold it.
    auto placed = [this](const Body& body) {
        // An agent knows the polygon it stands on: it slides from there and walks on.
        NavAgent* agent = body.agent;
        if (agent && agent->path_ && agent->pathMesh_ == meshSerial_) {
            if (auto pushed = agent->path_->Push(body.start, body.position)) return *pushed;
        }
        return ConstrainMove(body.start, body.position);
    };
    grid_->Remember();
    // Back in id order, which is the order the objects were made and lie in memory.
    for (const Body& sorted : grid_->bodies()) {
        if (sorted.pushed) bodies_[sorted.index] = sorted;
    }
    for (const Body& body : bodies_) {
        if (body.pushed) body.collider->transform().SetPosition(placed(body));
    }
}

}  // namespace wb
