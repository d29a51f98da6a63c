#include "frontend/render/GlObject.h"

#include <epoxy/gl.h>

namespace wb {

GlObject GlObject::MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return {Kind::Buffer, name};
}

GlObject GlObject::MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return {Kind::VertexArray, name};
}

GlObject GlObject::MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return {Kind::Texture, name};
}

void GlObject::Reset() {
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
    }
    name_ = 0;
}

}  // namespace wb
