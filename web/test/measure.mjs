// The browser's two start-up figures, on a fresh profile each round:
//   - bytes transferred before the main menu is drawn (as the page's server
//     sends them: brotli where the browser accepts it; headers included);
//   - milliseconds from navigation to the first drawn loading screen: the
//     page's (the studio logo on the sky, which the game's own replaces
//     unchanged), and the game's own first frame of it in the canvas.
//
//   node web/test/measure.mjs [ROUNDS]    (scripts/web --measure runs it)
//   BRIMBLOW_WEB_DIR, CHROMIUM: as for the page test
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

// Chromium for the page: WebGL without a GPU (its software renderer), and,
// as on a phone, no sound before the player acts on the page (the driver's
// default lets pages play at once).
export const kLaunch = {
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--autoplay-policy=user-gesture-required"],
  ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
};
export const kPhone = { viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const kWaitMs = 90_000;

// Before the page's own scripts: the time of the first frame painted with the
// page's loading screen (its logo decoded), of the first animation frame after
// the game logs its loading screen (the frame that shows it), and the time
// the main menu is logged.
function watchStart() {
  window.brimblowTimes = {};
  const painted = () => requestAnimationFrame(() => requestAnimationFrame(() => {
    window.brimblowTimes.page ??= performance.now();
  }));
  document.addEventListener("DOMContentLoaded", () => {
    const logo = document.querySelector("#overlay img");
    if (!logo) return;
    if (logo.complete) painted(); else logo.addEventListener("load", painted);
  });
  const log = console.log;
  console.log = function (...args) {
    const line = String(args[0]);
    if (line.startsWith("Game flow: kIntro") && window.brimblowTimes.intro === undefined) {
      window.brimblowTimes.intro = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => { window.brimblowTimes.introDrawn = performance.now(); }));
    }
    if (line.startsWith("Game flow: kMenu") && window.brimblowTimes.menu === undefined) {
      window.brimblowTimes.menu = performance.now();
    }
    return log.apply(this, args);
  };
}

// One start of the page at `address` in a fresh context of `browser`:
// { bytesBeforeMenu, msToLoadingScreen, msToGameLoadingScreen, msToMenu,
//   files: [{ url, bytes }] }.
export async function measureStart(browser, address) {
  const context = await browser.newContext(kPhone);
  try {
    const page = await context.newPage();
    await page.addInitScript(watchStart);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    const urls = new Map();
    const files = [];
    let menuUp = false;
    cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
    cdp.on("Network.loadingFinished", (e) => {
      if (!menuUp) files.push({ url: urls.get(e.requestId), bytes: e.encodedDataLength });
    });
    const menu = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error("no main menu")), kWaitMs);
      page.on("console", (m) => {
        if (m.text().startsWith("Game flow: kMenu")) {
          menuUp = true;
          clearTimeout(timer);
          resolve();
        }
      });
    });
    await page.goto(address);
    await menu;
    await page.waitForFunction(() => window.brimblowTimes.introDrawn !== undefined);
    const times = await page.evaluate(() => window.brimblowTimes);
    return {
      bytesBeforeMenu: files.reduce((sum, f) => sum + f.bytes, 0),
      msToLoadingScreen: times.page,
      msToGameLoadingScreen: times.introDrawn,
      msToMenu: times.menu,
      files,
    };
  } finally {
    await context.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const rounds = Number(process.argv[2] ?? 5);
  const root = process.env.BRIMBLOW_WEB_DIR ?? fileURLToPath(new URL("../../build/web/src/app", import.meta.url));
  const server = await serve(root);
  const browser = await chromium.launch(kLaunch);
  try {
    const address = `http://127.0.0.1:${server.address().port}/brimblow.html`;
    const results = [];
    for (let i = 0; i < rounds; ++i) results.push(await measureStart(browser, address));
    const stats = (values) => {
      const sorted = [...values].sort((a, b) => a - b);
      return { min: sorted[0], median: sorted[Math.floor(sorted.length / 2)] };
    };
    const bytes = stats(results.map((r) => r.bytesBeforeMenu));
    const loading = stats(results.map((r) => r.msToLoadingScreen));
    const game = stats(results.map((r) => r.msToGameLoadingScreen));
    const menu = stats(results.map((r) => r.msToMenu));
    console.log(`browser: bytes before the menu is drawn  ${(bytes.median / 1e6).toFixed(2)} MB (min ${(bytes.min / 1e6).toFixed(2)})  goal <= 2.5 MB`);
    console.log(`browser: navigation to the loading screen ${(loading.median / 1000).toFixed(2)} s (min ${(loading.min / 1000).toFixed(2)})  goal <= 0.5 s`);
    console.log(`  (the game's own first frame of it ${(game.median / 1000).toFixed(2)} s, min ${(game.min / 1000).toFixed(2)}; the menu ${(menu.median / 1000).toFixed(2)} s)`);
    if (process.env.BRIMBLOW_MEASURE_FILES) {
      for (const f of results[0].files) console.log(`  ${f.bytes}\t${f.url}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}
