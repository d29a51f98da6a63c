/*
 * Holds the GLSL text of the window's programs and joins the variants out of shared bodies;
 * nothing here calls OpenGL. The mesh fragment source varies by its number of point lights. The 2D
 * sources vary by a small piece put in front of the body: Place for the vertex stage and
 * UnitsPerPixel for the fragment stage, each defined by the piece and called by the body. Stages
 * are matched by the names of their in and out variables, so a rename in one has to be made in its
 * partners too.
 */
#include "frontend/render/Shaders.h"

#include <string>

namespace wb::shaders {

const char* const kMeshVertex = R"glsl(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aCapsuleHalf;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iSizeAndEmissive;
layout(location = 7) in vec4 iColor;

uniform mat4 uViewProjection;
uniform int uCapsule;

out vec3 vWorld;
out vec4 vColor;  // linear
out vec2 vLocal;
flat out float vEmissive;

void main() {
    vec3 size = iSizeAndEmissive.xyz;
    vec3 local = aPosition * size;
    if (uCapsule == 1) {
        // The round caps keep their radius; only the straight middle grows with the height.
        float radius = 0.5 * min(min(size.x, size.z), size.y);
        local.y = aPosition.y * 2.0 * radius + aCapsuleHalf * (0.5 * size.y - radius);
    }
    vec4 world = iModel * vec4(local, 1.0);
    vWorld = world.xyz;
    // Squaring is gamma 2.0: close enough to sRGB, and far cheaper than pow where the GPU is
    // a CPU (llvmpipe). Done once per vertex, not per pixel.
    vColor = vec4(iColor.rgb * iColor.rgb, iColor.a);
    vLocal = aPosition.xz;
    vEmissive = iSizeAndEmissive.w;
    gl_Position = uViewProjection * world;
}
)glsl";

namespace {

// After the version line, MeshFragment puts POINT_LIGHTS, the number of point lights.
const char* const kMeshFragmentBody = R"glsl(
in vec3 vWorld;
in vec4 vColor;
in vec2 vLocal;
flat in float vEmissive;

uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#if POINT_LIGHTS > 0
uniform vec4 uPointPositions[POINT_LIGHTS];  // xyz: where, w: range
uniform vec3 uPointColors[POINT_LIGHTS];
#endif
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFogToBlack;  // added light fades out instead of turning grey

out vec4 outColor;

const float kSpecular = 0.12;

// Gamma 2.0 back out, matching the squaring on the way in.
vec3 ToDisplay(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }

// x^24 by multiplication: a tight highlight without pow's cost.
float Highlight(float x) {
    float x2 = x * x;
    float x4 = x2 * x2;
    float x8 = x4 * x4;
    return x8 * x8 * x8;
}

// Soft shoulder instead of a hard clip, so a torch close to a wall glows rather than burns.
vec3 Shoulder(vec3 c) { return c / (1.0 + 0.25 * max(c - 0.6, 0.0)); }

void main() {
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    // The facet's own normal: every triangle is lit flat, the low-poly look.
    vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(normal, toEye) < 0.0) normal = -normal;

    vec3 albedo = vColor.rgb;
    vec3 color = albedo;
    if (vEmissive < 0.5) {
        vec3 view = toEye / max(distance, 1e-4);
        vec3 diffuse = uAmbient;
        vec3 specular = vec3(0.0);
        vec3 toSun = -uSunDirection;
        float sunLambert = max(dot(normal, toSun), 0.0);
        diffuse += uSunColor * sunLambert;
        specular += uSunColor * sunLambert * Highlight(max(dot(normal, normalize(toSun + view)), 0.0));
#if POINT_LIGHTS > 0
        // A fixed count: a software renderer runs every pass of a loop for every pixel, so
        // only the lights that reach the mesh are there at all.
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 offset = uPointPositions[i].xyz - vWorld;
            float d = length(offset);
            // Out of its reach a light adds nothing; most pixels are out of most lights'.
            if (d >= uPointPositions[i].w) continue;
            vec3 toLight = offset / max(d, 1e-4);
            float falloff = clamp(1.0 - d / uPointPositions[i].w, 0.0, 1.0);
            falloff *= falloff;
            float lambert = max(dot(normal, toLight), 0.0) * falloff;
            diffuse += uPointColors[i] * lambert;
            specular += uPointColors[i] * lambert * Highlight(max(dot(normal, normalize(toLight + view)), 0.0));
        }
#endif
        color = Shoulder(albedo * diffuse + specular * kSpecular);
    }
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = uFogToBlack == 1 ? color * (1.0 - fog) : mix(color, uFogColor, fog);
    outColor = vec4(ToDisplay(color), vColor.a);
}
)glsl";

}  // namespace

