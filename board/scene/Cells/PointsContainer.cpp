/*
 * Keeps a copy of the cell grid and answers lookups on it. SetPointArray stores the grid and runs
 * Decorate on each cell that exists; Decorate reads the settings that Configure stored, so
 * Configure has to come first. Both lookups clear the out cell before they search and return false
 * when they find nothing.
 */
#include "board/scene/Cells/PointsContainer.h"

#include "board/scene/Cells/Point.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

namespace MergeSystem::Cells {

void PointsContainer::Configure(const Authoring& authoring) {
    ExpectAuthoringBeforeAwake();
    _markTemplate = authoring.markTemplate;
    _markOffset = authoring.markOffset;
    _colliderSize = authoring.colliderSize;
    _colliderCenter = authoring.colliderCenter;
}

void PointsContainer::SetPointArray(const PointGrid& points) {
    _points = points;
    for (const auto& column : _points) {
        for (const engine::Ref<Point>& point : column) {
            if (point) {
                Decorate(*point);
            }
        }
    }
}

void PointsContainer::Decorate(Point& point) {
    engine::GameObject& cell = point.gameObject();
    engine::GameObject* mark = nullptr;
    if (_markTemplate) {
        mark = &scene().Instantiate(_markTemplate, &cell);
        mark->transform().Translate(_markOffset);
    }
    cell.AddComponent<engine::BoxCollider>(_colliderSize, _colliderCenter);
    // The layer comes from the marker copy, so without a template the cell keeps the layer it had.
    if (mark) {
        cell.SetLayer(mark->Layer());
    }
}

bool PointsContainer::TryGetPoint(int x, int z, Point*& cell) const {
    cell = nullptr;
    // ZCount measures the first column, so this relies on columns of equal length. On a 3 by 4
    // grid, x = 3 or z = 4 is refused.
    if (x < 0 || z < 0 || x >= XCount() || z >= ZCount()) {
        return false;
    }
    cell = _points[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].Get();
    return cell != nullptr;
}

bool PointsContainer::TryGetNextFreePoint(Point*& cell) const {
    cell = nullptr;
    for (const auto& column : _points) {
        for (const engine::Ref<Point>& point : column) {
            if (point && !point->IsBusy()) {
                cell = point.Get();
                return true;
            }
        }
    }
    return false;
}

}  // namespace MergeSystem::Cells
