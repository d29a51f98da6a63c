#include "game/core/BeginButton.h"

#include "game/core/SaveKeys.h"
#include "game/core/SceneFlow.h"
#include "game/services/ADManager.h"
#include "platform/SavedGame.h"

namespace wb {

void BeginButton::OnStart() {
    if (!adManager) return;
    adManager->requestBannerScreenAd();
    adManager->requestFullScreenAd();
}

void BeginButton::OnClick() {
    if (adManager) adManager->showFullScreenAd();
    Invoke("Clcik", kDelaySeconds);
}

void BeginButton::Clcik() {
    PreferenceStore& saved = engine().system<SavedGame>().secure();
    std::string level = SceneFlow::kFirstLevel;
    if (saved.HasKey(SaveKeys::NowScene)) {
        std::string savedLevel = saved.GetString(SaveKeys::NowScene, "");
        // A damaged or older save may name a scene that is not (or no longer) a level:
        // a new game is better than a dead end.
        if (SceneFlow::IsLevel(engine(), savedLevel)) {
            level = std::move(savedLevel);
        } else {
            engine().console().Warn("saved game: NowScene: \"" + savedLevel +
                                    "\" is not a level of the game; starting \"" + level + "\"");
        }
    }
    SceneFlow::LoadLevel(engine(), level);
}

void BeginButton::RateUs() {
    engine().OpenConfiguredAddress("storePage");
}

}  // namespace wb

using wb::BeginButton;

WB_COMPONENT(BeginButton) {
    type.Field("adManager", &BeginButton::adManager)
        .Op("Clcik", &BeginButton::Clcik)
        .Op("RateUs", &BeginButton::RateUs);
}
