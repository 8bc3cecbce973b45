#pragma once

#include "board/scene/Cells/ISetPoints.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace MergeSystem::Cells {

/// The board's grid lookup. It decorates every cell it receives with a marker and a collider,
/// and answers which cell has a position and which is the first free one.
class PointsContainer : public engine::Component, public ISetPoints {
  public:
    struct Authoring {
        /// The marker copied under every cell: it carries a Mark and sits on the layer that
        /// cells take ("Point").
        engine::TemplatePtr markTemplate;
        /// World-space shift of each marker from where the template places it.
        engine::Vec3 markOffset{0, 0, 0};
        /// The box collider of every cell, in the cell's space: a unit box on the cell unless
        /// set. Sized to the marker as it is drawn, so that a press or a drop anywhere on the
        /// drawn marker finds its cell.
        engine::Vec3 colliderSize{1, 1, 1};
        engine::Vec3 colliderCenter{0, 0, 0};
    };

    void Configure(const Authoring& authoring);

    /// Keeps the grid and decorates its cells: a marker copy, a box collider, and the marker's
    /// layer.
    void SetPointArray(const PointGrid& points) override;

    bool TryGetPoint(engine::Vec2Int pos, Point*& cell) const {
        return TryGetPoint(pos.x, pos.y, cell);
    }
    /// False and no cell outside 0 to count − 1 on either axis.
    bool TryGetPoint(int x, int z, Point*& cell) const;
    /// The first cell that is not busy, x outer and z inner, both ascending.
    bool TryGetNextFreePoint(Point*& cell) const;

    int XCount() const { return static_cast<int>(_points.size()); }
    int ZCount() const { return _points.empty() ? 0 : static_cast<int>(_points.front().size()); }

  private:
    void Decorate(Point& point);

    engine::TemplatePtr _markTemplate;
    engine::Vec3 _markOffset{0, 0, 0};
    engine::Vec3 _colliderSize{1, 1, 1};
    engine::Vec3 _colliderCenter{0, 0, 0};
    PointGrid _points;
};

}  // namespace MergeSystem::Cells
