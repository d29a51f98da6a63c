/*
 * Holds the component types and finds them by name or by C++ type, with linear searches that
 * return null when nothing matches. WB_COMPONENT blocks reach Add during static initialisation,
 * then fill in fields and operations through the reference it returns. Registration errors abort
 * with a message on stderr, which needs no engine or console to exist yet.
 */
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wb {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Text:
            return "text";
        case FieldKind::Vector:
            return "vector";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Rotation:
            return "rotation";
        case FieldKind::Object:
            return "object";
        case FieldKind::Component:
            return "component";
        case FieldKind::Template:
            return "template";
        case FieldKind::Sound:
            return "sound";
        case FieldKind::Layers:
            return "layers";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

void FailUnregisteredComponent(const char* typeName) {
    std::fprintf(stderr, "fatal: component type %s is used but was never registered\n", typeName);
    std::abort();
}

const FieldDescriptor* ComponentType::FindField(std::string_view name) const {
    for (const FieldDescriptor& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

const OperationDescriptor* ComponentType::FindOperation(std::string_view name) const {
    for (const OperationDescriptor& operation : operations_) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so registrations from static initialisers work in whatever order
    // the source files are initialised.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
    // Either key alone is a clash: one class under two names fails, and so do two classes under
    // one name.
    if (Find(name) || Find(type)) {
        std::fprintf(stderr, "fatal: component type %s is registered twice\n", name.c_str());
        std::abort();
    }
    // Each type has its own allocation, so pointers such as the one ComponentTypeOf caches stay
    // valid when the vector grows.
    types_.push_back(std::make_unique<ComponentType>(std::move(name), type, std::move(create)));
    return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name() == name) return type.get();
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& entry : types_) {
        if (entry->typeIndex() == type) return entry.get();
    }
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& type : types_) all.push_back(type.get());
    // Only the copy is sorted; types_ keeps registration order.
    std::sort(all.begin(), all.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name() < b->name(); });
    return all;
}

}  // namespace wb
