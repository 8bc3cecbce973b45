#include "engine/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FloatText(float value) {
    char buffer[64];
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    // Fewest decimals first; nine significant digits always read back as the same float.
    if (std::fabs(value) < 1e15f) {
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(value));
            if (std::strtof(buffer, nullptr) == value) {
                return buffer;
            }
        }
    }
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(value));
    return buffer;
}

}  // namespace engine
