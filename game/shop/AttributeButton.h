#pragma once

#include "platform/Engine.h"

namespace wb {

// Opens the hero's attribute panel over the shared backdrop and stops game time while it
// is read; the button that closes the panel sets time going again.
class AttributeButton final : public Component {
  public:
    Ref<GameObject> attributePanel;
    Ref<GameObject> backdrop;
    Ref<GameObject> hideOnOpen;

    void OnClick() override;
};

}  // namespace wb
