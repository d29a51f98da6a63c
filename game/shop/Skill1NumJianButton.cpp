/*
 * Registers Skill1NumJianButton and declares the label path its base class searches.
 */
#include "game/shop/Skill1NumJianButton.h"

using wb::Skill1NumJianButton;

WB_COMPONENT(Skill1NumJianButton) {
    type.LooksUp(wb::ShopPaths::Skill1Label);
}
