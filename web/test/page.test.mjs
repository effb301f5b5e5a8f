// The web build in headless Chromium: the page loads, the game reaches its
// main menu and draws it, a click on Classic starts a match, and quitting
// writes the enciphered save into the browser's store, where a reload finds
// it; so does a match's results save after the tab is closed without Exit,
// and a page that was only hidden before it closed. The first download stays
// within its budget and the rest of the bundle arrives while the first menu
// is up; a theme waits only for its own files, and a second part that fails
// to arrive is asked for again; the page installs, plays offline and takes a
// new build in; taps resume the sound; no double tap, long press, pinch or
// drag zooms, scrolls or selects (a plain page's pinch zooms and its drag
// scrolls); a lost WebGL context comes back drawn as before.
//
//   node --test web/test/page.test.mjs
//   BRIMBLOW_WEB_DIR: the folder with brimblow.html (default build/web/src/app)
//   BRIMBLOW_WEB_SHOT: where to keep the main menu's screenshot (optional)
//   BRIMBLOW_WEB_WAITING_SHOT, BRIMBLOW_WEB_ARRIVED_SHOT: the themes panel
//       with a theme waiting for the second part, and once it has arrived
//   BRIMBLOW_SAVE_KEY_PREFIX: the save key's four letters (default PUFF)
//   CHROMIUM: the browser (default /usr/bin/chromium)
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { kLaunch, kPhone, measureStart } from "./measure.mjs";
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
  browser = await chromium.launch({ ...kLaunch, executablePath: kBrowser });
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

// The menu's title and Classic button as they are drawn: [title colours,
// blue pixels of the button, pixels of the button].
async function menuLooks(game) {
  const png = await game.page.screenshot();
  const title = await pixels(game.page, png, region(game.box, 2, 0.1, 0.1, 0.8, 0.12));
  const button = await pixels(game.page, png, region(game.box, 2, 0.3, kClassic.y - 0.03, 0.4, 0.06));
  let blue = 0;
  for (let i = 0; i < button.length; i += 4) if (button[i + 2] > button[i] + 60) ++blue;
  return { titleColours: distinctColours(title), buttonBlue: blue / (button.length / 4) };
}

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
  // A record the next start takes: stamped with this version, a fresh
  // player's settings.
  assert.equal(record.app_code, 10);
  assert.equal(record.version_major, 1);
  assert.equal(record.sound_enabled, true);
  assert.equal(record.music_enabled, true);

  // The store outlives the page: the same profile reloaded finds the file.
  await game.page.waitForTimeout(500);  // the store's write finishes
  const again = await openGame(game.context);
  await again.consoleLine("Game flow: kMenu / kWaiting");
  const reread = await again.page.evaluate((file) => new TextDecoder().decode(FS.readFile(file)), kSaveFile);
  assert.equal(reread, saved.text);
  await game.context.close();
});

// The first download: what the first menu and a Day match need, compressed
// as served; the locked themes' music and type faces come after the menu.
const kFirstDownloadBudget = 2_500_000;
const kLaterFiles = ["/bundle/Audio/music/Jingle Bells Full Loop.ogg",
                     "/bundle/Audio/music/One-eyed Maestro Loop Short.ogg", "/bundle/Fonts/Lobster.png",
                     "/bundle/Fonts/ReggaeOne.json", "/bundle/Logos/Icon 512x512.png"];

test("the first download stays within its budget, served compressed", async () => {
  const start = await measureStart(browser, address);
  assert.ok(start.bytesBeforeMenu <= kFirstDownloadBudget,
            `${start.bytesBeforeMenu} bytes before the menu:\n${start.files.map((f) => `${f.bytes} ${f.url}`).join("\n")}`);
  // Nothing of the second part before the menu.
  assert.ok(!start.files.some((f) => f.url.includes("brimblow-more")), JSON.stringify(start.files));
  // As a host serves it: the engine's biggest file in brotli.
  const response = await fetch(address.replace("brimblow.html", "brimblow.wasm"), { headers: { "Accept-Encoding": "br" } });
  assert.equal(response.headers.get("content-encoding"), "br");
  assert.equal(response.headers.get("content-type"), "application/wasm");
  assert.ok(Number(response.headers.get("content-length")) < 400_000);
});

