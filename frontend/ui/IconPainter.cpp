/*
 * Paints named icons by looking the name up in a table of drawing functions and running the match
 * with a pen. The functions give positions and sizes as fractions of a unit square; the pen scales
 * them into the box, multiplies in the tint and adds the shapes to the caller's batch. Later
 * shapes are meant to cover earlier ones, so the order of calls inside a drawing function matters.
 */
#include "frontend/ui/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace wb {
namespace {

constexpr float kPi = 3.14159265f;

// Draws in the icon's own unit square (0..1, y downward) scaled into the box.
class IconPen {
  public:
    IconPen(ShapeBatch& batch, const Rect& box, Vec4 tint)
        : batch_(batch), side_(std::min(box.width, box.height)), tint_(tint) {
        // Centres the square in the box: a box 100×60 gives side 60, starting 20 in from the left.
        origin_ = box.center() - Vec2(side_ * 0.5f);
    }

    // Written as a negation so that a NaN side counts as empty, just like zero or a negative one.
    bool empty() const { return !(side_ > 0.0f); }

    // A circle is a square whose corner radius is half its side.
    void Circle(Vec2 center, float radius, Vec4 color) {
        const Vec2 at = At(center);
        const float r = radius * side_;
        batch_.AddShape({at.x - r, at.y - r, 2 * r, 2 * r},
                        {.color = color * tint_, .cornerRadius = r});
    }
    void Ring(Vec2 center, float radius, float thickness, Vec4 color) {
        const Vec2 at = At(center);
        const float r = radius * side_;
        batch_.AddShape(
            {at.x - r, at.y - r, 2 * r, 2 * r},
            {.color = color * tint_, .cornerRadius = r, .ringThickness = thickness * side_});
    }
    void Box(Vec2 corner, Vec2 size, float radius, Vec4 color, float ring = 0.0f) {
        const Vec2 at = At(corner);
        batch_.AddShape({at.x, at.y, size.x * side_, size.y * side_},
                        {.color = color * tint_,
                         .cornerRadius = radius * side_,
                         .ringThickness = ring * side_});
    }
    // A rounded bar turned about its midpoint. It is one thickness longer than the distance
    // between the points, so the round ends reach half a thickness past each, and two equal points
    // give a dot.
    void Segment(Vec2 from, Vec2 to, float thickness, Vec4 color) {
        const Vec2 a = At(from);
        const Vec2 b = At(to);
        const Vec2 along = b - a;
        const float t = thickness * side_;
        batch_.AddRotatedShape((a + b) * 0.5f, Vec2(glm::length(along) + t, t),
                               std::atan2(along.y, along.x),
                               {.color = color * tint_, .cornerRadius = t * 0.5f});
    }
    void Polygon(std::initializer_list<Vec2> corners, Vec4 color) {
        std::vector<Vec2> placed;
        placed.reserve(corners.size());
        for (const Vec2& corner : corners) placed.push_back(At(corner));
        batch_.AddPolygon(placed, color * tint_);
    }

  private:
    Vec2 At(Vec2 unit) const { return origin_ + unit * side_; }

