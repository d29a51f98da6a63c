#pragma once

#include <string_view>
#include <vector>

#include "platform/SceneData.h"

namespace wb {

class Component;
class GameObject;
class Scene;
class Transform;

// Creates objects from checked definitions. Building runs no callbacks: first every
// object of a batch exists, then `AssignFields` resolves references and sets values,
// and only then does the engine run OnCreate / OnEnable.
class SceneBuilder {
  public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}

    GameObject& Build(const ObjectDef& definition, Transform* parent);
    void AssignFields();

  private:
    struct Pending {
        Component* component;
        const ComponentDef* definition;
        GameObject* templateRoot;
    };

    GameObject& BuildObject(const ObjectDef& definition, Transform* parent,
                            GameObject* templateRoot);
    FieldValue Resolve(const DataValue& value, GameObject* templateRoot) const;
    // A path among the objects this builder made, inactive ones included.
    GameObject* FindBuilt(std::string_view path) const;

    Scene& scene_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> built_;  // the roots of the batch
};

}  // namespace wb
