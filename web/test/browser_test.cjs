// The page in a real browser (Debian's Chromium, headless, driven by playwright-core): the first
// frame shows the board, a tap on the shop button buys, a drag merges (and vibrates the phone),
// a reload at once after either keeps the board and the coins, and a broken save is kept aside.
// As an installed app: the manifest is valid, the service worker controls the page, and with the
// network cut a reload plays and keeps the board. A hidden page runs no frames, silences its
// sound and stores its save; shown again, a fight goes on where it stopped. Prints the download
// size and the first frame's time (here, on an emulated slow 4G, and reloaded from the cache),
// and the frame times of the board and of the tenth level's fight, at 390x844 with a device
// pixel ratio of 3, with the CPU as it is and slowed four times as a mid-range phone's.
//
// node browser_test.cjs PAGE_FOLDER SCREENSHOT_FILE [frames]
// With "frames" it only measures the frame times (while working on them).
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../static_server.cjs");
const { heaviestLevelCopy, steerAtEnemies } = require("../tools/heaviest_fight.cjs");

const [pageFolder, screenshotFile, only] = process.argv.slice(2);
const kTimeoutMs = 120000;
// "Slow 4G" as DevTools emulates it.
const kSlow4G = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 0.9,
                  uploadThroughput: (750e3 / 8) * 0.9 };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                 isMobile: true };
const kLargeScreen = { viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1,
                       hasTouch: true, isMobile: true };

function check(condition, sentence) {
  if (!condition) {
    throw new Error(sentence);
  }
}

async function command(page, request) {
  const answer = JSON.parse(await page.evaluate((line) => window.mergelings.command(line),
                                                JSON.stringify(request)));
  check(answer.ok, `the game refused ${JSON.stringify(request)}: ${JSON.stringify(answer)}`);
  return answer;
}

// Waits for the game to reach a state; frames run on the page's own clock meanwhile.
async function waitForState(page, accept, what) {
  const deadline = Date.now() + kTimeoutMs;
  let state;
  do {
    state = await command(page, { cmd: "state" });
    if (accept(state)) {
      return state;
    }
    await page.waitForTimeout(50);
  } while (Date.now() < deadline);
  throw new Error(`${what} did not happen; the game's state: ${JSON.stringify(state)}`);
}

async function load(page, reload) {
  await (reload ? page.reload() : page.goto(page.address));
  await page.waitForFunction(() => window.mergelings && window.mergelings.firstFrameMs !== null,
                             null, { timeout: kTimeoutMs });
  return page.evaluate(() => window.mergelings.firstFrameMs);
}

// Where a point of the game's screen (pixels, origin bottom left) is on the page.
async function pageOfScreen(page, screen) {
  const box = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
             pixelsX: canvas.width, pixelsY: canvas.height };
  });
  return { x: box.left + (screen[0] / box.pixelsX) * box.width,
           y: box.top + (1 - screen[1] / box.pixelsY) * box.height };
}

async function screenOf(page, target) {
  const found = await command(page, { cmd: "find", ...target });
  check(found.found && found.screen, `${JSON.stringify(target)} is not on the screen`);
  return pageOfScreen(page, found.screen);
}

async function tapShop(page, coinsBefore) {
  const button = await screenOf(page, { name: "RangedShopButton" });
  await page.touchscreen.tap(button.x, button.y);
  return waitForState(page, (s) => s.coins === coinsBefore - 10, "a tap on the shop button");
}

async function drag(page, from, to) {
  const start = await screenOf(page, { cell: from });
  const end = await screenOf(page, { cell: to });
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  for (let step = 1; step <= 10; ++step) {
    await page.mouse.move(start.x + ((end.x - start.x) * step) / 10,
                          start.y + ((end.y - start.y) * step) / 10);
    await page.waitForTimeout(30);
  }
  await page.mouse.up();
}

