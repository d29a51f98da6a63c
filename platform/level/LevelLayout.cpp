/*
 * Expands a scene file's drawn map into a list of objects: floor, walls, navigation areas,
 * markers, camera, sun, and what the legend and the scene place. One Expander does it in a single
 * run. Settings and legend are read before the map, which is checked against both; markers and
 * objects follow from the checked map. Faults collect in one shared list, and a single fault means
 * that errors come back and no objects. What a cell is built as is decided by TileAt, which the
 * later steps ask.
 */
#include "platform/level/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/navigation/NavGridLimits.h"

namespace wb {
namespace {

enum class Tile { Void, Floor, Wall, Pillar, Door };

constexpr char kWall = '#';
constexpr char kFloor = '.';
constexpr char kVoid = ' ';
constexpr char kPillar = 'o';
constexpr float kTileGap = 0.08f;  // mortar shows between floor tiles
// Comes on top of the wall's own height: a 3 m wall ends at 3.14 m.
constexpr float kCapHeight = 0.14f;
// A knee-high wall's cap overhangs its faces by this much, an edge the eye follows.
constexpr float kEdgeOverhang = 0.06f;
// Inside the edge, the cap's top is the wall's own dark cap: only a rim this wide shows pale.
constexpr float kEdgeRim = 0.22f;
// A map side far beyond any level; it bounds what a broken file can make the loader build.
constexpr std::size_t kMaxCells = 256;

// What one legend character stands for. `place` and `mount` point into the scene's own Json
// instead of holding copies, so that Json has to stay alive and unchanged until the last object is
// emitted.
struct LegendEntry {
    std::string path;
    Tile tile = Tile::Floor;
    std::string marker;  // also the doorway's name
    const Json* place = nullptr;
    const Json* mount = nullptr;
};

// A named spot in world coordinates, at y = 0. Only a doorway turns it, by 0 or 90 degrees.
struct Marker {
    Json position;
    float yaw = 0.0f;
};

// Counted in cells, not metres: it is c1 - c0 + 1 columns wide, so a single cell has c0 == c1.
struct Rect {
    int c0, r0, c1, r1;  // inclusive
};

std::string Describe(const Json& json) {
    std::string text = json.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Map coordinates, angles and offsets: a number a level could really use.
bool IsCoordinate(const Json& n) {
    // The type test has to come first, since get<double> throws on a value that is no number. The
    // bound keeps later arithmetic small: the largest coordinate, moved by the largest origin and
    // scaled by an 8 m cell, is 1.6 million, which still rounds to an int cell index.
    return n.is_number() && std::isfinite(n.get<double>()) && std::abs(n.get<double>()) <= 1e5;
}

bool AreCoordinates(const Json& list, std::size_t count) {
    return list.is_array() && list.size() == count &&
           std::all_of(list.begin(), list.end(), IsCoordinate);
}

Json Vec(float x, float y, float z) {
    return Json::array({x, y, z});
}

Json MeshJson(const char* shape, const Json& size, const Json& color) {
    return {{"Mesh", {{"shape", shape}, {"size", size}, {"color", color}}}};
}

// A stable 0..1 value per cell, so the same map always looks the same.
float CellNoise(int c, int r, uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so the mixing gives the same bits everywhere. The
    // low 16 bits are kept, which holds the result within 0 to 1. The salt gives one cell several
    // values: 1 picks a floor colour, 2 its brightness, 3 a wall's brightness.
    uint32_t h = static_cast<uint32_t>(c) * 73856093u ^ static_cast<uint32_t>(r) * 19349663u ^
                 salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Scales red, green and blue and leaves alpha alone, so the colour must have four entries. A
// factor above 1 brightens until a channel is full: 0.95 times 1.08 stops at 1.
Json Shade(const Json& color, float factor) {
    return Json::array({std::clamp(color[0].get<float>() * factor, 0.0f, 1.0f),
                        std::clamp(color[1].get<float>() * factor, 0.0f, 1.0f),
                        std::clamp(color[2].get<float>() * factor, 0.0f, 1.0f), color[3]});
}

// An object of the file and everything written below it.
std::size_t CountWritten(const Json& object) {
    // A lamp with two children, one of which has a child of its own, counts 4.
    std::size_t count = 1;
    if (object.is_object() && object.contains("children") && object["children"].is_array()) {
        for (const Json& child : object["children"]) count += CountWritten(child);
    }
    return count;
}

const Json kPaleStone = Json::array({0.93, 0.88, 0.76, 1.0});

// Red 0.4 taken 0.6 of the way to 0.93 becomes 0.4 + 0.53 * 0.6 = 0.718.
Json Blend(const Json& from, const Json& to, float amount) {
    Json mixed = Json::array();
    for (int i = 0; i < 4; ++i)
        mixed.push_back(from[i].get<float>() +
                        (to[i].get<float>() - from[i].get<float>()) * amount);
    return mixed;
}

// One expansion from start to end. The Read methods fill the settings, palette_, legend_, rows_
// and the markers; the Emit methods turn these into out_. An error does not end the reading by
// itself, so one load can report several. Run moves errors_ and out_ away at the end, so an
// Expander serves for one run.
class Expander {
  public:
    Expander(const Json& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    ExpandedLevel Run();

  private:
    void Error(const std::string& path, const std::string& what) {
        errors_.push_back(file_ + ": " + path + ": " + what);
    }
    std::optional<float> Number(const Json& parent, const char* key, const std::string& path,
                                float fallback, float low, float high);
    std::optional<Json> Color(const Json& parent, const char* key, const std::string& path,
                              const Json& fallback);
    void ReadSettings(const Json& level);
    void ReadLegend(const Json& legend);
    void ReadMap(const Json& map);
    void ReadMarkers();

    Tile TileAt(int c, int r) const;
    bool Walkable(int c, int r) const;
    bool LowWall(int c, int r) const;
    bool OpenEdge(int c, int r) const;
    // Map to world: columns run along +x, rows along -z, and a whole number is the centre of a
    // cell. With 2 m cells and origin [5, 5], column 7 of row 3 lies at x = 4, z = 4. Fractions
    // work too, which gives the centre of an even run of cells.
    float X(float c) const { return (c - originCol_) * cell_; }
    float Z(float r) const { return (originRow_ - r) * cell_; }
    std::vector<Rect> Merge(const std::function<bool(int, int)>& wanted) const;

    void EmitCameraAndSun(const Json& level);
    void EmitGeometry();
    void EmitMarkers();
    void EmitLegendObjects();
    void EmitSceneObjects();
    std::optional<Json> Placed(const Json& object, const std::string& path, Json position,
                               std::optional<float> yaw);

    // Counts a placement before it is made; false, with one error, past the budget.
    bool Spend(const std::string& where, std::size_t objects);

    const Json& scene_;
    std::string file_;
    std::size_t placedObjects_ = 0;
    std::vector<std::string> errors_;
    std::vector<LevelObject> out_;

    float cell_ = 2.0f;
    float wallHeight_ = 3.0f;
    float lowWallHeight_ = 0.6f;
    float originCol_ = 0.0f;
    float originRow_ = 0.0f;
    bool tiledFloor_ = true;
    std::map<std::string, Json> palette_;
    std::map<char, LegendEntry> legend_;
    std::vector<std::string> rows_;
    // The longest row. Shorter rows are not padded; TileAt answers Void past their end.
    int width_ = 0;
    // The same markers are kept twice: here by name, to resolve "at" and catch duplicates, and
    // below in map order, for emitting.
    std::map<std::string, Marker> markers_;
    std::vector<std::pair<std::string, Marker>> markerOrder_;
};

// An absent key gives the fallback as it is, without the range test. A value of the wrong type or
// out of range adds an error and gives nothing, so a caller can tell a bad value from a missing
// one.
std::optional<float> Expander::Number(const Json& parent, const char* key, const std::string& path,
                                      float fallback, float low, float high) {
    if (!parent.contains(key)) return fallback;
    const Json& value = parent[key];
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
        value.get<double>() > high) {
        Error(path + "/" + key, "expected a number from " + Describe(low) + " to " +
                                    Describe(high) + ", found " + Describe(value));
        return std::nullopt;
    }
    return value.get<float>();
}

// Gives four channels whichever form is written, with alpha 1 where the file has none; Shade and
// Blend index up to [3] and rely on it. As with Number, an empty result means that an error was
// added.
std::optional<Json> Expander::Color(const Json& parent, const char* key, const std::string& path,
                                    const Json& fallback) {
    if (!parent.contains(key)) return fallback;
    const Json& value = parent[key];
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const bool hex = text.size() == 7 && text[0] == '#' &&
                         std::all_of(text.begin() + 1, text.end(), [](char c) {
                             // isxdigit is undefined for a negative char, which a byte of a UTF-8
                             // letter can be; hence the cast.
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (hex) {
            // The pairs start at offsets 1, 3 and 5: "#FF8000" gives 255, 128 and 0, so 1, 0.502
            // and 0. The digits were checked above, so stoi cannot throw.
            Json rgba = Json::array();
            for (int i = 0; i < 3; ++i)
                rgba.push_back(
                    static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f);
            rgba.push_back(1.0f);
            return rgba;
        }
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
               std::all_of(value.begin(), value.end(), [](const Json& n) {
                   return n.is_number() && n.get<double>() >= 0.0 && n.get<double>() <= 1.0;
               })) {
        Json rgba = value;
        if (rgba.size() == 3) rgba.push_back(1.0f);
        return rgba;
    }
    Error(path + "/" + key,
          "expected a colour \"#RRGGBB\" or [r, g, b] from 0 to 1, found " + Describe(value));
    return std::nullopt;
}

void Expander::ReadSettings(const Json& level) {
    static const std::set<std::string> kKeys = {"cell",  "wallHeight", "lowWallHeight", "origin",
                                                "floor", "palette",    "camera",        "sun",
                                                "map",   "legend"};
    for (const auto& [key, value] : level.items()) {
        if (!kKeys.contains(key)) {
            Error("/level/" + key,
                  "unknown key (a level has cell, wallHeight, lowWallHeight, origin, floor, "
                  "palette, camera, sun, map, legend)");
        }
    }
    // value_or just lets the reading go on after a bad value, to find further faults; the error
    // already added keeps a level from being built with it.
    cell_ = Number(level, "cell", "/level", 2.0f, 0.5f, 8.0f).value_or(cell_);
    wallHeight_ = Number(level, "wallHeight", "/level", 3.0f, 0.5f, 12.0f).value_or(wallHeight_);
    // wallHeight_ is the upper limit here, so it has to be set first: with walls of 2 m, a written
    // 2.5 is refused.
    lowWallHeight_ =
        Number(level, "lowWallHeight", "/level", 0.6f, 0.1f, wallHeight_).value_or(lowWallHeight_);
    if (level.contains("origin")) {
        const Json& origin = level["origin"];
        if (AreCoordinates(origin, 2)) {
            // Need not be whole: [4.5, 4.5] puts the world's centre on the corner where four cells
            // meet.
            originCol_ = origin[0].get<float>();
            originRow_ = origin[1].get<float>();
        } else {
            Error("/level/origin", "expected [column, row] of the map cell at the world's centre");
        }
    }
    if (level.contains("floor")) {
        const Json& floor = level["floor"];
        if (floor == "tiles" || floor == "slab") {
            tiledFloor_ = floor == "tiles";
        } else {
            Error("/level/floor", "expected \"tiles\" or \"slab\", found " + Describe(floor));
        }
    }
    // Serves twice: to refuse unknown parts and to fill palette_. When the file leaves out
    // floorAlt or edge, the colour given here is replaced after the loop by one derived from the
    // level's floor or wall.
    static const std::vector<std::pair<const char*, Json>> kPalette = {
        {"floor", Json::array({0.37, 0.34, 0.31, 1.0})},
        {"floorAlt", Json::array({0.33, 0.31, 0.29, 1.0})},
        {"mortar", Json::array({0.12, 0.11, 0.11, 1.0})},
        {"wall", Json::array({0.4, 0.36, 0.34, 1.0})},
        {"cap", Json::array({0.28, 0.26, 0.26, 1.0})},
        {"pillar", Json::array({0.44, 0.41, 0.39, 1.0})},
        {"door", Json::array({0.55, 0.42, 0.25, 1.0})},
        {"edge", Json::array({0.8, 0.76, 0.66, 1.0})}};
    const Json empty = Json::object();
    const Json& palette = level.contains("palette") ? level["palette"] : empty;
    if (!palette.is_object()) {
        Error("/level/palette", "expected an object of colours by part");
    } else {
        for (const auto& [key, value] : palette.items()) {
            if (std::none_of(kPalette.begin(), kPalette.end(),
                             [&part = key](const auto& entry) { return part == entry.first; })) {
                Error("/level/palette/" + key,
                      "unknown part (a palette has floor, floorAlt, mortar, wall, cap, pillar, "
                      "door, edge)");
            }
        }
        // Runs over the table, not the file, so that parts left out get an entry too and
        // EmitGeometry finds all eight.
        for (const auto& [part, fallback] : kPalette) {
            palette_[part] = Color(palette, part, "/level/palette", fallback).value_or(fallback);
        }
        // Without its own second floor colour, a floor is mottled in its own hue.
        if (!palette.contains("floorAlt")) palette_["floorAlt"] = Shade(palette_["floor"], 0.9f);
        // Without its own, the edge of a knee-high wall is its wall's stone, bleached pale:
        // brighter than any floor, so the wall never reads as a step of the floor.
        if (!palette.contains("edge")) palette_["edge"] = Blend(palette_["wall"], kPaleStone, 0.6f);
    }
}

// Fills legend_, which ReadMap and TileAt look characters up in, so it has to run before the map
// is read.
void Expander::ReadLegend(const Json& legend) {
    if (!legend.is_object()) {
        Error("/level/legend", "expected an object of map characters");
        return;
    }
    for (const auto& [key, value] : legend.items()) {
        const std::string path = "/level/legend/" + key;
        // From '!' to '~' is plain ASCII without the space. So void cannot be redefined, and a
        // legend character is one byte, which lets the map be indexed by byte.
        if (key.size() != 1 || key[0] < '!' || key[0] > '~') {
            Error(path, "a legend key is one printable character");
            continue;
        }
        if (key[0] == kWall || key[0] == kFloor || key[0] == kPillar) {
            Error(path, "'" + key + "' is a built-in tile (# wall, . floor, o pillar, space void)");
            continue;
        }
        if (!value.is_object()) {
            Error(path, "expected an object with a marker, place, door or mount");
            continue;
        }
        LegendEntry entry;
        entry.path = path;
        for (const auto& [field, content] : value.items()) {
            if (field == "marker" || field == "door") {
                if (!content.is_string() || content.get<std::string>().empty() ||
                    content.get<std::string>().find('/') != std::string::npos) {
                    Error(path + "/" + field, "expected a name without '/'");
                    continue;
                }
                // A door's name is kept as a marker, so ReadMarkers treats both alike and an
                // object can stand "at" a door.
                entry.marker = content.get<std::string>();
                if (field == "door") entry.tile = Tile::Door;
            } else if (field == "place" || field == "mount") {
                if (!content.is_object()) {
                    Error(path + "/" + field, "expected an object, as in \"objects\"");
                    continue;
                }
                (field == "place" ? entry.place : entry.mount) = &content;
                // A mount hangs on a wall, so its cell is built and merged as one. An entry with a
                // marker or a place keeps the default, Floor.
                if (field == "mount") entry.tile = Tile::Wall;
            } else {
                Error(path + "/" + field,
                      "unknown key (a legend entry has marker, place, door "
                      "or mount)");
            }
        }
        // Door and mount each decide the tile, so neither can share an entry. Marker and place
        // can, as both leave the cell as floor.
        if (value.contains("door") && value.size() > 1)
            Error(path, "a door stands alone: give it no marker, place or mount");
        if (value.contains("mount") && value.size() > 1)
            Error(path, "a mount stands alone: give it no marker, place or door");
        if (value.empty()) Error(path, "says nothing: give a marker, place, door or mount");
        // Stored even if a field was faulty, so the character's cells are not reported as unknown
        // on top of that.
        legend_[key[0]] = entry;
    }
}

void Expander::ReadMap(const Json& map) {
    if (!map.is_array()) {
        Error("/level/map", "expected a list of rows, north at the top");
        return;
    }
    if (map.size() > kMaxCells) {
        Error("/level/map", "more than " + std::to_string(kMaxCells) + " rows");
        return;
    }
    bool tooWide = false;
    for (std::size_t r = 0; r < map.size(); ++r) {
        const std::string path = "/level/map/" + std::to_string(r);
        if (!map[r].is_string()) {
            Error(path, "expected a row of map characters");
            // An empty row stands in, so the extent below is still measured over the rows read.
            rows_.emplace_back();
            continue;
        }
        const std::string row = map[r].get<std::string>();
        if (row.size() > kMaxCells) {
            // Said once: every row of a map drawn too wide is.
            if (!tooWide) Error(path, "more than " + std::to_string(kMaxCells) + " columns");
            tooWide = true;
            continue;
        }
        // Columns count characters: a letter of several UTF-8 bytes is one column, and
        // one error.
        std::size_t column = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const auto byte = static_cast<unsigned char>(row[c]);
            // Bytes of the form 10xxxxxx continue a UTF-8 character. An é is the bytes C3 A9: C3
            // counts the column and is reported, A9 is passed over.
            if ((byte & 0xC0) == 0x80) continue;
            ++column;
            const char symbol = row[c];
            if (symbol == kWall || symbol == kFloor || symbol == kVoid || symbol == kPillar ||
                legend_.contains(symbol))
                continue;
            const std::string shown = byte < 0x80 ? "'" + std::string(1, symbol) + "'"
                                                  : "a character that is not plain ASCII";
            Error(path + " column " + std::to_string(column),
                  shown + " is neither a tile (# . o space) nor in the legend");
        }
        rows_.push_back(row);
        width_ = std::max(width_, static_cast<int>(row.size()));
    }
    // all_of is true for no rows as well, so an empty list and a map of blanks end alike. The
    // message is held back after other errors, because a row that could not be read looks empty
    // too.
    const bool empty = std::all_of(rows_.begin(), rows_.end(), [](const std::string& row) {
        return row.find_first_not_of(kVoid) == std::string::npos;
    });
    if (empty && !tooWide && errors_.empty()) {
        Error("/level/map", "the map holds no cells: expected a list of rows, north at the top");
        return;
    }
    // One navigation mesh covers the level; past that the enemies would stand still.
    const float extent = static_cast<float>(std::max<std::size_t>(width_, rows_.size())) * cell_;
    // The longer side decides: 100 columns by 30 rows of 2 m cells span 200 m. After a row that
    // was too wide the test is skipped, since that row is missing from width_.
    if (!tooWide && extent > MaxNavExtent()) {
        auto metres = [](float m) { return std::to_string(std::lround(m)); };
        Error("/level/map", "the level spans " + metres(extent) +
                                " m, more than the navigation mesh covers (" +
                                metres(MaxNavExtent()) + " m): use fewer or smaller cells");
    }
}

// Answers Void for anything outside the map or past the end of a short row. Callers rely on that:
// they ask for the neighbours at c - 1 or r + 1 without testing bounds.
Tile Expander::TileAt(int c, int r) const {
    if (r < 0 || r >= static_cast<int>(rows_.size()) || c < 0 ||
        c >= static_cast<int>(rows_[r].size()))
        return Tile::Void;
    switch (const char symbol = rows_[r][c]) {
        case kWall:
            return Tile::Wall;
        case kFloor:
            return Tile::Floor;
        case kPillar:
            return Tile::Pillar;
        case kVoid:
            return Tile::Void;
        default: {
            auto found = legend_.find(symbol);
            return found == legend_.end() ? Tile::Void : found->second.tile;
        }
    }
}

// A pillar stands on walkable ground: floor and navigation area run on beneath it, and
// EmitGeometry sets the pillar and its 1 m wide collider on top.
bool Expander::Walkable(int c, int r) const {
    const Tile tile = TileAt(c, r);
    return tile == Tile::Floor || tile == Tile::Pillar || tile == Tile::Door;
}

// Looks at the eight cells around as well as the cell itself. Diagonals count, so a room needs its
// corner walls drawn too.
bool Expander::OpenEdge(int c, int r) const {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (TileAt(c + dc, r + dr) == Tile::Void) return true;
    return false;
}

// The follow camera looks from the south-east; a wall with floor to its west, north or
// north-west stands between that floor and the camera, so it is built knee-high.
bool Expander::LowWall(int c, int r) const {
    // Rows grow southward, so r - 1 is north. In a plain walled room the east and south walls come
    // out low, and their shared corner with them through the diagonal test; the north and west
    // walls and the other three corners stay tall.
    return Walkable(c - 1, r) || Walkable(c, r - 1) || Walkable(c - 1, r - 1);
}

// Greedy rectangles over the wanted cells: runs along a row, grown down while the next
// row repeats the run.
std::vector<Rect> Expander::Merge(const std::function<bool(int, int)>& wanted) const {
    // Each wanted cell ends up in exactly one rectangle, since `used` marks it once taken. Take a
    // first row of four wanted cells above a row of three: the run takes all four, the second row
    // cannot repeat it, and the result is 4 by 1 and 3 by 1.
    const int height = static_cast<int>(rows_.size());
    std::vector<std::vector<bool>> used(height, std::vector<bool>(width_, false));
    // `used` is not bounds-checked, so both indices have to be inside the grid; the loops below
    // stop at width_ and height for that.
    auto free = [&](int c, int r) { return wanted(c, r) && !used[r][c]; };
    std::vector<Rect> rects;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width_; ++c) {
            if (!free(c, r)) continue;
            Rect rect{c, r, c, r};
            while (rect.c1 + 1 < width_ && free(rect.c1 + 1, r)) ++rect.c1;
            auto rowFits = [&](int row) {
                for (int x = rect.c0; x <= rect.c1; ++x)
                    if (!free(x, row)) return false;
                return true;
            };
            while (rect.r1 + 1 < height && rowFits(rect.r1 + 1)) ++rect.r1;
            for (int y = rect.r0; y <= rect.r1; ++y)
                for (int x = rect.c0; x <= rect.c1; ++x) used[y][x] = true;
            rects.push_back(rect);
        }
    }
    return rects;
}

// Checks cells against their neighbours and names the markers, which needs the complete map, so it
// is a walk of its own after ReadMap. It goes row by row from the north-west, and numbered markers
// count up in that order.
void Expander::ReadMarkers() {
    std::map<std::string, int> counts;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows_[r].size()); ++c) {
            if (Walkable(c, r) && OpenEdge(c, r)) {
                Error("/level/map/" + std::to_string(r) + " column " + std::to_string(c + 1),
                      "floor at the edge of the level: close it with a wall");
            }
            auto found = legend_.find(rows_[r][c]);
            if (found == legend_.end()) continue;
            const LegendEntry& entry = found->second;
            const std::string where =
                "/level/map/" + std::to_string(r) + " column " + std::to_string(c + 1);
            // South is r + 1 and east is c + 1, the two faces EmitLegendObjects hangs a mount on.
            // It relies on this test when it takes the east face for want of floor to the south.
            if (entry.mount && !(Walkable(c, r + 1) || Walkable(c + 1, r))) {
                Error(where,
                      "a mount needs floor to the south or east of its wall, the side "
                      "the camera sees");
            } else if (entry.mount && LowWall(c, r)) {
                Error(where,
                      "a mount needs a tall wall, but this one has floor to its west or "
                      "north and is built knee-high");
            }
            if (entry.marker.empty()) continue;
            std::string name = entry.marker;
            if (const std::size_t hash = name.find('#'); hash != std::string::npos) {
                // Counts by the name as the legend writes it, so two characters that share "Rat #"
                // share one count: "Rat 1", "Rat 2" and so on. Only the first '#' is replaced.
                name.replace(hash, 1, std::to_string(++counts[entry.marker]));
            }
            Marker marker{Vec(X(static_cast<float>(c)), 0.0f, Z(static_cast<float>(r))), 0.0f};
            if (entry.tile == Tile::Door) {
                // Walls to the west and east leave the way open north to south, and the yaw is 0;
                // walls to the north and south give 90. A mount's cell counts as a wall here too.
                if (TileAt(c - 1, r) == Tile::Wall && TileAt(c + 1, r) == Tile::Wall) {
                    marker.yaw = 0.0f;
                } else if (TileAt(c, r - 1) == Tile::Wall && TileAt(c, r + 1) == Tile::Wall) {
                    marker.yaw = 90.0f;
                } else {
                    Error(where, "a door needs walls on two opposite sides");
                }
            }
            // emplace keeps the first marker and reports the clash, so a name used in "at" cannot
            // mean two spots.
            if (!markers_.emplace(name, marker).second) {
                Error(where, "a second marker \"" + name + "\" (write \"" + entry.marker +
                                 " #\" to number them)");
                continue;
            }
            markerOrder_.emplace_back(name, marker);
        }
    }
}

