#pragma once

#include <memory>

#include "platform/Engine.h"

namespace wb {

class Label;
class SceneLoad;
class Sprite;

// The loading screen's progress bar: loads the level named in the registry in the
// background and shows how far it has come as a fill and as "Loading {0}%", in the language
// the player chose (the screens' text "Loading").
class Loading final : public Component {
  public:
    void OnStart() override;
    void OnFrame() override;

  private:
    Routine LoadScene();
    void Show(float progress);

    Ref<Sprite> progressSprite;
    Ref<Label> progressLabel;
    std::shared_ptr<const SceneLoad> loadOperation;
};

}  // namespace wb