// A tap just inside the edge of each shop button that faces the start button buys, and never
// starts the fight: on a tall phone the buttons of the bottom row once overlapped.
async function tapShopInnerEdges(page) {
  for (const [name, side] of [["RangedShopButton", "right"], ["MeleeShopButton", "left"]]) {
    const found = await command(page, { cmd: "find", name });
    check(found.found && found.active && Array.isArray(found.rect),
          `${name} is shown with its rectangle: ${JSON.stringify(found)}`);
    const [left, bottom, width, height] = found.rect;
    const x = side === "right" ? left + width - 3 : left + 3;
    const point = await pageOfScreen(page, [x, bottom + height / 2]);
    const before = await command(page, { cmd: "state" });
    await page.touchscreen.tap(point.x, point.y);
    const after = await waitForState(page, (s) => s.coins !== before.coins || s.phase !== "board",
                                     `a tap on the inner edge of ${name}`);
    check(after.phase === "board" && after.board.length === before.board.length + 1,
          `a tap on the inner edge of ${name} buys: ${JSON.stringify(after.board)}`);
  }
}

// The board and coins a reload must give back.
function owned(state) {
  return { coins: state.coins, board: state.board };
}

// Reloads the page, with no wait for the browser's storage, and checks nothing is lost.
async function reloadKeeps(page, kept, after) {
  await load(page, true);
  return checkKept(page, kept, after);
}

async function checkKept(page, kept, after) {
  const state = await waitForState(page, (s) => s.phase === "board", `the board after ${after}`);
  check(JSON.stringify(owned(state)) === JSON.stringify(kept),
        `a reload right after ${after} gives ${JSON.stringify(owned(state))}, not ${JSON.stringify(kept)}`);
  return state;
}

// Runs a step of play inside the page and reloads it in the same moment, before any of the
// browser's storage work can finish; what the step left must come back. The step runs in the
// page: window.mergelings.command is its driver.
async function reloadRightAfter(page, step, after) {
  const loaded = page.waitForEvent("load", { timeout: kTimeoutMs });
  loaded.catch(() => {});  // a failed step below says why
  const kept = await page.evaluate((source) => {
    const command = (request) => JSON.parse(window.mergelings.command(JSON.stringify(request)));
    new Function("command", source)(command);
    const state = command({ cmd: "state" });
    location.reload();
    return { coins: state.coins, board: state.board };
  }, step);
  await loaded;
  await page.waitForFunction(() => window.mergelings && window.mergelings.firstFrameMs !== null,
                             null, { timeout: kTimeoutMs });
  return checkKept(page, kept, after);
}

// A buy; a buy and a merge of the first two equal monsters: through the driver in the page.
const kBuy = 'command({ cmd: "tap", target: { name: "RangedShopButton" } });';
const kMerge = kBuy + `
  const board = command({ cmd: "state" }).board;
  const pair = board.flatMap((a, i) => board.slice(i + 1).map((b) => [a, b]))
      .find(([a, b]) => a.kind === b.kind && a.level === b.level);
  command({ cmd: "drag", from: { cell: [pair[0].x, pair[0].z] }, to: { cell: [pair[1].x, pair[1].z] } });`;