// Emits a camera and a light, each only if the level has its key. Values are read and checked
// first, with defaults for what is left out, and the object is built once those it needs are
// there.
void Expander::EmitCameraAndSun(const Json& level) {
    if (level.contains("camera")) {
        const Json& camera = level["camera"];
        const std::string path = "/level/camera";
        if (!camera.is_object()) {
            Error(path, "expected the level's look: background, ambient, fog, fogStart, fogEnd");
        } else {
            for (const auto& [key, value] : camera.items()) {
                if (key != "background" && key != "ambient" && key != "fog" && key != "fogStart" &&
                    key != "fogEnd" && key != "music" && key != "reverb" &&
                    key != "reverbSeconds" && key != "ambience")
                    Error(path + "/" + key,
                          "unknown key (the camera has background, ambient, fog, fogStart, "
                          "fogEnd, music, reverb, reverbSeconds, ambience)");
            }
            const Json dark = Json::array({0.03, 0.03, 0.05, 1.0});
            auto background = Color(camera, "background", path, dark);
            auto ambient = Color(camera, "ambient", path, Json::array({0.26, 0.24, 0.3, 1.0}));
            // Without its own colour the fog takes the background's, so what fades with distance
            // fades into the backdrop.
            auto fog = Color(camera, "fog", path, background.value_or(dark));
            auto fogStart = Number(camera, "fogStart", path, 16.0f, 0.0f, 500.0f);
            auto fogEnd = Number(camera, "fogEnd", path, 36.0f, 0.0f, 500.0f);
            // Defaults take part, so one key alone can fail: fogStart 40 without a fogEnd meets
            // the default of 36.
            if (fogStart && fogEnd && *fogEnd <= *fogStart)
                Error(path + "/fogEnd", "must be further than fogStart");
            // How much of the effects rings in the room, and for how long.
            auto reverb = Number(camera, "reverb", path, 0.0f, 0.0f, 1.0f);
            auto reverbSeconds = Number(camera, "reverbSeconds", path, 1.0f, 0.1f, 4.0f);
            // The level's music plays from the camera, where the volume slider finds it.
            std::optional<Json> music;
            if (camera.contains("music")) {
                if (camera["music"].is_string()) {
                    music = Json{{"clip", "sound:" + camera["music"].get<std::string>()},
                                 {"loop", true},
                                 {"playOnStart", true}};
                } else {
                    Error(path + "/music", "expected the name of a piece of music");
                }
            }
            // The room's own sound under the music (air, drips, wind): a loop of its own
            // length, so the two never line up the same way again for minutes.
            std::optional<Json> ambience;
            if (camera.contains("ambience")) {
                if (camera["ambience"].is_string()) {
                    // Becomes a child of the camera, because a components object holds one
                    // AudioSource and the music takes the camera's own.
                    ambience = Json{{"name", "Ambience"},
                                    {"components",
                                     {{"AudioSource",
                                       {{"clip", "sound:" + camera["ambience"].get<std::string>()},
                                        {"loop", true},
                                        {"playOnStart", true}}}}}};
                } else {
                    Error(path + "/ambience", "expected the name of a room's sound");
                }
            }
            if (background && ambient && fog && fogStart && fogEnd) {
                Json components = {{"Camera",
                                    {{"target", "Hero"},
                                     {"yaw", -45},
                                     {"distance", 9},
                                     {"height", 7.5},
                                     {"lookHeight", 1},
                                     {"background", *background},
                                     {"ambient", *ambient},
                                     {"fog", *fog},
                                     {"fogStart", *fogStart},
                                     {"fogEnd", *fogEnd}}}};
                if (music) components["AudioSource"] = *music;
                // Reverb is 0 unless written, and then no RoomSound is added; reverbSeconds alone
                // changes nothing.
                if (reverb && reverbSeconds && *reverb > 0.0f) {
                    components["RoomSound"] = {{"send", *reverb}, {"seconds", *reverbSeconds}};
                }
                // 6.4 m east and 6.4 m south of the world's centre is about 9 m along the ground,
                // the same as `distance` above.
                Json cameraObject = {{"name", "Main Camera"},
                                     {"tag", "MainCamera"},
                                     {"position", Vec(6.4f, 8.0f, -6.4f)},
                                     {"components", components}};
                if (ambience) cameraObject["children"] = Json::array({*ambience});
                out_.push_back({cameraObject, path});
            }
        }
    }
    if (level.contains("sun")) {
        const Json& sun = level["sun"];
        const std::string path = "/level/sun";
        if (!sun.is_object()) {
            Error(path, "expected the sun's color, intensity and rotation");
            return;
        }
        for (const auto& [key, value] : sun.items()) {
            if (key != "color" && key != "intensity" && key != "rotation")
                Error(path + "/" + key, "unknown key (the sun has color, intensity, rotation)");
        }
        auto color = Color(sun, "color", path, Json::array({0.55, 0.62, 0.85, 1.0}));
        auto intensity = Number(sun, "intensity", path, 0.85f, 0.0f, 8.0f);
        Json rotation = Vec(50.0f, -20.0f, 0.0f);
        if (sun.contains("rotation")) {
            const Json& r = sun["rotation"];
            if (AreCoordinates(r, 3)) {
                rotation = r;
            } else {
                Error(path + "/rotation", "expected three angles [x, y, z] in degrees");
            }
        }
        if (color && intensity) {
            out_.push_back(
                {{{"name", "Sun"},
                  {"rotation", rotation},
                  {"components",
                   {{"Light",
                     {{"kind", "directional"}, {"color", *color}, {"intensity", *intensity}}}}}},
                 path});
        }
    }
}

