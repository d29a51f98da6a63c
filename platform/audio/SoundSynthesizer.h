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

  private:
    static void RenderLayer(const SoundDefinition& sound, const SoundDefinition::Layer& layer,
                            std::vector<float>& out);
};

}  // namespace wb
