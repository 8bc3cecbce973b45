// Profiles the page's frames in headless Chromium: the tenth level's board, then its fight,
// with the CPU slowed by a rate, and prints where the main thread's time goes (self time and
// time including callees, by function). Build the page with -DMERGELINGS_WEB_PROFILING=ON so
// the wasm keeps its function names.
//
//   node web/tools/profile_frames.cjs PAGE_FOLDER [RATE] [TOP]
"use strict";

const { chromium } = require("playwright-core");
const { serve } = require("../static_server.cjs");
const { heaviestLevelCopy, steerAtEnemies } = require("./heaviest_fight.cjs");

const [pageFolder, rateText, topText] = process.argv.slice(2);
const kRate = Number(rateText || 4);
const kTop = Number(topText || 40);
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                 isMobile: true };

async function command(page, request) {
  return JSON.parse(await page.evaluate((line) => window.mergelings.command(line),
                                        JSON.stringify(request)));
}

async function waitForState(page, accept) {
  for (const deadline = Date.now() + 120000; Date.now() < deadline;) {
    const state = await command(page, { cmd: "state" });
    if (state.ok && accept(state)) {
      return;
    }
    await page.waitForTimeout(50);
  }
  throw new Error("the game never reached the state waited for");
}

// A CPU profile's nodes by id, and each node's parent's id.
function nodesOf(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parentOf = new Map();
  for (const node of profile.nodes) {
    for (const child of node.children || []) {
      parentOf.set(child, node.id);
    }
  }
  return { byId, parentOf };
}

// Sums a CPU profile's samples by function: self time, and time with callees counted once.
function summarise(profile) {
  const { byId, parentOf } = nodesOf(profile);
  const self = new Map();
  const total = new Map();
  let all = 0;
  profile.samples.forEach((id, index) => {
    const delta = (profile.timeDeltas[index] || 0) / 1000;
    const name = byId.get(id).callFrame.functionName || "(anonymous)";
    all += delta;
    self.set(name, (self.get(name) || 0) + delta);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parentOf.get(at)) {
      const caller = byId.get(at).callFrame.functionName || "(anonymous)";
      if (!seen.has(caller)) {
        seen.add(caller);
        total.set(caller, (total.get(caller) || 0) + delta);
      }
    }
  });
  const top = (map) => [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, kTop);
  return { all, self: top(self), total: top(total), callees: calleesOf(profile, byId, parentOf) };
}

// With PROFILE_CALLEES=name set, the time of each function called by functions whose name
// has that text, callees included.
function calleesOf(profile, byId, parentOf) {
  const wanted = process.env.PROFILE_CALLEES;
  const callees = new Map();
  if (!wanted) {
    return [];
  }
  const nameOf = (id) => byId.get(id).callFrame.functionName || "(anonymous)";
  profile.samples.forEach((id, index) => {
    const delta = (profile.timeDeltas[index] || 0) / 1000;
    for (let at = id; parentOf.has(at); at = parentOf.get(at)) {
      if (nameOf(parentOf.get(at)).includes(wanted)) {
        const key = `${nameOf(parentOf.get(at)).slice(0, 50)} > ${nameOf(at)}`;
        callees.set(key, (callees.get(key) || 0) + delta);
        break;
      }
    }
  });
  return [...callees.entries()].sort((a, b) => b[1] - a[1]).slice(0, kTop);
}

// The parts a frame's time is split into, by the innermost function on a sample's stack that
// names one: making text and sprite images, searching the scene for components, the crowd, the
// physics steps, the hand-off to SDL, the frame's building, the rest of the game's step;
// "other" is the frame's time outside the game's frame (the page's glue, the browser's own work
// done inside the frame).
const kParts = [
  ["images", ["RenderText", "SpriteArt", "TTF_", "SdlTextureAtlas::Add", "texSubImage2D"]],
  ["searches", ["CollectInChildren", "EveryOfType"]],
  ["crowd", ["NavMesh", "dtCrowd"]],
  ["physics", ["PhysicsWorld", "RunPhysicsStep"]],
  ["hand-off", ["SdlCanvas::Draw", "SdlWindow::Present"]],
  ["building", ["FrameBuilder"]],
  ["game", ["Scene::RunFrame"]],
];

function partOf(names) {
  for (const name of names) {
    for (const [part, marks] of kParts) {
      if (marks.some((mark) => name.includes(mark))) {
        return part;
      }
    }
  }
  return "other";
}

