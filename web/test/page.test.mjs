// The web build in headless Chromium: the page loads, the game reaches its
// main menu and draws it, a click on Classic starts a match, and quitting
// writes the enciphered save into the browser's store, where a reload finds it.
//
//   node --test web/test/page.test.mjs
//   BRIMBLOW_WEB_DIR: the folder with brimblow.html (default build/web/src/app)
//   BRIMBLOW_WEB_SHOT: where to keep the main menu's screenshot (optional)
//   BRIMBLOW_SAVE_KEY_PREFIX: the save key's four letters (default PUFF)
//   CHROMIUM: the browser (default /usr/bin/chromium)
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const kRoot = process.env.BRIMBLOW_WEB_DIR ??
  fileURLToPath(new URL("../../build/web/src/app", import.meta.url));
const kBrowser = process.env.CHROMIUM ?? "/usr/bin/chromium";
const kKeyPrefix = process.env.BRIMBLOW_SAVE_KEY_PREFIX ?? "PUFF";
const kWaitMs = 90_000;  // a software-rendered start-up on a busy machine
// Buttons as fractions of the portrait canvas's width and height from its
// top-left corner.
const kClassic = { x: 0.5, y: 0.343 };
const kExitConfirm = { x: 0.667, y: 0.632 };
const kStoreButtons = [{ x: 0.32, y: 0.913 }, { x: 0.68, y: 0.913 }];
const kSaveFile = "/persistent/puffdrift.txt";
// The store pages the game links to (src/social/links).
const kStoreAddresses = (process.env.BRIMBLOW_STORE_URLS ??
  "https://brimblow.example.org/store/google-play https://brimblow.example.org/store/app-store").split(" ");

let server, browser, address;

