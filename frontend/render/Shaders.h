#pragma once

#include <string>

namespace wb::shaders {

// The GLSL 3.30 sources of the window build's programs.

// Lit meshes, instanced: flat facets from the surface itself, a sun, `pointLights` point
// lights (0 to RenderList::kMaxPointLights), ambient, linear distance fog, gamma at the end.
// Unlit for glowing meshes.
extern const char* const kMeshVertex;
std::string MeshFragment(int pointLights);
// Blob shadows: soft dark discs drawn with the mesh vertex shader on the plane shape.
extern const char* const kShadowFragment;
// The finished 3D picture, its edges smoothed, onto the window: a triangle over the whole
// viewport that needs no vertex buffer.
extern const char* const kEdgeSmoothingVertex;
extern const char* const kEdgeSmoothingFragment;
// The 2D pass: anti-aliased rectangles, rounded rectangles, circles, rings, fills and convex
// polygons, and glyphs from the text atlas (see ShapeVertex).
const char* CanvasVertex();
const char* CanvasFragment();
// The same shapes and glyphs on widgets placed in the world, depth-tested and unlit.
const char* WorldWidgetVertex();
const char* WorldWidgetFragment();

}  // namespace wb::shaders
