#pragma once

#include <vector>

#include "board/scene/Cells/ISetPoints.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace MergeSystem::Cells {

/// Lays the board's cells out in a grid when it is created, hands the grid to the components
/// that asked for it, then links every cell to its four neighbours.
class PointGenerator : public engine::Component {
  public:
    struct Authoring {
        int xCount = 0;  ///< Cells along x. [Limit: >= 0]
        int zCount = 0;  ///< Cells along z. [Limit: >= 0]
        /// x: spacing along x, y: height of every cell, z: spacing along z. [world units]
        engine::Vec3 pointsOffset{1, 0, 1};
        /// Parent of the cells; the generator's own object when empty.
        engine::Ref<engine::GameObject> parentForPoints;
        /// Objects whose ISetPoints receives the grid, in this order; others are skipped.
        std::vector<engine::Ref<engine::GameObject>> setPoints;
        /// Shifts every cell by half a spacing on both axes, centring the grid on its parent.
        bool addHalf = false;
    };

    void Configure(const Authoring& authoring);

    /// Builds the grid anew (the old cells are destroyed), hands it out and links the cells.
    void GeneratePoints();
    /// Destroys every cell at once and forgets the grid.
    void DeletePoints();

    const PointGrid& Points() const { return _doublePoints; }

    void Awake() override { GeneratePoints(); }

  private:
    void CreatePoints();
    engine::Vec3 LocalPositionOf(int x, int z) const;
    void HandOutPoints();
    void InitializePoints();

    int _xCount = 0;
    int _zCount = 0;
    engine::Vec3 _pointsOffset{1, 0, 1};
    engine::Ref<engine::GameObject> _parentForPoints;
    std::vector<engine::Ref<engine::GameObject>> _SetPoints;
    bool _addHalf = false;
    PointGrid _doublePoints;
};

}  // namespace MergeSystem::Cells
