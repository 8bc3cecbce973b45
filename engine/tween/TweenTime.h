#pragma once

namespace engine {

/// The clock a tween or delayed call counts on.
enum class TweenTime {
    Game,  ///< Game time: scaled by the time scale, stopped at scale 0.
    Real,  ///< Real time: unaffected by the time scale.
};

}  // namespace engine
