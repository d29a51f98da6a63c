#pragma once

#include "frontend/render/GlObject.h"
#include "frontend/render/ShaderProgram.h"

namespace wb {

// Smooths the stair steps along the 3D picture's edges after it is drawn, instead of
// multisampling while it is drawn. On a software renderer multisampling doubles the cost of
// every pixel and, worse, tests depth only after shading, so hidden surfaces cost as much as
// seen ones; one pass over the finished picture costs a few texture reads a pixel.
// The 3D passes draw into a picture of the window's size between Begin() and End(); End()
// writes it, smoothed, to the window's back buffer, where the 2D layer then goes on top.
// Needs a current OpenGL 3.3 context for its whole life.
class EdgeSmoothing {
  public:
    EdgeSmoothing();

    void Begin(int pixelWidth, int pixelHeight);
    void End();

  private:
    void Resize(int pixelWidth, int pixelHeight);

    ShaderProgram program_;
    GlObject vertexArray_;
    GlObject framebuffer_;
    GlObject color_;
    GlObject depth_;
    int width_ = 0;
    int height_ = 0;
    // The driver refused the picture: the 3D passes draw straight into the window, unsmoothed.
    bool direct_ = false;
};

}  // namespace wb