test("the locked themes' music and type faces arrive while the first menu is up", async () => {
  const game = await openGame(undefined, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await game.consoleLine("Game flow: kMenu / kWaiting");
  const missing = await game.page.evaluate((files) => files.filter((f) => !FS.analyzePath(f).exists), kLaterFiles);
  assert.deepEqual(missing, kLaterFiles, "the second part was there before the menu");
  await game.consoleLine("Web: the rest of the bundle has arrived");
  // Every locked theme needs a match to be earned; the player is still in the menu.
  assert.ok(!game.lines.some((l) => l.startsWith("Game flow: kGame")), game.lines.join("\n"));
  const sizes = await game.page.evaluate((files) => files.map((f) => FS.stat(f).size), kLaterFiles);
  assert.ok(sizes.every((size) => size > 1000), JSON.stringify(sizes));
  assert.ok(!game.lines.some((l) => l.startsWith("ERROR") || l.startsWith("WARNING") || l.startsWith("pageerror")),
            game.lines.join("\n"));
  await game.context.close();
});

// A returning player's record with every theme earned and Sunset in force,
// written as the game writes its save: the first visit saves a fresh record
// (the page hidden), the test raises its records and reciphers it.
async function saveEveryThemeEarned(context) {
  const game = await openGame(context);
  await game.consoleLine("Game flow: kMenu / kWaiting");
  const from = game.lines.length;
  await game.page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await game.consoleLine("Persistent folder: written to the browser's store", from);
  await game.page.evaluate(async ({ file, prefix, sunset }) => {
    const key = CryptoJS.enc.Latin1.parse(prefix + localStorage.getItem("brimblow.device_id").slice(0, 4));
    const cipher = { iv: key, mode: CryptoJS.mode.CBC };
    const plain = CryptoJS.DES.decrypt(new TextDecoder().decode(FS.readFile(file)), key, cipher);
    const record = JSON.parse(plain.toString(CryptoJS.enc.Utf8));
    for (const field of Object.keys(record)) if (field.startsWith("best_")) record[field] = 100_000;
    record.current_theme = sunset;
    FS.writeFile(file, CryptoJS.DES.encrypt(JSON.stringify(record), key, cipher).toString());
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
    // Closing the page saves the game's own record, records not raised, and
    // could land after ours: from now on its saves stay in this page.
    FS.syncfs = (populate, done) => done?.(null);
  }, { file: kSaveFile, prefix: kKeyPrefix, sunset: 8 });
  await game.page.close();
}

// The main menu's themes button and two rows of the themes panel
// (fractions of the canvas). For each row, themeRows reads whether it
// carries the green tick of the theme in force, and how light its button is.
const kThemesButton = { x: 0.632, y: 0.804 };
const kThemeRows = { halloween: 0.292, sunset: 0.915 };
async function themeRows(game) {
  const png = await game.page.screenshot();
  const look = {};
  for (const [theme, y] of Object.entries(kThemeRows)) {
    const tick = await pixels(game.page, png, region(game.box, 2, 0.76, y - 0.025, 0.14, 0.05));
    let green = 0;
    for (let i = 0; i < tick.length; i += 4) if (tick[i + 1] > 180 && tick[i] < 120 && tick[i + 2] < 120) ++green;
    // The button's own colour, left of its name: lighter than the others'
    // while it waits (dimmed over the panel).
    const face = await pixels(game.page, png, region(game.box, 2, 0.25, y - 0.02, 0.1, 0.04));
    let light = 0;
    for (let i = 0; i < face.length; i += 4) light += (face[i] + face[i + 1] + face[i + 2]) / 3;
    look[theme] = { ticked: green / (tick.length / 4) > 0.05, light: Math.round(light / (face.length / 4)) };
  }
  return { png, look };
}

test("a theme waits only for its own files, and a failed second download is asked for again", async () => {
  // No service worker: every request of the page meets the test's routes.
  const context = await browser.newContext({ ...kPhone, serviceWorkers: "block" });
  await saveEveryThemeEarned(context);
  // The second part: the page's five tries fail (on the network, with a
  // server error, on the network again), the sixth is held back until the
  // test lets it go.
  const requests = [];
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route("**/brimblow-more.data", async (route) => {
    requests.push(Date.now());
    if (requests.length === 2) return route.fulfill({ status: 503, body: "busy" });
    if (requests.length <= 5) return route.abort("connectionfailed");
    await held;
    return route.continue();
  });
  const game = await openGame(context);
  // Sunset's music, sounds and type faces are in the first part: the saved
  // theme is in force at once, with the second part still to come.
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1000);
  await game.tap(kThemesButton);
  await game.page.waitForTimeout(1500);
  const before = await themeRows(game);
  assert.deepEqual([before.look.sunset.ticked, before.look.halloween.ticked], [true, false], JSON.stringify(before.look));
  // Halloween's are in the second: a tap on it waits, its button dimmed.
  await game.tap({ x: 0.5, y: kThemeRows.halloween });
  await game.page.waitForTimeout(500);
  const waiting = await themeRows(game);
  assert.deepEqual([waiting.look.sunset.ticked, waiting.look.halloween.ticked], [true, false], JSON.stringify(waiting.look));
  assert.ok(waiting.look.halloween.light > waiting.look.sunset.light + 20, JSON.stringify(waiting.look));

  // Each failure is followed by a pause twice the last; after the fifth the
  // page gives up, and Halloween still waits, its button saying so.
  await game.consoleLine(/^WARNING: Web: the rest of the bundle did not load \(.+\); trying again in 0.5 s$/);
  await game.consoleLine(/^WARNING: Web: the rest of the bundle did not load \(HTTP 503\); trying again in 1 s$/);
  await game.consoleLine(/^WARNING: Web: the rest of the bundle did not load \(.+\) after 5 tries; the themes that need it wait$/);
  const pauses = requests.slice(1).map((at, i) => at - requests[i]);
  assert.ok(pauses.length === 4 && pauses.every((ms, i) => ms >= 500 * 2 ** i - 100), JSON.stringify(pauses));
  await game.page.waitForTimeout(300);
  const gaveUp = await themeRows(game);
  if (process.env.BRIMBLOW_WEB_WAITING_SHOT) writeFileSync(process.env.BRIMBLOW_WEB_WAITING_SHOT, gaveUp.png);
  assert.deepEqual([gaveUp.look.sunset.ticked, gaveUp.look.halloween.ticked], [true, false], JSON.stringify(gaveUp.look));
  assert.ok(gaveUp.look.halloween.light > gaveUp.look.sunset.light + 20, JSON.stringify(gaveUp.look));

  // Another tap on it tries again; that request gets through.
  await game.tap({ x: 0.5, y: kThemeRows.halloween });
  const deadline = Date.now() + kWaitMs;
  while (requests.length < 6) {
    assert.ok(Date.now() < deadline, "no new request for the second part after the tap");
    await game.page.waitForTimeout(100);
  }
  assert.ok(!game.lines.some((l) => l.startsWith("Web: the rest of the bundle has arrived")), game.lines.join("\n"));
  release();
  await game.consoleLine("Web: the rest of the bundle has arrived");
  await game.page.waitForTimeout(500);
  const after = await themeRows(game);
  if (process.env.BRIMBLOW_WEB_ARRIVED_SHOT) writeFileSync(process.env.BRIMBLOW_WEB_ARRIVED_SHOT, after.png);
  assert.deepEqual([after.look.sunset.ticked, after.look.halloween.ticked], [false, true], JSON.stringify(after.look));
  assert.ok(Math.abs(after.look.halloween.light - after.look.sunset.light) < 10, JSON.stringify(after.look));
  assert.equal(requests.length, 6);
  assert.ok(!game.lines.some((l) => /^(ERROR|pageerror)/.test(l)), game.lines.join("\n"));
  await context.close();
});

