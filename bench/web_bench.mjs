// The browser's figures, as rows of bench/run's table: the time from navigation to the
// menu's first frame, and MapStart's frames at 1280×720, in Debian's headless chromium.
// Its WebGL draws through ANGLE on Mesa's llvmpipe, the rasterizer the native window's
// figures use, so the two compare (SwiftShader, the browser test's, is some three times
// slower still).
//   node web_bench.mjs SITE_DIR PUPPETEER_DIR [NATIVE_MEDIAN_MS NATIVE_P99_MS]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [siteDir, puppeteerDir, nativeMedian, nativeP99] = process.argv.slice(2);
const { default: puppeteer } = await import(
  pathToFileURL(join(puppeteerDir, "node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1",
      "--directory", dir, "0"], { stdio: ["ignore", "pipe", "ignore"] });
    server.on("error", reject);
    server.stdout.on("data", (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
  });
}

function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

const { server, url } = await serve(siteDir);
const profile = mkdtempSync(join(tmpdir(), "wakeblade-bench-"));
const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: "new",
  userDataDir: profile,
  args: ["--no-sandbox", "--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"] });
try {
  // Navigation to the menu's first frame: the page, the program and its data fetched and
  // started, the menu scene opened and drawn once.
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  let menuAt = null;
  let mapStartAt = null;
  page.on("console", (message) => {
    if (/scene Menu$/.test(message.text())) menuAt ??= performance.now();
    if (/scene MapStart$/.test(message.text())) mapStartAt ??= performance.now();
  });
  const started = performance.now();
  await page.goto(url + "index.html?scene=Menu&no-ads");
  while (menuAt === null && performance.now() - started < 120000) await sleep(5);
  // The frame is drawn in the same animation frame as the line: wait for the next one.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const toMenu = (performance.now() - started) / 1000;
  console.log(`| web: navigation to the menu's first frame, headless chromium | ${toMenu.toFixed(2)} s | ≤ 3 s | ${toMenu <= 3 ? "yes" : "no"} |`);

  // The loading screen from Play to MapStart: its longest frame, while the scene is read
  // and prepared in slices between frames. Play is pressed with the mouse, again while the
  // menu is still fading in.
  let loadingAt = null;
  page.on("console", (message) => {
    if (/scene Loading$/.test(message.text())) loadingAt ??= performance.now();
  });
  await sleep(3000);
  await page.evaluate(() => {
    window.frameSeconds = [];
    let last = performance.now();
    const step = (now) => {
      window.frameSeconds.push(now - last);
      last = now;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  for (let tries = 0; loadingAt === null && tries < 20; ++tries) {
    await page.mouse.click(Math.round(1280 * 0.14), Math.round(720 * 0.32));
    await sleep(1000);
  }
  while (mapStartAt === null && performance.now() - started < 240000) await sleep(5);
  await sleep(500);
  const loadingFrames = await page.evaluate(() => window.frameSeconds);
  const longest = Math.max(...loadingFrames);
  console.log(`| web: longest frame from Play through the loading screen into MapStart, headless chromium on llvmpipe | ${longest.toFixed(0)} ms | ≤ 50 ms | ${longest <= 50 ? "yes" : "no"} |`);

  // MapStart's frames, timed by the browser's animation frames once it has settled.
  mapStartAt = null;
  await page.goto(url + "index.html?scene=MapStart&no-ads");
  while (mapStartAt === null) await sleep(5);
  await sleep(3000);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const end = last + 10000;
    const step = (now) => {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else resolve(times);
    };
    requestAnimationFrame(step);
  }));
  frames.sort((a, b) => a - b);
  const median = percentile(frames, 0.5);
  const p99 = percentile(frames, 0.99);
  let goal = "≤ 2× native";
  let met = "no native figure";
  if (nativeMedian && nativeP99) {
    const ratio = Math.max(median / Number(nativeMedian), p99 / Number(nativeP99));
    goal = `≤ 2× native (${nativeMedian} / ${nativeP99} ms)`;
    met = `${ratio <= 2 ? "yes" : "no"}, ${ratio.toFixed(1)}×`;
  }
  console.log(`| web: MapStart at 1280×720 in headless chromium on llvmpipe (${frames.length} frames), median / p99 | ${median.toFixed(1)} / ${p99.toFixed(1)} ms | ${goal} | ${met} |`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
