#pragma once

#include "platform/Engine.h"

namespace wb {

// A scene's own light and music for a camera and a sun that another scene brought along:
// the final arena is entered with the gate's camera, which would keep the gate's colours.
class SceneLook final : public Component {
  public:
    Vec4 background{0.02f, 0.03f, 0.06f, 1.0f};
    Vec4 ambient{0.3f, 0.34f, 0.46f, 1.0f};
    Vec4 fog{0.02f, 0.04f, 0.09f, 1.0f};
    float fogStart = 20.0f;
    float fogEnd = 48.0f;
    Vec4 sunColor{0.7f, 0.8f, 1.0f, 1.0f};
    float sunIntensity = 1.0f;
    SoundRef music;
    // The room's reverb in this scene (see RoomSound); a send of 0 leaves it dry.
    float reverb = 0.0f;
    float reverbSeconds = 1.0f;

    void OnStart() override;
};

}  // namespace wb
