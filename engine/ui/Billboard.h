#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Turns its object the way the main camera is turned, every late frame, so that a panel in the
/// scene (a badge over a monster that walks and turns) always faces the screen squarely.
class Billboard : public Component {
  public:
    void LateUpdate() override { Face(); }
    void OnEnable() override { Face(); }

  private:
    void Face();
};

}  // namespace engine::ui
