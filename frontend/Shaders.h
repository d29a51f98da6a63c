#pragma once

namespace wb::shaders {

// The GLSL 3.30 sources of the window build's programs.

// Lit meshes, instanced: flat facets from the surface itself, a sun, point lights, ambient,
// linear distance fog, gamma at the end. Unlit for glowing meshes.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Blob shadows: soft dark discs drawn with the mesh vertex shader on the plane shape.
extern const char* const kShadowFragment;
// The 2D pass: anti-aliased rectangles, rounded rectangles, circles, rings and fills, and
// glyphs from the text atlas.
extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace wb::shaders
