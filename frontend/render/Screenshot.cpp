/*
 * Reads the back buffer into an RGBA image, with the row order flipped and alpha forced opaque,
 * and writes such images as PNG; reading needs a current OpenGL context, writing does not.
 */
#include "frontend/render/Screenshot.h"

#include <stb_image_write.h>
#include "frontend/render/Gl.h"

#include <cstring>

namespace wb {

Image Screenshot::Capture(int pixelWidth, int pixelHeight) {
    Image image;
    image.width = pixelWidth;
    image.height = pixelHeight;
    const std::size_t row = static_cast<std::size_t>(pixelWidth) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<std::size_t>(pixelHeight));
    // Rows are packed without padding, so each takes exactly the `row` bytes the buffer was sized
    // for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL counts rows from the bottom; pictures start at the top.
    image.rgba.resize(bottomUp.size());
    // For a height of 3, picture row 0 comes from buffer row 2, row 1 from row 1 and row 2 from
    // row 0.
    for (int y = 0; y < pixelHeight; ++y) {
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(pixelHeight - 1 - y) * row], row);
    }
    // The window's alpha channel is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::SavePng(const Image& image, const std::filesystem::path& file,
                         std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = file.string() + ": there is no picture to write";
        return false;
    }
    // image.rgba must hold width * height * 4 bytes; the last argument is the distance in bytes
    // between rows.
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = file.string() + ": cannot write the PNG (is the folder there and writable?)";
        return false;
    }
    return true;
}

}  // namespace wb