// Builds the navigation areas and mortar by merged floor rectangle, then tiles, pillars and
// thresholds by cell, then walls by merged wall rectangle. It runs only on a map without errors,
// so the palette is complete and the ground, with its top at y = 0, is closed in by walls.
void Expander::EmitGeometry() {
    const int height = static_cast<int>(rows_.size());
    Json floor = Json::array();
    Json navigation = Json::array();
    const auto floorRects = Merge([&](int c, int r) { return Walkable(c, r); });
    int index = 0;
    for (const Rect& rect : floorRects) {
        // Columns 2 to 4 with 2 m cells and origin column 0 have their centre at x = 6 and are 6 m
        // wide. That spans 3 to 9, from the west edge of column 2 to the east edge of column 4.
        const float cx = X((rect.c0 + rect.c1) * 0.5f);
        const float cz = Z((rect.r0 + rect.r1) * 0.5f);
        const float w = (rect.c1 - rect.c0 + 1) * cell_;
        const float d = (rect.r1 - rect.r0 + 1) * cell_;
        const std::string n = std::to_string(++index);
        navigation.push_back({{"name", "Area " + n},
                              {"position", Vec(cx, 0.0f, cz)},
                              {"components", {{"WalkableArea", {{"size", Vec(w, 0.0f, d)}}}}}});
        if (tiledFloor_) {
            // The mortar's top lies at -0.13 + 0.1 = -0.03, 3 cm below that of the tiles, so the
            // two never share a plane.
            floor.push_back({{"name", "Mortar " + n},
                             {"position", Vec(cx, -0.13f, cz)},
                             {"components", MeshJson("box", Vec(w, 0.2f, d), palette_["mortar"])}});
        }
    }
    Json walls = Json::array();
    Json features = Json::array();
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width_; ++c) {
            const Tile tile = TileAt(c, r);
            const Json at = Vec(X(static_cast<float>(c)), 0.0f, Z(static_cast<float>(r)));
            const std::string cellName = std::to_string(c) + "-" + std::to_string(r);
            if (Walkable(c, r)) {
                // Tiles leave mortar showing between them; a slab floor is seamless, its
                // cells only mottled.
                const float noise = CellNoise(c, r, 1);
                const Json& base = noise < 0.5f ? palette_["floor"] : palette_["floorAlt"];
                const float size = tiledFloor_ ? cell_ - kTileGap : cell_;
                // The second noise value scales the colour by 0.94 to 1.06. Its own salt keeps the
                // brightness from following the choice between the two floor colours.
                floor.push_back(
                    {{"name", "Tile " + cellName},
                     {"position", Vec(at[0], -0.1f, at[2])},
                     {"components", MeshJson("box", Vec(size, 0.2f, size),
                                             Shade(base, 0.94f + 0.12f * CellNoise(c, r, 2)))}});
            }
            if (tile == Tile::Pillar) {
                // With 3 m walls the base reaches from 0 to 0.3, the shaft from 0.29 to 2.79 and
                // the cap from 2.78 to 3. The overlaps of 1 cm leave no gap at the joints, so a
                // change to one part's height has to be carried into the shaft's length and
                // centre.
                const Json& color = palette_["pillar"];
                features.push_back(
                    {{"name", "Pillar " + cellName},
                     {"layer", "Environment"},
                     {"tag", "Environment"},
                     {"position", at},
                     {"components",
                      {{"Collider",
                        {{"isStatic", true},
                         {"size", Vec(1.0f, wallHeight_, 1.0f)},
                         {"center", Vec(0.0f, wallHeight_ * 0.5f, 0.0f)}}}}},
                     {"children",
                      {{{"name", "Base"},
                        {"position", Vec(0.0f, 0.15f, 0.0f)},
                        {"components", MeshJson("box", Vec(1.0f, 0.3f, 1.0f), Shade(color, 0.8f))}},
                       {{"name", "Shaft"},
                        {"position", Vec(0.0f, 0.3f + (wallHeight_ - 0.52f) * 0.5f, 0.0f)},
                        {"components",
                         MeshJson("cylinder", Vec(0.7f, wallHeight_ - 0.5f, 0.7f), color)}},
                       {{"name", "Cap"},
                        {"position", Vec(0.0f, wallHeight_ - 0.11f, 0.0f)},
                        {"components",
                         MeshJson("box", Vec(0.95f, 0.22f, 0.95f), Shade(color, 0.8f))}}}}});
            } else if (tile == Tile::Door) {
                const bool acrossX = TileAt(c - 1, r) == Tile::Wall;
                features.push_back({{"name", "Threshold " + cellName},
                                    {"position", Vec(at[0], 0.02f, at[2])},
                                    {"rotation", Vec(0.0f, acrossX ? 0.0f : 90.0f, 0.0f)},
                                    {"components", MeshJson("box", Vec(cell_ - 0.1f, 0.04f, 0.6f),
                                                            palette_["door"])}});
            }
        }
    }
    // Tall and low walls are merged in separate passes, because a rectangle becomes one box of one
    // height.
    for (const bool low : {false, true}) {
        const auto rects =
            Merge([&](int c, int r) { return TileAt(c, r) == Tile::Wall && LowWall(c, r) == low; });
        for (const Rect& rect : rects) {
            // Cap and collider are placed from the box's centre. A 0.6 m wall where walls are 3 m
            // has its centre at 0.3; the collider's lies 1.2 higher, at 1.5, so it reaches from 0
            // to 3. The cap's centre is 0.37 above the box's, which sets it on the wall's top. On
            // a low wall 2 m wide the cap measures 2.12 m and the dark plate on it 1.56 m, leaving
            // a pale rim of 28 cm on either side.
            const float h = low ? lowWallHeight_ : wallHeight_;
            const float w = (rect.c1 - rect.c0 + 1) * cell_;
            const float d = (rect.r1 - rect.r0 + 1) * cell_;
            // Taken from the rectangle's north-west cell, so a merged wall has one shade, 0.92 to
            // 1.08 of the palette's.
            const float shade = 0.92f + 0.16f * CellNoise(rect.c0, rect.r0, 3);
            // A knee-high wall still stops everyone as a full one does.
            walls.push_back(
                {{"name", std::string(low ? "Low Wall " : "Wall ") + std::to_string(rect.c0) + "-" +
                              std::to_string(rect.r0)},
                 {"layer", "Environment"},
                 {"tag", "Environment"},
                 {"position",
                  Vec(X((rect.c0 + rect.c1) * 0.5f), h * 0.5f, Z((rect.r0 + rect.r1) * 0.5f))},
                 {"components",
                  {{"Mesh",
                    {{"shape", "box"},
                     {"size", Vec(w, h, d)},
                     {"color", Shade(palette_["wall"], shade)}}},
                   {"Collider",
                    {{"isStatic", true},
                     {"size", Vec(w, wallHeight_, d)},
                     {"center", Vec(0.0f, (wallHeight_ - h) * 0.5f, 0.0f)}}}}},
                 {"children",
                  {low ? Json{{"name", "Cap"},
                              {"position", Vec(0.0f, (h + kCapHeight) * 0.5f, 0.0f)},
                              {"components", MeshJson("box",
                                                      Vec(w + 2.0f * kEdgeOverhang, kCapHeight,
                                                          d + 2.0f * kEdgeOverhang),
                                                      palette_["edge"])},
                              {"children",
                               {{{"name", "Top"},
                                 {"position", Vec(0.0f, kCapHeight * 0.5f + 0.005f, 0.0f)},
                                 {"components",
                                  MeshJson("box",
                                           Vec(std::max(0.1f, w - 2.0f * kEdgeRim), 0.01f,
                                               std::max(0.1f, d - 2.0f * kEdgeRim)),
                                           palette_["cap"])}}}}}
                       : Json{{"name", "Cap"},
                              {"position", Vec(0.0f, (h + kCapHeight) * 0.5f, 0.0f)},
                              {"components",
                               MeshJson("box", Vec(w, kCapHeight, d), palette_["cap"])}}}}});
        }
    }
    out_.push_back({{{"name", "Level"},
                     {"tag", "Environment"},
                     {"layer", "Environment"},
                     {"children",
                      {{{"name", "Floor"}, {"children", floor}},
                       {{"name", "Walls"}, {"children", walls}},
                       {{"name", "Features"}, {"children", features}}}}},
                    "/level/map"});
    out_.push_back({{{"name", "Navigation"}, {"children", navigation}}, "/level/map"});
}

