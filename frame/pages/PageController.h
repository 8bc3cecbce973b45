#pragma once

#include "frame/pages/PageUIController.h"

namespace GameFrame {

/// The page switcher of the scene: on its first frame it collects its pages and shows the
/// main page.
class PageController : public PageUIController {
  public:
    void Start() override;
};

}  // namespace GameFrame
