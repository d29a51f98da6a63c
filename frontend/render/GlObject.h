#pragma once

#include <utility>

namespace wb {

// Owns one OpenGL object name and deletes it with the right call. GL headers stay out
// of this header: names are plain unsigned ints, as GLuint is.
class GlObject {
  public:
    enum class Kind { Buffer, VertexArray, Texture, Program, Framebuffer, Renderbuffer };

    GlObject() = default;
    GlObject(Kind kind, unsigned name) : kind_(kind), name_(name) {}
    ~GlObject() { Reset(); }
    GlObject(GlObject&& other) noexcept
        : kind_(other.kind_), name_(std::exchange(other.name_, 0u)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            kind_ = other.kind_;
            name_ = std::exchange(other.name_, 0u);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    static GlObject MakeBuffer();
    static GlObject MakeVertexArray();
    static GlObject MakeTexture();
    static GlObject MakeFramebuffer();
    static GlObject MakeRenderbuffer();

    unsigned name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset();

  private:
    Kind kind_ = Kind::Buffer;
    unsigned name_ = 0;
};

}  // namespace wb
