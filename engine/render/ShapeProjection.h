#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {
class GameObject;
}

namespace engine::render {

class MeshProjector;
class MeshRenderer;

/// Adds the shape of one live renderer to a frame as the projector's view sees it: ground
/// shapes under the others, glowing ones unshaded. Nothing for a renderer that is off or fully
/// transparent.
void ProjectShape(MeshProjector& projector, const MeshRenderer& renderer, DrawList& list);

}  // namespace engine::render
