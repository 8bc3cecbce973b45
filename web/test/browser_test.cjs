// The page in a real browser (Debian's Chromium, headless, driven by playwright-core): the first
// frame shows the board, a tap on the shop button buys, a drag merges (and vibrates the phone),
// a reload keeps the board and the coins, and a broken save is kept aside. Prints the download size and the time to the
// first frame.
//
// node browser_test.cjs PAGE_FOLDER SCREENSHOT_FILE
"use strict";

const { chromium } = require("playwright-core");
const { serve } = require("../static_server.cjs");

const [pageFolder, screenshotFile] = process.argv.slice(2);
const kTimeoutMs = 60000;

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
  await (reload ? page.reload() : page.goto(page.url));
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

async function run(page, downloads) {
  const firstFrameMs = await load(page, false);
  let state = await waitForState(page, (s) => s.phase === "board", "the board");
  check(state.coins === 100, `a first visit starts with 100 coins: ${JSON.stringify(state)}`);
  const before = state.board.length;

  state = await tapShop(page, 100);
  check(state.board.length === before + 1, `a tap buys one monster: ${JSON.stringify(state.board)}`);
  const equals = state.board.filter((m) => m.kind === "Ranged" && m.level === 0);
  check(equals.length >= 2, `the board has two equal monsters to merge: ${JSON.stringify(state.board)}`);
  await drag(page, [equals[0].x, equals[0].z], [equals[1].x, equals[1].z]);
  state = await waitForState(page, (s) => s.board.length === before &&
                                          s.board.some((m) => m.kind === "Ranged" && m.level === 1),
                             "a drag of one monster onto its equal");
  const vibrations = await page.evaluate(() => window.vibrations);
  check(vibrations.length > 0 && vibrations.every((ms) => ms > 0),
        `a merge into a new level vibrates through navigator.vibrate: ${JSON.stringify(vibrations)}`);
  const kept = { coins: state.coins, board: state.board };
  await page.evaluate(() => window.mergelings.filesKept());

  const bytes = downloads.reduce((sum, size) => sum + size, 0);
  await load(page, true);
  state = await waitForState(page, (s) => s.phase === "board", "the board after a reload");
  check(state.coins === kept.coins, `the coins after a reload: ${state.coins}, not ${kept.coins}`);
  check(JSON.stringify(state.board) === JSON.stringify(kept.board),
        `the board after a reload: ${JSON.stringify(state.board)}, not ${JSON.stringify(kept.board)}`);
  await page.waitForTimeout(1500);  // the monsters' appearing animation
  await page.screenshot({ path: screenshotFile });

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
  console.log(`browser test: page ${(bytes / 1e6).toFixed(2)} MB, first frame after ${firstFrameMs} ms`);
}

async function main() {
  const server = await serve(pageFolder, "127.0.0.1", 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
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
    page.url = `http://127.0.0.1:${server.address().port}/`;
    const downloads = [];
    page.on("response", async (response) => {
      const length = Number(response.headers()["content-length"] || 0);
      downloads.push(length || (await response.body().catch(() => Buffer.alloc(0))).length);
    });
    page.on("console", (message) => {
      if (message.type() === "error") {
        console.error(`page: ${message.text()}`);
      }
    });
    page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
    await run(page, downloads);
  } catch (error) {
    console.error(`browser test failed: ${error.message}`);
    failed = true;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

main();
