#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb {

// Immediate drawing from OnGui: what components ask for this frame, drawn over
// everything by the window build and then cleared. Sizes are in screen pixels.
class GuiCanvas final : public EngineSystem {
  public:
    struct Picture {
        std::string name;  // a picture the window build knows ("Intro", "Credits", ...)
        float x, y, width, height;
        float alpha;
    };

    explicit GuiCanvas(Engine&) {}

    // The window's size; headless runs keep the 1280×720 default.
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void DrawPicture(std::string name, float x, float y, float width, float height,
                     float alpha = 1.0f) {
        pictures_.push_back({std::move(name), x, y, width, height, alpha});
    }
    void DrawFullScreen(std::string name, float alpha = 1.0f) {
        DrawPicture(std::move(name), 0.0f, 0.0f, static_cast<float>(width_),
                    static_cast<float>(height_), alpha);
    }

    // The window build takes the frame's pictures before it presents.
    std::vector<Picture> TakePictures() { return std::exchange(pictures_, {}); }
    const std::vector<Picture>& pictures() const { return pictures_; }

  private:
    int width_ = 1280;
    int height_ = 720;
    std::vector<Picture> pictures_;
};

}  // namespace wb