async function run(page, downloads) {
  const firstFrameMs = await load(page, false);
  let state = await waitForState(page, (s) => s.phase === "board", "the board");
  check(state.coins === 100, `a first visit starts with 100 coins: ${JSON.stringify(state)}`);
  const bytes = downloads.reduce((sum, size) => sum + size, 0);
  const before = state.board.length;

  state = await tapShop(page, 100);
  check(state.board.length === before + 1, `a tap buys one monster: ${JSON.stringify(state.board)}`);
  const coinsBeforeBuy = state.coins;
  state = await reloadRightAfter(page, kBuy, "a purchase");
  check(state.coins === coinsBeforeBuy - 10, `the purchase was made: ${JSON.stringify(state)}`);
  const equals = state.board.filter((m) => m.kind === "Ranged" && m.level === 0);
  check(equals.length >= 2, `the board has two equal monsters to merge: ${JSON.stringify(state.board)}`);
  const beforeDrag = state.board.length;
  await drag(page, [equals[0].x, equals[0].z], [equals[1].x, equals[1].z]);
  state = await waitForState(page, (s) => s.board.length === beforeDrag - 1 &&
                                          s.board.some((m) => m.kind === "Ranged" && m.level === 1),
                             "a drag of one monster onto its equal");
  const vibrations = await page.evaluate(() => window.vibrations);
  check(vibrations.length > 0 && vibrations.every((ms) => ms > 0),
        `a merge into a new level vibrates through navigator.vibrate: ${JSON.stringify(vibrations)}`);
  const monstersBeforeMerge = state.board.length;
  state = await reloadRightAfter(page, kMerge, "a merge");
  check(state.board.length === monstersBeforeMerge, `a buy and a merge were made: ${JSON.stringify(state)}`);
  const kept = owned(state);
  await page.evaluate(() => window.mergelings.filesKept());

  await reloadKeeps(page, kept, "the storage has caught up");
  await page.waitForTimeout(1500);  // the monsters' appearing animation
  await page.screenshot({ path: screenshotFile });
  await checkShownAsCaptured(page);

  // A broken save in the browser's storage is kept aside and its last good copy takes its place.
  await page.evaluate(() => {
    FS.writeFile("/data/Saves/Monsters.txt", "not a board");
    Module.keepFiles();
    return window.mergelings.filesKept();
  });
  await load(page, true);
  state = await waitForState(page, (s) => s.phase === "board", "the board after a broken save");
  check(state.board.length > 0 && state.coins === kept.coins,
        `a broken save gives way to its last good copy: ${JSON.stringify(state)}`);
  const saves = await page.evaluate(() => FS.readdir("/data/Saves"));
  check(saves.includes("Monsters.broken.txt"), `the broken save is kept aside: ${saves}`);
  await tapShopInnerEdges(page);
  console.log(`browser test: page ${(bytes / 1e6).toFixed(2)} MB, first frame after ${firstFrameMs} ms`);
}

// The page draws its shapes with the GPU and its captures on the CPU: the two pictures of a
// still board agree but at shapes' edges and where faces cross. Shapes missing, turned inside
// out or drawn over the panels would differ on far more of the screen.
async function checkShownAsCaptured(page) {
  const shown = (await page.screenshot()).toString("base64");
  const answer = await command(page, { cmd: "screenshot", file: "/tmp/capture.png" });
  check(answer.ok, `the driver captures the board: ${JSON.stringify(answer)}`);
  const differing = await page.evaluate(async (shownPng) => {
    const pixels = async (png) => {
      const bitmap = await createImageBitmap(new Blob([png], { type: "image/png" }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const a = await pixels(Uint8Array.from(atob(shownPng), (c) => c.charCodeAt(0)));
    const b = await pixels(FS.readFile("/tmp/capture.png"));
    if (a.width !== b.width || a.height !== b.height) {
      return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
    }
    let count = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      const step = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
                            Math.abs(a.data[i + 2] - b.data[i + 2]));
      count += step > 40 ? 1 : 0;
    }
    return count / (a.width * a.height);
  }, shown);
  console.log(`browser test: the page's picture and the capture differ on ${
      typeof differing === "number" ? `${(differing * 100).toFixed(2)} % of the pixels` : differing}`);
  check(typeof differing === "number" && differing < 0.03,
        "the page shows the board as the capture draws it");
}

// The manifest as the page links it, and its icons as the browser fetches them.
async function checkManifest(page) {
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const manifest = await (await fetch(link.href)).json();
    const icons = await Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      await image.decode();
      return { sizes: icon.sizes, drawn: `${image.naturalWidth}x${image.naturalHeight}` };
    }));
    return { manifest, icons };
  });
  const { manifest, icons } = found;
  check(manifest.name === "Mergelings" && manifest.orientation === "portrait" &&
        manifest.display === "standalone" && /^#[0-9a-f]{6}$/i.test(manifest.theme_color) &&
        manifest.start_url, `the manifest: ${JSON.stringify(manifest)}`);
  check(icons.length === 2 && icons.every((icon) => icon.sizes === icon.drawn) &&
        icons.map((icon) => icon.sizes).sort().join() === "192x192,512x512",
        `the icons: ${JSON.stringify(icons)}`);
}

async function waitForWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: kTimeoutMs });
  await page.evaluate(() => navigator.serviceWorker.ready);
}

// With the network cut, a reload comes from the worker's cache, keeps the board and plays.
async function offline(page, context) {
  await checkManifest(page);
  await waitForWorker(page);
  let state = await command(page, { cmd: "state" });
  const kept = owned(state);
  await context.setOffline(true);
  try {
    state = await reloadKeeps(page, kept, "a reload with the network cut");
    state = await tapShop(page, state.coins);
    check(state.board.length === kept.board.length + 1, "a purchase with the network cut");
    await reloadKeeps(page, owned(state), "a purchase with the network cut");
  } finally {
    await context.setOffline(false);
  }
}