// Markers become objects with a name, a position and a rotation but no components. Their parent is
// written even when the map has none.
void Expander::EmitMarkers() {
    Json children = Json::array();
    for (const auto& [name, marker] : markerOrder_) {
        children.push_back({{"name", name},
                            {"position", marker.position},
                            {"rotation", Vec(0.0f, marker.yaw, 0.0f)}});
    }
    out_.push_back({{{"name", "Markers"}, {"children", children}}, "/level/legend"});
}

// Makes a copy of a written object that stands at a world position. `object` must be a Json
// object, which the callers have checked. "at" and "offset" are used up here and removed. The
// offset runs along the world's axes and is not turned with the yaw: [0, 1.5, 0] raises a mount by
// 1.5 m on either face. A bad offset adds an error and gives nothing.
std::optional<Json> Expander::Placed(const Json& object, const std::string& path, Json position,
                                     std::optional<float> yaw) {
    Json placed = object;
    placed.erase("at");
    placed.erase("offset");
    if (object.contains("offset")) {
        const Json& offset = object["offset"];
        if (!AreCoordinates(offset, 3)) {
            Error(path + "/offset", "expected three numbers [x, y, z] in metres");
            return std::nullopt;
        }
        for (int i = 0; i < 3; ++i) position[i] = position[i].get<float>() + offset[i].get<float>();
    }
    placed["position"] = position;
    // A rotation written in the file wins over the wall's yaw.
    if (yaw && !placed.contains("rotation")) placed["rotation"] = Vec(0.0f, *yaw, 0.0f);
    return placed;
}

