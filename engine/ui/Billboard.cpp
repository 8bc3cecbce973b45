/*
 * Copies the main camera's rotation onto the object, which keeps its own when there is none.
 */
#include "engine/ui/Billboard.h"

#include "engine/core/Transform.h"
#include "engine/platform/Camera.h"

namespace engine::ui {

void Billboard::Face() {
    if (const Camera* camera = Camera::Main(scene())) {
        transform().SetRotation(camera->Rotation());
    }
}

}  // namespace engine::ui