// document.visibilityState as a hidden tab or a backgrounded app has it; the frames run so far.
async function setHidden(page, hidden) {
  return page.evaluate((hide) => {
    Object.defineProperty(document, "visibilityState",
                          { configurable: true, get: () => (hide ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hide });
    document.dispatchEvent(new Event("visibilitychange"));
    return window.mergelings.frames;
  }, hidden);
}

async function pageFacts(page) {
  return page.evaluate(() => {
    const copy = JSON.parse(localStorage.getItem("mergelings-data-folder") || "{}");
    return { frames: window.mergelings.frames, audio: window.mergelings.audioStates(),
             savedCopy: copy["Saves/Monsters.txt"] || null,
             saved: btoa(String.fromCharCode.apply(null, FS.readFile("/data/Saves/Monsters.txt"))) };
  });
}

// Hidden during a fight: no frames, no sound, the save stored; shown again, the fight goes on
// from where it stopped.
async function hiddenPage(page) {
  await page.waitForTimeout(300);
  const start = await screenOf(page, { name: "StartButton" });
  await page.touchscreen.tap(start.x, start.y);
  await waitForState(page, (s) => s.phase === "fight", "the fight after the start button");
  await page.waitForTimeout(1000);
  const before = await pageFacts(page);
  check(before.audio.length > 0 && before.audio.every((s) => s === "running"),
        `the sound plays before the page is hidden: ${before.audio}`);
  const framesAtHiding = await setHidden(page, true);
  const hiddenAt = await command(page, { cmd: "state" });
  await page.waitForTimeout(1500);
  const hidden = await pageFacts(page);
  const stillAt = await command(page, { cmd: "state" });
  check(hidden.frames === framesAtHiding,
        `a hidden page runs no frames: ${framesAtHiding} then ${hidden.frames}`);
  check(stillAt.time === hiddenAt.time, `the game's time stands while hidden: ${hiddenAt.time}, ${stillAt.time}`);
  check(hidden.audio.every((s) => s === "suspended"), `a hidden page's sound is suspended: ${hidden.audio}`);
  check(hidden.savedCopy === hidden.saved, "a hidden page's save is in the browser's storage");
  await setHidden(page, false);
  await page.waitForTimeout(300);
  const shown = await command(page, { cmd: "state" });
  const audio = (await pageFacts(page)).audio;
  check(shown.phase === "fight" && shown.time > stillAt.time && shown.time - stillAt.time < 0.6,
        `shown again, the fight goes on from where it was: ${stillAt.time} then ${shown.time}`);
  check(audio.every((s) => s === "running"), `shown again, the sound plays: ${audio}`);
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * (sorted.length - 1)))];
}

// The page's own frame times (each frame's work, ms) over a span; p50 and p95.
async function frameTimes(page, milliseconds, steer) {
  await page.evaluate(() => {
    window.mergelings.frameTimes.length = 0;
    window.mergelings.frameStarts.length = 0;
    window.drawCalls = 0;
    window.programsLinked = 0;
  });
  const end = Date.now() + milliseconds;
  while (Date.now() < end) {
    if (steer) {
      await steer();
    }
    await page.waitForTimeout(250);
  }
  const drawCalls = await page.evaluate(() => window.drawCalls);
  const linked = await page.evaluate(() => window.programsLinked);
  const times = await page.evaluate(() => window.mergelings.frameTimes.slice());
  const starts = await page.evaluate(() => window.mergelings.frameStarts.slice());
  const gaps = starts.slice(1).map((at, index) => at - starts[index]);
  return { frames: times.length, p50: percentile(times, 0.5), p95: percentile(times, 0.95),
           gapP50: percentile(gaps, 0.5), gapP95: percentile(gaps, 0.95),
           perSecond: gaps.length / Math.max(1, starts[starts.length - 1] - starts[0]) * 1000,
           drawCalls: drawCalls / Math.max(1, times.length),
           linked };
}

