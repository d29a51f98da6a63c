/*
 * Registers the light's fields by name, with point and directional as choices for kind.
 */
#include "platform/render/Light.h"

using wb::Light;

WB_COMPONENT(Light) {
    type.Choice("kind", &Light::kind, {"point", "directional"})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("flicker", &Light::flicker);
}
