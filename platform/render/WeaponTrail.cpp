/*
 * Ages a queue of blade samples, drops the expired ones from its front and appends a new one while
 * emitting.
 */
#include "platform/render/WeaponTrail.h"

#include <algorithm>

namespace wb {

float WeaponTrail::Opacity(const Sample& sample) const {
    // Age 0.1 of lifetime 0.25 gives 0.6; the check avoids dividing by a zero lifetime.
    return lifetime > 0.0f ? std::clamp(1.0f - sample.age / lifetime, 0.0f, 1.0f) : 0.0f;
}

void WeaponTrail::OnFrame() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;  // a paused game keeps its trail as it was
    // Ageing comes before adding, so a new sample starts at 0 and the oldest stays in front.
    for (Sample& sample : samples_) sample.age += dt;
    while (!samples_.empty() && samples_.front().age >= lifetime) samples_.pop_front();
    if (emit)
        samples_.push_back(
            {transform().TransformPoint(base), transform().TransformPoint(tip), 0.0f});
}

}  // namespace wb

using wb::WeaponTrail;

WB_COMPONENT(WeaponTrail) {
    type.Field("base", &WeaponTrail::base)
        .Field("tip", &WeaponTrail::tip)
        .Field("color", &WeaponTrail::color)
        .Field("lifetime", &WeaponTrail::lifetime)
        .Field("emit", &WeaponTrail::emit)
        .Op("SetEmit", &WeaponTrail::SetEmit);
}
