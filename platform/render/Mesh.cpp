/*
 * Registers the mesh's fields by name, with six primitive shapes as the choices for shape.
 */
#include "platform/render/Mesh.h"

using wb::Mesh;

WB_COMPONENT(Mesh) {
    type.Choice("shape", &Mesh::shape, {"box", "sphere", "capsule", "cylinder", "cone", "plane"})
        .Field("size", &Mesh::size)
        .Field("color", &Mesh::color)
        .Field("emissive", &Mesh::emissive)
        .Field("blobShadow", &Mesh::blobShadow);
}
