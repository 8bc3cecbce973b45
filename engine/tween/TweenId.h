#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// The identifier a tween may carry, to be killed, paused or played by it: a text (a GUID, a
/// name) or a number. An empty identifier matches nothing.
class TweenId {
  public:
    TweenId() = default;
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(const char* text) : value_(std::string(text)) {}
    TweenId(int number) : value_(static_cast<std::int64_t>(number)) {}
    TweenId(std::int64_t number) : value_(number) {}

    bool Empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId& other) const = default;

  private:
    std::variant<std::monostate, std::string, std::int64_t> value_;
};

}  // namespace engine
