#include "platform/navigation/PassageSteering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace wb {
namespace {

// Headings either side of the wanted one that also look for the wall, so a ray that meets
// the rounded end of a post does not pass for the wall's face.
constexpr std::array<float, 9> kFeelerDegrees = {0.0f,   -15.0f, 15.0f,  -30.0f, 30.0f,
                                                 -45.0f, 45.0f,  -60.0f, 60.0f};
// Spots along the wall's face are tried this far apart for an opening.
constexpr float kSampleSpacing = 0.1f;
// An opening is looked for this far along the face beyond where the walk would meet it.
constexpr float kSearchAlongFace = 3.5f;
// A spot is open when a walk from it gets this far into the wall.
constexpr float kIntoOpening = 0.5f;
// The bent heading aims this far inside the opening's edge, clear of the post, and this
// deep into it, so a character beside the post is turned round it rather than across.
constexpr float kInsideEdge = 0.15f;
constexpr float kAimDepth = 1.0f;
// Never bent sharper than this: beyond it the opening is beside the character, not ahead.
constexpr float kSharpestBendDegrees = 85.0f;

struct Wall {
    glm::vec2 into;  // unit, into the wall
    glm::vec2 hit;   // a point of its face
};

glm::vec3 Ground(const NavMesh::Spot& from, glm::vec2 point) {
    return {point.x, from.point.y, point.y};
}

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The wall ahead as most of the feelers meet it.
std::optional<Wall> WallAhead(const NavMesh& mesh, const NavMesh::Spot& from, glm::vec2 wanted,
                              float look) {
    std::array<Wall, kFeelerDegrees.size()> met{};
    std::size_t count = 0;
    const glm::vec2 here(from.point.x, from.point.z);
    for (const float degrees : kFeelerDegrees) {
        const glm::vec2 direction = Rotate(wanted, degrees);
        const NavMesh::RayHit hit = mesh.Raycast(from, Ground(from, here + direction * look));
        const glm::vec2 normal(hit.normal.x, hit.normal.z);
        if (!hit.blocked() || !(glm::length(normal) > 1e-4f)) continue;
        met[count++] = {-glm::normalize(normal), here + direction * (hit.fraction * look)};
    }
    if (count == 0) return std::nullopt;
    const float agree = std::cos(glm::radians(5.0f));
    std::size_t best = 0;
    int bestVotes = -1;
    for (std::size_t i = 0; i < count; ++i) {
        int votes = 0;
        for (std::size_t j = 0; j < count; ++j) votes += glm::dot(met[i].into, met[j].into) > agree;
        if (votes > bestVotes) {
            best = i;
            bestVotes = votes;
        }
    }
    return met[best];
}

// The heading through the opening in `wall` nearest where the walk meets it, if the walk
// heads at that wall within the cone and the opening is a gap between two stretches of it.
std::optional<glm::vec2> ThroughOpening(const NavMesh& mesh, const NavMesh::Spot& from,
                                        glm::vec2 wanted, const Wall& wall, float cone,
                                        float reach) {
    const glm::vec2 here(from.point.x, from.point.z);
    const float toward = glm::dot(wanted, wall.into);
    if (toward < std::cos(cone)) return std::nullopt;
    const float face = glm::dot(wall.hit - here, wall.into);
    if (face > reach || face < -0.05f) return std::nullopt;

    // Along the face: where the walk would meet it (0 is where the character stands).
    const glm::vec2 along(wall.into.y, -wall.into.x);
    const glm::vec2 foot = here + wall.into * face;
    const float meet = glm::dot(wanted, along) * face / toward;
    const float first = std::min(meet, 0.0f) - kSearchAlongFace;
    const float last = std::max(meet, 0.0f) + kSearchAlongFace;
    const int samples = static_cast<int>(std::ceil((last - first) / kSampleSpacing)) + 1;
    auto open = [&](float at) {
        const glm::vec2 spot = foot + along * at - wall.into * 0.05f;
        const auto located = mesh.Locate(Ground(from, spot));
        if (!located || glm::length(glm::vec2(located->point.x, located->point.z) - spot) > 0.05f)
            return false;
        const glm::vec2 end = spot + wall.into * (kIntoOpening + 0.05f);
        return !mesh.Raycast(*located, Ground(from, end)).blocked();
    };
    // The gap nearest where the walk would meet the face; an open stretch that runs off the
    // searched part of the face is no gap between posts but the wall's end.
    bool found = false;
    float low = 0.0f;
    float high = 0.0f;
    float bestGap = 0.0f;
    bool inRun = false;
    float runStart = 0.0f;
    bool wallBefore = false;
    for (int i = 0; i < samples; ++i) {
        const float at = first + static_cast<float>(i) * kSampleSpacing;
        const bool isOpen = open(at);
        if (isOpen && !inRun && wallBefore) {
            inRun = true;
            runStart = at;
        }
        if (!isOpen && inRun) {
            const float runEnd = at - kSampleSpacing;
            const float gap = meet < runStart ? runStart - meet : std::max(0.0f, meet - runEnd);
            if (!found || gap < bestGap) {
                found = true;
                low = runStart;
                high = runEnd;
                bestGap = gap;
            }
            inRun = false;
        }
        wallBefore = !isOpen;
    }
    if (!found) return std::nullopt;
    const float inside = std::min(kInsideEdge, 0.5f * (high - low));
    const float target = std::clamp(meet, low + inside, high - inside);
    if (std::abs(target - meet) < 1e-3f) return wanted;  // already heading through
    const glm::vec2 bent = foot + along * target + wall.into * kAimDepth - here;
    if (!(glm::length(bent) > 1e-4f)) return std::nullopt;
    const glm::vec2 result = glm::normalize(bent);
    if (glm::dot(result, wanted) < std::cos(glm::radians(kSharpestBendDegrees)))
        return std::nullopt;
    return result;
}

}  // namespace

glm::vec2 PassageSteering::Steer(const NavMesh& mesh, const NavMesh::Spot& from, glm::vec2 heading,
                                 const Settings& settings, glm::vec2* axis) {
    glm::vec2 remembered(0.0f);
    if (axis) std::swap(remembered, *axis);
    if (!(glm::length(heading) > 1e-4f) || !(settings.reach > 0.0f)) return heading;
    const glm::vec2 wanted = glm::normalize(heading);
    const float cone = glm::radians(std::clamp(settings.coneDegrees, 0.0f, 80.0f) + 2.0f);
    const float look = (settings.reach + 1.0f) / std::cos(cone);
    const bool remembers = glm::length(remembered) > 0.5f;
    // Right against a bevel the feelers may meet nothing at all: the face passed last
    // still stands where the character does.
    auto wall = WallAhead(mesh, from, wanted, look);
    if (!wall && !remembers) return wanted;
    if (!wall) wall = Wall{remembered, glm::vec2(from.point.x, from.point.z)};
    // Walls meet posts and corners in bevels: a walk that meets one is tried against the
    // face it passed last, and the faces either side of the bevel.
    std::array<glm::vec2, 4> faces = {wall->into, Rotate(wall->into, 45.0f),
                                      Rotate(wall->into, -45.0f), glm::vec2(0.0f)};
    if (remembers) faces = {remembered, faces[0], faces[1], faces[2]};
    for (const glm::vec2 into : faces) {
        if (!(glm::length(into) > 0.5f)) continue;
        const Wall face{into, wall->hit};
        if (const auto through = ThroughOpening(mesh, from, wanted, face, cone, settings.reach)) {
            if (axis) *axis = into;
            return *through;
        }
    }
    return wanted;
}

}  // namespace wb
