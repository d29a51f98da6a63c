#pragma once

#include <type_traits>

#include "platform/Object.h"

namespace wb {

// A weak, generation-checked handle to a game object or a component. It reads as
// empty once its target has been destroyed, so "if the object still exists" is
// `if (ref)`. Game code keeps these, never raw pointers, across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handle() : HandleId{}) {}
    Ref(T& target) : id_(target.handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void Reset() { id_ = {}; }

  private:
    HandleId id_;
};

}  // namespace wb