function describe(times) {
  return `p50 ${times.p50.toFixed(1)} ms, p95 ${times.p95.toFixed(1)} ms ` +
         `(${times.frames} frames, ${times.perSecond.toFixed(0)} a second, between frames ` +
         `p50 ${times.gapP50.toFixed(1)} ms and p95 ${times.gapP95.toFixed(1)} ms, ` +
         `${Math.round(times.drawCalls)} draw calls a frame)`;
}

// The board, then the tenth level's fight while its fights run, with the CPU slowed by rate,
// on a device (the phone unless given).
async function measureFrames(browser, address, rate, device = kPhone) {
  const context = await browser.newContext(device);
  await context.addInitScript(() => {
    window.drawCalls = 0;
    const counted = (draw) => function (...args) {
      window.drawCalls += 1;
      return draw.apply(this, args);
    };
    window.programsLinked = 0;
    for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
      for (const name of ["drawArrays", "drawElements"]) {
        type.prototype[name] = counted(type.prototype[name]);
      }
      const linkProgram = type.prototype.linkProgram;
      type.prototype.linkProgram = function (...args) {
        window.programsLinked += 1;
        return linkProgram.apply(this, args);
      };
    }
    // The shapes are drawn instanced, through WebGL 1's extension.
    const getExtension = WebGLRenderingContext.prototype.getExtension;
    WebGLRenderingContext.prototype.getExtension = function (name) {
      const extension = getExtension.call(this, name);
      if (name === "ANGLE_instanced_arrays" && extension && !extension.counted) {
        extension.drawArraysInstancedANGLE = counted(extension.drawArraysInstancedANGLE);
        extension.drawElementsInstancedANGLE = counted(extension.drawElementsInstancedANGLE);
        extension.counted = true;
      }
      return extension;
    };
  });
  const copy = heaviestLevelCopy();
  await context.addInitScript((text) => {
    if (!sessionStorage.getItem("mergelings-test-folder")) {
      sessionStorage.setItem("mergelings-test-folder", "laid");
      localStorage.setItem("mergelings-data-folder", text);
    }
  }, copy);
  const page = await context.newPage();
  page.address = address;
  const session = await context.newCDPSession(page);
  try {
    await session.send("Emulation.setCPUThrottlingRate", { rate });
    await load(page, false);
    await waitForState(page, (s) => s.phase === "board" && s.levelIndex === 9, "the tenth level's board");
    await page.waitForTimeout(1000);
    const board = await frameTimes(page, 3000);
    await command(page, { cmd: "tap", target: { name: "StartButton" } });
    await waitForState(page, (s) => s.phase === "fight", "the tenth level's fight");
    // The tenth level's enemies are near: a fight may begin before the joystick takes a press.
    await steerAtEnemies(page);
    await waitForState(page, (s) => s.fight && s.fight.activeFights > 0, "a fight in the arena");
    const fight = await frameTimes(page, 4000, () => steerAtEnemies(page));
    // A program linked while playing stalls its frame on the GPU process for milliseconds.
    check(board.linked === 0 && fight.linked === 0,
          `no WebGL program is linked while the board and the fight are played, but ` +
          `${board.linked} and ${fight.linked} were`);
    return { board, fight };
  } finally {
    await context.close();
  }
}

// The bytes a first visit moves over the network (as sent, compressed), by file.
function countWire(session) {
  const names = {};
  const wire = {};
  session.on("Network.responseReceived", (event) => {
    const headers = event.response.headers;
    const header = Object.keys(headers).find((name) => name.toLowerCase() === "content-encoding");
    const encoding = header ? headers[header] : "none";
    names[event.requestId] = `${new URL(event.response.url).pathname.slice(1) || "/"} (${encoding})`;
  });
  session.on("Network.loadingFinished", (event) => {
    wire[names[event.requestId] || event.requestId] = event.encodedDataLength;
  });
  return wire;
}

