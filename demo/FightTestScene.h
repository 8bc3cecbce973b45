#pragma once

namespace engine {
class Scene;
}

namespace content {

/// A scene that shows one fight from its first contact to its end, before the arena exists:
/// a floor with a few obstacles and a nav mesh, and two characters in sight of each other,
/// each with an army of catalogue monsters from fight_units.json. For `--demo fight` and its
/// test.
///
/// Names the tests and scripts rely on: "FightTestCamera", "FightArena", "FirstCharacter",
/// "SecondCharacter".
void BuildFightTestScene(engine::Scene& scene);

}  // namespace content
