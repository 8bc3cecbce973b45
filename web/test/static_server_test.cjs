// The page server under hostile requests: a thousand malformed ones each get 400 and the server
// goes on serving the page; nothing outside the page's folder is served, a sibling folder whose
// name begins with the folder's own included; only GET and HEAD are answered. Each file is sent
// in the best encoding the browser takes: brotli (the build's own copy when it holds the file),
// else gzip, else as it is.
//
// node static_server_test.cjs
"use strict";

const assert = require("assert");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve } = require("../static_server.cjs");

// Larger than the server compresses with brotli by itself, and compressible as a wasm is.
function largeFile(seed) {
  const words = ["local.get", "i32.add", "call", "br_if", "end", "i32.load", "f32.mul"];
  const random = seeded(seed);
  return Buffer.from(Array.from({ length: 120000 }, () => words[Math.floor(random() * 7)]).join(" "));
}

// A page folder beside a sibling whose name begins with the page folder's name, and a secret one
// level up.
function makeFolders() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "mergelings-server-test-"));
  const page = path.join(top, "page");
  fs.mkdirSync(path.join(page, "sub"), { recursive: true });
  fs.mkdirSync(path.join(top, "page-private"));
  fs.writeFileSync(path.join(page, "index.html"), "<p>the page</p>");
  fs.writeFileSync(path.join(page, "sub", "index.html"), "<p>sub</p>");
  fs.writeFileSync(path.join(page, "100% done.js"), "done");
  fs.writeFileSync(path.join(top, "page-private", "secret.txt"), "secret");
  fs.writeFileSync(path.join(top, "secret.txt"), "secret");
  // The build's brotli copies: one that holds its file, one left from an older build.
  fs.writeFileSync(path.join(page, "large.wasm"), largeFile(1));
  fs.writeFileSync(path.join(page, "large.wasm.br"), zlib.brotliCompressSync(largeFile(1)));
  fs.writeFileSync(path.join(page, "stale.wasm"), largeFile(2));
  fs.writeFileSync(path.join(page, "stale.wasm.br"), zlib.brotliCompressSync(largeFile(3)));
  fs.writeFileSync(path.join(page, "small.js"), "const small = 'a small script';\n".repeat(50));
  fs.writeFileSync(path.join(page, "small.js.br"), "not brotli at all");
  return { top, page };
}

// Sends raw bytes on a new connection; resolves to the status code answered (0: none) and the
// whole answer.
function send(port, raw) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    const parts = [];
    socket.on("data", (part) => parts.push(part));
    socket.on("error", () => {});
    socket.on("close", () => {
      const text = Buffer.concat(parts).toString("latin1");
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(text);
      resolve({ status: status ? Number(status[1]) : 0, text });
    });
    socket.setTimeout(5000, () => socket.destroy());
    socket.end(raw);
  });
}

function request(port, method, target) {
  return send(port, `${method} ${target} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`);
}

