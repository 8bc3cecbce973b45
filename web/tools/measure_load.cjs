// The first visit's load alone, as the browser test measures it: the page served from a folder,
// opened in Chromium on an emulated slow 4G, several times, each with where its time went and
// the bytes each file took on the wire. For trying a change of the page's build quickly.
//
// NODE_PATH=... node measure_load.cjs PAGE_FOLDER [RUNS]
"use strict";

const { chromium } = require("playwright-core");
const { serve } = require("../static_server.cjs");

const [pageFolder, runsText] = process.argv.slice(2);
const kSlow4G = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 0.9,
                  uploadThroughput: (750e3 / 8) * 0.9 };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                 isMobile: true };

async function measureOnce(browser, address) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const names = {};
  const wire = {};
  session.on("Network.responseReceived", (event) => {
    names[event.requestId] = new URL(event.response.url).pathname.slice(1) || "/";
  });
  session.on("Network.loadingFinished", (event) => {
    wire[names[event.requestId] || event.requestId] = event.encodedDataLength;
  });
  try {
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", kSlow4G);
    await page.goto(address);
    await page.waitForFunction(() => window.mergelings && window.mergelings.firstFrameMs !== null,
                               null, { timeout: 120000 });
    // The wasm's rest, when the build split it, is timed too.
    await page.waitForFunction(() => window.mergelings.loadSteps.restInstalled !== undefined ||
                                     document.getElementById("bar").dataset.restBytes === "0",
                               null, { timeout: 120000 });
    const steps = await page.evaluate(() => window.mergelings.loadSteps);
    return { steps, wire };
  } finally {
    await context.close();
  }
}

async function main() {
  const server = await serve(pageFolder, "127.0.0.1", 0);
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"] });
  try {
    const address = `http://127.0.0.1:${server.address().port}/`;
    for (let run = 0; run < Number(runsText || 2); ++run) {
      const { steps, wire } = await measureOnce(browser, address);
      const files = Object.entries(wire).sort((a, b) => b[1] - a[1])
          .map(([name, bytes]) => `${name} ${Math.round(bytes / 1000)} KB`).join(", ");
      const order = Object.entries(steps).sort((a, b) => a[1] - b[1])
          .map(([name, at]) => `${name} ${at}`).join(", ");
      console.log(`first frame ${steps.firstFrame} ms; ${order}; ${files}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main();