// First frame of a first visit on slow 4G, with where its time went, then of a reload from the
// worker's cache.
async function measureLoad(browser, address) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  page.address = address;
  const session = await context.newCDPSession(page);
  try {
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", kSlow4G);
    const wire = countWire(session);
    const first = await load(page, false);
    const files = { ...wire };
    // The rest of the wasm, when the build split it, follows the first frame.
    await page.waitForFunction(() => window.mergelings.loadSteps.restInstalled !== undefined ||
                                     !document.getElementById("bar").dataset.restBytes ||
                                     document.getElementById("bar").dataset.restBytes === "0",
                               null, { timeout: kTimeoutMs });
    const steps = await page.evaluate(() => window.mergelings.loadSteps);
    const rest = Object.keys(wire).filter((name) => name.startsWith("index.rest.wasm"))
        .map((name) => wire[name])[0];
    await waitForWorker(page);
    const reload = await load(page, true);
    return { first, reload, steps, files, rest };
  } finally {
    await context.close();
  }
}

// On a slow network, the first frame comes before the wasm's rest (when the build split it): a
// touch then waits behind the loading bar, and a call that needs the rest (the driver's) loads
// it at once and is answered.
async function restNeededEarly(browser, address) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  page.address = address;
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const session = await context.newCDPSession(page);
  try {
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", kSlow4G);
    await load(page, false);
    const split = await page.evaluate(() => document.getElementById("bar").dataset.restBytes !== "0");
    if (!split) {
      return "the wasm whole";
    }
    check(await page.evaluate(() => window.mergelings.loadSteps.restInstalled === undefined),
          "the rest came before a test on slow 4G could need it");
    await page.touchscreen.tap(195, 422);
    const waiting = await page.evaluate(() => {
      const loading = document.getElementById("loading");
      return loading.classList.contains("over") && getComputedStyle(loading).display !== "none";
    });
    check(waiting, "a touch before the rest came shows the loading bar");
    const state = await command(page, { cmd: "state" });
    const after = await page.evaluate(() => ({
      steps: window.mergelings.loadSteps,
      shown: getComputedStyle(document.getElementById("loading")).display !== "none",
    }));
    check(after.steps.restLoadedAtOnce !== undefined && after.steps.restInstalled !== undefined,
          `the driver's call loaded the rest at once: ${JSON.stringify(after.steps)}`);
    check(!after.shown, "the loading bar is gone once the rest is in");
    check(typeof state.coins === "number", `the game answers: ${JSON.stringify(state)}`);
    check(errors.length === 0, `no page error: ${errors.join("; ")}`);
    return "a touch waited behind the loading bar; the driver's call loaded the rest at once, " +
           `${after.steps.restInstalled - after.steps.firstFrame} ms after the first frame`;
  } finally {
    await context.close();
  }
}

function describeLoad(loading) {
  const kilobytes = (bytes) => `${Math.round(bytes / 1000)} KB`;
  const files = Object.entries(loading.files).sort((a, b) => b[1] - a[1]);
  const total = files.reduce((sum, [, bytes]) => sum + bytes, 0);
  const sizes = files.map(([name, bytes]) => `${name} ${kilobytes(bytes)}`).join(", ");
  const steps = Object.entries(loading.steps).sort((a, b) => a[1] - b[1])
      .map(([name, at]) => `${name} at ${at} ms`).join(", ");
  const rest = loading.rest === undefined ? "the wasm whole" :
      `the wasm's rest (${kilobytes(loading.rest)}) installed at ${loading.steps.restInstalled} ms` +
      (loading.steps.restLoadedAtOnce === undefined ? "" : ", loaded at once by a call");
  return `browser test: slow 4G first frame after ${loading.first} ms (goal 3000), ` +
         `reload from the cache ${loading.reload} ms (goal 1000)\n` +
         `browser test: slow 4G first visit: ${kilobytes(total)} in ${files.length} responses ` +
         `before the first frame (${sizes}); ${steps}; ${rest}`;
}

// The served folder is a link that an update points at a new build.
function servedFolders() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "mergelings-browser-test-"));
  const served = path.join(top, "served");
  fs.symlinkSync(path.resolve(pageFolder), served);
  return { top, served };
}

