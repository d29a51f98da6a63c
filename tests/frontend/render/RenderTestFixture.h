#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/render/FrameRenderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/window/Window.h"
#include "platform/render/GuiCanvas.h"
#include "tests/support/TestGame.h"

namespace wb::test {

// The test window's size: 16:9, so the canvas fills it exactly.
inline constexpr int kRenderWidth = 480;
inline constexpr int kRenderHeight = 270;

// Real drawing through an offscreen OpenGL window (Mesa's software renderer on a machine
// without a GPU), of a scene written inline. A machine with no OpenGL at all skips these.
class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = kRenderWidth;
        options.height = kRenderHeight;
        window_ = Window::Open(options, openError_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << openError_;
        frame_ = std::make_unique<FrameRenderer>();
    }

    Image Render(const std::string& objects, const std::vector<GuiCanvas::Picture>& pictures = {}) {
        game_.WriteScene("Main", R"({"objects": [)" + objects + "]}");
        game_.Start("Main");
        game_.Step();
        return RenderAgain(pictures);
    }
    Image RenderAgain(const std::vector<GuiCanvas::Picture>& pictures = {}) {
        frame_->Draw(game_.engine().scene(), kRenderWidth, kRenderHeight, 0.0, pictures);
        return Screenshot::Capture(kRenderWidth, kRenderHeight);
    }

    inline static Window* window_ = nullptr;
    inline static std::string openError_;
    TestGame game_;
    std::unique_ptr<FrameRenderer> frame_;
};

// The view used by most cases: from behind and above the origin, looking at it.
inline const char* const kCamera =
    R"({"name": "Camera", "tag": "MainCamera", "position": [0, 5, -8], "rotation": [32, 0, 0],
        "components": {"Camera": {"background": [0, 0, 0, 1], "fogStart": 50, "fogEnd": 60}}})";

}  // namespace wb::test
