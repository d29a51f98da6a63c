/*
 * Starts a background load of the scene named in Global, then on each frame copies its progress
 * into the sprite's fill and the label's text. A missing sprite or label is skipped, and the load
 * goes on without it.
 */
#include "game/core/Loading.h"

#include "game/core/Global.h"
#include "game/localisation/ChosenLanguage.h"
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
    // This shared pointer lives in the routine, so the load object stays alive for the whole wait.
    std::shared_ptr<const SceneLoad> load = loadOperation;
    co_await WaitForLoad(load);
}

void Loading::OnFrame() {
    Show(loadOperation ? loadOperation->progress() : 0.0f);
}

void Loading::Show(float progress) {
    if (progressSprite) progressSprite->fillAmount = progress;
    if (!progressLabel) return;
    // The cast drops the fraction: 0.459 shows as 45.
    const int percent = static_cast<int>(progress * 100.0f);
    // The words around the figure follow the language ("Yükleniyor %45" in Turkish).
    std::string text = ChosenText(engine(), "Loading", "Loading {0}%");
    // A translation without the slot is shown as it stands.
    if (const std::size_t slot = text.find("{0}"); slot != std::string::npos) {
        text.replace(slot, 3, std::to_string(percent));
    }
    progressLabel->text = std::move(text);
}

}  // namespace wb

using wb::Loading;

WB_COMPONENT(Loading) {}