// A placement that lands exactly on the limit still passes. The total is never lowered, so the
// caller has to stop at the first false, or the next cell would add the error again.
bool Expander::Spend(const std::string& where, std::size_t objects) {
    placedObjects_ += objects;
    if (placedObjects_ <= kMaxExpandedObjects) return true;
    Error(where, ExpansionBudgetError());
    return false;
}

void Expander::EmitLegendObjects() {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows_[r].size()); ++c) {
            auto found = legend_.find(rows_[r][c]);
            if (found == legend_.end()) continue;
            const LegendEntry& entry = found->second;
            const float x = X(static_cast<float>(c));
            const float z = Z(static_cast<float>(r));
            // At most one of the two is set, since ReadLegend refuses an entry with both.
            const Json* object = entry.place ? entry.place : entry.mount;
            if (!object) continue;
            const std::string where = entry.path + (entry.place ? "/place" : "/mount");
            if (object->contains("at") || object->contains("position")) {
                Error(where, "stands on its map cells: use \"offset\"");
                continue;
            }
            // An object with three descendants on ten cells costs 40. Past the budget the whole
            // walk ends, not just this cell.
            if (!Spend(where, CountWritten(*object))) return;
            std::optional<Json> placed;
            if (entry.place) {
                placed = Placed(*object, where, Vec(x, 0.0f, z), {});
            } else {
                // The south face is taken first when both are open. With 2 m cells a wall at z = 4
                // has its south face at z = 3, where the mount is turned by 180 degrees; the east
                // face lies 1 m along +x and turns it by 90.
                const bool south = Walkable(c, r + 1);
                const float half = cell_ * 0.5f;
                placed =
                    Placed(*object, where, south ? Vec(x, 0.0f, z - half) : Vec(x + half, 0.0f, z),
                           south ? 180.0f : 90.0f);
            }
            if (placed) out_.push_back({*placed, where});
        }
    }
}

