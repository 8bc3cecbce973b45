#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace MergeSystem::Cells {

class Point;

/// The cells of the board: first index x, second index z.
using PointGrid = std::vector<std::vector<engine::Ref<Point>>>;

/// Receives the finished grid from the generator.
class ISetPoints {
  public:
    virtual ~ISetPoints() = default;
    virtual void SetPointArray(const PointGrid& points) = 0;
};

}  // namespace MergeSystem::Cells