// The installable page: a valid manifest, a service worker in control, and
// with it a game that starts with no network and takes a new build in.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// A page of the game whose service worker has taken control, in a context
// without routes (a routed context bypasses service workers).
async function openControlled(at) {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true,
                                             isMobile: true, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(at);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: kWaitMs });
  return { context, page, lines };
}

// Resolves once `predicate` (run in the page, may be async) returns true.
async function until(page, predicate, what) {
  const deadline = Date.now() + kWaitMs;
  while (!(await page.evaluate(predicate))) {
    if (Date.now() > deadline) throw new Error(`waited in vain for ${what}`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

async function waitForLine(lines, text, from = 0) {
  const deadline = Date.now() + kWaitMs;
  while (!lines.slice(from).some((l) => l.startsWith(text))) {
    if (Date.now() > deadline) throw new Error(`no "${text}" in:\n${lines.join("\n")}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test("the page installs: a valid manifest and a service worker in control", async () => {
  const { context, page, lines } = await openControlled(address);
  await waitForLine(lines, "Game flow: kMenu / kWaiting");
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.orientation, "portrait");
  assert.deepEqual(parsed.icons.map((i) => `${i.sizes} ${i.purpose}`).sort(),
                   ["192x192 any", "512x512 any", "512x512 maskable"]);
  // The test's browser profile is a private one, which no page can install
  // into; nothing else may stand in the way.
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  const errors = installabilityErrors.filter((e) => e.errorId !== "in-incognito");
  assert.deepEqual(errors, [], JSON.stringify(errors));
  // The icons are the app icon's art: many colours, not a placeholder.
  for (const icon of ["icon-192.png", "icon-maskable-512.png"]) {
    const response = await page.request.get(new URL(icon, address).href);
    assert.equal(response.headers()["content-type"], "image/png");
    assert.ok((await response.body()).length > 20_000, icon);
  }
  await context.close();
});

test("with no network, a reload starts the game from the cache and reaches the menu", async () => {
  const { context, page, lines } = await openControlled(address);
  await waitForLine(lines, "Web: the rest of the bundle has arrived");
  // The worker has this build's files once its cache is complete.
  await until(page, async () => {
    const keys = await caches.keys();
    return keys.length === 1 && (await (await caches.open(keys[0])).keys()).length === 14;
  }, "the worker's cache");
  await context.setOffline(true);
  const from = lines.length;
  await page.reload();
  await waitForLine(lines, "Game flow: kMenu / kWaiting", from);
  await waitForLine(lines, "Web: the rest of the bundle has arrived", from);
  assert.ok(!lines.slice(from).some((l) => l.startsWith("ERROR")), lines.slice(from).join("\n"));
  await context.close();
});

test("a new build replaces the old one's cache, and the next visit plays it", async () => {
  // The build served from a copy that the test can change as a new build would.
  const dir = mkdtempSync(join(tmpdir(), "brimblow-web-"));
  const copy = await (async () => {
    cpSync(kRoot, dir, { recursive: true });
    return serve(dir);
  })();
  try {
    const at = `http://127.0.0.1:${copy.address().port}/brimblow.html`;
    const { context, page, lines } = await openControlled(at);
    await waitForLine(lines, "Game flow: kMenu / kWaiting");
    const [oldCache] = await page.evaluate(() => caches.keys());

    // The next build: another page title and another worker version.
    const html = join(dir, "brimblow.html");
    writeFileSync(html, readFileSync(html, "utf8").replace("<title>Brimblow</title>", "<title>Brimblow next</title>"));
    const worker = join(dir, "sw.js");
    writeFileSync(worker, readFileSync(worker, "utf8").replace(/const kVersion = "[^"]*"/, 'const kVersion = "next"'));
    for (const old of ["brimblow.html.br", "brimblow.html.gz"]) rmSync(join(dir, old));

    // A visit finds the new worker, which takes the old build's place (and
    // its cache's); from the next visit on the new build plays.
    await page.reload();
    await until(page, async () => (await caches.keys()).join() === "brimblow-next", "the new build's cache");
    assert.notEqual(oldCache, "brimblow-next");
    const from = lines.length;
    await page.reload();
    await waitForLine(lines, "Game flow: kMenu / kWaiting", from);
    assert.equal(await page.title(), "Brimblow next");
    await context.close();
  } finally {
    copy.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a tap starts the game's sound, and no touch gesture zooms, scrolls or selects (a plain page's do)", async () => {
  const game = await openGame(undefined, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await game.consoleLine("Game flow: kMenu / kWaiting");
  const states = () => game.page.evaluate(() => Module.audioContexts.map((c) => c.state));
  await game.tap({ x: 0.5, y: 0.75 });  // an empty part of the menu
  await game.page.waitForTimeout(300);
  assert.deepEqual(await states(), ["running"]);
  // Suspended again (as a phone does to a page in the background), the
  // sound comes back with the next tap, not only with the first.
  // (The page coming back to view is announced as the browser does; this
  // headless browser never hides a page of its own.)
  const comeBack = () => game.page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  for (const act of [() => game.tap({ x: 0.5, y: 0.75 }), () => game.page.keyboard.press("Shift"), comeBack]) {
    await game.page.evaluate(() => Promise.all(Module.audioContexts.map((c) => c.suspend())));
    assert.deepEqual(await states(), ["suspended"]);
    await act();
    await game.page.waitForTimeout(300);
    assert.deepEqual(await states(), ["running"]);
  }

  // Touch gestures on the game, as a phone's screen sends them: none may
  // zoom the page, move it or select anything.
  const cdp = await game.context.newCDPSession(game.page);
  const onGame = (x, y) => ({ x: game.box.x + game.box.width * x, y: game.box.y + game.box.height * y });
  const gestures = {
    // On the title and on empty stretches of the menu, clear of its buttons.
    doubleTap: () => doubleTap(cdp, onGame(0.5, 0.2)),
    longPress: () => longPress(cdp, game.page, onGame(0.5, 0.2)),
    pinch: () => pinch(cdp, game.page, onGame(0.5, 0.72)),
    drag: () => drag(cdp, game.page, onGame(0.5, 0.97), onGame(0.5, 0.58)),
  };
  for (const [name, gesture] of Object.entries(gestures)) {
    await gesture();
    await game.page.waitForTimeout(300);
    assert.deepEqual(await viewOf(game.page), kUnmoved, name);
  }
  // What the browser would do on its own, which the gestures above cannot
  // show (this headless Chromium neither zooms on a double tap nor selects
  // on a long press, whatever the page): the page takes every gesture and
  // lets nothing be selected.
  assert.deepEqual(await game.page.evaluate(() => ({
    touchAction: [document.documentElement, document.body, Module.canvas].map((e) => getComputedStyle(e).touchAction),
    userSelect: getComputedStyle(document.body).userSelect,
  })), { touchAction: ["none", "none", "none"], userSelect: "none" });

  // A plain document in the same phone: the same drag scrolls it and the
  // same pinch zooms it, so the checks above can fail. (Its double tap and
  // long press do neither here, so they prove nothing and are left out.)
  await game.page.setContent(`<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
    <p style="font-size: 16px">${"A plain page of text, as a browser shows any document. ".repeat(150)}</p>`);
  await game.page.waitForTimeout(300);
  await gestures.drag();
  await game.page.waitForTimeout(300);
  const scrolled = await viewOf(game.page);
  assert.ok(scrolled.scale === 1 && scrolled.scrollY > 100, JSON.stringify(scrolled));
  await game.page.evaluate(() => window.scrollTo(0, 0));
  await gestures.pinch();
  await game.page.waitForTimeout(300);
  const zoomed = await viewOf(game.page);
  assert.ok(zoomed.scale > 1.5, JSON.stringify(zoomed));
  await game.context.close();
});

// Where the page is and how large, and what is selected.
const kUnmoved = { scale: 1, scrollX: 0, scrollY: 0, offsetLeft: 0, offsetTop: 0, selection: "" };
function viewOf(page) {
  return page.evaluate(() => ({
    scale: visualViewport.scale, scrollX, scrollY, offsetLeft: visualViewport.offsetLeft,
    offsetTop: visualViewport.offsetTop, selection: String(getSelection()),
  }));
}

// One finger, as the touch screen reports it: two quick taps; a press held
// for 1.2 s; a drag in ten steps of 16 ms.
async function doubleTap(cdp, at) {
  for (let i = 0; i < 2; ++i) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
}
async function longPress(cdp, page, at) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await page.waitForTimeout(1200);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
async function drag(cdp, page, from, to) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [from] });
  for (let i = 1; i <= 10; ++i) {
    const at = { x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [at] });
    await page.waitForTimeout(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
// Two fingers spreading from 40 to 200 page pixels apart around `at`.
async function pinch(cdp, page, at) {
  const fingers = (apart) => [{ x: at.x - apart / 2, y: at.y, id: 0 }, { x: at.x + apart / 2, y: at.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(40) });
  for (let i = 1; i <= 10; ++i) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(40 + 16 * i) });
    await page.waitForTimeout(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The WebGL context taken away, as a phone under memory pressure does, and
// given back a moment later; each step as the game reports it after line `from`.
async function loseAndRestoreContext(game, from) {
  await game.page.evaluate(() => {
    window.loseContext = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await game.consoleLine("Web: the WebGL context was lost", from);
  await game.page.waitForTimeout(300);
  await game.page.evaluate(() => window.loseContext.restoreContext());
  await game.consoleLine("Web: the WebGL context is back", from);
}

test("a lost WebGL context comes back and the next frame is drawn as before", async () => {
  const game = await openGame(undefined, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1500);
  const before = await menuLooks(game);
  assert.ok(before.titleColours > 200 && before.buttonBlue > 0.5, JSON.stringify(before));

  const from = game.lines.length;
  await loseAndRestoreContext(game, from);
  await game.page.waitForTimeout(500);
  const after = await menuLooks(game);
  assert.ok(after.titleColours > 200 && after.buttonBlue > 0.5, JSON.stringify(after));
  assert.ok(!game.lines.some((l) => /^(ERROR|pageerror|WebGL: INVALID)/.test(l)), game.lines.join("\n"));
  if (process.env.BRIMBLOW_WEB_RESTORED_SHOT) await game.page.screenshot({ path: process.env.BRIMBLOW_WEB_RESTORED_SHOT });
  // The menu still answers: Classic starts.
  await game.tap(kClassic);
  await game.consoleLine("Game flow: kMenu / kExiting", from);
  await game.context.close();
});

test("a context lost in a match leaves the match paused when it comes back", async () => {
  const game = await openGame(undefined, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1000);
  await game.tap(kClassic);
  // Through the first match's lessons (a tap moves on) into play.
  const deadline = Date.now() + kWaitMs;
  while (!game.lines.some((l) => l.startsWith("Game flow: kGame / kPlaying"))) {
    assert.ok(Date.now() < deadline, game.lines.join("\n"));
    await game.tap({ x: 0.5, y: 0.8 });
    await game.page.waitForTimeout(700);
  }
  const from = game.lines.length;
  await loseAndRestoreContext(game, from);
  // The game paused when the context went; its first frame back says so.
  await game.consoleLine("Game flow: kGame / kPausing", from);
  await game.page.waitForTimeout(1500);
  const since = game.lines.slice(from);
  assert.ok(!since.some((l) => l.startsWith("Game flow: kGame / kPlaying") || /^(ERROR|pageerror)/.test(l)),
            since.join("\n"));
  if (process.env.BRIMBLOW_WEB_PAUSED_SHOT) await game.page.screenshot({ path: process.env.BRIMBLOW_WEB_PAUSED_SHOT });
  await game.context.close();
});

// The record in the page's folder, deciphered with the page's own key.
async function savedRecord(page) {
  return page.evaluate(({ file, prefix }) => {
    if (!FS.analyzePath(file).exists) return null;
    const text = new TextDecoder().decode(FS.readFile(file));
    const key = CryptoJS.enc.Latin1.parse(prefix + localStorage.getItem("brimblow.device_id").slice(0, 4));
    const plain = CryptoJS.DES.decrypt(text, key, { iv: key, mode: CryptoJS.mode.CBC });
    return JSON.parse(plain.toString(CryptoJS.enc.Utf8));
  }, { file: kSaveFile, prefix: kKeyPrefix });
}

test("a match's record survives a reload and a tab closed without Exit", async () => {
  const game = await openGame();
  await game.consoleLine("Game flow: kMenu / kWaiting");
  await game.page.waitForTimeout(1000);
  let from = game.lines.length;
  await game.click(kClassic);
  await game.consoleLine("Game flow: kTutorial", from);
  // The lessons move on with a tap each; then the match starts and, left
  // alone, ends when three balloons have got away.
  const deadline = Date.now() + kWaitMs;
  while (!game.lines.slice(from).some((l) => l.startsWith("Game flow: kGame / kStarting"))) {
    assert.ok(Date.now() < deadline, game.lines.join("\n"));
    await game.click({ x: 0.5, y: 0.8 });
    await game.page.waitForTimeout(1500);
  }
  from = game.lines.length;
  await game.consoleLine("Game flow: kGame / kInResumeScore", from);
  // The results save reaches the browser's store.
  await game.consoleLine("Persistent folder: written to the browser's store", from);
  const record = await savedRecord(game.page);
  assert.equal(record.app_code, 10);
  assert.equal(record.version_major, 1);
  // A finished tutorial: a fresh record would have neither.
  assert.equal(record.tutorial_interactable, true);
  assert.equal(record.tutorial_enabled, false);
  await game.page.close();  // no Exit, no quitting save

  const again = await openGame(game.context);
  await again.consoleLine("Game flow: kMenu / kWaiting");
  assert.deepEqual(await savedRecord(again.page), record);
  assert.ok(!again.lines.some((l) => l.startsWith("WARNING: the saved game")), again.lines.join("\n"));
  await game.context.close();
});

test("a page hidden and then closed keeps what was changed in it", async () => {
  const game = await openGame();
  await game.consoleLine("Game flow: kMenu / kWaiting");
  assert.equal(await savedRecord(game.page), null);  // a first visit: nothing saved yet
  const from = game.lines.length;
  // The tab goes to the background (another tab, the phone's home screen).
  await game.page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await game.consoleLine("Persistent folder: written to the browser's store", from);
  await game.page.close();

  const again = await openGame(game.context);
  await again.consoleLine("Game flow: kMenu / kWaiting");
  const record = await savedRecord(again.page);
  assert.ok(record, "no save after the page was hidden");
  assert.equal(record.app_code, 10);
  assert.equal(record.version_major, 1);
  await game.context.close();
});