// Cuts a profile's samples into the page's frames (runs of samples under the main loop's
// callback) and gives each frame its time by part, with the self time of its functions.
function framesOf(profile) {
  const { byId, parentOf } = nodesOf(profile);
  const stackOf = new Map();
  const stack = (id) => {
    if (!stackOf.has(id)) {
      const names = [];
      for (let at = id; at !== undefined; at = parentOf.get(at)) {
        names.push(byId.get(at).callFrame.functionName || "(anonymous)");
      }
      stackOf.set(id, names);
    }
    return stackOf.get(id);
  };
  const frames = [];
  let current = null;
  profile.samples.forEach((id, index) => {
    const delta = (profile.timeDeltas[index + 1] || 0) / 1000;
    const names = stack(id);
    const inFrame = names.some((name) => name.includes("BrowserFrame"));
    const collecting = names[0] === "(garbage collector)" && current;
    if (!inFrame && !collecting) {
      current = null;
      return;
    }
    if (!current) {
      current = { ms: 0, parts: {}, self: new Map() };
      frames.push(current);
    }
    const part = partOf(names);
    current.ms += delta;
    current.parts[part] = (current.parts[part] || 0) + delta;
    current.self.set(names[0], (current.self.get(names[0]) || 0) + delta);
  });
  return frames;
}

// The frames' split: the median frame against the slowest twentieth, by part and by function.
function printFrameSplit(profile) {
  const frames = framesOf(profile).sort((a, b) => a.ms - b.ms);
  if (frames.length < 20) {
    return;
  }
  const slice = (from, to) => frames.slice(Math.floor(frames.length * from),
                                           Math.ceil(frames.length * to));
  const groups = [["fastest tenth", slice(0, 0.1)], ["middle tenth", slice(0.45, 0.55)],
                  ["85th-95th", slice(0.85, 0.95)], ["slowest twentieth", slice(0.95, 1)]];
  console.log("-- frames by part, ms a frame (as sampled)");
  for (const [name, group] of groups) {
    const mean = (get) => (group.reduce((sum, f) => sum + get(f), 0) / group.length).toFixed(2);
    const parts = [...kParts.map(([part]) => part), "other"]
                      .map((part) => `${part} ${mean((f) => f.parts[part] || 0)}`);
    console.log(`${name.padEnd(18)} ${group.length} frames: total ${mean((f) => f.ms)}, ` +
                parts.join(", "));
  }
  const slow = new Map();
  const slowest = groups[groups.length - 1][1];
  for (const frame of slowest) {
    for (const [name, ms] of frame.self) {
      slow.set(name, (slow.get(name) || 0) + ms / slowest.length);
    }
  }
  console.log("-- the slowest twentieth's self ms a frame");
  for (const [name, ms] of [...slow.entries()].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
    console.log(`${ms.toFixed(3).padStart(8)}  ${name}`);
  }
}

function print(what, summary, frames) {
  const perFrame = (ms) => (ms / Math.max(1, frames)).toFixed(3);
  console.log(`\n== ${what}: ${frames} frames, ${summary.all.toFixed(0)} ms sampled`);
  console.log("-- self ms a frame");
  for (const [name, ms] of summary.self) {
    console.log(`${perFrame(ms).padStart(8)}  ${name}`);
  }
  console.log("-- with callees, ms a frame");
  for (const [name, ms] of summary.total) {
    console.log(`${perFrame(ms).padStart(8)}  ${name}`);
  }
  for (const [name, ms] of summary.callees) {
    console.log(`${perFrame(ms).padStart(8)}  ${name}`);
  }
}

async function profiled(page, session, milliseconds, steer) {
  await page.evaluate(() => { window.mergelings.frameTimes.length = 0; });
  await session.send("Profiler.start");
  for (const end = Date.now() + milliseconds; Date.now() < end;) {
    if (steer) {
      await steer();
    }
    await page.waitForTimeout(250);
  }
  const { profile } = await session.send("Profiler.stop");
  const frames = await page.evaluate(() => window.mergelings.frameTimes.length);
  return { summary: summarise(profile), frames, profile };
}

async function main() {
  const server = await serve(pageFolder, "127.0.0.1", 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
  });
  try {
    const context = await browser.newContext(kPhone);
    await context.addInitScript((text) => {
      if (!sessionStorage.getItem("mergelings-test-folder")) {
        sessionStorage.setItem("mergelings-test-folder", "laid");
        localStorage.setItem("mergelings-data-folder", text);
      }
    }, heaviestLevelCopy());
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send("Emulation.setCPUThrottlingRate", { rate: kRate });
    await session.send("Profiler.enable");
    await session.send("Profiler.setSamplingInterval", { interval: 200 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => window.mergelings && window.mergelings.firstFrameMs !== null,
                               null, { timeout: 120000 });
    await waitForState(page, (s) => s.phase === "board" && s.levelIndex === 9);
    await page.waitForTimeout(1000);
    const board = await profiled(page, session, 3000);
    print(`board, CPU slowed ${kRate} times`, board.summary, board.frames);
    printFrameSplit(board.profile);
    await command(page, { cmd: "tap", target: { name: "StartButton" } });
    await waitForState(page, (s) => s.phase === "fight");
    await steerAtEnemies(page);
    await waitForState(page, (s) => s.fight && s.fight.activeFights > 0);
    const fight = await profiled(page, session, 4000, () => steerAtEnemies(page));
    print(`tenth level's fight, CPU slowed ${kRate} times`, fight.summary, fight.frames);
    printFrameSplit(fight.profile);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`profile failed: ${error.message}`);
  process.exit(1);
});
