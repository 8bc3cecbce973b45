#pragma once

namespace engine {
class Scene;
}
namespace GameFrame {
class AdvController;
}

namespace content {

class FrameAssets;

/// Builds the advertising facade and the rewarded break behind it: a screen of its own above
/// every other (an opaque back that takes every press, the title, a countdown over the three
/// strongest monsters of the board, a close button). Its numbers come from level_end.json.
GameFrame::AdvController& BuildAdvertising(engine::Scene& scene, const FrameAssets& assets);

}  // namespace content
