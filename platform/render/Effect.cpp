/*
 * Animates scale and mesh alpha from one progress value, then destroys the object when that value
 * reaches 1.
 */
#include "platform/render/Effect.h"

#include <algorithm>

#include "platform/render/Mesh.h"

namespace wb {

void Effect::OnStart() {
    for (const Mesh* mesh : gameObject().GetComponentsInChildren<Mesh>()) {
        // Stored by position in the search order, which OnFrame must meet again to pair alphas
        // with meshes.
        startAlpha_.push_back(mesh->color.w);
    }
    transform().SetLocalScale(Vec3(startScale));
}

void Effect::OnFrame() {
    age_ += engine().time().deltaTime();
    // Age 0.5 of lifetime 2 gives 0.25; a lifetime of 0 ends the effect on its first frame.
    const float t = lifetime > 0.0f ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    transform().SetLocalScale(Vec3(startScale + (endScale - startScale) * t));
    if (fade) {
        std::size_t i = 0;
        for (Mesh* mesh : gameObject().GetComponentsInChildren<Mesh>()) {
            if (i < startAlpha_.size()) mesh->color.w = startAlpha_[i++] * (1.0f - t);
        }
    }
    if (t >= 1.0f) engine().Destroy(gameObject());
}

}  // namespace wb

using wb::Effect;

WB_COMPONENT(Effect) {
    type.Field("lifetime", &Effect::lifetime)
        .Field("startScale", &Effect::startScale)
        .Field("endScale", &Effect::endScale)
        .Field("fade", &Effect::fade);
}