    ShapeBatch& batch_;
    float side_;
    Vec4 tint_;
    Vec2 origin_{0.0f};
};

Vec4 Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// The gold disc leaves a band of 0.07 of the rim disc showing around it.
void Coin(IconPen& pen) {
    const Vec4 rim = Rgb(0.70f, 0.47f, 0.08f);
    const Vec4 gold = Rgb(1.0f, 0.80f, 0.22f);
    const Vec4 engraved = Rgb(0.86f, 0.60f, 0.12f);
    pen.Circle({0.5f, 0.5f}, 0.47f, rim);
    pen.Circle({0.5f, 0.5f}, 0.40f, gold);
    pen.Ring({0.5f, 0.5f}, 0.31f, 0.04f, engraved);
    pen.Box({0.445f, 0.32f}, {0.11f, 0.36f}, 0.05f, engraved);
    pen.Circle({0.35f, 0.31f}, 0.065f, Rgb(1.0f, 0.98f, 0.85f, 0.75f));
}

void Key(IconPen& pen) {
    const Vec4 gold = Rgb(0.96f, 0.77f, 0.28f);
    pen.Ring({0.31f, 0.33f}, 0.21f, 0.09f, gold);
    pen.Segment({0.46f, 0.48f}, {0.86f, 0.88f}, 0.11f, gold);
    // The teeth hang off the shaft's lower side, square to it.
    const Vec2 down(-0.0707f, 0.0707f);
    for (const float at : {0.66f, 0.80f}) {
        // The shaft spans 0.40 on both axes, so at is the fraction along it: 0.66 lands on (0.724,
        // 0.744). If the shaft moves, these numbers must move with it.
        const Vec2 root(0.46f + 0.40f * at, 0.48f + 0.40f * at);
        pen.Segment(root, root + down * 1.4f, 0.09f, gold);
    }
    pen.Circle({0.24f, 0.25f}, 0.04f, Rgb(1.0f, 0.97f, 0.8f, 0.8f));
}

// The full hexagon goes down first. The light top and dark right facets then cover parts of it,
// and what stays visible is the left facet.
void Stone(IconPen& pen) {
    pen.Polygon({{0.5f, 0.06f},
                 {0.88f, 0.30f},
                 {0.88f, 0.70f},
                 {0.5f, 0.94f},
                 {0.12f, 0.70f},
                 {0.12f, 0.30f}},
                Rgb(0.24f, 0.55f, 0.98f));
    pen.Polygon({{0.5f, 0.06f}, {0.88f, 0.30f}, {0.5f, 0.50f}, {0.12f, 0.30f}},
                Rgb(0.58f, 0.82f, 1.0f));
    pen.Polygon({{0.88f, 0.30f}, {0.88f, 0.70f}, {0.5f, 0.94f}, {0.5f, 0.50f}},
                Rgb(0.10f, 0.33f, 0.80f));
    pen.Circle({0.34f, 0.29f}, 0.05f, Rgb(1.0f, 1.0f, 1.0f, 0.85f));
}

void Sword(IconPen& pen) {
    // Pointing to the top-right corner.
    const Vec2 up(0.7071f, -0.7071f);
    // With up, a pair of unit vectors at right angles, so every point of the sword is a distance
    // along the blade and one to its side.
    const Vec2 across(0.7071f, 0.7071f);
    const Vec2 base(0.33f, 0.67f);
    const float length = 0.75f;
    const float half = 0.072f;
    // The sides run straight to 0.61 along the blade, then taper to the tip at 0.75.
    const Vec2 shoulder = base + up * (length - 0.14f);
    pen.Polygon({base + across * half, shoulder + across * half, base + up * length,
                 shoulder - across * half, base - across * half},
                Rgb(0.84f, 0.88f, 0.95f));
    pen.Segment(base + up * 0.06f, base + up * (length - 0.18f), 0.026f, Rgb(0.58f, 0.65f, 0.78f));
    const Vec4 gold = Rgb(0.88f, 0.64f, 0.22f);
    // Drawn after the blade to cover its square base; the grip and pommel follow on top.
    pen.Segment(base + across * 0.18f, base - across * 0.18f, 0.085f, gold);
    pen.Segment(base, base - up * 0.17f, 0.075f, Rgb(0.45f, 0.27f, 0.13f));
    pen.Circle(base - up * 0.215f, 0.065f, gold);
}

void Heart(IconPen& pen) {
    const Vec4 red = Rgb(0.93f, 0.19f, 0.27f);
    pen.Circle({0.31f, 0.37f}, 0.21f, red);
    pen.Circle({0.69f, 0.37f}, 0.21f, red);
    // The top corners sit just inside the lobes, whose outer edges at this height are near 0.12
    // and 0.88, so the outline shows no step.
    pen.Polygon({{0.125f, 0.46f}, {0.875f, 0.46f}, {0.5f, 0.88f}}, red);
    pen.Circle({0.27f, 0.31f}, 0.06f, Rgb(1.0f, 0.85f, 0.88f, 0.8f));
}

void FireBurst(IconPen& pen) {
    const Vec2 middle(0.5f, 0.5f);
    const int rays = 10;
    for (int i = 0; i < rays; ++i) {
        // Angle 0 points up and grows clockwise, as y runs downward. Ten rays stand 36 degrees
        // apart, long and short in turn.
        const float angle = 2.0f * kPi * static_cast<float>(i) / rays;
        const float reach = i % 2 == 0 ? 0.5f : 0.4f;
        const auto toward = [&](float a, float r) {
            return middle + Vec2(std::sin(a), -std::cos(a)) * r;
        };
        // Each base spreads 0.32 radians to either side, slightly over half the spacing, so
        // neighbours meet. The bases lie at radius 0.2, hidden by the 0.27 disc drawn next.
        pen.Polygon(
            {toward(angle - 0.32f, 0.2f), toward(angle, reach), toward(angle + 0.32f, 0.2f)},
            Rgb(1.0f, 0.86f, 0.35f));
    }
    pen.Circle(middle, 0.27f, Rgb(1.0f, 0.42f, 0.08f));
    pen.Circle(middle, 0.14f, Rgb(1.0f, 0.96f, 0.80f));
}

void IceShard(IconPen& pen) {
    pen.Polygon({{0.5f, 0.04f}, {0.70f, 0.46f}, {0.5f, 0.96f}, {0.30f, 0.46f}},
                Rgb(0.74f, 0.93f, 1.0f));
    // Covers the right half of the large crystal with a darker tone, which makes the ridge down
    // its middle.
    pen.Polygon({{0.5f, 0.04f}, {0.70f, 0.46f}, {0.5f, 0.96f}}, Rgb(0.42f, 0.72f, 0.98f));
    pen.Polygon({{0.19f, 0.36f}, {0.28f, 0.57f}, {0.19f, 0.80f}, {0.10f, 0.57f}},
                Rgb(0.62f, 0.86f, 1.0f));
    pen.Polygon({{0.81f, 0.44f}, {0.89f, 0.62f}, {0.81f, 0.82f}, {0.73f, 0.62f}},
                Rgb(0.52f, 0.80f, 1.0f));
}

// Two triangles overlapping between 0.43 and 0.57 form the zigzag.
void Lightning(IconPen& pen) {
    const Vec4 yellow = Rgb(1.0f, 0.87f, 0.22f);
    pen.Polygon({{0.68f, 0.03f}, {0.60f, 0.57f}, {0.22f, 0.57f}}, yellow);
    pen.Polygon({{0.40f, 0.43f}, {0.78f, 0.43f}, {0.32f, 0.97f}}, yellow);
}

void Pause(IconPen& pen) {
    const Vec4 white = Rgb(0.97f, 0.97f, 0.97f);
    pen.Box({0.24f, 0.20f}, {0.18f, 0.60f}, 0.05f, white);
    pen.Box({0.58f, 0.20f}, {0.18f, 0.60f}, 0.05f, white);
}

void Placeholder(IconPen& pen) {
    const Vec4 magenta = Rgb(1.0f, 0.25f, 0.75f);
    // The last argument makes this an outline rather than a filled box.
    pen.Box({0.08f, 0.08f}, {0.84f, 0.84f}, 0.12f, magenta, 0.08f);
    pen.Segment({0.28f, 0.28f}, {0.72f, 0.72f}, 0.08f, magenta);
    pen.Segment({0.72f, 0.28f}, {0.28f, 0.72f}, 0.08f, magenta);
}

struct Icon {
    std::string_view name;
    void (*draw)(IconPen&);
};

// Keep the array size equal to the entries: a spare slot would have an empty name and a null
// function, and looking up an empty name would find it.
constexpr std::array<Icon, 9> kIcons = {{{"coin", Coin},
                                         {"key", Key},
                                         {"stone", Stone},
                                         {"sword", Sword},
                                         {"heart", Heart},
                                         {"skill1", FireBurst},
                                         {"skill2", IceShard},
                                         {"skill3", Lightning},
                                         {"pause", Pause}}};

const Icon* Find(std::string_view name) {
    for (const Icon& icon : kIcons) {
        if (icon.name == name) return &icon;
    }
    return nullptr;
}

}  // namespace

bool IconPainter::Knows(std::string_view name) {
    return Find(name) != nullptr;
}

bool IconPainter::Draw(ShapeBatch& batch, std::string_view name, const Rect& box, Vec4 tint) {
    IconPen pen(batch, box, tint);
    const Icon* icon = Find(name);
    // An empty box adds no shapes, yet the result still tells whether the name is known.
    if (pen.empty()) return icon != nullptr;
    if (!icon) {
        Placeholder(pen);
        return false;
    }
    icon->draw(pen);
    return true;
}

}  // namespace wb
