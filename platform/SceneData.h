#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/FieldValue.h"

namespace wb {

class ComponentType;
struct FieldDescriptor;

// A reference to an object as written in data. Relative paths ("./Body/Sword", "."
// for the root) point inside the template they are written in; absolute ones name
// objects from a scene root down.
struct PathRef {
    std::string path;
    const ComponentType* component = nullptr;  // for component references
    bool relative = false;
    std::string where;  // "file: /json/path", for messages
    bool empty() const { return path.empty(); }
};

// A field value as read from data, checked but with references not yet resolved.
struct DataValue;
using DataList = std::vector<DataValue>;
struct DataValue {
    std::variant<bool, int32_t, float, std::string, Vec3, Vec4, Quat, PathRef, TemplateRef,
                 SoundRef, LayerMask, DataList>
        value;
};

struct FieldAssignment {
    const FieldDescriptor* field;
    DataValue value;
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::string key;  // as written: the type name, or "Type#label" for a second one
    bool enabled = true;
    std::vector<FieldAssignment> fields;
};

// One object of a scene or template, checked at load, ready to be built.
struct ObjectDef {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool templateRoot = false;  // relative paths below resolve from here
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
};

struct SceneDef {
    std::string name;
    std::string file;
    std::vector<ObjectDef> roots;
    // What systems worked out from the definition on the loading thread (a navigation
    // mesh), by the system's type.
    std::map<std::type_index, std::shared_ptr<void>> prepared;
};

}  // namespace wb
