/*
 * Collects the pages before opening the main one, since a switch searches only that list.
 */
#include "frame/pages/PageController.h"

#include "frame/pages/MainPageUI.h"

namespace GameFrame {

void PageController::Start() {
    Initialize({});
    SwitchPageOn<MainPageUI>({});
}

}  // namespace GameFrame
