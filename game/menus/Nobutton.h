#pragma once

#include "platform/Engine.h"

namespace wb {

// Answers No to the quit question.
class Nobutton final : public Component {
  public:
    Ref<GameObject> backdrop;
    Ref<GameObject> quitDialog;

    void OnClick() override;
};

}  // namespace wb
