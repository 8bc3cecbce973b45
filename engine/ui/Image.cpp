#include "engine/ui/Image.h"

#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // A NaN from a division by a zero maximum would otherwise stick.
    fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

}  // namespace engine::ui
