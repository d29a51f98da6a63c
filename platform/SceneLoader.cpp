/*
 * Reads scene and template JSON into checked ObjectDef trees, gathering errors as it goes instead
 * of stopping at the first. LoadScene turns the file into a list of entries, parses each one, and
 * only if that gave no error checks references and component rules, which need the whole tree.
 * Templates met on the way go through LoadTemplateLocked, which parses them recursively, caches
 * the good ones as shared definitions and uses a list of names in progress to notice cycles.
 * LoadScene and LoadTemplate take the mutex that guards this work; the code below them expects it
 * to be held.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/AssetCatalog.h"
#include "platform/ComponentRegistry.h"
#include "platform/JsonFile.h"
#include "platform/level/LevelLayout.h"

namespace wb {
namespace {

// Written in front of the name in data, as in "template:Arrow", and cut off before the name is
// looked up.
constexpr std::string_view kTemplatePrefix = "template:";
constexpr std::string_view kSoundPrefix = "sound:";
// A game needs a few dozen levels of children; far more is a broken or hostile file.
constexpr int kMaxChildLevels = 48;

// Quotes a value in a message. Text over 40 bytes keeps its first 37 and gains "...", so a huge
// array cannot flood the error list.
std::string Describe(const Json& json) {
    std::string text = json.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Takes one path segment per level. Siblings may share a name, so a match that lacks the rest of
// the path does not end the search: with two objects named Body, "Body/Sword" is found under the
// second when the first has no Sword.
const ObjectDef* FindInLevel(const std::vector<ObjectDef>& level, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const ObjectDef& object : level) {
        if (object.name != head) continue;
        if (slash == std::string_view::npos) return &object;
        if (const ObjectDef* found = FindInLevel(object.children, path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Counts the object itself too: a template with two childless children has size 3. The result is
// what each use of the template costs a file's budget.
std::size_t CountObjects(const ObjectDef& object) {
    std::size_t count = 1;
    for (const ObjectDef& child : object.children) count += CountObjects(child);
    return count;
}

// Every object of a scene by its full path, so a file's many references are each
// found at once. The first object in reading order holding a path wins, as a search
// from the roots would find it.
class PathIndex {
  public:
    PathIndex() = default;
    // The index keeps pointers into roots, so neither that list nor the children below it may grow
    // or move while the index is in use.
    explicit PathIndex(const std::vector<ObjectDef>& roots) {
        for (const ObjectDef& root : roots) Add(root, root.name);
    }
    const ObjectDef* Find(const std::string& path) const {
        auto found = objects_.find(path);
        return found == objects_.end() ? nullptr : found->second;
    }

  private:
    void Add(const ObjectDef& object, const std::string& path) {
        // emplace leaves an existing entry alone, which is what makes the first object holding a
        // path win.
        objects_.emplace(path, &object);
        for (const ObjectDef& child : object.children) Add(child, path + "/" + child.name);
    }

    std::unordered_map<std::string, const ObjectDef*> objects_;
};

// Checked on the value as the field will hold it: 1e-50 is a positive double but a zero
// float.
bool IsPositive(const DataValue& value) {
    // Any alternative other than a float or a whole number counts as not positive.
    if (const auto* real = std::get_if<float>(&value.value)) return *real > 0.0f;
    if (const auto* whole = std::get_if<int32_t>(&value.value)) return *whole > 0;
    return false;
}

bool HasComponent(const ObjectDef& object, const ComponentType& type) {
    // Types are compared by address, so both sides must point to the registry's own ComponentType.
    return std::any_of(object.components.begin(), object.components.end(),
                       [&](const ComponentDef& c) { return c.type == &type; });
}

}  // namespace

// Turns one file's JSON into definitions, collecting every error on the way.
class SceneLoader::FileParser {
  public:
    // Both lists are borrowed and must outlive the parser: nested template loads share the first,
    // and the caller reads the faults from the second.
    FileParser(SceneLoader& loader, std::string file, std::vector<std::string>& loading,
               std::vector<std::string>& errors)
        : loader_(loader), file_(std::move(file)), loading_(loading), errors_(errors) {}

    // With `base`, the entry overrides that object (a template's child) instead of
    // describing a new one.
    std::optional<ObjectDef> ParseObject(const Json& json, const std::string& path,
                                         bool inTemplateFile, int level = 0,
                                         const ObjectDef* base = nullptr);
    void CheckReferences(const PathIndex& scenePaths, const ObjectDef& object,
                         const ObjectDef* templateRoot);
    // Whether the file has expanded to more objects than it may.
    bool overBudget() const { return overBudget_; }
    // The components' own rules, over the object and everything below it.
    void CheckRules(const ObjectDef& object, const std::string& path,
                    const std::string& prefix = "");

  private:
    // An empty path stands for the root of the document and is shown as "/".
    void Error(const std::string& path, const std::string& what) {
        errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + what);
    }
    bool ReadVector(const Json& json, const std::string& path, Vec3& out);
    void ParseComponents(const Json& json, const std::string& path, ObjectDef& object,
                         bool inTemplateFile);
    std::optional<DataValue> ParseValue(const FieldDescriptor& field, const Json& json,
                                        const std::string& path, bool inTemplateFile);
    std::optional<DataValue> ParseElement(const FieldDescriptor& field, const Json& json,
                                          const std::string& path, bool inTemplateFile);
    std::optional<PathRef> ParsePath(const FieldDescriptor& field, const std::string& text,
                                     const std::string& path, bool inTemplateFile);
    void CheckValue(const PathIndex& scenePaths, const DataValue& value,
                    const ObjectDef* templateRoot);
    // Counts `objects` more; false, with one error, once the file is past its budget.
    bool Spend(const std::string& path, std::size_t objects);

    SceneLoader& loader_;
    std::string file_;
    std::vector<std::string>& loading_;
    std::vector<std::string>& errors_;
    // Objects this file has produced so far, with the contents of every template it places counted
    // in full.
    std::size_t expanded_ = 0;
    // Never goes back to false, so LoadScene can test it between entries to stop early.
    bool overBudget_ = false;
};

// Exactly kMaxExpandedObjects is still accepted. After the first refusal later calls return false
// without a message, so one oversized file gives one budget error rather than one for each
// remaining object.
bool SceneLoader::FileParser::Spend(const std::string& path, std::size_t objects) {
    if (overBudget_) return false;
    expanded_ += objects;
    if (expanded_ <= kMaxExpandedObjects) return true;
    overBudget_ = true;
    Error(path, ExpansionBudgetError());
    return false;
}

// Leaves out untouched on failure. A wrong shape never reaches the element reads, so the three
// numbers stay empty and share one message with a number that does not fit a float.
bool SceneLoader::FileParser::ReadVector(const Json& json, const std::string& path, Vec3& out) {
    std::optional<float> x, y, z;
    if (json.is_array() && json.size() == 3) {
        x = FloatFromJson(json[0]);
        y = FloatFromJson(json[1]);
        z = FloatFromJson(json[2]);
    }
    if (!x || !y || !z) {
        Error(path,
              "expected three numbers [x, y, z] within the float range, found " + Describe(json));
        return false;
    }
    out = Vec3(*x, *y, *z);
    return true;
}

namespace {
// Finds the inherited child that an entry of "children" overrides, or null when the entry
// describes a new object. An entry with a "template" of its own is new whatever its name, and a
// malformed one is passed on as new so that ParseObject reports what is wrong with it. Only the
// first inheritedChildren are searched, so two added entries that share a name stay two objects.
ObjectDef* InheritedChild(ObjectDef& object, std::size_t inheritedChildren, const Json& entry) {
    if (!entry.is_object() || entry.contains("template") || !entry.contains("name") ||
        !entry["name"].is_string()) {
        return nullptr;
    }
    const std::string name = entry["name"].get<std::string>();
    for (std::size_t i = 0; i < inheritedChildren; ++i) {
        if (object.children[i].name == name) return &object.children[i];
    }
    return nullptr;
}
}  // namespace

// Builds the object in layers: an empty one or a copy of base, then the named template in its
// place, then the entry's own keys on top. A bad key does not stop the reading of the others, so
// one run reports as many faults as it can. Nothing is returned if this entry or anything below it
// added an error.
std::optional<ObjectDef> SceneLoader::FileParser::ParseObject(const Json& json,
                                                              const std::string& path,
                                                              bool inTemplateFile, int level,
                                                              const ObjectDef* base) {
    if (!json.is_object()) {
        Error(path, "expected an object, found " + Describe(json));
        return std::nullopt;
    }
    // An entry of the file's own list is level 0, so level 48 is accepted and 49 refused. A
    // template file starts its own count at 0.
    if (level > kMaxChildLevels) {
        Error(path, "children nested deeper than " + std::to_string(kMaxChildLevels) + " levels");
        return std::nullopt;
    }
    // The list already holds the faults of earlier entries, so only growth from this point counts
    // against this object.
    const std::size_t errorsBefore = errors_.size();
    ObjectDef object;
    if (base) object = *base;
    if (json.contains("template")) {
        const Json& name = json["template"];
        if (!name.is_string()) {
            Error(path + "/template", "expected a template name");
        } else {
            // The mutex is already held here, hence the variant that does not take it. Passing the
            // list of names in progress lets a template that leads back to itself be noticed.
            TemplateResult loaded = loader_.LoadTemplateLocked(name.get<std::string>(), loading_);
            if (loaded.definition) {
                // A template costs its whole size, charged before the copy is made: ten uses of a
                // 200-object template spend 2000. The lookup with at relies on LoadTemplateLocked
                // recording a size for each definition it caches.
                if (!Spend(path, loader_.templateSizes_.at(name.get<std::string>()))) {
                    return std::nullopt;
                }
                // A copy, so the keys read below change this instance and not the cached
                // definition. It brings templateRoot = true along, which is where the instance's
                // "./" paths start.
                object = *loaded.definition;
            } else {
                // A failed template is not cached, so each further use repeats these messages;
                // UniqueMessages drops the repeats for a scene.
                for (const std::string& e : loaded.errors) errors_.push_back(e);
                Error(path + "/template",
                      "template \"" + name.get<std::string>() + "\" could not be loaded");
            }
        }
    } else if (!Spend(path, 1)) {
        // Charges this object alone, as children charge themselves when they are parsed. An
        // override is charged 1 as well.
        return std::nullopt;
    }

    // Taken before this entry's own children are appended, so the search for a child to override
    // sees only those that came from the template or from base.
    const std::size_t inheritedChildren = object.children.size();

    static const std::vector<std::string> kKeys = {"name",       "tag",      "layer", "active",
                                                   "position",   "rotation", "scale", "template",
                                                   "components", "children"};
    // Unknown keys are errors, so a misspelt "postion" is reported instead of quietly leaving the
    // object at the origin.
    for (const auto& [key, value] : json.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            Error(path + "/" + key, "unknown key (an object has " +
                                        std::string("name, tag, layer, active, position, rotation, "
                                                    "scale, template, components, children)"));
        }
    }
    if (json.contains("name")) {
        if (json["name"].is_string() && !json["name"].get<std::string>().empty()) {
            object.name = json["name"].get<std::string>();
        } else {
            Error(path + "/name", "expected a non-empty name");
        }
    } else if (!json.contains("template") && !base) {
        // An instance or an override may leave the name out and keep the one it was copied with.
        Error(path, "an object needs a \"name\"");
    }
    // Paths are split at '/', so a name containing one could not be told from a parent and its
    // child.
    if (object.name.find('/') != std::string::npos) {
        Error(path + "/name", "a name cannot contain '/'");
    }
    if (json.contains("tag")) {
        if (json["tag"].is_string()) {
            object.tag = json["tag"].get<std::string>();
        } else {
            Error(path + "/tag", "expected a tag name");
        }
    }
    if (json.contains("layer")) {
        const Json& layer = json["layer"];
        // A layer that is not text leaves the index empty just as an unknown name does, so one
        // message covers both.
        auto index = layer.is_string() ? loader_.catalog_.LayerIndex(layer.get<std::string>())
                                       : std::nullopt;
        if (index) {
            object.layer = *index;
        } else {
            Error(path + "/layer", "no layer " + Describe(layer) + " in data/layers.json");
        }
    }
    if (json.contains("active")) {
        if (json["active"].is_boolean()) {
            object.active = json["active"].get<bool>();
        } else {
            Error(path + "/active", "expected true or false");
        }
    }
    if (json.contains("position"))
        ReadVector(json["position"], path + "/position", object.position);
    if (json.contains("scale")) ReadVector(json["scale"], path + "/scale", object.scale);
    if (json.contains("rotation")) {
        Vec3 degrees;
        if (ReadVector(json["rotation"], path + "/rotation", degrees)) {
            object.rotation = EulerDegrees(degrees);
        }
    }
    if (json.contains("components")) {
        ParseComponents(json["components"], path + "/components", object, inTemplateFile);
    }
    if (json.contains("children")) {
        const Json& children = json["children"];
        if (!children.is_array()) {
            Error(path + "/children", "expected a list of objects");
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                // An entry naming one of the template's own children sets values on that
                // child (a level wiring a shop button to its hero); any other is added.
                ObjectDef* inherited = InheritedChild(object, inheritedChildren, children[i]);
                // The inherited pointer stays good through this call: the recursion fills an
                // object of its own, and this list grows only in the branch where there is no
                // inherited child.
                auto child = ParseObject(children[i], path + "/children/" + std::to_string(i),
                                         inTemplateFile, level + 1, inherited);
                // The fault is already among the errors, so this object is dropped too when the
                // count is compared at the end. The loop goes on only to find further faults.
                if (!child) continue;
                if (inherited) {
                    *inherited = std::move(*child);
                } else {
                    // Added children follow the template's own, which keep their places because an
                    // override is written back where it stood.
                    object.children.push_back(std::move(*child));
                }
            }
        }
    }
    if (errors_.size() != errorsBefore) return std::nullopt;
    return object;
}

// Merges the entry's components into those the object already has. They are matched by the full
// key, so with a template holding "Health", another "Health" overrides its fields and "Health#2"
// adds a second component of the same type. Fields left out keep the template's values.
void SceneLoader::FileParser::ParseComponents(const Json& json, const std::string& path,
                                              ObjectDef& object, bool inTemplateFile) {
    if (!json.is_object()) {
        Error(path, "expected an object of components by type name");
        return;
    }
    for (const auto& [key, fields] : json.items()) {
        const std::string componentPath = path + "/" + key;
        // Without a '#', find gives npos and substr keeps the whole key.
        const std::string typeName = key.substr(0, key.find('#'));
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Error(componentPath, "unknown component \"" + typeName + "\"");
            continue;
        }
        if (!fields.is_object()) {
            Error(componentPath, "expected an object of field values");
            continue;
        }
        auto existing =
            std::find_if(object.components.begin(), object.components.end(),
                         [&wanted = key](const ComponentDef& c) { return c.key == wanted; });
        // Points into object.components, so it is good only until the next push_back there, which
        // can come no sooner than the next key.
        ComponentDef* component;
        if (existing != object.components.end()) {
            component = &*existing;  // a template instance overriding the template's values
        } else {
            object.components.push_back({type, key, true, {}});
            component = &object.components.back();
        }
        for (const auto& [fieldName, value] : fields.items()) {
            const std::string fieldPath = componentPath + "/" + fieldName;
            // This key belongs to the component itself and is taken before the field lookup, so a
            // field called "enabled" could not be set from data.
            if (fieldName == "enabled") {
                if (value.is_boolean()) {
                    component->enabled = value.get<bool>();
                } else {
                    Error(fieldPath, "expected true or false");
                }
                continue;
            }
            const FieldDescriptor* field = type->FindField(fieldName);
            if (!field) {
                Error(fieldPath, "\"" + typeName + "\" has no field \"" + fieldName + "\"");
                continue;
            }
            auto parsed = ParseValue(*field, value, fieldPath, inTemplateFile);
            // The fault has been reported by now, and the remaining fields are still worth
            // checking.
            if (!parsed) continue;
            if (field->mustBePositive && !IsPositive(*parsed)) {
                // Quotes the value as written: 1e-50 becomes 0 as a float, and a message saying
                // "found 0" would not lead anyone to it.
                Error(fieldPath, "must be above 0, found " + Describe(value));
                continue;
            }
            // A field is assigned at most once for each component. An override replaces the
            // template's value, so a list is replaced whole and never appended to.
            auto assigned =
                std::find_if(component->fields.begin(), component->fields.end(),
                             [&](const FieldAssignment& a) { return a.field == field; });
            if (assigned != component->fields.end()) {
                assigned->value = std::move(*parsed);
            } else {
                component->fields.push_back({field, std::move(*parsed)});
            }
        }
    }
}

// A list holds single values of the field's kind, one level deep, and may be empty. A bad item
// does not keep the later ones from being checked, but it refuses the whole list, so items never
// shift to another index.
std::optional<DataValue> SceneLoader::FileParser::ParseValue(const FieldDescriptor& field,
                                                             const Json& json,
                                                             const std::string& path,
                                                             bool inTemplateFile) {
    if (!field.isList) return ParseElement(field, json, path, inTemplateFile);
    if (!json.is_array()) {
        Error(path, std::string("expected a list of ") + FieldKindName(field.kind) + ", found " +
                        Describe(json));
        return std::nullopt;
    }
    DataList items;
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto item = ParseElement(field, json[i], path + "/" + std::to_string(i), inTemplateFile);
        if (item) {
            items.push_back(std::move(*item));
        } else {
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return DataValue{std::move(items)};
}

// Splits a written reference into an object path and a component type without looking for the
// target, which may come later in the file; CheckValue does that once everything is parsed. For a
// field that takes a Health, "Boss/Arm#Health" and "Boss/Arm" give the same result, since the
// suffix only confirms the type the field asks for.
std::optional<PathRef> SceneLoader::FileParser::ParsePath(const FieldDescriptor& field,
                                                          const std::string& text,
                                                          const std::string& path,
                                                          bool inTemplateFile) {
    PathRef ref;
    // Kept with the reference because the check comes later, when a value copied from a template
    // may be sitting in a scene, and the message should still name the file it was written in.
    ref.where = file_ + ": " + path;
    std::string objectPath = text;
    if (field.kind == FieldKind::Component) {
        const ComponentType* wanted = ComponentRegistry::Instance().Find(field.referencedType);
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos) {
            objectPath = text.substr(0, hash);
            const std::string typeName = text.substr(hash + 1);
            if (!wanted || typeName != wanted->name()) {
                Error(path, "field \"" + field.name + "\" takes a " +
                                (wanted ? wanted->name() : std::string("component")) + ", not a " +
                                typeName);
                return std::nullopt;
            }
        }
        // Null when the registry does not know the field's type; CheckValue then tests only that
        // the object exists.
        ref.component = wanted;
    }
    if (objectPath == "." || objectPath.rfind("./", 0) == 0) {
        // Accepted in a scene file as well, since only CheckValue knows whether the object belongs
        // to a template instance.
        ref.relative = true;
        ref.path = objectPath == "." ? "" : objectPath.substr(2);
        // An empty path means no reference at all, so the root itself is stored as ".". "./Body"
        // is stored as "Body", and the flag alone marks it as relative.
        if (ref.path.empty()) ref.path = ".";
    } else if (inTemplateFile) {
        Error(path, "a template refers only to its own objects: write \"./" + objectPath + "\"");
        return std::nullopt;
    } else {
        ref.path = objectPath;
    }
    return ref;
}

// Reads one value as the kind the field declares. When nothing is returned the fault has already
// been recorded, so callers only skip the value. JSON null is taken for objects, components,
// templates and sounds and gives an empty reference, which lets an instance clear what its
// template had set.
std::optional<DataValue> SceneLoader::FileParser::ParseElement(const FieldDescriptor& field,
                                                               const Json& json,
                                                               const std::string& path,
                                                               bool inTemplateFile) {
    // Returning nullopt lets a case report and leave in one statement.
    auto wrong = [&](const std::string& expected) {
        Error(path, "expected " + expected + ", found " + Describe(json));
        return std::nullopt;
    };
    switch (field.kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) return wrong("true or false");
            return DataValue{json.get<bool>()};
        case FieldKind::Int: {
            // True for signed and unsigned numbers but not for 3.0, which the JSON library holds
            // as a floating-point number.
            if (!json.is_number_integer()) return wrong("a whole number");
            // Read unsigned numbers as such: 2^64-1 as a signed number would be -1.
            const bool inRange =
                json.is_number_unsigned()
                    ? json.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                    : json.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                          json.get<int64_t>() <= std::numeric_limits<int32_t>::max();
            if (!inRange) return wrong("a 32-bit whole number");
            // The range check has passed, so neither the signed read nor the narrowing can change
            // the number.
            return DataValue{static_cast<int32_t>(json.get<int64_t>())};
        }
        case FieldKind::Float: {
            const std::optional<float> value = FloatFromJson(json);
            if (!value) return wrong("a number within the float range");
            return DataValue{*value};
        }
        case FieldKind::Text: {
            if (!json.is_string()) return wrong("a text");
            std::string text = json.get<std::string>();
            // An empty list of choices means that any text will do.
            if (!field.choices.empty() && std::find(field.choices.begin(), field.choices.end(),
                                                    text) == field.choices.end()) {
                std::string options;
                for (const std::string& c : field.choices)
                    options += (options.empty() ? "" : ", ") + c;
                return wrong("one of " + options);
            }
            // The field holds a key into the text table, so a missing entry fails the load here
            // instead of showing up during play.
            if (field.textKey && !loader_.catalog_.texts().Has(text)) {
                Error(path, "no text \"" + text + "\" in data/texts.json");
                return std::nullopt;
            }
            return DataValue{std::move(text)};
        }
        case FieldKind::Vector:
        case FieldKind::Rotation: {
            Vec3 v;
            if (!ReadVector(json, path, v)) return std::nullopt;
            // Written like a vector, as angles in degrees, but stored as a quaternion, so the two
            // kinds fill different alternatives of the value.
            if (field.kind == FieldKind::Rotation) return DataValue{EulerDegrees(v)};
            return DataValue{v};
        }
        case FieldKind::Color: {
            if (json.is_string()) {
                const std::string text = json.get<std::string>();
                // Each digit is tested beforehand because stoi stops quietly at the first bad one
                // and would read "1G" as 1.
                const bool hexDigits =
                    text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) {
                        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                    });
                // Lengths 7 and 9 are the '#' with three or four pairs of digits.
                if (text[0] == '#' && hexDigits && (text.size() == 7 || text.size() == 9)) {
                    // Channel i takes the two digits at 1 + 2 * i: in "#FF8000" channel 1 is "80",
                    // so 128 / 255, about 0.502.
                    auto channel = [&](std::size_t i) {
                        return static_cast<float>(
                                   std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) /
                               255.0f;
                    };
                    return DataValue{Vec4(channel(0), channel(1), channel(2),
                                          text.size() == 9 ? channel(3) : 1.0f)};
                }
            } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
                // The fourth channel starts at 1, so [r, g, b] is opaque; the loop overwrites it
                // only when a fourth number is written. Numbers in a list are taken as they are,
                // with no limit to the range 0 to 1.
                std::optional<float> channels[4] = {std::nullopt, std::nullopt, std::nullopt, 1.0f};
                for (std::size_t i = 0; i < json.size(); ++i) channels[i] = FloatFromJson(json[i]);
                if (std::all_of(std::begin(channels), std::end(channels),
                                [](const std::optional<float>& c) { return c.has_value(); })) {
                    return DataValue{Vec4(*channels[0], *channels[1], *channels[2], *channels[3])};
                }
            }
            return wrong("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            if (json.is_null()) return DataValue{PathRef{}};
            if (!json.is_string() || json.get<std::string>().empty())
                return wrong("an object path");
            auto ref = ParsePath(field, json.get<std::string>(), path, inTemplateFile);
            if (!ref) return std::nullopt;
            return DataValue{std::move(*ref)};
        }
        case FieldKind::Template: {
            if (json.is_null()) return DataValue{TemplateRef{}};
            const std::string text = json.is_string() ? json.get<std::string>() : std::string();
            // rfind from position 0 can match only at the start, so this tests for the prefix. A
            // value that is not text fails it too and gets the same message.
            if (text.rfind(kTemplatePrefix, 0) != 0) return wrong("\"template:<name>\"");
            const std::string name = text.substr(kTemplatePrefix.size());
            // The field refers to the template without copying it, so nothing is charged to the
            // budget. The cycle check still applies: a template whose field names that same
            // template is refused.
            TemplateResult loaded = loader_.LoadTemplateLocked(name, loading_);
            if (!loaded.definition) {
                for (const std::string& e : loaded.errors) errors_.push_back(e);
                Error(path, "template \"" + name + "\" could not be loaded");
                return std::nullopt;
            }
            // What a template placed in a scene may leave to the scene, a spawned copy
            // must bring itself.
            CheckRules(*loaded.definition, path, "template \"" + name + "\": ");
            return DataValue{TemplateRef{loaded.definition, name}};
        }
        case FieldKind::Sound: {
            if (json.is_null()) return DataValue{SoundRef{}};
            const std::string text = json.is_string() ? json.get<std::string>() : std::string();
            if (text.rfind(kSoundPrefix, 0) != 0) return wrong("\"sound:<name>\"");
            const std::string name = text.substr(kSoundPrefix.size());
            if (!loader_.catalog_.HasSound(name)) {
                Error(path, "no sound \"" + name + "\" in data/sounds.json or data/music.json");
                return std::nullopt;
            }
            return DataValue{SoundRef{name}};
        }
        case FieldKind::Layers: {
            if (!json.is_array()) return wrong("a list of layer names");
            LayerMask mask;
            for (std::size_t i = 0; i < json.size(); ++i) {
                auto index = json[i].is_string()
                                 ? loader_.catalog_.LayerIndex(json[i].get<std::string>())
                                 : std::nullopt;
                if (!index) {
                    Error(path + "/" + std::to_string(i),
                          "no layer " + Describe(json[i]) + " in data/layers.json");
                    return std::nullopt;
                }
                // One bit for each layer index: indices 0 and 3 set the bits worth 1 and 8. The
                // shift needs an index below 32.
                mask.bits |= 1u << *index;
            }
            return DataValue{mask};
        }
    }
    // Each case above returns, so this is reached only by a kind that has no case.
    return std::nullopt;
}

// Looks for the object a reference names and for the component it must carry. Lists are checked
// item by item, while empty references and values of other kinds pass. Faults are filed under the
// reference's own place, which may be in a template file, so they bypass Error and its file name.
void SceneLoader::FileParser::CheckValue(const PathIndex& scenePaths, const DataValue& value,
                                         const ObjectDef* templateRoot) {
    if (const auto* list = std::get_if<DataList>(&value.value)) {
        for (const DataValue& item : *list) CheckValue(scenePaths, item, templateRoot);
        return;
    }
    const auto* ref = std::get_if<PathRef>(&value.value);
    if (!ref || ref->empty()) return;
    const ObjectDef* target = nullptr;
    if (ref->relative) {
        if (!templateRoot) {
            errors_.push_back(ref->where +
                              ": \"./\" paths are only for objects made from a template");
            return;
        }
        // A relative path leaves out the root's own name, so "Body/Sword" is looked for from the
        // root's children down.
        target = ref->path == "." ? templateRoot : FindInLevel(templateRoot->children, ref->path);
    } else {
        target = scenePaths.Find(ref->path);
    }
    if (!target) {
        errors_.push_back(ref->where + ": no object \"" + ref->path + "\"");
    } else if (ref->component && !HasComponent(*target, *ref->component)) {
        errors_.push_back(ref->where + ": object \"" + ref->path + "\" has no " +
                          ref->component->name());
    }
}

void SceneLoader::FileParser::CheckReferences(const PathIndex& scenePaths, const ObjectDef& object,
                                              const ObjectDef* templateRoot) {
    // The nearest template root above an object wins. The parameter is local to the call, so a
    // nested template changes the starting point of "./" paths for its own subtree and not for its
    // siblings.
    if (object.templateRoot) templateRoot = &object;
    for (const ComponentDef& component : object.components) {
        for (const FieldAssignment& assignment : component.fields) {
            CheckValue(scenePaths, assignment.value, templateRoot);
        }
    }
    for (const ObjectDef& child : object.children) CheckReferences(scenePaths, child, templateRoot);
}

// Runs each component type's rules over the finished object, after template values and overrides
// have been merged. A rule is given the object as well as the component, so it can depend on what
// else the object holds.
void SceneLoader::FileParser::CheckRules(const ObjectDef& object, const std::string& path,
                                         const std::string& prefix) {
    for (const ComponentDef& component : object.components) {
        for (const ComponentRule& rule : component.type->rules()) {
            auto failure = rule(object, component);
            if (!failure) continue;
            // The path in a failure continues from the component, so a rule need not know where
            // its object sits.
            const std::string where = "/components/" + component.key + failure->path;
            // Without a prefix the component's path extends the location in this file. With one,
            // the fault lies inside a template that a field names, so the component's path goes
            // into the message instead.
            if (prefix.empty()) {
                Error(path + where, failure->what);
            } else {
                Error(path, prefix + where + ": " + failure->what);
            }
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        CheckRules(object.children[i], path + "/children/" + std::to_string(i), prefix);
    }
}

namespace {

// A legend entry placed on many cells reports its fault once; the file's own bytes
// quoted in a message never reach a terminal raw.
std::vector<std::string> UniqueMessages(std::vector<std::string> messages) {
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (std::string& message : messages) {
        std::string shown = EscapeControlCharacters(message);
        // insert stores a copy, so the text can still be moved into the result, which keeps the
        // order in which faults were found.
        if (seen.insert(shown).second) unique.push_back(std::move(shown));
    }
    return unique;
}

// Lists each type once, in the order first met, so that CheckLookups warns once for a type and
// path however many objects carry it.
void CollectTypes(const ObjectDef& object, std::vector<const ComponentType*>& types) {
    for (const ComponentDef& component : object.components) {
        if (std::find(types.begin(), types.end(), component.type) == types.end())
            types.push_back(component.type);
    }
    for (const ObjectDef& child : object.children) CollectTypes(child, types);
}

}  // namespace

// Compares the paths that component types say they look up with the objects the scene defines. A
// miss is only a warning and does not fail the load, since objects created during play are not in
// the definition.
void SceneLoader::CheckLookups(const SceneDef& scene, std::vector<std::string>& warnings) const {
    std::vector<const ComponentType*> types;
    for (const ObjectDef& root : scene.roots) CollectTypes(root, types);
    const PathIndex paths(scene.roots);
    for (const ComponentType* type : types) {
        for (const std::string& path : type->lookups()) {
            if (!paths.Find(path)) {
                warnings.push_back(scene.file + ": " + type->name() + " looks up \"" + path +
                                   "\", which this scene does not have");
            }
        }
    }
}

// Passes three stages: the shape of the file, the parsing of each entry, then references and
// rules. Errors in one stage keep the next from running, and the scene is set only when there are
// no errors at all. Progress stands at 0.2 once the file is read, climbs to 0.8 over the entries
// and reaches 0.9 after the checks; this function never reports 1.
SceneLoader::SceneResult SceneLoader::LoadScene(const std::string& name, const Progress& progress) {
    SceneResult result;
    auto report = [&](float value) {
        if (progress) progress(value);
    };
    // Only a name the catalog knows is turned into a file path.
    if (!catalog_.HasScene(name)) {
        result.errors.push_back("no scene named \"" + name + "\" in " +
                                catalog_.DisplayName(catalog_.root() / "scenes"));
        return result;
    }
    const std::filesystem::path file = catalog_.ScenePath(name);
    const std::string display = catalog_.DisplayName(file);
    std::string error;
    auto json = ReadJsonFile(file, error);
    report(0.2f);
    if (!json) {
        result.errors.push_back(display + ": " + error);
        return result;
    }
    if (!json->is_object()) {
        result.errors.push_back(display + ": /: expected an object with \"objects\", found " +
                                Describe(*json));
        return result;
    }
    for (const auto& [key, value] : json->items()) {
        if (key != "objects" && key != "level")
            result.errors.push_back(display + ": /" + key + ": unknown key");
    }
    // A level's map and legend expand into ordinary objects, read like written ones.
    // Looked up with contains and at: GCC 12 at -O3 takes the iterator of find for a
    // possible null dereference and fails the release build.
    std::vector<LevelObject> items;
    // A file with a "level" is handed over whole, and its "objects" list is not read here. Either
    // way an item carries the path that later messages about it will show.
    if (json->contains("level")) {
        ExpandedLevel level = ExpandLevel(*json, display);
        for (std::string& e : level.errors) result.errors.push_back(std::move(e));
        items = std::move(level.objects);
    } else if (json->contains("objects") && json->at("objects").is_array()) {
        const Json& objects = json->at("objects");
        for (std::size_t i = 0; i < objects.size(); ++i)
            items.push_back({objects[i], "/objects/" + std::to_string(i)});
    } else {
        result.errors.push_back(display + ": /objects: expected a list of objects");
    }
    // Faults in the file's shape are returned together, before any template is loaded on its
    // behalf.
    if (!result.errors.empty()) {
        result.errors = UniqueMessages(std::move(result.errors));
        return result;
    }

    auto scene = std::make_shared<SceneDef>();
    scene->name = name;
    scene->file = display;
    // Taken only after the file has been read, so that slow part does not hold up other loads. It
    // is held to the end because parsing reads and fills the template cache, which means the
    // progress callback also runs under it.
    std::lock_guard lock(mutex_);
    std::vector<std::string> loading;
    FileParser parser(*this, display, loading, result.errors);
    // A bad entry does not stop the others from being checked. Going over budget does, because
    // every later entry would be refused as well.
    for (std::size_t i = 0; i < items.size() && !parser.overBudget(); ++i) {
        auto object = parser.ParseObject(items[i].json, items[i].where, false);
        if (object) scene->roots.push_back(std::move(*object));
        // With four entries this reports 0.35, 0.5, 0.65 and 0.8. The divisor is at least 1 inside
        // the loop.
        report(0.2f + 0.6f * static_cast<float>(i + 1) / static_cast<float>(items.size()));
    }
    // References wait until now because an object may name one written after it. Having no errors
    // also means that no entry was skipped, so roots[i] came from items[i], and the rule messages
    // below depend on that match.
    if (result.errors.empty()) {
        const PathIndex paths(scene->roots);
        for (const ObjectDef& root : scene->roots) parser.CheckReferences(paths, root, nullptr);
        for (std::size_t i = 0; i < scene->roots.size(); ++i)
            parser.CheckRules(scene->roots[i], items[i].where);
    }
    report(0.9f);
    result.errors = UniqueMessages(std::move(result.errors));
    if (result.errors.empty()) {
        CheckLookups(*scene, result.warnings);
        result.scene = std::move(scene);
    }
    return result;
}

SceneLoader::TemplateResult SceneLoader::LoadTemplate(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Starts an empty chain, so cycles are judged from this template down.
    std::vector<std::string> loading;
    return LoadTemplateLocked(name, loading);
}

// Needs the mutex to be held. Returns the cached definition or parses the file, coming back here
// through ParseObject for the templates it names. Only a template without errors is cached; a
// failed one is read and reported again at its next use. The loading list runs from the outermost
// name in: when A places B and B places A, it holds A and B as A comes up for the second time.
SceneLoader::TemplateResult SceneLoader::LoadTemplateLocked(const std::string& name,
                                                            std::vector<std::string>& loading) {
    TemplateResult result;
    if (auto cached = templates_.find(name); cached != templates_.end()) {
        result.definition = cached->second;
        return result;
    }
    if (!catalog_.HasTemplate(name)) {
        result.errors.push_back("no template named \"" + name + "\" in " +
                                catalog_.DisplayName(catalog_.root() / "templates"));
        return result;
    }
    const std::filesystem::path file = catalog_.TemplatePath(name);
    const std::string display = catalog_.DisplayName(file);
    // A template is cached only when complete, so one still being parsed gets past the cache and
    // is caught here. Without this test the recursion would not end.
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        result.errors.push_back(display + ": template \"" + name + "\" contains itself");
        return result;
    }
    std::string error;
    auto json = ReadJsonFile(file, error);
    if (!json) {
        result.errors.push_back(display + ": " + error);
        return result;
    }
    // Nothing returns between the push and the pop, so the chain is right again even after a
    // failed parse, and using one template twice side by side is not taken for a cycle.
    loading.push_back(name);
    FileParser parser(*this, display, loading, result.errors);
    auto object = parser.ParseObject(*json, "", true);
    loading.pop_back();
    if (!object) return result;
    // Must come before the reference check, which starts "./" paths at the object carrying this
    // flag.
    object->templateRoot = true;
    // An empty index is enough, because ParsePath has already refused absolute paths in a
    // template.
    parser.CheckReferences(PathIndex(), *object, nullptr);
    // The component rules are not run here: LoadScene applies them to placed copies, and
    // ParseElement to a template that a field names.
    if (!result.errors.empty()) return result;
    // Recorded together with the cache entry, because ParseObject expects a size for each template
    // it is given, and counted before the move below empties the object. Templates nested inside
    // are already copied in, so they count too.
    templateSizes_[name] = CountObjects(*object);
    // Instances are copied from this definition and TemplateRef values are given the same one, so
    // it is const from here on.
    auto definition = std::make_shared<const ObjectDef>(std::move(*object));
    templates_.emplace(name, definition);
    result.definition = definition;
    return result;
}

}  // namespace wb
