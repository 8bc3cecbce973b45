#pragma once

#include <string>

namespace engine {

/// The shortest decimal text that reads back as the same float, without an exponent for the
/// numbers a game shows: 120 gives "120", 12.5 gives "12.5", 0.1f gives "0.1". (Standard
/// libraries without floating-point std::to_chars, as the web build's, need it.)
std::string FloatText(float value);

}  // namespace engine