// One GET with the given Accept-Encoding; resolves to the encoding answered and the raw body.
function fetchEncoded(port, target, accepted) {
  return new Promise((resolve, reject) => {
    const headers = accepted === null ? {} : { "Accept-Encoding": accepted };
    http.get({ host: "127.0.0.1", port, path: target, headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ encoding: response.headers["content-encoding"] || "none",
                                         body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

const kDecoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body };

// Each file in the best encoding the request takes, always decoding to the file itself.
async function checkEncodings(port, page) {
  const cases = [
    ["/large.wasm", "gzip, deflate, br, zstd", "br"],
    ["/large.wasm", "gzip, deflate", "gzip"],
    ["/large.wasm", null, "none"],
    ["/stale.wasm", "gzip, deflate, br", "gzip"],
    ["/small.js", "br", "br"],
    ["/small.js", "identity", "none"],
  ];
  for (const [target, accepted, expected] of cases) {
    const answer = await fetchEncoded(port, target, accepted);
    assert.strictEqual(answer.encoding, expected, `${target} for ${accepted}`);
    const file = fs.readFileSync(path.join(page, target));
    assert(kDecoders[expected](answer.body).equals(file), `${target} for ${accepted} is the file`);
  }
}

// A repeatable stream of numbers in [0, 1).
function seeded(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// Malformed requests of every kind the server must turn away with 400: broken escapes, NULs,
// climbs out of the folder (plain and escaped), targets that are no path, an address too long to
// be the page's, and request lines the HTTP parser itself cannot read.
function malformedRequests(count) {
  const targets = [
    "/%zz", "/%", "/%e0%80", "/%c0%af", "/%ff%fe", "/a%2", "/%00", "/index.html%00.png",
    "/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/sub/../../secret.txt",
    "/../page-private/secret.txt", "/%2e%2e%2fpage-private%2fsecret.txt", "/.%2e/page-private/",
    "*", "index.html", "http://localhost/../secret.txt", "/" + "a".repeat(5000),
    "/%5c..%5csecret.txt",
  ];
  const lines = ["GARBAGE\r\n\r\n", "GET\r\n\r\n", "GET / HTTP/9\r\n\r\n", "\x00\x01\x02\r\n\r\n",
                 "GET / HTTP/1.1\r\nHost: a\r\nContent-Length: -1\r\n\r\n",
                 "GET /\x7f HTTP/1.1\r\n\r\n"];
  const random = seeded(7);
  const requests = [];
  for (let index = 0; index < count; ++index) {
    const pick = random();
    if (pick < 0.7) {
      const target = targets[Math.floor(random() * targets.length)];
      requests.push(`GET ${target} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`);
    } else if (pick < 0.9) {
      requests.push(lines[Math.floor(random() * lines.length)]);
    } else {
      // A broken escape at a random place of a real address.
      const at = 1 + Math.floor(random() * 10);
      const address = "/index.html".slice(0, at) + "%" + "gz"[Math.floor(random() * 2)] +
                      "/index.html".slice(at);
      requests.push(`GET ${address} HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n`);
    }
  }
  return requests;
}

async function sendAll(port, requests, inFlight) {
  const answers = new Array(requests.length);
  let next = 0;
  async function worker() {
    while (next < requests.length) {
      const index = next++;
      answers[index] = await send(port, requests[index]);
    }
  }
  await Promise.all(Array.from({ length: inFlight }, worker));
  return answers;
}

async function main() {
  const { top, page } = makeFolders();
  const server = await serve(page, "127.0.0.1", 0);
  const port = server.address().port;
  try {
    const requests = malformedRequests(1000);
    const answers = await sendAll(port, requests, 16);
    answers.forEach((answer, index) => {
      assert.strictEqual(answer.status, 400, `${JSON.stringify(requests[index])}: ${answer.text}`);
      assert(!answer.text.includes("secret"), `${JSON.stringify(requests[index])} leaked a file`);
    });

    const served = [
      ["GET", "/", 200, "the page"],
      ["GET", "/index.html?v=3", 200, "the page"],
      ["GET", "/sub/", 200, "sub"],
      ["GET", "/100%25%20done.js", 200, "done"],
      ["GET", "/missing.js", 404, ""],
      ["GET", "/sub", 404, ""],
      ["HEAD", "/", 200, ""],
      ["POST", "/", 405, ""],
      ["PUT", "/index.html", 405, ""],
      ["DELETE", "/index.html", 405, ""],
      ["OPTIONS", "*", 405, ""],
    ];
    for (const [method, target, status, content] of served) {
      const answer = await request(port, method, target);
      assert.strictEqual(answer.status, status, `${method} ${target}: ${answer.text}`);
      assert(answer.text.includes(content), `${method} ${target} answered ${answer.text}`);
    }
    await checkEncodings(port, page);
    const head = await request(port, "HEAD", "/index.html");
    assert(/Content-Length: 15\r\n/i.test(head.text) && head.text.endsWith("\r\n\r\n"),
           `HEAD gives the length and no body: ${head.text}`);
    console.log(`static server test: ${requests.length} malformed requests answered 400, the ` +
                "page still served, each file in the best encoding taken");
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`static server test failed: ${error.message}`);
  process.exit(1);
});
