// The page in the system chromium, headless: the demo's picture against the desktop viewer's at
// the same frame count, a dropped corpus file, a hidden tab, Escape, and running again.
// Usage: node browser-test.mjs SITE_DIR DESKTOP_VIEWER OUT_DIR [CORPUS_FILE]
import { test, after, before } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, join, resolve } from "node:path";
import { tmpdir } from "node:os";
import puppeteer from "puppeteer-core";

const [siteDir, desktopViewer, outDir, corpusFile] = process.argv.slice(2).map((a) => resolve(a));
const chromium = process.env.ASEVIEW_CHROMIUM || "/usr/bin/chromium";
const frames = 120;
const picture = { width: 640, height: 480 };
// The frame-rate count: text from (10, 10) in 8 x 16 cells; every other pixel must match.
const countArea = { x: 0, y: 0, width: 110, height: 30 };
const waitLimitMs = 60000;

let server;
let baseUrl;
let browser;
let profileDir;

// python3's http.server on a free port of 127.0.0.1; resolves with the address it reports.
function startServer() {
  return new Promise((resolveUrl, reject) => {
    server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
      "--directory", siteDir], { stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    server.stdout.on("data", (chunk) => {
      output += chunk;
      const found = /port (\d+)/.exec(output);
      if (found) resolveUrl(`http://127.0.0.1:${found[1]}/`);
    });
    server.stderr.resume();
    server.on("exit", (code) => reject(new Error(`http.server ended early (${code}): ${output}`)));
  });
}

before(async () => {
  baseUrl = await startServer();
  profileDir = mkdtempSync(join(tmpdir(), "aseview-chromium-"));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profileDir,
    args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run",
      "--force-color-profile=srgb"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profileDir) rmSync(profileDir, { recursive: true, force: true });
});

// The desktop viewer headless in a fresh folder, `frames` pictures: its exit status, its last
// picture as PNG (null when it showed none) and its last line on stderr. The scene is copied in
// as `name` and given as the argument, or as zz.ase with no argument.
function desktopRun(name, bytes, { asArgument }) {
  const work = mkdtempSync(join(tmpdir(), "aseview-desktop-"));
  writeFileSync(join(work, asArgument ? name : "zz.ase"), bytes);
  const run = spawnSync(desktopViewer, asArgument ? [name] : [], {
    cwd: work,
    env: { ...process.env, ASEVIEW_HEADLESS: "1", ASEVIEW_FRAMES: String(frames),
      ASEVIEW_SCREENSHOT: join(work, "last.png") },
    timeout: waitLimitMs,
  });
  let png = null;
  try {
    png = readFileSync(join(work, "last.png"));
  } catch {
    png = null;
  }
  rmSync(work, { recursive: true, force: true });
  const lines = run.stderr.toString().split("\n").filter((line) => line !== "");
  return { status: run.status, png, message: lines.length ? lines[lines.length - 1] : "" };
}

function waitForBody(page, condition, argument) {
  return page.waitForFunction(condition, { timeout: waitLimitMs, polling: 50 }, argument);
}

async function openPage(query = "") {
  const page = await browser.newPage();
  const messages = [];
  page.on("pageerror", (error) => messages.push(`page error: ${error.message}`));
  await page.setViewport({ width: picture.width, height: 600 });
  await page.goto(`${baseUrl}index.html${query}`);
  page.errors = messages;
  return page;
}

