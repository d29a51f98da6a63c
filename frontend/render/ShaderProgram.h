#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/render/GlObject.h"
#include "platform/Math.h"

namespace wb {

// A linked vertex + fragment program and its uniforms by name. Building one that does not
// compile or link throws std::runtime_error with the driver's log and the program's name:
// that is a fault of the program (or a driver without GL 3.3), never of game data.
class ShaderProgram {
  public:
    ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    void Use() const;
    unsigned name() const { return program_.name(); }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, Vec2 value);
    void Set(const char* uniform, Vec3 value);
    void Set(const char* uniform, Vec4 value);
    void Set(const char* uniform, const Mat4& value);
    void SetArray(const char* uniform, const Vec3* values, int count);
    void SetArray(const char* uniform, const Vec4* values, int count);

  private:
    int Location(const char* uniform);

    std::string name_;
    GlObject program_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace wb
