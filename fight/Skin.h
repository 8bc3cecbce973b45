#pragma once

#include <string>

#include "engine/core/Component.h"

namespace FightSystem {

/// One look of a character, on the visual of that look, with the portrait the versus panel shows.
class Skin : public engine::Component {
  public:
    struct Authoring {
        std::string avatar;  ///< Sprite name of the portrait.
    };

    void Configure(const Authoring& authoring) {
        ExpectAuthoringBeforeAwake();
        _avatar = authoring.avatar;
    }

    const std::string& Avatar() const { return _avatar; }

  private:
    std::string _avatar;
};

}  // namespace FightSystem
