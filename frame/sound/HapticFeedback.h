#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace GameFrame {

/// The game's way to the device's haptic feedback. Impacts are silenced while the vibration
/// switch of the settings page is off; the impacts given are kept for the automation driver.
class HapticFeedback : public engine::SceneService {
  public:
    explicit HapticFeedback(engine::Scene& /*scene*/) {}

    void Prepare();
    void Release();
    void LightImpact();
    void HeavyImpact();

    /// "light" and "heavy" for every impact given since the last call, oldest first.
    std::vector<std::string> TakeGivenImpacts();

  private:
    void Note(const char* impact);

    std::vector<std::string> _givenImpacts;
};

}  // namespace GameFrame
