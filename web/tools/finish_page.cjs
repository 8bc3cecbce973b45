// Completes a built page folder: writes the wasm's size into the page for its loading bar (of
// both parts, when the build split it),
// copies the manifest in, writes the service worker with the SHA-256 of every file it keeps and a
// build id made of them, and beside each of those files (the images aside, which compress no
// further) a brotli copy, NAME.br, for the page server to send to browsers that take it.
//
// node finish_page.cjs PAGE_FOLDER WEB_SOURCE_FOLDER
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const kPageFiles = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
                    "icon-192.png", "icon-512.png"];
// The wasm's second part, when the build split it.
const kRest = "index.rest.wasm";

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

// The strongest brotli: made once per build, it takes seconds for the wasm, and a phone on a
// slow network downloads about a quarter fewer bytes than with gzip.
function brotli(bytes) {
  const { constants } = zlib;
  return zlib.brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
    [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
}

// Writes NAME.br unless it already holds the file (a copied folder keeps its copies).
function writeBrotliCopy(file) {
  const bytes = fs.readFileSync(file);
  const copy = `${file}.br`;
  try {
    if (zlib.brotliDecompressSync(fs.readFileSync(copy)).equals(bytes)) {
      return;
    }
  } catch (error) {
    // No copy yet, or not a brotli stream: made below.
  }
  fs.writeFileSync(copy, brotli(bytes));
}

const [page, web] = process.argv.slice(2);
const kKept = [...kPageFiles, ...(fs.existsSync(path.join(page, kRest)) ? [kRest] : [])];
// The loading bar's length: the wasm's size, written into the page.
const html = path.join(page, "index.html");
const size = (name) => (kKept.includes(name) ? fs.statSync(path.join(page, name)).size : 0);
fs.writeFileSync(html, fs.readFileSync(html, "utf8")
    .replace(/data-wasm-bytes="\d*"/, `data-wasm-bytes="${size("index.wasm")}"`)
    .replace(/data-rest-bytes="\d*"/, `data-rest-bytes="${size(kRest)}"`));
fs.copyFileSync(path.join(web, "manifest.webmanifest"), path.join(page, "manifest.webmanifest"));
const files = {};
for (const name of kKept) {
  files[name] = sha256(fs.readFileSync(path.join(page, name)));
}
const buildId = sha256(JSON.stringify(files)).slice(0, 16);
const worker = fs.readFileSync(path.join(web, "service_worker.js"), "utf8")
    .replace("{/* the build's files */}", JSON.stringify(files, null, 2))
    .replace("/* the build's id */", buildId);
fs.writeFileSync(path.join(page, "service_worker.js"), worker);
for (const name of [...kKept, "service_worker.js"].filter((name) => !name.endsWith(".png"))) {
  writeBrotliCopy(path.join(page, name));
}
console.log(`page: build ${buildId}`);
