#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

namespace wb {

class Component;
class GameObject;
struct ObjectDef;

// The kinds of values scene data can set on a component's public fields.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Text,
    Vector,
    Color,
    Rotation,
    Object,     // "Path/To/Object"
    Component,  // "Path/To/Object#Type", or a path whose object has the field's type
    Template,   // "template:name"
    Sound,      // "sound:name"
    Layers,     // ["Enemy", "Boss"]: a mask of named layers
};

const char* FieldKindName(FieldKind kind);

// An object template (prefab) loaded from data/templates: a definition to spawn.
struct TemplateRef {
    std::shared_ptr<const ObjectDef> definition;
    std::string name;
    explicit operator bool() const { return definition != nullptr; }
};

// A synthesised clip from data/sounds.json, by name.
struct SoundRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// A set of the named physics layers of data/layers.json, bit n for layer n.
struct LayerMask {
    uint32_t bits = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

// A field value after loading, with references already resolved to live objects.
struct FieldValue;
using FieldList = std::vector<FieldValue>;
struct FieldValue {
    std::variant<bool, int32_t, float, std::string, Vec3, Vec4, Quat, GameObject*, Component*,
                 TemplateRef, SoundRef, LayerMask, FieldList>
        value;
};

}  // namespace wb
