// The built page's files: none carries a path of the machine that built it (the source folder,
// the libraries' prefix, the builder's home); the manifest names the game, a portrait display,
// its colours and icons of 192 and 512 pixels that are real PNGs of those sizes; the service
// worker keeps every file of the page under its true hash; each of those files but the images has
// a brotli copy beside it that unpacks to the file. A wasm split in two is a pair: every import of
// the rest is an export of the start, which reaches the rest through placeholders, and the
// page's loading bar knows both sizes.
//
// node page_files_test.cjs PAGE_FOLDER SOURCE_FOLDER LIBRARY_PREFIX
"use strict";

const assert = require("assert");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const [page, source, prefix] = process.argv.slice(2);

function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert(bytes.subarray(1, 4).toString() === "PNG", `${file} is not a PNG`);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function checkNoBuildPaths() {
  const forbidden = [source, prefix, os.homedir() + "/"].filter((p) => p && p.length > 2)
      .map((p) => (p.endsWith("/") ? p : path.resolve(p)));
  for (const name of fs.readdirSync(page)) {
    const bytes = fs.readFileSync(path.join(page, name));
    for (const text of forbidden) {
      assert(bytes.indexOf(text) < 0, `${name} holds the build machine's path ${text}`);
    }
  }
}

function checkManifest() {
  const manifest = JSON.parse(fs.readFileSync(path.join(page, "manifest.webmanifest"), "utf8"));
  assert.strictEqual(manifest.name, "Mergelings");
  assert.strictEqual(manifest.orientation, "portrait");
  assert.strictEqual(manifest.display, "standalone");
  assert(/^#[0-9a-f]{6}$/i.test(manifest.theme_color), "a theme colour");
  const sizes = manifest.icons.map((icon) => {
    const [width, height] = pngSize(path.join(page, icon.src));
    assert.strictEqual(icon.sizes, `${width}x${height}`, `${icon.src} is as large as it says`);
    return width;
  });
  assert.deepStrictEqual(sizes.sort((a, b) => a - b), [192, 512]);
  const html = fs.readFileSync(path.join(page, "index.html"), "utf8");
  assert(html.includes('rel="manifest" href="manifest.webmanifest"'), "the page links its manifest");
}

function checkWorker() {
  const worker = fs.readFileSync(path.join(page, "service_worker.js"), "utf8");
  const files = JSON.parse(/const kFiles = (\{[^}]*\});/.exec(worker)[1]);
  for (const name of ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"]) {
    assert(name in files, `the worker keeps ${name}`);
  }
  for (const [name, hash] of Object.entries(files)) {
    const actual = crypto.createHash("sha256").update(fs.readFileSync(path.join(page, name)))
        .digest("hex");
    assert.strictEqual(hash, actual, `the worker's hash of ${name}`);
  }
}

function checkBrotliCopies() {
  const names = fs.readdirSync(page)
      .filter((name) => /\.(html|js|wasm|data|webmanifest)$/.test(name));
  assert(names.includes("index.wasm"), `the page's files: ${names}`);
  for (const name of names) {
    const copy = path.join(page, `${name}.br`);
    assert(fs.existsSync(copy), `${name} has a brotli copy`);
    const file = fs.readFileSync(path.join(page, name));
    assert(zlib.brotliDecompressSync(fs.readFileSync(copy)).equals(file),
           `${name}'s brotli copy unpacks to it`);
  }
}

function checkSplit() {
  const restFile = path.join(page, "index.rest.wasm");
  if (!fs.existsSync(restFile)) {
    return;
  }
  const start = new WebAssembly.Module(fs.readFileSync(path.join(page, "index.wasm")));
  const rest = new WebAssembly.Module(fs.readFileSync(restFile));
  const placeholders = WebAssembly.Module.imports(start).filter((entry) => entry.module === "placeholder");
  assert(placeholders.length > 0, "the start reaches the rest through placeholders");
  const exported = new Map(WebAssembly.Module.exports(start).map((entry) => [entry.name, entry.kind]));
  for (const entry of WebAssembly.Module.imports(rest)) {
    assert.strictEqual(entry.module, "primary", `the rest imports ${entry.name} from the start`);
    assert.strictEqual(exported.get(entry.name), entry.kind, `the start exports the rest's ${entry.name}`);
  }
  const html = fs.readFileSync(path.join(page, "index.html"), "utf8");
  for (const [attribute, name] of [["wasm", "index.wasm"], ["rest", "index.rest.wasm"]]) {
    assert(html.includes(`data-${attribute}-bytes="${fs.statSync(path.join(page, name)).size}"`),
           `the loading bar knows the size of ${name}`);
  }
  const worker = fs.readFileSync(path.join(page, "service_worker.js"), "utf8");
  assert(worker.includes('"index.rest.wasm"'), "the worker keeps the rest");
}

try {
  checkNoBuildPaths();
  checkSplit();
  checkManifest();
  checkWorker();
  checkBrotliCopies();
  console.log("page files test: no build path, manifest, worker, brotli copies and the wasm's " +
              "parts as built");
} catch (error) {
  console.error(`page files test failed: ${error.message}`);
  process.exit(1);
}