// A new build on the server: the page's HTML changed, its worker made anew with the new hashes.
// Once the old build's page is gone, a new page is the new build's alone, from its own cache,
// and the stored board is as it was.
async function update(browser, served, top, address) {
  const next = path.join(top, "next");
  fs.cpSync(path.resolve(pageFolder), next, { recursive: true });
  const nextHtml = path.join(next, "index.html");
  fs.writeFileSync(nextHtml, fs.readFileSync(nextHtml, "utf8").replace("</title>", "</title><!-- the next build -->"));
  execFileSync("node", [path.join(__dirname, "..", "tools", "finish_page.cjs"), next,
                        path.join(__dirname, "..")]);
  fs.unlinkSync(served);
  fs.symlinkSync(next, served);

  const context = browser.contexts()[0];
  let page = context.pages()[0];
  const kept = owned(await command(page, { cmd: "state" }));
  await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).waiting !== null ||
                                          (await caches.keys()).length === 2,
                             null, { timeout: kTimeoutMs, polling: 200 });
  await page.close();
  // The new worker takes over once the old build's last page is gone; its start removes the
  // old build's cache.
  const deadline = Date.now() + kTimeoutMs;
  for (;;) {
    const counts = await Promise.all(context.serviceWorkers().map(
        (worker) => worker.evaluate(async () => {
          const keys = await caches.keys();
          return keys.length === 1 && keys[0] === kCacheName && self.registration.active !== null &&
                 self.registration.active.scriptURL === self.location.href &&
                 self.registration.waiting === null;
        }).catch(() => false)));
    if (counts.includes(true)) {
      break;
    }
    check(Date.now() < deadline, "the new build's worker never took over");
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  page = await context.newPage();
  page.address = address;
  await load(page, false);
  const html = await page.evaluate(() => document.documentElement.outerHTML);
  check(html.includes("the next build"), "after an update the page is the new build's");
  const cached = await page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys[0]);
    return { keys, html: await (await cache.match("index.html")).text() };
  });
  check(cached.keys.length === 1 && cached.html.includes("the next build"),
        `one cache, the new build's: ${JSON.stringify(cached.keys)}`);
  await checkKept(page, kept, "an update");
  return page;
}

async function main() {
  const { top, served } = servedFolders();
  const server = await serve(served, "127.0.0.1", 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
  let failed = false;
  try {
    const context = await browser.newContext({
      viewport: { width: 405, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
    // The page's vibrations are counted here: a desktop browser has nothing to shake.
    await context.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => {
        window.vibrations.push(pattern);
        return true;
      };
    });
    const page = await context.newPage();
    const address = `http://127.0.0.1:${server.address().port}/`;
    page.address = address;
    const downloads = [];
    page.on("response", async (response) => {
      const length = Number(response.headers()["content-length"] || 0);
      downloads.push(length || (await response.body().catch(() => Buffer.alloc(0))).length);
    });
    // Every save must reach IndexedDB whole: a pass that failed would leave it a save behind.
    const storeFailures = [];
    page.on("console", (message) => {
      if (message.type() === "error") {
        console.error(`page: ${message.text()}`);
        if (message.text().includes("could not be stored in the browser")) {
          storeFailures.push(message.text());
        }
      }
    });
    page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
    if (only !== "frames") {
      await run(page, downloads);
      await offline(page, context);
      const updated = await update(browser, served, top, address);
      await hiddenPage(updated);
      await context.close();
      if (storeFailures.length > 0) {
        throw new Error(`${storeFailures.length} copies of the saved data to IndexedDB failed`);
      }

      const loading = await measureLoad(browser, address);
      console.log(describeLoad(loading));
      console.log(`browser test: slow 4G, the rest needed early: ${await restNeededEarly(browser, address)}`);
    }
    for (const rate of [1, 4]) {
      const times = await measureFrames(browser, address, rate);
      const cpu = rate === 1 ? "CPU as it is" : `CPU slowed ${rate} times`;
      console.log(`browser test: 390x844 at DPR 3, ${cpu}: board ${describe(times.board)}`);
      console.log(`browser test: 390x844 at DPR 3, ${cpu}: tenth level's fight ${describe(times.fight)}`);
    }
    // A large phone's full resolution drawn one to one: 60 frames a second is a frame's work
    // within 16.7 ms.
    const large = await measureFrames(browser, address, 1, kLargeScreen);
    console.log(`browser test: 1080x1920 at DPR 1, CPU as it is: tenth level's fight ${describe(large.fight)}`);
  } catch (error) {
    console.error(`browser test failed: ${error.message}`);
    failed = true;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

main();
