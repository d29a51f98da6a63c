/*
 * Registers the two tunable fields; `openingAxis`, state kept between steps, is left out.
 */
#include "platform/world/PassageGuide.h"

using wb::PassageGuide;

WB_COMPONENT(PassageGuide) {
    type.Field("reach", &PassageGuide::reach)
        .Positive()
        .Field("coneDegrees", &PassageGuide::coneDegrees);
}