// The picture area as it is now, at 640 x 480: the page's lines above it may have grown since
// it opened, so the viewport is set again (the canvas keeps its picture).
async function screenshotOfPicture(page, name) {
  const stageBox = () => page.$eval("#stage", (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const viewport = page.viewport();
  const before = await stageBox();
  await page.setViewport({ ...viewport,
    height: Math.round(viewport.height - before.height + picture.height) });
  const box = await stageBox();
  assert.deepEqual([box.width, box.height], [picture.width, picture.height], "stage size");
  const png = await page.screenshot({ clip: box, type: "png" });
  writeFileSync(join(outDir, name), png);
  return png;
}

// Compares two PNGs with the browser's own decoder, outside the count: how many pixels differ,
// by how much at most, and where.
async function comparePictures(first, second) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b, area) => {
      const decode = async (base64) => {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = [await decode(a), await decode(b)];
      if (x.width !== y.width || x.height !== y.height) {
        return { sizes: [x.width, x.height, y.width, y.height] };
      }
      let differing = 0;
      let largest = 0;
      const box = { left: x.width, top: x.height, right: -1, bottom: -1 };
      for (let row = 0; row < x.height; ++row) {
        for (let column = 0; column < x.width; ++column) {
          const inCount = column < area.x + area.width && row < area.y + area.height;
          if (inCount) continue;
          const at = 4 * (row * x.width + column);
          let difference = 0;
          for (let c = 0; c < 3; ++c) {
            difference = Math.max(difference, Math.abs(x.data[at + c] - y.data[at + c]));
          }
          if (difference === 0) continue;
          differing += 1;
          largest = Math.max(largest, difference);
          box.left = Math.min(box.left, column);
          box.top = Math.min(box.top, row);
          box.right = Math.max(box.right, column);
          box.bottom = Math.max(box.bottom, row);
        }
      }
      let nonWhite = 0;
      for (let at = 0; at < x.data.length; at += 4) {
        if (x.data[at] < 255 || x.data[at + 1] < 255 || x.data[at + 2] < 255) nonWhite += 1;
      }
      return { differing, largest, box: differing ? box : null, nonWhite };
    }, first.toString("base64"), second.toString("base64"), countArea);
  } finally {
    await page.close();
  }
}

test("the demo at load shows the same picture as the desktop viewer", async () => {
  const started = Date.now();
  const page = await openPage(`?frames=${frames}`);
  await waitForBody(page, () => document.body.dataset.exit !== undefined);
  const ms = Date.now() - started;
  assert.equal(await page.$eval("body", (b) => b.dataset.exit), "0");
  assert.equal(await page.$eval("body", (b) => b.dataset.frames), String(frames));
  const shown = await screenshotOfPicture(page, "demo.png");
  const desktop = desktopRun("zz.ase", readFileSync(join(siteDir, "zz.ase")), { asArgument: false });
  assert.equal(desktop.status, 0);
  writeFileSync(join(outDir, "demo-desktop.png"), desktop.png);
  const comparison = await comparePictures(shown, desktop.png);
  console.log(`demo: ${frames} frames in ${ms} ms; comparison ${JSON.stringify(comparison)}`);
  assert.ok(comparison.nonWhite > 5000, "the scene is drawn");
  assert.equal(comparison.differing, 0, "pixels outside the count differ from the desktop's");
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a hidden tab draws nothing; shown again it goes on", async () => {
  const page = await openPage();
  await waitForBody(page, () => Number(document.body.dataset.frames) >= 10);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await new Promise((r) => setTimeout(r, 200));  // a frame already begun may still finish
  const hiddenAt = await page.$eval("body", (b) => Number(b.dataset.frames));
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await page.$eval("body", (b) => Number(b.dataset.frames)), hiddenAt);
  await setHidden(false);
  await waitForBody(page, (n) => Number(document.body.dataset.frames) >= n + 10, hiddenAt);
  await page.close();
});

