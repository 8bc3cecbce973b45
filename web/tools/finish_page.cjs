// Completes a built page folder: writes the wasm's size into the page for its loading bar,
// copies the manifest in and writes the service worker with the SHA-256 of every file it keeps
// and a build id made of them.
//
// node finish_page.cjs PAGE_FOLDER WEB_SOURCE_FOLDER
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const kKept = ["index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest",
               "icon-192.png", "icon-512.png"];

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

const [page, web] = process.argv.slice(2);
// The loading bar's length: the wasm's size, written into the page.
const html = path.join(page, "index.html");
const wasmBytes = fs.statSync(path.join(page, "index.wasm")).size;
fs.writeFileSync(html, fs.readFileSync(html, "utf8")
    .replace(/data-wasm-bytes="\d*"/, `data-wasm-bytes="${wasmBytes}"`));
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
console.log(`page: build ${buildId}`);
