#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

/// A timeline of tweens and callbacks played as one tween. The playhead moves through the
/// timeline in the direction of the pass; every tween whose span it crosses is shown at its
/// place, in timeline order going forward and in reverse order going back, so a chain of moves
/// ends where its last move ends and a restart puts each one back to where it began.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double atSeconds, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool InsertCallback(double atSeconds, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback);

    double Duration() const override { return duration_; }
    void Drop() override;

  protected:
    void RenderPass(int pass, double localTime, bool fireCallbacks, int increments) override;

  private:
    /// A tween or a callback at a place of the timeline.
    struct Item {
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        double start = 0;  ///< [s]
    };

    bool CanChange() const;
    bool Accept(const std::shared_ptr<TweenCore>& tween) const;
    void Place(Item item);
    bool Sweep(double from, double to, bool fireCallbacks, int increments);
    bool SweepItem(std::size_t index, double from, double to, bool fireCallbacks, int increments,
                   int version);

    std::vector<Item> items_;     ///< By start time; equal starts in the order they were added.
    std::vector<char> fired_;     ///< Callbacks already called in the current pass.
    double duration_ = 0;         ///< [s]
    double lastAppendStart_ = 0;  ///< Where the tween appended last starts, for Join. [s]
    double position_ = 0;         ///< The playhead. [s]
    int currentPass_ = -1;
};

}  // namespace engine::tween_detail
