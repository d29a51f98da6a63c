// Prints where the energy of each shipped sound lies in frequency, so a change to a sound
// can be judged by numbers as well as by ear.
//   sound_spectrum [DATA_DIR] [NAME...]

#include <cstdio>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSpectrum.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : WAKEBLADE_ASSET_DIR;
    wb::SoundBank bank;
    for (const char* file : wb::AssetCatalog::kSoundFiles) {
        for (const std::string& error : bank.AddFile(root / file, std::string("data/") + file)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
    std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    if (names.empty()) names = bank.names();
    std::printf("%-16s %8s %8s %8s %8s %8s %9s %9s\n", "sound", "<500", "500-2k", "2k-6k", "6k-12k",
                ">12k", "centroid", "peak");
    for (const std::string& name : names) {
        const auto clip = bank.Clip(name);
        if (!clip) {
            std::fprintf(stderr, "%s: no such sound\n", name.c_str());
            return 1;
        }
        const wb::SoundSpectrum s = wb::SoundSpectrum::Of(clip->samples);
        std::printf("%-16s %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7.0fHz %7.0fHz\n", name.c_str(),
                    100 * s.ShareBetween(0, 500), 100 * s.ShareBetween(500, 2000),
                    100 * s.ShareBetween(2000, 6000), 100 * s.ShareBetween(6000, 12000),
                    100 * s.ShareBetween(12000, 1e9), s.CentroidHz(), s.PeakHz());
    }
    return 0;
}
