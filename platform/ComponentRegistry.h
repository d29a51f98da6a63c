#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldTraits.h"

namespace wb {

struct ComponentDef;
struct ObjectDef;

// A precondition a component's data must meet beyond its single fields, found when a
// scene or spawned template loads: `path` is below the component's own JSON path.
struct RuleFailure {
    std::string path;
    std::string what;
};
using ComponentRule =
    std::function<std::optional<RuleFailure>(const ObjectDef&, const ComponentDef&)>;

struct FieldDescriptor {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    bool isList = false;
    std::type_index referencedType = typeid(void);  // for Component references
    std::vector<std::string> choices;               // for Text fields limited to a set
    bool mustBePositive = false;                    // a divisor, a duration
    bool textKey = false;                           // a key of the text table
    std::function<void(Component&, const FieldValue&)> assign;
};

struct OperationDescriptor {
    std::string name;
    bool takesBool = false;
    std::function<void(Component&, bool)> call;
};

// What the engine knows of a component type: its name, how to make one, the fields
// scene data may set and the operations events and messages may call by name.
class ComponentType {
  public:
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create)
        : name_(std::move(name)), type_(type), create_(std::move(create)) {}

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    std::unique_ptr<Component> Create() const { return create_(); }
    const std::vector<FieldDescriptor>& fields() const { return fields_; }
    const std::vector<OperationDescriptor>& operations() const { return operations_; }
    const FieldDescriptor* FindField(std::string_view name) const;
    // Objects the component looks up by path when it is created; a scene holding the
    // component should hold them.
    const std::vector<std::string>& lookups() const { return lookups_; }
    void AddLookup(std::string path) { lookups_.push_back(std::move(path)); }
    FieldDescriptor& lastField() { return fields_.back(); }
    const std::vector<ComponentRule>& rules() const { return rules_; }
    void AddRule(ComponentRule rule) { rules_.push_back(std::move(rule)); }
    const OperationDescriptor* FindOperation(std::string_view name) const;

    // Whether its class has an OnFrame or an OnGui of its own: the frame calls only those
    // that do, so a crowd's colliders and agents cost nothing there.
    bool runsFrame() const { return runsFrame_; }
    bool runsGui() const { return runsGui_; }
    // Whether its class answers a press or a click: a touch area with such a component
    // beside it is a button, one without only blocks what lies under it.
    bool answersTouch() const { return answersTouch_; }
    void SetCallbacks(bool runsFrame, bool runsGui, bool answersTouch) {
        runsFrame_ = runsFrame;
        runsGui_ = runsGui;
        answersTouch_ = answersTouch;
    }

    void AddField(FieldDescriptor field) { fields_.push_back(std::move(field)); }
    void AddOperation(OperationDescriptor operation) {
        operations_.push_back(std::move(operation));
    }

  private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldDescriptor> fields_;
    std::vector<OperationDescriptor> operations_;
    std::vector<std::string> lookups_;
    std::vector<ComponentRule> rules_;
    bool runsFrame_ = true;
    bool runsGui_ = true;
    bool answersTouch_ = true;
};

// Every component type of the program, registered once at start-up.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    ComponentType& Add(std::string name, std::type_index type,
                       std::function<std::unique_ptr<Component>()> create);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // In registration-name order, for listings.
    std::vector<const ComponentType*> All() const;

  private:
    std::vector<std::unique_ptr<ComponentType>> types_;
};

// Registration helper: `type.Field("realHealth", &EnemyHealth::realHealth)`.
template <class T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        type_.AddField(Describe(std::move(name), member));
        return *this;
    }

    // A text field that only takes one of `choices`.
    ComponentTypeBuilder& Choice(std::string name, std::string T::*member,
                                 std::vector<std::string> choices) {
        FieldDescriptor field = Describe(std::move(name), member);
        field.choices = std::move(choices);
        type_.AddField(std::move(field));
        return *this;
    }

    // The last field added must be above 0 when scene data sets it (a divisor, a time).
    ComponentTypeBuilder& Positive() {
        type_.lastField().mustBePositive = true;
        return *this;
    }

    // The last field added is a key of the text table (data/texts.json); scene data must
    // name a key the table holds.
    ComponentTypeBuilder& TextKey() {
        type_.lastField().textKey = true;
        return *this;
    }

    // The component finds this object by path when it is created.
    ComponentTypeBuilder& LooksUp(std::string path) {
        type_.AddLookup(std::move(path));
        return *this;
    }

    // A check of the whole object's data when a scene or spawned template loads.
    ComponentTypeBuilder& Rule(ComponentRule rule) {
        type_.AddRule(std::move(rule));
        return *this;
    }

    ComponentTypeBuilder& Op(std::string name, void (T::*method)()) {
        type_.AddOperation({std::move(name), false, [method](Component& component, bool) {
                                (static_cast<T&>(component).*method)();
                            }});
        return *this;
    }

    ComponentTypeBuilder& Op(std::string name, void (T::*method)(bool)) {
        type_.AddOperation({std::move(name), true, [method](Component& component, bool flag) {
                                (static_cast<T&>(component).*method)(flag);
                            }});
        return *this;
    }

  private:
    template <class V>
    static FieldDescriptor Describe(std::string name, V T::*member) {
        using Traits = FieldTraits<V>;
        FieldDescriptor field;
        field.name = std::move(name);
        field.kind = Traits::kKind;
        field.isList = Traits::kIsList;
        field.referencedType = Traits::ReferencedType();
        field.assign = [member](Component& component, const FieldValue& value) {
            Traits::Assign(static_cast<T&>(component).*member, value);
        };
        return field;
    }

    ComponentType& type_;
};

[[noreturn]] void FailUnregisteredComponent(const char* typeName);

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType* type =
        ComponentRegistry::Instance().Find(std::type_index(typeid(T)));
    if (!type) FailUnregisteredComponent(typeid(T).name());
    return *type;
}

template <class T>
bool RegisterComponentType(const char* name, void (*describe)(ComponentTypeBuilder<T>&)) {
    ComponentType& type = ComponentRegistry::Instance().Add(
        name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    // A callback T only inherits is named as Component's.
    type.SetCallbacks(!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>,
                      !std::is_same_v<decltype(&T::OnGui), void (Component::*)()>,
                      !std::is_same_v<decltype(&T::OnClick), void (Component::*)()> ||
                          !std::is_same_v<decltype(&T::OnPress), void (Component::*)(bool)>);
    ComponentTypeBuilder<T> builder(type);
    describe(builder);
    return true;
}

}  // namespace wb

// Registers a component type under its class name; the block that follows lists its
// fields and operations:
//   WB_COMPONENT(EnemyHealth) { type.Field("realHealth", &EnemyHealth::realHealth); }
#define WB_COMPONENT(Class)                                               \
    static void Describe##Class(::wb::ComponentTypeBuilder<Class>& type); \
    [[maybe_unused]] static const bool k##Class##Registered =             \
        ::wb::RegisterComponentType<Class>(#Class, &Describe##Class);     \
    static void Describe##Class([[maybe_unused]] ::wb::ComponentTypeBuilder<Class>& type)