test("Escape ends the program with status 0, and it can run again", async () => {
  const page = await openPage();
  await waitForBody(page, () => Number(document.body.dataset.frames) >= 10);
  assert.equal(await page.$eval("body", (b) => b.dataset.exit), undefined);
  await page.keyboard.press("Escape");
  await waitForBody(page, () => document.body.dataset.exit !== undefined);
  assert.equal(await page.$eval("body", (b) => b.dataset.exit), "0");
  assert.match(await page.$eval("#status", (e) => e.textContent), /ended/);
  await page.click("#again");
  await waitForBody(page, () => Number(document.body.dataset.frames) >= 10);
  assert.equal(await page.$eval("body", (b) => b.dataset.exit), undefined);
  await page.keyboard.press("F12");
  await waitForBody(page, () => document.body.dataset.exit === "0");
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Drops each file ({name, bytes}) on the page in turn, at once, as the browser does for drops.
async function dropFiles(page, ...files) {
  await page.evaluate((list) => {
    for (const { name, base64 } of list) {
      const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([data], name));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
    }
  }, files.map(({ name, bytes }) => ({ name, base64: Buffer.from(bytes).toString("base64") })));
}

// Each file is dropped on the page (or chosen with its picker) while its demo runs (the page
// closes the demo first) or after the demo has ended; the page must end as the desktop viewer
// run on the same file ends: the same status, message line and picture (the count aside).
const droppedCases = [
  { name: "bad.ase", bytes: Buffer.from("not a scene\n"), picture: false, whileRunning: false,
    picker: true },
];
if (corpusFile) {
  droppedCases.unshift({ name: basename(corpusFile), bytes: readFileSync(corpusFile),
    picture: true, whileRunning: true });
} else {
  test("dropping a corpus file", { skip: "no corpus file given (the shared corpus is absent)" });
}

for (const dropped of droppedCases) {
  const how = dropped.picker ? "choosing" : "dropping";
  test(`${how} ${dropped.name} ends as aseview FILE does on the desktop`, async () => {
    const page = await openPage(`?frames=${frames}`);
    if (dropped.whileRunning) {
      await waitForBody(page, () => Number(document.body.dataset.frames) >= 10);
    } else {
      await waitForBody(page, () => document.body.dataset.exit !== undefined);
    }
    // A run that ends at once may start and end between two looks: the marker tells them apart.
    await page.evaluate(() => { document.body.dataset.exit = "before the drop"; });
    if (dropped.picker) {
      const path = join(outDir, dropped.name);
      writeFileSync(path, dropped.bytes);
      await (await page.$("#picker")).uploadFile(path);
    } else {
      await dropFiles(page, dropped);
    }
    await waitForBody(page, () => !["before the drop", undefined].includes(document.body.dataset.exit));
    const desktop = desktopRun(dropped.name, dropped.bytes, { asArgument: true });
    const body = await page.$eval("body", (b) => ({ ...b.dataset }));
    console.log(`${how} ${dropped.name}: page exit ${body.exit}, "${body.message}"`);
    assert.equal(body.exit, String(desktop.status));
    assert.equal(body.message, desktop.message);
    assert.notEqual(body.message, "");
    assert.equal(await page.$eval("#message", (e) => e.textContent), desktop.message);
    if (dropped.picture) {
      const shown = await screenshotOfPicture(page, "dropped.png");
      writeFileSync(join(outDir, "dropped-desktop.png"), desktop.png);
      const comparison = await comparePictures(shown, desktop.png);
      console.log(`${how} ${dropped.name}: comparison ${JSON.stringify(comparison)}`);
      assert.ok(comparison.nonWhite > 1000, "the scene is drawn");
      assert.equal(comparison.differing, 0, "pixels outside the count differ from the desktop's");
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test("of two files dropped at once, the second is shown", async () => {
  const page = await openPage();
  await waitForBody(page, () => Number(document.body.dataset.frames) >= 10);
  const large = { name: "large.ase", bytes: readFileSync(join(siteDir, "zz.ase")) };
  const small = { name: "small.ase", bytes: Buffer.from("not a scene either\n") };
  await page.evaluate(() => { document.body.dataset.exit = "before the drop"; });
  await dropFiles(page, large, small);
  await waitForBody(page, () => !["before the drop", undefined].includes(document.body.dataset.exit));
  assert.equal(await page.$eval("body", (b) => b.dataset.message), "aseview: small.ase has no faces to show");
  // Nothing else starts afterwards.
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await page.$eval("body", (b) => b.dataset.exit), "1");
  await page.close();
});
