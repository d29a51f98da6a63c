#pragma once

// OpenGL 3.3 core on the desktop (through libepoxy); OpenGL ES 3.0 (WebGL 2) in a browser,
// which has every call the renderer makes.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#ifndef APIENTRY
#define APIENTRY GL_APIENTRY
#endif
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace wb {

// The shaders are written for GLSL 3.30; ES 3.00 reads them the same once told the
// precision, which it has no default for in fragment shaders.
inline std::string ShaderForThisGl(const std::string& source) {
#ifdef __EMSCRIPTEN__
    const std::string desktop = "#version 330 core\n";
    if (source.rfind(desktop, 0) != 0) return source;
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
           "precision highp sampler2D;\n" +
           source.substr(desktop.size());
#else
    return source;
#endif
}

}  // namespace wb
