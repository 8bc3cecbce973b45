/*
 * Builds the board's grid of cells in four ordered steps: remove the old cells, create the new
 * ones, hand the grid to the receivers, then link the cells. All steps share the one grid, indexed
 * by x and then z. Linking comes last because it needs every neighbour to exist and the receivers'
 * markers to be in place.
 */
#include "board/scene/Cells/PointGenerator.h"

#include <algorithm>
#include <string>

#include "board/scene/Cells/Point.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

namespace MergeSystem::Cells {

void PointGenerator::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    // The counts are later cast to std::size_t for the grid's size, where a negative one would
    // become huge.
    ENGINE_ASSERT(authoring.xCount >= 0 && authoring.zCount >= 0,
                  "PointGenerator: xCount and zCount must be >= 0.");
    _xCount = authoring.xCount;
    _zCount = authoring.zCount;
    _pointsOffset = authoring.pointsOffset;
    _parentForPoints = authoring.parentForPoints;
    _SetPoints = authoring.setPoints;
    _addHalf = authoring.addHalf;
}

void PointGenerator::GeneratePoints() {
    DeletePoints();
    CreatePoints();
    // The receivers place their markers first; each cell then takes its effects from its marker.
    HandOutPoints();
    InitializePoints();
}

void PointGenerator::DeletePoints() {
    for (const auto& column : _doublePoints) {
        for (const engine::Ref<Point>& point : column) {
            // A reference may be empty here if its cell has already gone.
            if (point) {
                scene().DestroyImmediate(point->gameObject());
            }
        }
    }
    _doublePoints.clear();
}

void PointGenerator::CreatePoints() {
    engine::GameObject* parent = _parentForPoints ? _parentForPoints.Get() : &gameObject();
    // Every slot is made, empty, before the loops fill it by index; a count of 0 leaves no cells
    // and the loops do nothing.
    _doublePoints.assign(static_cast<std::size_t>(_xCount),
                         std::vector<engine::Ref<Point>>(static_cast<std::size_t>(_zCount)));
    for (int x = 0; x < _xCount; ++x) {
        for (int z = 0; z < _zCount; ++z) {
            engine::GameObject& cell =
                scene().CreateObject("Point" + std::to_string(x) + std::to_string(z), parent);
            cell.transform().SetLocalPosition(LocalPositionOf(x, z));
            _doublePoints[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)] =
                &cell.AddComponent<Point>();
        }
    }
}

engine::Vec3 PointGenerator::LocalPositionOf(int x, int z) const {
    const float half = _addHalf ? 0.5f : 0.0f;
    const float spacingX = _pointsOffset.x;
    const float spacingZ = _pointsOffset.z;
    // Shifts the grid back by half its width so that it lies around the parent's origin. With 4
    // columns and a spacing of 2, x runs from -4 to 2; the added half step moves that to -3 to 3,
    // which is symmetric.
    return engine::Vec3(static_cast<float>(x) * spacingX -
                            static_cast<float>(_xCount) * spacingX / 2 + half * spacingX,
                        _pointsOffset.y,
                        static_cast<float>(z) * spacingZ -
                            static_cast<float>(_zCount) * spacingZ / 2 + half * spacingZ);
}

void PointGenerator::HandOutPoints() {
    for (const engine::Ref<engine::GameObject>& receiver : _SetPoints) {
        if (!receiver) {
            continue;
        }
        if (auto* setPoints = receiver->GetComponent<ISetPoints>()) {
            setPoints->SetPointArray(_doublePoints);
        }
    }
}

void PointGenerator::InitializePoints() {
    const auto at = [this](int x, int z) -> Point* {
        // A position outside the grid gives null, which becomes a missing neighbour. In a 3 by 3
        // grid, cell (0, 2) has no forward and no left neighbour.
        if (x < 0 || z < 0 || x >= _xCount || z >= _zCount) {
            return nullptr;
        }
        return _doublePoints[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].Get();
    };
    for (int x = 0; x < _xCount; ++x) {
        for (int z = 0; z < _zCount; ++z) {
            if (Point* point = at(x, z)) {
                // The order is forward, back, right, left. All four have the same type, so the
                // compiler would not notice a swap.
                point->Initialize(at(x, z + 1), at(x, z - 1), at(x + 1, z), at(x - 1, z), x, z);
            }
        }
    }
}

}  // namespace MergeSystem::Cells
