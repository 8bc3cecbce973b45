#pragma once

#include "engine/core/Component.h"

namespace GameFrame {

/// Shows "Progress not saved" in the text on its object while the stored files cannot be
/// written, so that a player whose disk is full knows before quitting; empty otherwise.
class ProgressNotSavedNotice : public engine::Component {
  public:
    static constexpr const char* kNotice = "Progress not saved";

    void Update() override;
};

}  // namespace GameFrame
