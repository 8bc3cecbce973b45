#pragma once

#include "frame/pages/PageUI.h"

/// The end-of-level page, opened by GameController with [outcome, coins] when a level ends.
/// For now it is a plain page: it shows and hides its elements.
class EndGamePageUI : public GameFrame::PageUI {};
