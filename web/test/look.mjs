// Opens the built page in headless Chromium, prints its console and saves a screenshot.
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";
const root = process.argv[2];
const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/brimblow.html`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium",
  args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"] });
const page = await browser.newPage({ viewport: { width: 405, height: 720 } });
page.on("console", (m) => console.log(`[${m.type()}] ${m.text()}`));
page.on("pageerror", (e) => console.log(`[pageerror] ${e}`));
await page.goto(url);
await page.waitForTimeout(Number(process.argv[4] ?? 8000));
await page.screenshot({ path: process.argv[3] });
await browser.close();
server.close();
