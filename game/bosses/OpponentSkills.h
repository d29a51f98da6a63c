#pragma once

#include <array>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/WeaponTrail.h"

namespace wb::OpponentSkills {

// The skill events the boss and the mini-boss share. Skill is BossSkill or MiniBossSkill,
// which carry the same fields.

template <class Skill>
std::array<const Ref<GameObject>*, 10> RingPoints(const Skill& s) {
    return {&s.skill1Point1, &s.skill1Point2, &s.skill1Point3, &s.skill1Point4, &s.skill1Point5,
            &s.skill1Point6, &s.skill1Point7, &s.skill1Point8, &s.skill1Point9, &s.skill1Point10};
}

// One copy of the ring effect at each ring point, where the points are now.
template <class Skill>
void SpawnRing(Skill& s) {
    for (const Ref<GameObject>* point : RingPoints(s)) {
        if (*point) {
            s.engine().Instantiate(s.skill1Effect, (*point)->transform().position(),
                                   (*point)->transform().rotation());
        }
    }
}

template <class Skill>
void CloseBlast(Skill& s) {
    if (s.skill3Point) {
        s.engine().Instantiate(s.skill3Effect, s.skill3Point->transform().position(),
                               s.skill3Point->transform().rotation());
    }
    if (auto* audio = s.template GetComponent<AudioSource>()) audio->PlayOneShot(s.skill3Sound);
}

template <class Skill>
void SwitchSwing(Skill& s, const Ref<WeaponTrail>& trail, bool on) {
    if (trail) trail->SetEmit(on);
    if (s.hitPoint) s.hitPoint->SetActive(on);
}

}  // namespace wb::OpponentSkills
