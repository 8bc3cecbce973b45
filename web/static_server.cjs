// A small static file server for the page's folder, used by scripts/web.sh to serve the game and
// by the browser test.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                 ".wasm": "application/wasm", ".data": "application/octet-stream",
                 ".png": "image/png" };

// Compressed copies by file, made once per version of the file: a phone downloads about a
// third of the bytes.
const gzipped = new Map();
function compressed(file, body) {
  const version = fs.statSync(file).mtimeMs;
  const kept = gzipped.get(file);
  if (kept && kept.version === version) {
    return kept.body;
  }
  const fresh = zlib.gzipSync(body);
  gzipped.set(file, { version, body: fresh });
  return fresh;
}

// Serves folder on host:port (port 0: one the system picks); resolves to the listening server.
function serve(folder, host, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = path.join(root, decodeURIComponent(request.url.split("?")[0]));
    const file = name.endsWith(path.sep) ? path.join(name, "index.html") : name;
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                      "Cache-Control": "no-cache" };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      body = compressed(file, body);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

// node static_server.cjs FOLDER HOST PORT: serves until stopped.
if (require.main === module) {
  const [folder, host, port] = process.argv.slice(2);
  serve(folder, host || "0.0.0.0", Number(port || 8080)).then(
      (server) => console.log(`serving ${folder} on port ${server.address().port}`),
      (error) => { console.error(`web: cannot serve the page: ${error.message}`); process.exit(1); });
}
