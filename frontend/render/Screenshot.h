#pragma once

#include <filesystem>
#include <string>

#include "frontend/render/Image.h"

namespace wb {

// What the window shows, as a picture and as a PNG file.
class Screenshot {
  public:
    // The frame drawn so far into the current back buffer (call before presenting it).
    static Image Capture(int pixelWidth, int pixelHeight);
    // False and `error` naming the file when it cannot be written.
    static bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error);
};

}  // namespace wb
