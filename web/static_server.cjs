// A small static file server for the page's folder, used by scripts/web.sh to serve the game and
// by the browser test.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                 ".wasm": "application/wasm", ".data": "application/octet-stream",
                 ".png": "image/png" };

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
    response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                              "Content-Length": fs.statSync(file).size, "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(response);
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
