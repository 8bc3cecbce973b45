#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "level_end/Arrow/MGSectorData.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace MG::Arrow {

/// One coloured sector of the mini-game's bar: shows its multiplier ("x2") and carries the mark
/// that is switched on while the arrow stands in it.
class MGSectorController : public engine::Component {
  public:
    struct Authoring {
        /// The multiplier shown on the sector.
        std::shared_ptr<const MGSectorData> data{};
        engine::ui::Text* text = nullptr;
        /// The coloured area; its colour is the sector's normal tint.
        engine::ui::Image* image = nullptr;
        /// Carries the mark switched on while the arrow stands in the sector.
        engine::ui::Toggle* toggle = nullptr;
    };
    void Configure(const Authoring& authoring);

    const std::shared_ptr<const MGSectorData>& Data() const { return _data; }
    engine::ui::Toggle* GetToggle() const { return _toggle.Get(); }
    const engine::ui::ColorBlock& GetColorBlock() const { return _colorBlock; }

    /// Switches the sector's mark on or off.
    void SetSelect(bool isSelect);

    /// "x" and the multiplier in its shortest decimal form: 2 gives "x2", 1.5 gives "x1.5".
    static std::string MultiplierText(float multiplier);

    void Awake() override;

  private:
    std::shared_ptr<const MGSectorData> _data;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Toggle> _toggle;
    engine::ui::ColorBlock _colorBlock = engine::ui::ColorBlock::Default();
};

}  // namespace MG::Arrow