// Resolves "at" for the scene's own objects, which needs markers_ filled. A faulty object is left
// out after its error, and the others are still checked.
void Expander::EmitSceneObjects() {
    if (!scene_.contains("objects")) return;
    const Json& objects = scene_["objects"];
    if (!objects.is_array()) {
        Error("/objects", "expected a list of objects");
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& object = objects[i];
        const std::string path = "/objects/" + std::to_string(i);
        if (!object.is_object() || !object.contains("at")) {
            if (object.is_object() && object.contains("offset"))
                Error(path + "/offset", "an offset goes with \"at\"");
            // Without "at" an entry passes through as written, even one that is no object; its
            // contents are not checked here.
            out_.push_back({object, path});
            continue;
        }
        const Json& at = object["at"];
        if (object.contains("position")) {
            Error(path + "/position", "an object placed \"at\" a spot takes an \"offset\"");
            continue;
        }
        Json position;
        if (at.is_string()) {
            auto marker = markers_.find(at.get<std::string>());
            if (marker == markers_.end()) {
                Error(path + "/at", "no marker \"" + at.get<std::string>() + "\" in the map");
                continue;
            }
            position = marker->second.position;
        } else if (AreCoordinates(at, 2)) {
            // Fractions are allowed: [2.5, 3] lies halfway between columns 2 and 3.
            position = Vec(X(at[0].get<float>()), 0.0f, Z(at[1].get<float>()));
        } else {
            Error(path + "/at",
                  "expected a marker name or [column, row] of the map, found " + Describe(at));
            continue;
        }
        auto placed = Placed(object, path, position, {});
        if (!placed) continue;
        const Json& spot = (*placed)["position"];
        // X and Z turned round, then rounded to the nearest cell: with 2 m cells and origin [5,
        // 5], x = 4.6 gives 2.3 + 5 = 7.3, so column 7. The position already includes the offset,
        // so an object shifted into a wall is caught; a spot off the map is Void and passes.
        const int c = static_cast<int>(std::lround(spot[0].get<float>() / cell_ + originCol_));
        const int r = static_cast<int>(std::lround(originRow_ - spot[2].get<float>() / cell_));
        if (TileAt(c, r) == Tile::Wall) {
            Error(path + "/at", "stands inside a wall, at /level/map/" + std::to_string(r) +
                                    " column " + std::to_string(c + 1));
            continue;
        }
        out_.push_back({*placed, path});
    }
}

