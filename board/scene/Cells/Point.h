#pragma once

#include "board/save/MonsterSave.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "units/IMonsterCell.h"

namespace MergeSystem::Cells {

/// One cell of the board. It knows its indices and neighbours, whether a monster stands on it,
/// and plays its merge effect when the board model reports a merge on its position.
class Point : public engine::Component, public FightSystem::Monsters::IMonsterCell {
  public:
    /// Note the order of the neighbours. Takes the cell's two effects from the first Mark on
    /// the cell or below it.
    void Initialize(Point* forward, Point* back, Point* right, Point* left, int x, int z);

    int X() const { return _x; }
    int Z() const { return _z; }
    engine::Vec2Int Position() const { return {_x, _z}; }

    /// True while a monster object stands on the cell; kept by the board contents.
    bool IsBusy() const { return _isBusy; }
    void SetIsBusy(bool busy) { _isBusy = busy; }

    /// Plays the merge effect when the record lies on this cell.
    void PlayParticle(const MonsterSave& record);
    /// Plays the effect of a monster bought onto this cell.
    void NewMonsterEffect();

    bool TryGetForwardPoint(Point*& cell) const { return Neighbour(_forwardPoint, cell); }
    bool TryGetBackPoint(Point*& cell) const { return Neighbour(_backPoint, cell); }
    bool TryGetLeftPoint(Point*& cell) const { return Neighbour(_leftPoint, cell); }
    bool TryGetRightPoint(Point*& cell) const { return Neighbour(_rightPoint, cell); }

    /// Subscribes to the model's merges once, at creation.
    void Awake() override;
    /// Ends the subscription; showing the cell again does not renew it.
    void OnDisable() override;

  private:
    static bool Neighbour(const engine::Ref<Point>& link, Point*& cell);

    engine::Ref<Point> _forwardPoint;  ///< (x, z + 1)
    engine::Ref<Point> _backPoint;     ///< (x, z − 1)
    engine::Ref<Point> _leftPoint;     ///< (x − 1, z)
    engine::Ref<Point> _rightPoint;    ///< (x + 1, z)
    int _x = 0;
    int _z = 0;
    engine::Ref<engine::ParticleSystem> _margeMonster;
    engine::Ref<engine::ParticleSystem> _newMonster;
    bool _isBusy = false;
};

}  // namespace MergeSystem::Cells
