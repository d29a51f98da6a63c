/*
 * Applies a scene's look once, at start, to the camera and directional lights present at that
 * moment. Colours, fog, reverb and music go to the object tagged as main camera, and the sun
 * values to lights found by walking the scene. A part whose component is absent is skipped, so a
 * scene without a tagged camera still gets its sun.
 */
#include "game/core/SceneLook.h"

#include "game/core/Tags.h"
#include "platform/SceneData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RoomSound.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace wb {

void SceneLook::OnStart() {
    if (GameObject* camera = engine().FindWithTag(Tags::mainCamera)) {
        if (auto* view = camera->GetComponent<Camera>()) {
            view->background = background;
            view->ambient = ambient;
            view->fog = fog;
            view->fogStart = fogStart;
            view->fogEnd = fogEnd;
        }
        RoomSound* room = camera->GetComponent<RoomSound>();
        // A dry scene adds no RoomSound, but one already on the camera is still overwritten below,
        // so a send of 0 replaces an earlier room's reverb.
        if (!room && reverb > 0.0f) room = &camera->AddComponent<RoomSound>();
        if (room) {
            room->send = reverb;
            room->seconds = reverbSeconds;
        }
        auto* source = camera->GetComponent<AudioSource>();
        if (source && music) {
            source->SetClip(music);
            source->Play();
        }
    }
    // Every directional light is a sun, whichever scene it came from.
    engine().scene().Visit([&](GameObject& object) {
        if (auto* light = object.GetComponent<Light>(); light && light->kind == "directional") {
            light->color = sunColor;
            light->intensity = sunIntensity;
        }
        return true;
    });
}

}  // namespace wb

using wb::SceneLook;

WB_COMPONENT(SceneLook) {
    type.Field("background", &SceneLook::background)
        .Field("ambient", &SceneLook::ambient)
        .Field("fog", &SceneLook::fog)
        .Field("fogStart", &SceneLook::fogStart)
        .Field("fogEnd", &SceneLook::fogEnd)
        .Field("sunColor", &SceneLook::sunColor)
        .Field("sunIntensity", &SceneLook::sunIntensity)
        .Field("music", &SceneLook::music)
        .Field("reverb", &SceneLook::reverb)
        .Field("reverbSeconds", &SceneLook::reverbSeconds);
}
