#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/JsonFile.h"

namespace wb {

// The objects one scene file may expand to, templates, children and level cells counted.
// The largest shipped level is a few thousand; a file past this is broken or hostile,
// and is refused before the objects are made.
constexpr std::size_t kMaxExpandedObjects = 200000;
std::string ExpansionBudgetError();

// One scene root written out from a level's layout, with the place in the source file
// that any error in it is about.
struct LevelObject {
    Json json;
    std::string where;  // a JSON path of the source file, "/level/legend/c/place"
};

struct ExpandedLevel {
    std::vector<LevelObject> objects;
    std::vector<std::string> errors;  // "file: /level/map/4 column 12: what is wrong"
};

// Turns a scene file's compact level into ordinary scene objects: a character map with a
// legend becomes floor tiles and walkable areas, walls and pillars (meshes with static
// colliders), doorways, wall mounts, markers and placed objects, lit and coloured by the
// level's palette, camera and sun. The file's "objects" may stand on a marker ("at") or
// a map cell ("at": [column, row]). Checks everything it reads; with any error the
// result has no objects.
ExpandedLevel ExpandLevel(const Json& sceneFile, const std::string& file);

}  // namespace wb
