/*
 * Each Update copies the services' save-failure flag into the text on the same object, so the
 * notice clears itself once the flag drops.
 */
#include "frame/pages/ProgressNotSavedNotice.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"

namespace GameFrame {

void ProgressNotSavedNotice::Update() {
    const engine::Services* services = engine::Services::Current();
    engine::ui::Text* text = gameObject().GetComponent<engine::ui::Text>();
    if (services != nullptr && text != nullptr) {
        text->SetText(services->ProgressNotSaved() ? kNotice : "");
    }
}

}  // namespace GameFrame
