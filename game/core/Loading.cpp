#include "game/core/Loading.h"

#include "game/core/Global.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace wb {

void Loading::OnStart() {
    progressSprite = Ref<Sprite>(GetComponent<Sprite>());
    if (progressSprite) progressSprite->fillAmount = 0.0f;
    progressLabel = Ref<Label>(gameObject().GetComponentInChildren<Label>());
    StartRoutine(LoadScene());
}

Routine Loading::LoadScene() {
    loadOperation = engine().scenes().OpenInBackground(Global::GetInstance().nowScene);
    std::shared_ptr<const SceneLoad> load = loadOperation;
    co_await WaitForLoad(load);
}

void Loading::OnFrame() {
    Show(loadOperation ? loadOperation->progress() : 0.0f);
}

void Loading::Show(float progress) {
    if (progressSprite) progressSprite->fillAmount = progress;
    const int percent = static_cast<int>(progress * 100.0f);
    if (progressLabel) progressLabel->text = "Loading " + std::to_string(percent) + "%";
}

}  // namespace wb

using wb::Loading;

WB_COMPONENT(Loading) {}