// The arrays are exactly pointLights long, so the caller has to fill that many entries. Falloff is
// squared: at half its range a light gives (1 - 0.5)^2 = 0.25 of its strength. Shoulder leaves
// values up to 0.6 alone and puts full white at about 1.13 instead of 1.0. Glowing meshes skip the
// lighting but still get fog. Fog is mixed in before the square root, so uFogColor has to be
// linear, and the two ends of uFogRange must differ or the division has no meaning.
std::string MeshFragment(int pointLights) {
    // GLSL wants the version line before everything else, so the define can only go after it. At 0
    // the preprocessor removes the arrays and the loop, since GLSL has no arrays of length zero.
    return "#version 330 core\n#define POINT_LIGHTS " + std::to_string(pointLights) + "\n" +
           kMeshFragmentBody;
}

// Reads the outputs of kMeshVertex. On the plane shape vLocal reaches 0.5 at the middle of a side,
// where radius is 1; the corners lie beyond that and get alpha 0, so the square shows as a disc.
// Up to 0.3 the shadow has its full alpha, and at 0.65 half of it. Fog thins the alpha rather than
// tinting the black, so a shadow is gone where the fog is complete.
const char* const kShadowFragment = R"glsl(#version 330 core
in vec3 vWorld;
in vec4 vColor;
in vec2 vLocal;

uniform vec3 uCameraPosition;
uniform vec2 uFogRange;

out vec4 outColor;

void main() {
    float radius = length(vLocal) * 2.0;  // 0 in the middle, 1 at the disc's rim
    float alpha = vColor.a * (1.0 - smoothstep(0.3, 1.0, radius));
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    outColor = vec4(0.0, 0.0, 0.0, alpha * (1.0 - fog));
}
)glsl";

// Draw it as three vertices starting at 0, since gl_VertexID alone picks the corner. They land at
// (-1,-1), (3,-1) and (-1,3) in clip space, so vUv runs from 0 to 1 over the visible part.
const char* const kEdgeSmoothingVertex = R"glsl(#version 330 core
out vec2 vUv;

void main() {
    // Corners (0,0), (2,0), (0,2) in picture space: one triangle covering the whole viewport.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)glsl";

// The picture has to match the viewport pixel for pixel, with the viewport at the window's origin,
// because gl_FragCoord is used directly as a texel index. Example: white on the left and black on
// the right give along = (0, 2) and damping 0.0625; 2 / 0.0625 = 32 is cut to 8, so the two reads
// lie 8 / 6, about 1.3 pixels, up and down the edge. The filtered reads come before the edge test
// because texture() needs derivatives, which are undefined inside a branch that differs between
// pixels.
const char* const kEdgeSmoothingFragment = R"glsl(#version 330 core
in vec2 vUv;

uniform sampler2D uPicture;
uniform vec2 uTexel;  // one pixel of the picture, in texture coordinates

out vec4 outColor;

// Below this much contrast with its neighbours a pixel is no edge and is left as it is.
const float kEdgeContrast = 0.0625;
const float kRelativeContrast = 0.166;
// How far along an edge the blend may reach, in pixels.
const float kReach = 8.0;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// A neighbour's brightness, straight from its pixel, kept inside the picture.
float Neighbour(ivec2 at, ivec2 offset, ivec2 last) {
    return Luma(texelFetch(uPicture, clamp(at + offset, ivec2(0), last), 0).rgb);
}

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uPicture, 0) - 1;
    vec3 middle = texelFetch(uPicture, at, 0).rgb;
    float m = Luma(middle);
    float nw = Neighbour(at, ivec2(-1, 1), last);
    float ne = Neighbour(at, ivec2(1, 1), last);
    float sw = Neighbour(at, ivec2(-1, -1), last);
    float se = Neighbour(at, ivec2(1, -1), last);
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    // The edge runs across the steepest change of brightness: blend two filtered reads
    // along it, a third of the way out on either side.
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float damping = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), -kReach, kReach) * uTexel;
    vec3 smoothed = 0.5 * (texture(uPicture, vUv - along / 6.0).rgb +
                           texture(uPicture, vUv + along / 6.0).rgb);
    bool edge = highest - lowest >= max(kEdgeContrast, highest * kRelativeContrast);
    outColor = vec4(edge ? smoothed : middle, 1.0);
}
)glsl";

namespace {

// The 2D vertex shader, shared by the screen's canvas and widgets in the world: the shape
// attributes pass through; each says what its position is and how it lands on screen.
const char* const kShapeVertexBody = R"glsl(
layout(location = 1) in vec2 aLocal;     // units from the shape's centre
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;     // see ShapeVertex
layout(location = 5) in vec3 aTexture;   // uv, and the kind: 0 rounded box, 1 glyph, 2 polygon

out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vColor;
out vec4 vShape;
out vec3 vTexture;

void main() {
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vShape = aShape;
    vTexture = aTexture;
    gl_Position = Place();
}
)glsl";

