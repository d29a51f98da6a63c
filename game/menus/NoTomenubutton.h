#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers No to the return-to-menu question: back to the pause panel, still paused.
class NoTomenubutton final : public Component {
  public:
    Ref<GameObject> pausePanel;
    Ref<GameObject> toMenuDialog;

    void OnClick() override;
};

}  // namespace wb