before(async () => {
  server = await serve(kRoot);
  address = `http://127.0.0.1:${server.address().port}/brimblow.html`;
  browser = await chromium.launch({
    executablePath: kBrowser,
    // WebGL without a GPU: Chromium's software renderer.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game in a fresh browser profile (its own storage), with its
// console lines kept and awaitable.
async function openGame(context, options = {}) {
  if (!context) {
    context = await browser.newContext({ viewport: { width: 405, height: 720 }, ...options });
    // Nothing leaves this machine: an address outside it (a store page the
    // game opens) gets a stand-in page.
    await context.route((url) => url.hostname !== "127.0.0.1",
                        (route) => route.fulfill({ contentType: "text/html", body: "<p>elsewhere</p>" }));
  }
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on("console", (m) => {
    const line = m.text();
    lines.push(line);
    for (let i = waiters.length - 1; i >= 0; --i) {
      if (waiters[i].pattern.test(line)) waiters.splice(i, 1)[0].resolve(line);
    }
  });
  page.on("pageerror", (e) => lines.push(`pageerror: ${e}`));
  // Resolves with the first line from `from` on (already seen or still to
  // come) that matches `pattern`, a RegExp or a plain text.
  const consoleLine = (pattern, from = 0) => {
    if (!(pattern instanceof RegExp)) pattern = new RegExp(pattern.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"));
    const seen = lines.slice(from).find((l) => pattern.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`no console line ${pattern} in ${kWaitMs} ms; got:\n${lines.join("\n")}`)),
        kWaitMs);
      waiters.push({ pattern, resolve: (l) => { clearTimeout(timer); resolve(l); } });
    });
  };
  await page.goto(address);
  const box = await page.locator("#canvas").boundingBox();
  const click = (at) => page.mouse.click(box.x + box.width * at.x, box.y + box.height * at.y);
  const tap = (at) => page.touchscreen.tap(box.x + box.width * at.x, box.y + box.height * at.y);
  return { context, page, lines, consoleLine, box, click, tap };
}

// The colours of a rectangle of a screenshot, read by the page's own PNG
// decoder: [r, g, b, a] per pixel.
async function pixels(page, png, rect) {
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

// A canvas-relative rectangle in screenshot pixels (`scale` of them to a
// page pixel).
function region(box, scale, x, y, width, height) {
  return { x: Math.round((box.x + box.width * x) * scale), y: Math.round((box.y + box.height * y) * scale),
           width: Math.round(box.width * width * scale), height: Math.round(box.height * height * scale) };
}

test("the main menu is drawn sharp on a phone's screen, and a tap on Classic starts a match", async () => {
  // A phone: touch, two screen pixels to a page pixel.
  const { page, lines, consoleLine, box, tap, context } =
    await openGame(undefined, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await consoleLine("Game flow: kMenu / kWaiting");
  // The drawing buffer has the screen's pixels, not the page's.
  await consoleLine(`Web: ${Math.round(box.width * 2)}x${Math.round(box.height * 2)} pixels`);
  assert.ok(!lines.some((l) => l.startsWith("ERROR") || l.startsWith("pageerror")), lines.join("\n"));
  // The loading overlay is gone and the canvas is a portrait stage the
  // window's full height.
  assert.equal(await page.locator("#overlay").isHidden(), true);
  assert.ok(box.height >= 719 && Math.abs(box.width / box.height - 9 / 16) < 0.01, JSON.stringify(box));

  // Let the menu's panels settle, then look at it.
  await page.waitForTimeout(1500);
  const png = await page.screenshot({ path: process.env.BRIMBLOW_WEB_SHOT });
  // The title: a many-coloured logo, not a flat fill.
  const title = await pixels(page, png, region(box, 2, 0.1, 0.1, 0.8, 0.12));
  assert.ok(distinctColours(title) > 200, `title region has ${distinctColours(title)} colours`);
  // The Classic button: mostly its blue.
  const button = await pixels(page, png, region(box, 2, 0.3, kClassic.y - 0.03, 0.4, 0.06));
  let blue = 0;
  for (let i = 0; i < button.length; i += 4) if (button[i + 2] > button[i] + 60) ++blue;
  assert.ok(blue > button.length / 4 / 2, `Classic button: ${blue} blue pixels of ${button.length / 4}`);

  const before = lines.length;
  await tap(kClassic);
  await consoleLine("Game flow: kMenu / kExiting", before);
  // A first game on a fresh record opens with the mode's lessons.
  await consoleLine(/^Game flow: (kTutorial|kGame)/, before);
  await context.close();
});

test("the store-link buttons open their store's page in a new tab", async () => {
  const game = await openGame();
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1000);
  const opened = [];
  for (const button of kStoreButtons) {
    const tab = game.context.waitForEvent("page");
    await game.click(button);
    opened.push((await tab).url());
    await game.page.bringToFront();
  }
  assert.deepEqual([...opened].sort(), [...kStoreAddresses].sort());
  await game.context.close();
});

test("quitting saves the enciphered record, and a reload finds it", async () => {
  const game = await openGame();
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1000);
  // The browser's back (as Escape) asks whether to leave; the second button
  // leaves.
  await game.page.goBack();
  await game.page.waitForTimeout(1000);
  await game.click(kExitConfirm);
  await game.consoleLine("Game flow: kQuittingGame");
  await game.consoleLine("Web: the game has quit");
  assert.match(await game.page.locator("#status").textContent(), /Reload the page/);

  // What the file holds: the record's JSON through DES-CBC (key = the four
  // letters and the device id's first four characters, also the IV) in Base64.
  const saved = await game.page.evaluate(({ file, prefix }) => {
    const text = new TextDecoder().decode(FS.readFile(file));
    const key = CryptoJS.enc.Latin1.parse(prefix + localStorage.getItem("brimblow.device_id").slice(0, 4));
    const plain = CryptoJS.DES.decrypt(text, key, { iv: key, mode: CryptoJS.mode.CBC });
    return { text, json: plain.toString(CryptoJS.enc.Utf8) };
  }, { file: kSaveFile, prefix: kKeyPrefix });
  assert.match(saved.text, /^[A-Za-z0-9+/]+=*$/);
  const record = JSON.parse(saved.json);
  // The browser build switches sound and music on and vibration off.
  assert.equal(record.sound_enabled, true);
  assert.equal(record.music_enabled, true);
  assert.equal(record.vibration_enabled, false);

  // The store outlives the page: the same profile reloaded finds the file.
  await game.page.waitForTimeout(500);  // the store's write finishes
  const again = await openGame(game.context);
  await again.consoleLine("Game flow: kMenu / kWaiting");
  const reread = await again.page.evaluate((file) => new TextDecoder().decode(FS.readFile(file)), kSaveFile);
  assert.equal(reread, saved.text);
  await game.context.close();
});
