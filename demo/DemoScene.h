#pragma once

namespace engine {
class Scene;
}

namespace app {

/// A small scene that shows what the renderer draws, for `--demo` and for the renderer's tests:
/// a floor with one shape of each kind, a health bar floating over the sphere, an off-screen
/// marker, and a screen interface with a coin counter text ("<sprite=0>" tag), a row of the
/// game's sprites, fills, a slider, a toggle and a button that counts its clicks.
///
/// Names the tests and scripts rely on: "DemoCamera", "DemoBox", "DemoSphere", "CoinText",
/// "DemoButton", "ClickText", "DemoSlider", "DemoToggle".
void BuildDemoScene(engine::Scene& scene);

}  // namespace app
