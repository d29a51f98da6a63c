#pragma once

#include "platform/Engine.h"

namespace wb {

class WeaponTrail;

// The mini-boss's skill events, the boss's twin: the ring (again one second later), the
// swing with its trail, and the close blast. Its trail is set in the scene.
class MiniBossSkill final : public Component {
  public:
    TemplateRef skill3Effect;
    Ref<GameObject> skill3Point;
    SoundRef skill3Sound;
    TemplateRef skill1Effect;
    Ref<GameObject> skill1Point1;
    Ref<GameObject> skill1Point2;
    Ref<GameObject> skill1Point3;
    Ref<GameObject> skill1Point4;
    Ref<GameObject> skill1Point5;
    Ref<GameObject> skill1Point6;
    Ref<GameObject> skill1Point7;
    Ref<GameObject> skill1Point8;
    Ref<GameObject> skill1Point9;
    Ref<GameObject> skill1Point10;
    Ref<GameObject> trailObject;
    Ref<GameObject> hitPoint;
    Ref<WeaponTrail> weaponTrail;  // set in the scene
    // Animation events; each acts only when its flag is true.
    void Skill1(bool flag);
    void Skill3(bool flag);
    void Skill2TrailStart(bool flag) { SwitchSwing(flag, true); }
    void Skill2TrailEnd(bool flag) { SwitchSwing(flag, false); }

  private:
    void SwitchSwing(bool flag, bool on);
    Routine Skill1Wait();
};

}  // namespace wb
