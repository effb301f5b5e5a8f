// The web build in headless Chromium: the page loads, the game reaches its
// main menu and draws it, and a click on Classic starts a match.
//
//   node --test web/test/    (BRIMBLOW_WEB_DIR: the folder with brimblow.html;
//                             CHROMIUM: the browser, default /usr/bin/chromium)
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const kRoot = process.env.BRIMBLOW_WEB_DIR ??
  fileURLToPath(new URL("../../build/web/src/app", import.meta.url));
const kBrowser = process.env.CHROMIUM ?? "/usr/bin/chromium";
const kWaitMs = 90_000;  // a software-rendered start-up on a busy machine
// Where the Classic button sits on the portrait canvas, as fractions of its
// width and height from the top-left corner.
const kClassic = { x: 0.5, y: 0.343 };

let server, browser, page;
const lines = [];
const waiters = [];

// Resolves with the first console line (already seen or still to come) that
// matches `pattern`.
function consoleLine(pattern) {
  const text = pattern instanceof RegExp ? pattern : new RegExp(pattern.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));
  const seen = lines.find((l) => text.test(l));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`no console line "${text}" in ${kWaitMs} ms; got:\n${lines.join("\n")}`)),
      kWaitMs);
    waiters.push({ text, resolve: (l) => { clearTimeout(timer); resolve(l); } });
  });
}

before(async () => {
  server = await serve(kRoot);
  browser = await chromium.launch({
    executablePath: kBrowser,
    // WebGL without a GPU: Chromium's software renderer.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  page = await browser.newPage({ viewport: { width: 405, height: 720 } });
  page.on("console", (m) => {
    const line = m.text();
    lines.push(line);
    for (let i = waiters.length - 1; i >= 0; --i) {
      if (waiters[i].text.test(line)) waiters.splice(i, 1)[0].resolve(line);
    }
  });
  page.on("pageerror", (e) => lines.push(`pageerror: ${e}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/brimblow.html`);
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The colours of a rectangle of the screenshot, read by the page's own PNG
// decoder: [r, g, b, a] per pixel.
async function pixels(png, rect) {
  return page.evaluate(async ({ data, rect }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(rect.x, rect.y, rect.width, rect.height).data);
  }, { data: png.toString("base64"), rect });
}

function distinctColours(rgba) {
  const set = new Set();
  for (let i = 0; i < rgba.length; i += 4) set.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
  return set.size;
}

test("the main menu is drawn, and Classic starts a match", async () => {
  await consoleLine("Game flow: kMenu / kWaiting");
  assert.ok(!lines.some((l) => l.startsWith("ERROR")), lines.join("\n"));
  // The page's loading overlay is gone and the canvas fills the stage.
  assert.equal(await page.locator("#overlay").isHidden(), true);
  const box = await page.locator("#canvas").boundingBox();
  assert.ok(box.height >= 700 && Math.abs(box.width / box.height - 9 / 16) < 0.01, JSON.stringify(box));

  // Let the menu's panels settle, then look at it.
  await page.waitForTimeout(1500);
  const png = await page.screenshot({ path: process.env.BRIMBLOW_WEB_SHOT });
  const x = Math.round(box.x), y = Math.round(box.y);
  const w = Math.round(box.width), h = Math.round(box.height);
  // The title: a many-coloured logo, not a flat fill.
  const title = await pixels(png, { x: x + Math.round(w * 0.1), y: y + Math.round(h * 0.1),
                                    width: Math.round(w * 0.8), height: Math.round(h * 0.12) });
  assert.ok(distinctColours(title) > 200, `title region has ${distinctColours(title)} colours`);
  // The Classic button: mostly its blue, with its lettering.
  const button = await pixels(png, { x: x + Math.round(w * 0.3), y: y + Math.round(h * (kClassic.y - 0.03)),
                                     width: Math.round(w * 0.4), height: Math.round(h * 0.06) });
  let blue = 0;
  for (let i = 0; i < button.length; i += 4) if (button[i + 2] > button[i] + 60) ++blue;
  assert.ok(blue > button.length / 4 / 2, `Classic button: ${blue} blue pixels of ${button.length / 4}`);

  await page.mouse.click(x + w * kClassic.x, y + h * kClassic.y);
  await consoleLine("Game flow: kMenu / kExiting");
  // A first game on a fresh record opens with the mode's lessons.
  await consoleLine(/^Game flow: (kTutorial|kGame)/);
});
