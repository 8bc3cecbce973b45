// Splits the page's wasm in two: what a first visit runs up to the board's first frames, and the
// rest (the fights' physics, navigation and code, the automation driver, ...), which the page
// fetches in the background once the first part is down. A phone on a slow network then waits
// for about half the code before it sees the board.
//
// Which functions the start runs is recorded on this very build, never kept from an older one:
// the wasm is instrumented (binaryen's wasm-split), the page opened with it in headless Chromium
// as a phone, first as a new player and then reloaded with the save that visit made, and the two
// profiles are merged. A function the recording did not meet still works from the first part's
// placeholder: the page then loads the rest at once (see page.js).
//
// NODE_PATH=<playwright-core's node_modules> node split_page.cjs PAGE_FOLDER
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { serve } = require("../static_server.cjs");

// The wasm features the page is built with (Emscripten writes no feature section to read).
const kFeatures = ["--enable-simd", "--enable-bulk-memory", "--enable-sign-ext",
                   "--enable-mutable-globals", "--enable-nontrapping-float-to-int"];
// The page's files the recording serves besides the instrumented wasm.
// The manifest is the source folder's: the page folder gets its copy only after the split.
const kServed = ["index.html", "index.js", "index.data", "icon-192.png", "icon-512.png"];
const kManifest = path.join(__dirname, "..", "manifest.webmanifest");
// Board frames recorded after the first: the board's idle animations all start within them.
const kRecordedFrames = 90;
const kTimeoutMs = 120000;
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                 isMobile: true };

// Whether a wasm keeps its function names (a build for profiling): its parts keep them too.
function hasNames(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) {
        return value;
      }
    }
  };
  while (at < bytes.length) {
    const kind = bytes[at++];
    const size = leb();
    const end = at + size;
    if (kind === 0 && bytes.toString("latin1", at + 1, at + 1 + bytes[at]) === "name") {
      return true;
    }
    at = end;
  }
  return false;
}

function wasmSplit(args) {
  execFileSync("wasm-split", [...kFeatures, ...args], { stdio: ["ignore", "ignore", "inherit"] });
}

// Waits for the board's frames, then has the instrumented module write which functions ran; the
// profile goes to memory grown for it, as the game's own memory is in use. The game's views of
// its memory are stale after that: the visit is over, and what it reports after is not heard.
async function recordVisit(page, file) {
  await page.waitForFunction(
      (frames) => window.mergelings && window.mergelings.firstFrameMs !== null &&
                  window.mergelings.frames >= frames,
      kRecordedFrames, { timeout: kTimeoutMs });
  await page.evaluate(() => window.mergelings.filesKept());
  page.recording = false;
  const bytes = await page.evaluate(() => {
    Module["pauseMainLoop"]();
    const exports = Module["asm"];
    const memory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory);
    const room = 16 * 65536;
    const at = memory.grow(room / 65536) * 65536;
    const size = exports["__write_profile"](at, room);
    return Array.from(new Uint8Array(memory.buffer, at, size));
  });
  fs.writeFileSync(file, Buffer.from(bytes));
}

async function recordStart(folder, profiles) {
  const server = await serve(folder, "127.0.0.1", 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"] });
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    page.on("pageerror", (error) => {
      if (page.recording) {
        console.error(`split: page error: ${error.message}`);
      }
    });
    page.recording = true;
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await recordVisit(page, profiles[0]);
    // The first visit's page is stale until it is gone: heard again from the reload on.
    await page.reload();
    page.recording = true;
    await recordVisit(page, profiles[1]);
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  const [page] = process.argv.slice(2);
  const wasm = path.join(page, "index.wasm");
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "mergelings-split-"));
  try {
    for (const name of kServed) {
      fs.copyFileSync(path.join(page, name), path.join(work, name));
    }
    fs.copyFileSync(kManifest, path.join(work, "manifest.webmanifest"));
    wasmSplit(["--instrument", wasm, "-o", path.join(work, "index.wasm")]);
    const profiles = [path.join(work, "new.prof"), path.join(work, "returning.prof")];
    await recordStart(work, profiles);
    const merged = path.join(work, "start.prof");
    wasmSplit(["--merge-profiles", ...profiles, "-o", merged]);
    const first = path.join(work, "first.wasm");
    const names = hasNames(fs.readFileSync(wasm)) ? ["-g"] : [];
    wasmSplit(["--split", ...names, wasm, "--profile", merged, "-o1", first,
               "-o2", path.join(page, "index.rest.wasm")]);
    fs.copyFileSync(first, wasm);
    const size = (name) => fs.statSync(path.join(page, name)).size;
    console.log(`page: wasm split, ${size("index.wasm")} bytes for the start and ` +
                `${size("index.rest.wasm")} for the rest`);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`split: ${error.message}`);
  process.exit(1);
});
