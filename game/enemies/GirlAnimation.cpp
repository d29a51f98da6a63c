/*
 * Registers the animation name as a component field and runs no logic.
 */
#include "game/enemies/GirlAnimation.h"

using wb::GirlAnimation;

WB_COMPONENT(GirlAnimation) {
    type.Field("animationName", &GirlAnimation::animationName);
}
