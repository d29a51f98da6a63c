// Draws the game's icon at one size: the hero's sword across a torch-lit dungeon tile, with
// the orange wake of its swing behind it. Shapes are distance fields, so every size is drawn
// from the same geometry and stays sharp instead of being scaled from one picture.
//   draw_icon SIZE FILE.png
#include <stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Vec {
    double x, y;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double Length(Vec a) {
    return std::sqrt(Dot(a, a));
}

struct Colour {
    double r, g, b, a;
};

Colour Hex(unsigned rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Signed distances in icon units (the icon is 1 wide): negative inside.
double RoundedSquare(Vec p, double half, double radius) {
    const Vec q{std::abs(p.x - 0.5) - half + radius, std::abs(p.y - 0.5) - half + radius};
    const Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

double Circle(Vec p, Vec centre, double radius) {
    return Length(p - centre) - radius;
}

// A segment from a to b whose half width narrows from `fromWidth` to `toWidth`.
double TaperedSegment(Vec p, Vec a, Vec b, double fromWidth, double toWidth) {
    const Vec ab = b - a;
    const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    return Length(p - (a + ab * t)) - (fromWidth + (toWidth - fromWidth) * t);
}

// Which side of the line a→b the point lies on, in icon units.
double SideOf(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    return (ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / Length(ab);
}

class Canvas {
  public:
    explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}

    // Paints `colour` over every pixel by how much of it lies inside `distance`.
    template <class Distance, class Shade>
    void Fill(Distance distance, Shade shade) {
        const double pixel = 1.0 / size_;
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const Vec p{(x + 0.5) * pixel, (y + 0.5) * pixel};
                const double coverage = std::clamp(0.5 - distance(p) / pixel, 0.0, 1.0);
                if (coverage <= 0) continue;
                Colour top = shade(p);
                top.a *= coverage;
                Colour& under = pixels_[static_cast<std::size_t>(y * size_ + x)];
                const double a = top.a + under.a * (1 - top.a);
                if (a <= 0) continue;
                under = {(top.r * top.a + under.r * under.a * (1 - top.a)) / a,
                         (top.g * top.a + under.g * under.a * (1 - top.a)) / a,
                         (top.b * top.a + under.b * under.a * (1 - top.a)) / a, a};
            }
        }
    }

    bool Write(const std::string& file) const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 4);
        for (const Colour& c : pixels_) {
            for (double channel : {c.r, c.g, c.b, c.a}) {
                bytes.push_back(
                    static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255)));
            }
        }
        return stbi_write_png(file.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
    }

  private:
    int size_;
    std::vector<Colour> pixels_;
};

void Draw(Canvas& canvas) {
    // The dungeon tile: the levels' warm stone under a torch's glow from the lower left.
    const Colour stoneTop = Hex(0x3A2E24);
    const Colour stoneBottom = Hex(0x0D0A08);
    const Colour torch = Hex(0xE07A2A);
    canvas.Fill([](Vec p) { return RoundedSquare(p, 0.47, 0.16); },
                [&](Vec p) {
                    Colour c = Mix(stoneTop, stoneBottom, std::clamp(p.y, 0.0, 1.0));
                    const double glow = std::max(0.0, 1.0 - Length(p - Vec{0.25, 0.8}) / 0.6);
                    return Mix(c, torch, 0.45 * glow * glow);
                });

    // The wake of the swing: a crescent, brightest at its middle.
    const Vec wakeOuter{0.47, 0.53};
    const Vec wakeInner{0.56, 0.44};
    canvas.Fill(
        [&](Vec p) { return std::max(Circle(p, wakeOuter, 0.37), -Circle(p, wakeInner, 0.35)); },
        [&](Vec p) {
            const double along = std::clamp(1.0 - Length(p - Vec{0.2, 0.2}) / 0.55, 0.0, 1.0);
            return Mix(Hex(0xFF5A1E, 0.15), Hex(0xFFC25A, 0.95), along);
        });

    // The sword, hilt at the lower left, point at the upper right.
    const Vec hilt{0.33, 0.67};
    const Vec point{0.82, 0.18};
    const Vec pommel{0.19, 0.81};
    canvas.Fill([&](Vec p) { return TaperedSegment(p, hilt, point, 0.055, 0.004); },
                [&](Vec p) {
                    // The lit edge and the shaded one.
                    return SideOf(p, hilt, point) < 0 ? Hex(0xEEF2F8) : Hex(0x98A4B6);
                });
    canvas.Fill([&](Vec p) { return TaperedSegment(p, hilt, point, 0.012, 0.002); },
                [](Vec) { return Hex(0xC4CCD8, 0.9); });
    canvas.Fill([&](Vec p) { return TaperedSegment(p, hilt, pommel, 0.03, 0.03); },
                [](Vec) { return Hex(0x5A3A22); });
    const Vec guardAxis{0.707, 0.707};
    canvas.Fill(
        [&](Vec p) {
            return TaperedSegment(p, hilt - guardAxis * 0.13, hilt + guardAxis * 0.13, 0.032,
                                  0.032);
        },
        [](Vec) { return Hex(0xC8962E); });
    canvas.Fill([&](Vec p) { return Circle(p, pommel, 0.045); }, [](Vec) { return Hex(0xC8962E); });
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    const std::string sizeText = argc == 3 ? argv[1] : "";
    const auto [end, ec] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (argc != 3 || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 8 ||
        size > 1024) {
        std::fprintf(stderr, "usage: draw_icon SIZE FILE.png (SIZE from 8 to 1024 pixels)\n");
        return 2;
    }
    Canvas canvas(size);
    Draw(canvas);
    if (!canvas.Write(argv[2])) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
