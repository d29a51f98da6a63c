/*
 * Maps a C++ field type, at compile time, to the kind of scene value that may fill it, and copies
 * a loaded FieldValue into the field. Plain types share one base that reads the variant
 * alternative of exactly their own type; references and vectors have their own specialisations,
 * and the vector one hands each item to its element's traits. The primary template has no
 * definition, so registering an unsupported field type fails to compile.
 */
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/FieldValue.h"
#include "platform/Ref.h"

namespace wb {

// How a C++ field type is set from scene data. One specialisation per supported type.
template <class V, class = void>
struct FieldTraits;

template <class V, FieldKind Kind>
struct PlainFieldTraits {
    static constexpr FieldKind kKind = Kind;
    static constexpr bool kIsList = false;
    static std::type_index ReferencedType() { return typeid(void); }
    // The value must already match kKind: std::get converts nothing and throws
    // std::bad_variant_access on another alternative, even for an int32_t meant for a float field.
    static void Assign(V& field, const FieldValue& value) { field = std::get<V>(value.value); }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<int32_t> : PlainFieldTraits<int32_t, FieldKind::Int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::Text> {};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, FieldKind::Vector> {};
template <>
struct FieldTraits<Vec4> : PlainFieldTraits<Vec4, FieldKind::Color> {};
template <>
struct FieldTraits<Quat> : PlainFieldTraits<Quat, FieldKind::Rotation> {};
template <>
struct FieldTraits<TemplateRef> : PlainFieldTraits<TemplateRef, FieldKind::Template> {};
template <>
struct FieldTraits<SoundRef> : PlainFieldTraits<SoundRef, FieldKind::Sound> {};
template <>
struct FieldTraits<LayerMask> : PlainFieldTraits<LayerMask, FieldKind::Layers> {};

// References to objects and components. Bodies are templates, so the referenced
// class only needs to be complete where a field of that type is registered.
template <class C>
struct FieldTraits<Ref<C>> {
    static constexpr bool kIsObject = std::is_same_v<C, GameObject>;
    static constexpr FieldKind kKind = kIsObject ? FieldKind::Object : FieldKind::Component;
    static constexpr bool kIsList = false;
    static std::type_index ReferencedType() { return kIsObject ? typeid(void) : typeid(C); }
    static void Assign(Ref<C>& field, const FieldValue& value) {
        using Stored = std::conditional_t<kIsObject, GameObject*, Component*>;
        // Unlike the plain fields, a value of another alternative does not throw here: get_if
        // gives null and the reference ends up empty, as it does for a stored null pointer.
        auto* target = std::get_if<Stored>(&value.value);
        // The downcast is unchecked, so a stored Component* must already point to a C.
        field = Ref<C>(target ? static_cast<C*>(*target) : nullptr);
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kKind = FieldTraits<E>::kKind;
    static constexpr bool kIsList = true;
    static std::type_index ReferencedType() { return FieldTraits<E>::ReferencedType(); }
    static void Assign(std::vector<E>& field, const FieldValue& value) {
        const auto& items = std::get<FieldList>(value.value);
        // The old contents are dropped, not merged: a field of five elements given a list of three
        // ends with three.
        field.assign(items.size(), E{});
        for (std::size_t i = 0; i < items.size(); ++i) FieldTraits<E>::Assign(field[i], items[i]);
    }
};

}  // namespace wb
