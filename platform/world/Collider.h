#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderId.h"

namespace wb {

class NavAgent;

// A sphere, capsule (along the object's Y axis) or box on its object, sized in the
// object's space and moving with it. A trigger reports colliders entering and leaving
// it to the components of its own object; solid ones are what hit volumes find.
// Disabling it, or deactivating its object, takes it out of the world at once.
class Collider final : public Component {
  public:
    std::string shape = "box";  // sphere, capsule, box
    Vec3 center{0.0f};
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end
    Vec3 size{1.0f};      // box, full extents
    bool isTrigger = false;
    bool isStatic = false;  // level geometry: never moves, never pairs with other statics

    ColliderId id() const { return id_; }
    // The world axis-aligned box around it, where its object stands now.
    Bounds bounds();
    void SetTrigger(bool trigger);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

  private:
    friend class PhysicsSystem;
    friend class NavAgent;
    friend class NavigationSystem;

    ColliderId id_ = kNoCollider;
    // The agent walking the character this is the body of; its agent clears it when it goes.
    NavAgent* agent_ = nullptr;
    uint64_t syncedVersion_ = 0;
    int syncedLayer_ = 0;
    std::size_t bodySlot_ = 0;  // 1 + its place among the physics system's body candidates
};

}  // namespace wb
