/*
 * Redirects the 3D passes into an off-screen colour and depth picture, then writes it through a
 * smoothing shader to the window. Begin and End must come in pairs around those passes, and Begin
 * rebuilds the picture only when the window's size changes. If the driver finds the framebuffer
 * incomplete, both leave the window as the target and End does nothing.
 */
#include "frontend/render/EdgeSmoothing.h"

#include <algorithm>

#include "frontend/render/Gl.h"
#include "frontend/render/Shaders.h"

namespace wb {

EdgeSmoothing::EdgeSmoothing()
    : program_("edge smoothing", shaders::kEdgeSmoothingVertex, shaders::kEdgeSmoothingFragment),
      vertexArray_(GlObject::MakeVertexArray()),
      framebuffer_(GlObject::MakeFramebuffer()) {}

void EdgeSmoothing::Resize(int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    color_ = GlObject::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, color_.name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Linear: the smoothing reads between pixels along an edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Reads just past the border repeat the edge pixel instead of wrapping to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    depth_ = GlObject::MakeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.name());
    // Decided afresh at each resize, so a refusal at one size does not rule out the next.
    direct_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void EdgeSmoothing::Begin(int pixelWidth, int pixelHeight) {
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    // The stored size starts at 0 by 0 and the requested one is at least 1 by 1, so the first call
    // creates the picture.
    if (pixelWidth != width_ || pixelHeight != height_) Resize(pixelWidth, pixelHeight);
    if (!direct_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.name());
}

void EdgeSmoothing::End() {
    if (direct_) return;
    // The window becomes the target before the picture is read, since a texture must not be
    // sampled while it is being drawn into.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.Use();
    program_.Set("uPicture", 0);
    program_.Set("uTexel",
                 Vec2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_.name());
    glBindVertexArray(vertexArray_.name());
    // No vertex buffer is set up here: the vertex shader has to place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace wb
