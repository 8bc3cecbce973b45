/*
 * Derives what is drawn from the component's own settings, its material and its object's
 * transform.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/fx/Material.h"

namespace engine::render {

void MeshRenderer::SetShape(MeshShape shape) {
    shape_ = shape;
    ground_ = Mesh::IsFlat(shape);
}

Vec4 MeshRenderer::DrawnColor() const {
    return material_ ? color_ * material_->Color() : color_;
}

bool MeshRenderer::Glows() const {
    return material_ && material_->IsKeywordEnabled(kEmissionKeyword);
}

// Factors apply right to left: with scale 2 and offset 1 up, a vertex at height 0.5 reaches 2
// before the object's transform.
Mat4 MeshRenderer::LocalToWorld() const {
    return transform().LocalToWorldMatrix() * glm::translate(Mat4(1.0f), offset_) *
           glm::mat4_cast(rotation_) * glm::scale(Mat4(1.0f), scale_);
}

}  // namespace engine::render
