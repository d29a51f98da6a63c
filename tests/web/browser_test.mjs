// The site in a real browser: Debian's chromium, headless with SwiftShader's WebGL, on a
// phone held sideways with touch. The site is served by a plain static server, as any host
// would. A tap on Play goes through the loading screen to MapStart; a second tab meanwhile
// plays without saving; the bot (?autoplay) plays MapStart to its exit, which saves; after a
// reload Play opens Cave from the save.
//   node browser_test.mjs SITE_DIR PUPPETEER_DIR SHOTS_DIR
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [siteDir, puppeteerDir, shotsDir] = process.argv.slice(2);
const { default: puppeteer } = await import(
  pathToFileURL(join(puppeteerDir, "node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js")));

const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
  isLandscape: true };
// Where Play sits on the menu, as a share of the viewport (the menu lays out by the
// window's shape, and every phone held sideways has about this one).
const playButton = { x: 0.14, y: 0.32 };

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1",
      "--directory", dir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.stdout.on("data", (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
  });
}

// The page's console, line by line, with a way to wait for a line.
class Console {
  constructor(page, name) {
    this.lines = [];
    this.waiting = [];
    page.on("console", (message) => this.add(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => this.add(`pageerror: ${error.message}`));
    this.name = name;
  }
  add(line) {
    console.log(`  [${this.name}] ${line}`);
    this.lines.push(line);
    for (const wait of [...this.waiting]) wait.check();
  }
  waitFor(pattern, seconds) {
    return new Promise((resolve, reject) => {
      const wait = {
        check: () => {
          const error = this.lines.find((l) => l.startsWith("pageerror:"));
          if (error) { clearTimeout(timer); reject(new Error(error)); return; }
          const line = this.lines.find((l) => pattern.test(l));
          if (!line) return;
          clearTimeout(timer);
          this.waiting.splice(this.waiting.indexOf(wait), 1);
          resolve(line);
        },
      };
      const timer = setTimeout(() => {
        this.waiting.splice(this.waiting.indexOf(wait), 1);
        reject(new Error(`no line matching ${pattern} within ${seconds} s`));
      }, seconds * 1000);
      this.waiting.push(wait);
      wait.check();
    });
  }
}

async function open(browser, url, name, viewport = phone) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36" });
  const lines = new Console(page, name);
  await page.goto(url);
  return { page, lines };
}

// Taps Play until the game answers with `pattern`, as a player taps again while the menu
// is still fading in (its cover catches the touches meanwhile).
async function tapPlay(page, lines, pattern) {
  for (let tries = 0; ; ++tries) {
    await page.touchscreen.tap(Math.round(phone.width * playButton.x),
      Math.round(phone.height * playButton.y));
    try {
      return await lines.waitFor(pattern, 4);
    } catch (error) {
      if (tries >= 15) throw error;
    }
  }
}

const { server, url } = await serve(siteDir);
const profile = mkdtempSync(join(tmpdir(), "wakeblade-browser-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: "new",
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required"],
});
try {
  // A fresh start: the intro, the menu, a tap on Play, the loading screen, MapStart.
  let { page, lines } = await open(browser, url + "index.html", "first start");
  await lines.waitFor(/scene Menu$/, 180);
  await new Promise((r) => setTimeout(r, 4000));
  await page.screenshot({ path: join(shotsDir, "menu-phone.png") });
  await tapPlay(page, lines, /scene Loading$/);
  await lines.waitFor(/scene MapStart$/, 120);
  await new Promise((r) => setTimeout(r, 3000));
  await page.screenshot({ path: join(shotsDir, "mapstart-phone.png") });

  // A second tab while the first plays: the first keeps the saves, the second says it plays
  // without saving, on the console and on the page.
  const second = await open(browser, url + "index.html?scene=Menu", "second tab",
    { ...phone, deviceScaleFactor: 1 });
  await second.lines.waitFor(/another copy of the game is using this folder.*without saving/, 120);
  const notice = await second.page.$eval("#saves", (e) => getComputedStyle(e).display);
  if (notice !== "block") throw new Error(`the second tab's notice is ${notice}, not shown`);
  await second.page.close();
  await page.close();

  // The bot plays MapStart to its exit; the exit saves the game. The same phone at one
  // pixel per CSS pixel: the software renderer then keeps up with the game's time.
  ({ page, lines } = await open(browser, url + "index.html?autoplay&seed=7", "autoplay",
    { ...phone, deviceScaleFactor: 1 }));
  await lines.waitFor(/^log: level MapStart:/, 900);
  await lines.waitFor(/scene Cave$/, 120);
  // The save reaches the browser's storage once written; give it a moment to settle.
  await new Promise((r) => setTimeout(r, 2000));
  await page.close();

  // A reload: Play continues from the save, in Cave.
  ({ page, lines } = await open(browser, url + "index.html", "reload"));
  await lines.waitFor(/scene Menu$/, 180);
  await tapPlay(page, lines, /scene (Loading|Cave)$/);
  await lines.waitFor(/scene Cave$/, 180);
  await new Promise((r) => setTimeout(r, 2000));
  await page.screenshot({ path: join(shotsDir, "cave-phone.png") });
  await page.close();
  console.log("browser test: passed");
} catch (error) {
  console.error("browser test: FAILED: " + error.message);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
