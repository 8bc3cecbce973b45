// The tenth level's heaviest fight as the browser test and the frame profiler play it: the data
// folder copy that starts it and the steering that walks the player into its fights.
"use strict";

// A data folder copy as the page keeps it: the tenth level, a board of twelve level-9 monsters.
function heaviestLevelCopy() {
  const save = { _save: [] };
  for (let cell = 0; cell < 12; ++cell) {
    save._save.push({ _monsterType: cell % 2, _level: 9,
                      _pointPos: { x: Math.floor(cell / 4), y: cell % 4 } });
  }
  const encode = (text) => Buffer.from(text).toString("base64");
  return JSON.stringify({ "settings.json": encode('{"Level":9}\n'), Saves: true,
                          "Saves/Monsters.txt": encode(JSON.stringify(save) + "\n") });
}

async function send(page, request) {
  return JSON.parse(await page.evaluate((line) => window.mergelings.command(line),
                                        JSON.stringify(request)));
}

// Holds the joystick toward the nearest living enemy, lets go while the player's army fights.
// The joystick's answers are not checked: letting go of a joystick already let go is refused,
// and so is steering once the fight is over, which ends the steering as well.
async function steerAtEnemies(page) {
  const fight = (await send(page, { cmd: "state" })).fight;
  if (!fight || !fight.player) {
    return;
  }
  const at = fight.player.position;
  let nearest = null;
  for (const enemy of fight.enemies) {
    const distance = Math.hypot(enemy.position[0] - at[0], enemy.position[2] - at[2]);
    if (enemy.alive && (!nearest || distance < nearest.distance)) {
      nearest = { distance, x: enemy.position[0] - at[0], z: enemy.position[2] - at[2] };
    }
  }
  const steer = fight.player.inFight || !nearest || nearest.distance < 1e-3
                    ? { cmd: "joystick", release: true }
                    : { cmd: "joystick", x: nearest.x / nearest.distance,
                        y: nearest.z / nearest.distance };
  await send(page, steer);
}

module.exports = { heaviestLevelCopy, steerAtEnemies };
