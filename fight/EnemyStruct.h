#pragma once

#include <vector>

#include "engine/core/Template.h"

/// One enemy character of a level: the templates of its army's monsters, copied by the enemy's
/// army controller.
struct EnemyStruct {
    std::vector<engine::TemplatePtr> monsters;
};
