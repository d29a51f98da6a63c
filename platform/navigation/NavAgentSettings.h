#pragma once

namespace wb {

// The one agent size a navigation mesh is built for: the walkable surface is shrunk by the
// radius, so paths keep a character's whole body clear of walls.
struct NavAgentSettings {
    float radius = 0.4f;
    float height = 1.8f;
    float maxClimb = 0.4f;          // the tallest step walked up or down
    float maxSlopeDegrees = 45.0f;  // steeper triangles are never walkable
    // Erosion rounds the radius up to whole cells, so coarse cells close narrow passages:
    // a quarter of the radius keeps 1.5-unit doorways open with a margin.
    float cellSize = 0.1f;
    // Surface heights round up to whole cells, so the mesh floats up to this high over a floor.
    float cellHeight = 0.02f;
};

}  // namespace wb
