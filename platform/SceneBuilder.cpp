/*
 * Turns checked object definitions into live objects in two passes. `Build` creates a whole tree
 * and queues each component with its definition in `pending_`; `AssignFields` then turns data
 * values into field values and sets them. Call `AssignFields` after the last `Build` of a batch,
 * since a path may name an object built later. The queue points into the definitions, so they must
 * stay alive and in place until then.
 */
#include "platform/SceneBuilder.h"

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace wb {

GameObject& SceneBuilder::Build(const ObjectDef& definition, Transform* parent) {
    GameObject& built = BuildObject(definition, parent, nullptr);
    built_.push_back(&built);
    return built;
}

// Searches the batch's roots alone, not the whole scene. When a root has the right name but not
// the rest of the path, the next root of that name is tried.
GameObject* SceneBuilder::FindBuilt(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : built_) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* found = root->transform().Find(path.substr(slash + 1)))
            return &found->gameObject();
    }
    return nullptr;
}

GameObject& SceneBuilder::BuildObject(const ObjectDef& definition, Transform* parent,
                                      GameObject* templateRoot) {
    GameObject& object = scene_.CreateObject(definition.name);
    // A template inside a template takes over for its own components and everything below it. The
    // parameter is passed by value, so siblings keep the outer root.
    if (definition.templateRoot) templateRoot = &object;
    object.SetTag(definition.tag);
    object.SetLayer(definition.layer);
    object.SetActive(definition.active);
    if (parent) object.transform().SetParent(parent, false);
    object.transform().SetLocalPosition(definition.position);
    object.transform().SetLocalRotation(definition.rotation);
    object.transform().SetLocalScale(definition.scale);
    for (const ComponentDef& component : definition.components) {
        Component& added = object.AddComponent(*component.type);
        added.SetEnabled(component.enabled);
        pending_.push_back({&added, &component, templateRoot});
    }
    for (const ObjectDef& child : definition.children) {
        BuildObject(child, &object.transform(), templateRoot);
    }
    return object;
}

FieldValue SceneBuilder::Resolve(const DataValue& value, GameObject* templateRoot) const {
    return std::visit(
        [&](const auto& v) -> FieldValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, DataList>) {
                // Items are resolved one by one under the same template root, so a list of
                // references becomes a list of pointers in the same order.
                FieldList items;
                for (const DataValue& item : v) items.push_back(Resolve(item, templateRoot));
                return FieldValue{std::move(items)};
            } else if constexpr (std::is_same_v<V, PathRef>) {
                GameObject* target = nullptr;
                // An empty path is a null reference and leaves `target` null.
                if (v.empty()) {
                } else if (v.relative) {
                    if (v.path == ".") {
                        target = templateRoot;
                    } else if (Transform* found = templateRoot->transform().Find(v.path)) {
                        target = &found->gameObject();
                    }
                } else {
                    // The file's own objects, never one of the same name kept alive
                    // from the last scene.
                    target = FindBuilt(v.path);
                }
                if (v.component) {
                    // Look for the component only on a target that was found; otherwise the field
                    // gets null.
                    return FieldValue{target ? target->FindComponent(*v.component) : nullptr};
                }
                return FieldValue{target};
            } else {
                return FieldValue{v};
            }
        },
        value.value);
}

void SceneBuilder::AssignFields() {
    for (const Pending& pending : pending_) {
        for (const FieldAssignment& assignment : pending.definition->fields) {
            assignment.field->assign(*pending.component,
                                     Resolve(assignment.value, pending.templateRoot));
        }
    }
    pending_.clear();
}

}  // namespace wb
