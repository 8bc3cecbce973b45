#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

/// How a renderer paints its shape: a main texture (an image the renderer knows by name), a
/// colour and shader keywords switched on and off (such as "_EMISSION", which lights it up).
/// A data asset: renderers share one through a std::shared_ptr, so a change shows on all of them.
class Material {
  public:
    explicit Material(std::string name = {}, std::string mainTexture = {})
        : name_(std::move(name)), mainTexture_(std::move(mainTexture)) {}

    const std::string& Name() const { return name_; }
    /// The name of the main texture; empty for none.
    const std::string& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string texture) { mainTexture_ = std::move(texture); }
    /// Red, green, blue and alpha (x, y, z, w) in 0..1; white by default.
    const Vec4& Color() const { return color_; }
    void SetColor(const Vec4& color) { color_ = color; }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    /// The keywords switched on, in name order.
    const std::set<std::string>& Keywords() const { return keywords_; }

  private:
    std::string name_;
    std::string mainTexture_;
    Vec4 color_{1, 1, 1, 1};
    std::set<std::string> keywords_;
};

}  // namespace engine