// Runs the steps in the order they depend on each other. Reading goes on past errors, but markers
// need a sound map and the emitting steps need checked values, so both stages start only while the
// error list is empty. A fault in the map therefore hides those in "objects" until it is mended.
ExpandedLevel Expander::Run() {
    ExpandedLevel result;
    // The scene must have a "level" key: operator[] on a const Json does not add a missing one.
    const Json& level = scene_["level"];
    if (!level.is_object()) {
        Error("/level", "expected an object with a map and a legend");
    } else {
        ReadSettings(level);
        // The entries point into the legend, so it must be the file's own, not a copy.
        static const Json kNoLegend = Json::object();
        ReadLegend(level.contains("legend") ? level["legend"] : kNoLegend);
        if (!level.contains("map")) {
            Error("/level", "a level needs a \"map\"");
        } else {
            ReadMap(level["map"]);
        }
        if (errors_.empty()) {
            ReadMarkers();
            EmitCameraAndSun(level);
        }
        if (errors_.empty()) {
            EmitGeometry();
            EmitMarkers();
            EmitLegendObjects();
            EmitSceneObjects();
        }
    }
    result.errors = std::move(errors_);
    // All or nothing: one error leaves the object list empty, even if some objects were already
    // emitted.
    if (result.errors.empty()) result.objects = std::move(out_);
    return result;
}

}  // namespace

std::string ExpansionBudgetError() {
    return "the file expands to more than " + std::to_string(kMaxExpandedObjects) +
           " objects (templates, children and level cells counted)";
}

// The scene is borrowed for this call; the Expander, with the legend's pointers into the scene, is
// gone when it returns.
ExpandedLevel ExpandLevel(const Json& sceneFile, const std::string& file) {
    return Expander(sceneFile, file).Run();
}

}  // namespace wb
