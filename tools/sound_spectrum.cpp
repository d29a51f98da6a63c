// Prints where the energy of each shipped sound lies in frequency, so a change to a sound
// can be judged by numbers as well as by ear.
//   sound_spectrum [DATA_DIR] [NAME...]   (every sound when no name is given)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSpectrum.h"

int main(int argc, char** argv) {
    // A first argument that is a folder is the data folder; the rest are sound names.
    std::error_code ec;
    const bool folderGiven = argc > 1 && std::filesystem::is_directory(argv[1], ec);
    const std::filesystem::path root = folderGiven ? argv[1] : WAKEBLADE_ASSET_DIR;
    wb::SoundBank bank;
    for (const char* file : wb::AssetCatalog::kSoundFiles) {
        for (const std::string& error : bank.AddFile(root / file, std::string("data/") + file)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
    std::vector<std::string> names(argv + std::min(argc, folderGiven ? 2 : 1), argv + argc);
    if (names.empty()) names = bank.names();
    std::printf("%-18s %7s %7s %7s %7s %7s %9s %9s %7s %6s\n", "sound", "<500", "500-2k", "2k-6k",
                "6k-12k", ">12k", "centroid", "strongest", "rms", "peak");
    for (const std::string& name : names) {
        const auto clip = bank.Clip(name);
        if (!clip) {
            std::fprintf(stderr, "%s: no such sound\n", name.c_str());
            return 1;
        }
        const wb::SoundSpectrum s = wb::SoundSpectrum::Of(clip->samples);
        double energy = 0.0;
        float peak = 0.0f;
        for (float sample : clip->samples) {
            energy += static_cast<double>(sample) * sample;
            peak = std::max(peak, std::abs(sample));
        }
        const double rms =
            std::sqrt(energy / static_cast<double>(std::max<int64_t>(1, clip->frames())));
        std::printf("%-18s %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%% %7.0fHz %7.0fHz %5.1fdB %6.2f\n",
                    name.c_str(), 100 * s.ShareBetween(0, 500), 100 * s.ShareBetween(500, 2000),
                    100 * s.ShareBetween(2000, 6000), 100 * s.ShareBetween(6000, 12000),
                    100 * s.ShareBetween(12000, 1e9), s.CentroidHz(), s.PeakHz(),
                    20.0 * std::log10(std::max(rms, 1e-9)), peak);
    }
    return 0;
}
