// The built page's files: none carries a path of the machine that built it (the source folder,
// the libraries' prefix, the builder's home); the manifest names the game, a portrait display,
// its colours and icons of 192 and 512 pixels that are real PNGs of those sizes; the service
// worker keeps every file of the page under its true hash; each of those files but the images has
// a brotli copy beside it that unpacks to the file.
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

try {
  checkNoBuildPaths();
  checkManifest();
  checkWorker();
  checkBrotliCopies();
  console.log("page files test: no build path, manifest, worker and brotli copies as built");
} catch (error) {
  console.error(`page files test failed: ${error.message}`);
  process.exit(1);
}
