#pragma once

#include <cstdint>

namespace wb {

// Identity of an engine object for weak handles: a slot and the generation it had
// when the handle was taken. A slot's generation changes when its object dies.
struct HandleId {
    uint32_t slot = 0;  // 0 is never a live object
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

// Base of everything a `Ref<T>` can point to (game objects and components).
// Objects live on the frame thread only.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handle() const { return handle_; }

    // The live object behind a handle, or null when it has been destroyed.
    static Object* Resolve(HandleId id);

  private:
    HandleId handle_;
};

}  // namespace wb
