#pragma once

#include "game/shop/NumLabel.h"
#include "platform/Engine.h"

namespace wb {

// What the quantity buttons of the item panels share: each finds its panel's NumLabel
// by path when created and changes it when clicked. On the potion and key panels a click
// adds or takes one unit; on the one-off panels every button only holds the quantity at
// 1, and some of them hold it every frame too.
class QuantityButton : public Component {
  public:
    enum class Rule { Plus, Minus, HoldOne, HoldOneEveryFrame };

    Ref<NumLabel> quantityLabel;

    void OnCreate() override;
    void OnClick() override;
    void OnFrame() override;

  protected:
    QuantityButton(const char* labelPath, Rule rule) : labelPath_(labelPath), rule_(rule) {}

  private:
    void HoldAtOne();

    const char* labelPath_;
    Rule rule_;
};

}  // namespace wb
