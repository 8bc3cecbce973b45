/*
 * Prepares one sector of the bar from its authored parts: Awake takes the toggle's colours from
 * the sector's own graphics and writes the multiplier as its label. Later changes come through
 * SetSelect, which only switches the toggle.
 */
#include "level_end/Arrow/MGSectorController.h"

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/FloatText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace MG::Arrow {

void MGSectorController::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    ENGINE_ASSERT(authoring.data && authoring.text && authoring.image && authoring.toggle,
                  "mini-game sector: its data, text, area and toggle are required");
    _data = authoring.data;
    _text.Reset(authoring.text);
    _image.Reset(authoring.image);
    _toggle.Reset(authoring.toggle);
}

void MGSectorController::Awake() {
    if (const engine::ui::Image* image = _image.Get()) {
        _colorBlock.normalColor = image->Color();
    }
    if (engine::ui::Toggle* toggle = _toggle.Get()) {
        // A toggle without a mark graphic keeps the default selected colour.
        if (const engine::ui::Graphic* mark = toggle->MarkGraphic()) {
            _colorBlock.selectedColor = mark->Color();
        }
        // Applied only after both colours are gathered, so the toggle receives the complete block.
        toggle->SetColors(_colorBlock);
    }
    // The label is written once here; it does not follow later changes to the data.
    if (engine::ui::Text* text = _text.Get(); text && _data) {
        text->SetText(MultiplierText(_data->RewardmMultiplier()));
    }
}

void MGSectorController::SetSelect(bool isSelect) {
    if (engine::ui::Toggle* toggle = _toggle.Get()) {
        toggle->SetIsOn(isSelect);
    }
}

std::string MGSectorController::MultiplierText(float multiplier) {
    return "x" + engine::FloatText(multiplier);
}

}  // namespace MG::Arrow
