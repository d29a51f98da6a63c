#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundDefinition.h"

namespace wb {

// Turns a checked sound definition into samples at SoundClip::kSampleRate. The same
// definition always gives the same samples: noise comes from a seeded generator.
class SoundSynthesizer {
  public:
    static std::vector<float> Render(const SoundDefinition& sound);
    // How many samples Render makes.
    static int64_t FramesOf(const SoundDefinition& sound);
    // Take `variant` (0 is the sound as written) of a sound made in several: each layer's
    // pitch and cutoffs moved by up to 4 % and its noise drawn afresh, the same every time.
    static SoundDefinition Variant(const SoundDefinition& sound, int variant);

  private:
    static void RenderLayer(const SoundDefinition& sound, const SoundDefinition::Layer& layer,
                            std::vector<float>& out);
};

}  // namespace wb
