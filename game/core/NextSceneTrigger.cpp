#include "game/core/NextSceneTrigger.h"

#include "game/core/SceneFlow.h"
#include "game/core/Tags.h"
#include "platform/world/Collider.h"

namespace wb {

void NextSceneTrigger::OnCreate() {
    placementOne = Vec3(0.0f, 0.0f, -11.0f);
    placementTwo = Vec3(0.0f, 0.0f, 25.0f);
    placementThree = Vec3(-1.0f, 0.0f, -6.0f);
}

void NextSceneTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tags::player)) return;
    // A second collider of the hero in the same frame asks for nothing more.
    if (switched) return;
    switched = true;
    engine().scenes().Open(SceneFlow::kFinalArena);
    for (const Ref<GameObject>& carried : carriedObjects) {
        if (carried) engine().scenes().KeepAlive(*carried);
    }
    Place(1, placementOne);    // the hero
    Place(4, placementTwo);    // the boss
    Place(7, placementThree);  // the merchant
}

void NextSceneTrigger::Place(std::size_t index, Vec3 position) {
    if (index < carriedObjects.size() && carriedObjects[index]) {
        carriedObjects[index]->transform().SetPosition(position);
    }
}

}  // namespace wb

using wb::NextSceneTrigger;

WB_COMPONENT(NextSceneTrigger) {
    type.Field("carriedObjects", &NextSceneTrigger::carriedObjects);
}
