// A small static file server for the page's folder, used by scripts/web.sh to serve the game and
// by the browser test. It serves phones on the whole network, so no request may stop it: a
// malformed one gets 400, a method other than GET or HEAD 405, and only files inside the folder
// are ever read.
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                 ".wasm": "application/wasm", ".data": "application/octet-stream",
                 ".png": "image/png", ".json": "application/json",
                 ".webmanifest": "application/manifest+json" };
// No address of the page is near this long; a longer one is refused unread.
const kLongestUrl = 2048;

// Larger files are sent brotli-compressed only from the build's own copy (NAME.br beside them):
// the strongest brotli of the wasm takes seconds, too long to keep a request waiting.
const kLargestBrotliMadeHere = 512 * 1024;

function strongestBrotli(body) {
  return zlib.brotliCompressSync(body, { params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
}

// The file's brotli copy: the build's when it holds exactly the file (a stale or broken one is
// passed over), else one made here for a small file; null when there is none.
function brotliCopy(file, body) {
  try {
    const copy = fs.readFileSync(`${file}.br`);
    const unpacked = zlib.brotliDecompressSync(copy, { maxOutputLength: body.length + 1 });
    if (unpacked.equals(body)) {
      return copy;
    }
  } catch (error) {
    // No copy, or not this file's.
  }
  return body.length <= kLargestBrotliMadeHere ? strongestBrotli(body) : null;
}

// Compressed copies and content tags by file, made once per version of the file: a phone
// downloads about a third of the bytes (a quarter with brotli), and nothing when its copy is
// still the file's.
const made = new Map();
function prepared(file, version, body) {
  const kept = made.get(file);
  if (kept && kept.version === version) {
    return kept;
  }
  const fresh = { version, gzipped: zlib.gzipSync(body, { level: 9 }),
                  brotli: brotliCopy(file, body),
                  tag: `"${crypto.createHash("sha256").update(body).digest("hex").slice(0, 32)}"` };
  made.set(file, fresh);
  return fresh;
}

// The file an address names inside root, or null when the address is malformed (bad escapes, a
// NUL, not a path) or points outside root. The check is on whole path components: a sibling
// folder whose name begins with root's name is outside.
function fileOf(root, url) {
  if (typeof url !== "string" || url.length > kLongestUrl || !url.startsWith("/")) {
    return null;
  }
  let name;
  try {
    name = decodeURIComponent(url.split(/[?#]/)[0]);
  } catch (error) {
    return null;
  }
  if (name.includes("\0") || name.includes("\\")) {
    return null;
  }
  const file = path.resolve(root, "." + name, name.endsWith("/") ? "index.html" : "");
  const inside = path.relative(root, file);
  if (inside === "" || inside.split(path.sep)[0] === ".." || path.isAbsolute(inside)) {
    return null;
  }
  return file;
}

// The file's content and version, or null when no regular file stands there (or it vanished).
function readFile(file) {
  try {
    const info = fs.statSync(file);
    if (!info.isFile()) {
      return null;
    }
    return { body: fs.readFileSync(file), version: info.mtimeMs };
  } catch (error) {
    return null;
  }
}

function answer(request, response, root) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD", "Content-Length": 0 }).end();
    return;
  }
  const file = fileOf(root, request.url);
  if (file === null) {
    response.writeHead(400, { "Content-Length": 0 }).end();
    return;
  }
  const found = readFile(file);
  if (found === null) {
    response.writeHead(404, { "Content-Length": 0 }).end();
    return;
  }
  const copies = prepared(file, found.version, found.body);
  const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                    "Cache-Control": "no-cache", ETag: copies.tag, Vary: "Accept-Encoding" };
  if (request.headers["if-none-match"] === copies.tag) {
    response.writeHead(304, headers).end();
    return;
  }
  let body = found.body;
  const accepted = request.headers["accept-encoding"] || "";
  if (copies.brotli !== null && /\bbr\b/.test(accepted)) {
    body = copies.brotli;
    headers["Content-Encoding"] = "br";
  } else if (/\bgzip\b/.test(accepted)) {
    body = copies.gzipped;
    headers["Content-Encoding"] = "gzip";
  }
  headers["Content-Length"] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : body);
}

// Serves folder on host:port (port 0: one the system picks); resolves to the listening server.
function serve(folder, host, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    try {
      answer(request, response, root);
    } catch (error) {
      // Whatever went wrong with one request stays with it.
      if (!response.headersSent) {
        response.writeHead(500, { "Content-Length": 0 });
      }
      response.end();
    }
  });
  // A request the HTTP parser cannot read: 400 where the connection still takes it.
  server.on("clientError", (error, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve, fileOf };

// node static_server.cjs FOLDER HOST PORT: serves until stopped.
if (require.main === module) {
  const [folder, host, port] = process.argv.slice(2);
  serve(folder, host || "0.0.0.0", Number(port || 8080)).then(
      (server) => console.log(`serving ${folder} on port ${server.address().port}`),
      (error) => { console.error(`web: cannot serve the page: ${error.message}`); process.exit(1); });
}
