/*
 * Turns animation events into effects through the OpponentSkills templates, which work on this
 * component's own fields. Skill1 and Skill3 spawn effects, while the two trail events meet in
 * SwitchSwing with opposite values of on. There is no OnCreate here, since weaponTrail comes ready
 * from the scene.
 */
#include "game/bosses/MiniBossSkill.h"

#include "game/bosses/OpponentSkills.h"

namespace wb {

void MiniBossSkill::Skill1(bool flag) {
    if (!flag) return;
    OpponentSkills::SpawnRing(*this);
    // The event returns straight away; the wait runs in the routine and does not hold up the
    // animation.
    StartRoutine(Skill1Wait());
}

Routine MiniBossSkill::Skill1Wait() {
    co_await Wait(1.0);
    // Uses the points' places at this moment, not those of the first ring, and passes over points
    // that are unset.
    OpponentSkills::SpawnRing(*this);
}

void MiniBossSkill::Skill3(bool flag) {
    // An unset skill3Point drops only the effect; the sound still plays if there is an
    // AudioSource.
    if (flag) OpponentSkills::CloseBlast(*this);
}

void MiniBossSkill::SwitchSwing(bool flag, bool on) {
    // The trail and hitPoint are switched together, so the weapon's hit object is active just for
    // the swing.
    if (flag) OpponentSkills::SwitchSwing(*this, weaponTrail, on);
}

}  // namespace wb

using wb::MiniBossSkill;

WB_COMPONENT(MiniBossSkill) {
    type.Field("skill3Effect", &MiniBossSkill::skill3Effect)
        .Field("skill3Point", &MiniBossSkill::skill3Point)
        .Field("skill3Sound", &MiniBossSkill::skill3Sound)
        .Field("skill1Effect", &MiniBossSkill::skill1Effect)
        .Field("skill1Point1", &MiniBossSkill::skill1Point1)
        .Field("skill1Point2", &MiniBossSkill::skill1Point2)
        .Field("skill1Point3", &MiniBossSkill::skill1Point3)
        .Field("skill1Point4", &MiniBossSkill::skill1Point4)
        .Field("skill1Point5", &MiniBossSkill::skill1Point5)
        .Field("skill1Point6", &MiniBossSkill::skill1Point6)
        .Field("skill1Point7", &MiniBossSkill::skill1Point7)
        .Field("skill1Point8", &MiniBossSkill::skill1Point8)
        .Field("skill1Point9", &MiniBossSkill::skill1Point9)
        .Field("skill1Point10", &MiniBossSkill::skill1Point10)
        .Field("trailObject", &MiniBossSkill::trailObject)
        .Field("hitPoint", &MiniBossSkill::hitPoint)
        .Field("weaponTrail", &MiniBossSkill::weaponTrail)
        .Op("Skill1", &MiniBossSkill::Skill1)
        .Op("Skill3", &MiniBossSkill::Skill3)
        .Op("Skill2TrailStart", &MiniBossSkill::Skill2TrailStart)
        .Op("Skill2TrailEnd", &MiniBossSkill::Skill2TrailEnd);
}
