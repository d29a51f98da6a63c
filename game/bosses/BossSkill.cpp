/*
 * Animation events land here and are passed to the OpponentSkills templates, which read the
 * points, effects and sounds from this component. The flag of an event only decides whether it
 * acts. OnCreate has to run before the first swing, because it fetches the trail that SwitchSwing
 * turns on and off.
 */
#include "game/bosses/BossSkill.h"

#include "game/bosses/OpponentSkills.h"

namespace wb {

void BossSkill::OnCreate() {
    // With no trailObject nothing is fetched; a swing without a trail still switches hitPoint.
    if (trailObject) weaponTrail = Ref<WeaponTrail>(trailObject->GetComponent<WeaponTrail>());
}

void BossSkill::Skill1(bool flag) {
    if (!flag) return;
    OpponentSkills::SpawnRing(*this);
    // The first ring is already out; the routine only adds the second.
    StartRoutine(Skill1Wait());
}

Routine BossSkill::Skill1Wait() {
    co_await Wait(1.0);
    // The ring points are read afresh, so if the boss has moved or turned and carries them along,
    // the second ring follows.
    OpponentSkills::SpawnRing(*this);
}

void BossSkill::Skill3(bool flag) {
    if (flag) OpponentSkills::CloseBlast(*this);
}

void BossSkill::SwitchSwing(bool flag, bool on) {
    // flag lets the event through, while on gives the state to set.
    if (flag) OpponentSkills::SwitchSwing(*this, weaponTrail, on);
}

}  // namespace wb

using wb::BossSkill;

WB_COMPONENT(BossSkill) {
    type.Field("skill3Effect", &BossSkill::skill3Effect)
        .Field("skill3Point", &BossSkill::skill3Point)
        .Field("skill3Sound", &BossSkill::skill3Sound)
        .Field("skill1Effect", &BossSkill::skill1Effect)
        .Field("skill1Point1", &BossSkill::skill1Point1)
        .Field("skill1Point2", &BossSkill::skill1Point2)
        .Field("skill1Point3", &BossSkill::skill1Point3)
        .Field("skill1Point4", &BossSkill::skill1Point4)
        .Field("skill1Point5", &BossSkill::skill1Point5)
        .Field("skill1Point6", &BossSkill::skill1Point6)
        .Field("skill1Point7", &BossSkill::skill1Point7)
        .Field("skill1Point8", &BossSkill::skill1Point8)
        .Field("skill1Point9", &BossSkill::skill1Point9)
        .Field("skill1Point10", &BossSkill::skill1Point10)
        .Field("trailObject", &BossSkill::trailObject)
        .Field("hitPoint", &BossSkill::hitPoint)
        .Op("Skill1", &BossSkill::Skill1)
        .Op("Skill3", &BossSkill::Skill3)
        .Op("Skill2TrailStart", &BossSkill::Skill2TrailStart)
        .Op("Skill2TrailEnd", &BossSkill::Skill2TrailEnd);
}
