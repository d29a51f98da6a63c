/*
 * Stores the kind beside each generated name, because a GL name alone does not tell which delete
 * call it needs; Reset switches on that kind, and the destructor and move assignment both go
 * through it.
 */
#include "frontend/render/GlObject.h"

#include "frontend/render/Gl.h"

namespace wb {

namespace {

// Every kind but programs is made by a glGen* call of the same form.
GlObject Generate(GlObject::Kind kind, void(APIENTRY* generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return {kind, name};
}

}  // namespace

GlObject GlObject::MakeBuffer() {
    return Generate(Kind::Buffer, glGenBuffers);
}

GlObject GlObject::MakeVertexArray() {
    return Generate(Kind::VertexArray, glGenVertexArrays);
}

GlObject GlObject::MakeTexture() {
    return Generate(Kind::Texture, glGenTextures);
}

GlObject GlObject::MakeFramebuffer() {
    return Generate(Kind::Framebuffer, glGenFramebuffers);
}

GlObject GlObject::MakeRenderbuffer() {
    return Generate(Kind::Renderbuffer, glGenRenderbuffers);
}

void GlObject::Reset() {
    // Zero means nothing is owned, as after a move or an earlier Reset, so an empty object makes
    // no GL call.
    if (name_ == 0) return;
    const GLuint name = name_;
    switch (kind_) {
        case Kind::Buffer:
            glDeleteBuffers(1, &name);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &name);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &name);
            break;
        case Kind::Program:
            glDeleteProgram(name);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &name);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &name);
            break;
    }
    // Without this, a second Reset or the destructor would delete the name again, by when GL may
    // have given it to another object.
    name_ = 0;
}

}  // namespace wb
