/*
 * Hands a visible renderer's mesh, transform and colour to the projector's ground path or its
 * ordinary one.
 */
#include "engine/render/ShapeProjection.h"

#include "engine/render/MeshProjector.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

void ProjectShape(MeshProjector& projector, const MeshRenderer& renderer, DrawList& list) {
    const Vec4 color = renderer.DrawnColor();
    if (!renderer.IsActiveAndEnabled() || color.w <= 0.0f) {
        return;
    }
    const Mesh& mesh = Mesh::Of(renderer.Shape());
    // Set for every shape drawn, true or false, before projecting: the projector outlives this
    // call.
    projector.SetGlow(renderer.Glows());
    if (renderer.IsGround()) {
        projector.ProjectGround(mesh, renderer.LocalToWorld(), color, list);
    } else {
        projector.Project(mesh, renderer.LocalToWorld(), color, list);
    }
}

}  // namespace engine::render