// The piece goes in front of the body because GLSL needs Place declared before main calls it. It
// must also declare location 0, which the body leaves free: a vec2 on the canvas, a vec3 in the
// world.
std::string ShapeVertex(const char* positionAndPlacement) {
    return std::string("#version 330 core\n") + positionAndPlacement + kShapeVertexBody;
}

// The 2D fragment shader, shared by the screen's canvas and widgets in the world; each says
// how many of its units one pixel spans, which is what the edge smoothing needs.
const char* const kShapeFragmentBody = R"glsl(
in vec2 vHalfSize;
in vec4 vColor;
in vec4 vShape;
in vec3 vTexture;

uniform sampler2D uAtlas;

out vec4 outColor;

const float kTau = 6.28318530718;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// How much of the shape the fill leaves showing here: left to right, bottom to top, or
// clockwise from twelve o'clock.
float FillCoverage(float direction, float amount, float unitsPerPixel) {
    if (direction < 0.5) return 1.0;
    if (direction < 1.5) return clamp((-vHalfSize.x + 2.0 * vHalfSize.x * amount - vLocal.x) / unitsPerPixel + 0.5, 0.0, 1.0);
    if (direction < 2.5) return clamp((vLocal.y - (vHalfSize.y - 2.0 * vHalfSize.y * amount)) / unitsPerPixel + 0.5, 0.0, 1.0);
    float angle = atan(vLocal.x, -vLocal.y);
    if (angle < 0.0) angle += kTau;
    return clamp((amount * kTau - angle) * length(vLocal) / unitsPerPixel + 0.5, 0.0, 1.0);
}

void main() {
    // Measured before any branch: screen-space derivatives need every pixel to take part.
    float unitsPerPixel = UnitsPerPixel();
    if (vTexture.z > 1.5) {
        // A polygon's fan triangle: only its outer edge is an edge.
        outColor = vec4(vColor.rgb, vColor.a * clamp(vShape.x / unitsPerPixel + 0.5, 0.0, 1.0));
        return;
    }
    if (vTexture.z > 0.5) {
        outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vTexture.xy).a);
        return;
    }
    float d = RoundedBoxDistance(vLocal, vHalfSize, vShape.x) / unitsPerPixel;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.y > 0.0) coverage *= clamp(0.5 + d + vShape.y / unitsPerPixel, 0.0, 1.0);
    coverage *= FillCoverage(vShape.z, vShape.w, unitsPerPixel);
    outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)glsl";

// The argument is GLSL text that becomes the return value of UnitsPerPixel. vLocal is declared up
// here, not in the body, so that the expression can read it.
std::string ShapeFragment(const char* unitsPerPixel) {
    // In the body d is the distance to the outline in pixels, negative inside. For a ring 2 pixels
    // wide, coverage is 0.5 at d = 0, 1 at d = -1, 0.5 at d = -2 and 0 from d = -2.5 inward. A
    // horizontal fill of 0.25 on a half width of 50 ends at x = -50 + 25 = -25. The fill direction
    // arrives as a float, so it is compared at the halves between the FillDirection values.
    return std::string("#version 330 core\nin vec2 vLocal;\nfloat UnitsPerPixel() { return ") +
           unitsPerPixel + "; }\n" + kShapeFragmentBody;
}

}  // namespace

// Turns y over: in a window of 800 by 600, pixel (0, 0) goes to (-1, 1), the top left, and (800,
// 600) to (1, -1).
const char* CanvasVertex() {
    // Joined on the first call and kept until the program ends, so the returned pointer stays good
    // and callers must not free it.
    static const std::string source = ShapeVertex(R"glsl(
layout(location = 0) in vec2 aPosition;  // window pixels, y down
uniform vec2 uPixelSize;
vec4 Place() {
    return vec4(aPosition.x / uPixelSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uPixelSize.y * 2.0, 0.0, 1.0);
}
)glsl");
    return source.c_str();
}

const char* CanvasFragment() {
    // Canvas shapes are placed in window pixels.
    static const std::string source = ShapeFragment("1.0");
    return source.c_str();
}

// There is no model matrix: corners have to arrive already placed in the world. The projection
// gives them real depth, which the depth test needs.
const char* WorldWidgetVertex() {
    static const std::string source = ShapeVertex(R"glsl(
layout(location = 0) in vec3 aPosition;  // world
uniform mat4 uViewProjection;
vec4 Place() { return uViewProjection * vec4(aPosition, 1.0); }
)glsl");
    return source.c_str();
}

// fwidth adds up the changes across and down. Seen face on and upright at 2 units a pixel it gives
// (2, 2), whose length 2.83 times 0.7071 is 2 again. The lower bound keeps the shader from
// dividing by zero.
const char* WorldWidgetFragment() {
    // A widget in the world is laid out in its own canvas units; how many of them a pixel
    // spans changes with distance and angle, so it is measured.
    static const std::string source =
        ShapeFragment("max(length(fwidth(vLocal)) * 0.70710678, 1e-6)");
    return source.c_str();
}

}  // namespace wb::shaders
