// The browser test: plays the built site in Chromium in a 390 x 844 phone view with touch, as a
// player would: the language, the notifications notice, a walk, a fight to victory, a bag action,
// the back keys, a save, then a reload that must show the same game. Screenshots go to docs/.
//
//   node web/test/play.mjs build-web/site [docs]
//
// Chromium is the one on PATH (chromium or chromium-browser), or $BRIVELL_CHROMIUM; playwright-core
// drives it and downloads no browser. The last line printed holds the figures, in JSON.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "../serve.mjs";

const site = process.argv[2] || "build-web/site";
const docs = process.argv[3] || "docs";
const Canvas = { width: 720, height: 1280 };
const phone = { width: 390, height: 844 };

function findChromium() {
  if (process.env.BRIVELL_CHROMIUM) return process.env.BRIVELL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH; set BRIVELL_CHROMIUM");
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitUntil(what, test, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out: ${what}`);
    await sleep(100);
  }
}

// The compressed download: every file of the site, gzip -9, as a server would send it.
function downloadSize() {
  let raw = 0;
  let gzip = 0;
  for (const name of readdirSync(site)) {
    const body = readFileSync(join(site, name));
    raw += body.length;
    gzip += gzipSync(body, { level: 9 }).length;
  }
  return { rawKiB: Math.round(raw / 1024), gzipKiB: Math.round(gzip / 1024) };
}

class Player {
  constructor(page) {
    this.page = page;
  }

  inspect(query) {
    return this.page.evaluate((q) => window.brivell.inspect(q), query);
  }

  // A canvas point as a point of the page: SDL letterboxes the 720 x 1280 canvas in the element.
  async pagePoint(x, y) {
    const box = await this.page.locator("#canvas").boundingBox();
    const scale = Math.min(box.width / Canvas.width, box.height / Canvas.height);
    return {
      x: box.x + (box.width - Canvas.width * scale) / 2 + x * scale,
      y: box.y + (box.height - Canvas.height * scale) / 2 + y * scale,
    };
  }

  async tapCanvas(x, y) {
    const point = await this.pagePoint(x, y);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  async shown(path) {
    const found = await this.inspect(path);
    return found.found && found.shown;
  }

  async tap(path) {
    const found = await this.inspect(path);
    if (!found.found || !found.shown) throw new Error(`failed: ${path} is not on the screen`);
    await this.tapCanvas(found.x + found.w / 2, found.y + found.h / 2);
    await sleep(150);
  }

  async shot(name) {
    await sleep(300);
    await this.page.screenshot({ path: join(docs, name) });
  }

  async started() {
    await this.page.waitForFunction(() => window.brivell && (brivell.firstFrameAt || brivell.error),
      null, { timeout: 30000 });
    const error = await this.page.evaluate(() => brivell.error);
    check(!error, `the game starts (${error || "no error"})`);
  }
}

// Taps the ground towards the nearest creature of the kind until the player stands at it; a
// spot off the land's band is tapped at the band's edge, and the walk goes on from there.
async function walkUpTo(player, tag) {
  for (let step = 0; step < 40; ++step) {
    const creature = await waitUntil(`a ${tag} about`, async () => {
      const found = await player.inspect(`#${tag}`);
      return found.found && found;
    }, 30000);
    const me = await player.inspect("player");
    const distance = Math.hypot(creature.x - me.x, creature.y - me.y);
    if (distance < 40) return;
    const x = Math.min(Math.max(creature.x, 40), Canvas.width - 40);
    const y = Math.min(Math.max(creature.y, 220), 940);
    await player.tapCanvas(x, y);
    await sleep(distance > 300 ? 1500 : 600);
  }
  throw new Error(`could not reach a ${tag}`);
}

// Taps the ground towards a spot of the world until the player stands there, as walkUpTo does.
async function walkToSpot(player, x, y) {
  for (let step = 0; step < 40; ++step) {
    const me = await player.inspect("player");
    const left = Math.hypot(x - me.worldX, y - me.worldY);
    if (left < 0.5) return;
    const spot = { x: me.x + (x - me.worldX) * 64, y: me.y - (y - me.worldY) * 64 };
    await player.tapCanvas(Math.min(Math.max(spot.x, 40), Canvas.width - 40),
      Math.min(Math.max(spot.y, 220), 940));
    await sleep(400);
  }
  throw new Error(`could not walk to ${x} ${y}`);
}

async function fightToVictory(player) {
  await walkUpTo(player, "dzdzownica");
  await waitUntil("the fight begins", async () => {
    await player.tap("Canvas/ActionButton");
    return player.shown("Canvas/FightDisplay");
  });
  check(true, "the action button starts a fight");
  await player.shot("web-fight.png");
  await waitUntil("the fight is won", async () => {
    if (await player.shown("Canvas/FightDisplay/Buttons/Attack")) {
      await player.tap("Canvas/FightDisplay/Buttons/Attack");
    }
    return player.shown("Canvas/Rewards");
  }, 60000);
  check(true, "the fight is won and the rewards are listed");
  const sound = await player.page.evaluate(() => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : "none";
  });
  check(sound === "running", `the fight's sounds play, the taps having let them (${sound})`);
  await player.tap("Canvas/Rewards/Ok");
}

// A browser that lacks what the game needs gets a message that names it, not a black page.
async function withoutFeature(browser, url, takeAway, feature) {
  const context = await browser.newContext({ viewport: phone, locale: "en-US" });
  try {
    const page = await context.newPage();
    await page.addInitScript(takeAway);
    await page.goto(url);
    const message = await page.locator("#message-text").textContent();
    check(await page.locator("#message").isVisible() && message.includes(feature),
      `without ${feature} the page says so: "${message}"`);
  } finally {
    await context.close();
  }
}

// A broken content file (one byte of items.json spoilt on its way) stops the game with the
// content's own error on the page.
async function withBrokenContent(browser, url) {
  const context = await browser.newContext({ viewport: phone, locale: "en-US" });
  try {
    const page = await context.newPage();
    await page.route("**/brivell.data", async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      body[body.indexOf('"item_potion_red"')] = "#".charCodeAt(0);
      await route.fulfill({ response, body });
    });
    await page.goto(url);
    await page.waitForFunction(() => brivell.error, null, { timeout: 30000 });
    const message = await page.locator("#message-text").textContent();
    check(message.includes("items.json"), `broken content is named on the page: "${message}"`);
  } finally {
    await context.close();
  }
}

// What each of the 47 places of the bag shows (7 worn, 40 in the bag).
async function bagPictures(player) {
  const pictures = [];
  for (let place = 0; place < 47; ++place) {
    pictures.push((await player.inspect(`Canvas/Inventory/Place${place}/Icon`)).sprite);
  }
  return pictures;
}

async function storedPrefs(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("brivell.prefs") || "null"));
}

async function play() {
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--autoplay-policy=user-gesture-required"],
  });
  let page = null;
  try {
    const context = await browser.newContext({
      viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: "en-US",
    });
    page = await context.newPage();
    page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
    const player = new Player(page);
    // Notes when the page asks for the permission to notify and what it shows; the wall clock
    // can be moved on (timeShift, in ms), as the game reads it through Date.now.
    await page.addInitScript(() => {
      const ask = Notification.requestPermission.bind(Notification);
      Notification.requestPermission = (...args) => {
        window.notificationsAsked = (window.notificationsAsked || 0) + 1;
        return ask(...args);
      };
      window.notificationsShown = [];
      window.Notification = new Proxy(Notification, {
        construct(target, args) {
          window.notificationsShown.push(`${args[0]}: ${args[1] && args[1].body}`);
          return Reflect.construct(target, args);
        },
      });
      const now = Date.now;
      window.timeShift = 0;
      Date.now = () => now() + window.timeShift;
    });

    await page.goto(url);
    await player.started();
    const figures = { firstFrameMs: Math.round(await page.evaluate(() => brivell.firstFrameAt)) };
    const canvas = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
    check(canvas[0] === phone.width * 3 && canvas[2] === 3,
      `the canvas has the device's pixels (${canvas[0]} x ${canvas[1]})`);

    await player.tap("Canvas/LanguagePicker/English");
    await waitUntil("the notice", () => player.shown("Canvas/NotificationsNotice"));
    await player.shot("web-notice.png");
    const askedBefore = await page.evaluate(() => window.notificationsAsked || 0);
    await player.tap("Canvas/NotificationsNotice/Ok");
    check(!(await player.shown("Canvas/NotificationsNotice")), "the notice goes with its button");
    await sleep(200);
    check(askedBefore === 0 && await page.evaluate(() => window.notificationsAsked) === 1,
      "the browser's permission to notify is asked for at the notice's button, once");

    await page.tap("#fullscreen");
    await waitUntil("full screen", () => page.evaluate(() => !!document.fullscreenElement));
    check(true, "the full-screen button fills the screen");
    await page.tap("#fullscreen");
    await waitUntil("full screen left", () => page.evaluate(() => !document.fullscreenElement));

    // The frames of a walk up the valley and back: how often they come while the player moves,
    // and what each costs the page's thread (the drawing itself runs in the GPU process).
    const before = await player.inspect("player");
    await page.evaluate(() => { brivell.frameMs.length = brivell.frameAt.length = 0; });
    await walkToSpot(player, 10, 30);
    await walkToSpot(player, 10, 16);
    const walked = await player.inspect("player");
    check(Math.hypot(walked.worldX - before.worldX, walked.worldY - before.worldY) > 1,
      "taps on the ground walk the player there");
    Object.assign(figures, await page.evaluate(() => {
      const sorted = (values) => [...values].sort((a, b) => a - b);
      const at = brivell.frameAt;
      const gaps = sorted(at.slice(1).map((t, i) => t - at[i]).filter((gap) => gap < 100));
      const cost = sorted(brivell.frameMs);
      return {
        walkFrames: at.length,
        walkFramesPerSecond: Math.round(1000 * gaps.length / gaps.reduce((a, b) => a + b, 0)),
        frameIntervalMsMedian: gaps[Math.floor(gaps.length / 2)],
        frameCostMsMedian: cost[Math.floor(cost.length / 2)],
        frameCostMsP95: cost[Math.floor(cost.length * 0.95)],
      };
    }));
    await player.shot("web-world.png");

    await fightToVictory(player);

    // The fight's energy began a rest of 30 minutes; its end is notified while the page is open.
    await context.grantPermissions(["notifications"], { origin: url });
    await page.evaluate(() => { window.timeShift = 31 * 60 * 1000; });
    const shown = await waitUntil("the rest's notification", async () => {
      const all = await page.evaluate(() => window.notificationsShown);
      return all.length > 0 && all;
    });
    check(shown.length === 1, `the rest's end is notified once: "${shown[0]}"`);

    // The bag action: the wooden sword is put on, or taken off where the player starts wearing
    // it; either way it changes places.
    await player.tap("Canvas/PanelButtons/panel_bag");
    check(await player.shown("Canvas/Inventory"), "the bag opens");
    const swordAt = (await bagPictures(player)).indexOf("item_sword");
    check(swordAt >= 0, `the wooden sword is in the bag, at place ${swordAt}`);
    await player.tap(`Canvas/Inventory/Place${swordAt}`);
    check(await player.shown("Canvas/Inventory/Details"), "a bag place shows its item's details");
    await player.tap("Canvas/Inventory/Details/Use");
    const after = await bagPictures(player);
    const swordNow = after.indexOf("item_sword");
    check(swordNow >= 0 && swordNow !== swordAt,
      `the details' first button moves the sword from place ${swordAt} to place ${swordNow}`);
    await player.shot("web-bag.png");

    // The back key closes the open pop-up (with the panel under it) first, then asks whether to
    // quit: the page's key and the browser's Back alike.
    await player.tap(`Canvas/Inventory/Place${swordNow}`);
    check(await player.shown("Canvas/Inventory/Details"), "the sword shows its details again");
    await page.tap("#back");
    await sleep(300);
    check(!(await player.shown("Canvas/Inventory")), "the back key on the page closes the bag");
    await player.tap("Canvas/PanelButtons/panel_bag");
    await player.tap(`Canvas/Inventory/Place${swordNow}`);
    await page.goBack();
    await sleep(300);
    check(!(await player.shown("Canvas/Inventory/Details")) &&
      !(await player.shown("Canvas/Inventory")), "the browser's Back closes the pop-up");
    await page.goBack();
    await sleep(300);
    check(await player.shown("Canvas/QuitQuestion") && page.url().startsWith(url),
      "the browser's Back then asks whether to quit, and the page stays");
    await player.tap("Canvas/QuitQuestion/No");

    const stored = await storedPrefs(page);
    check(stored && stored.values.saveLocated === 1 && /\$0\.5a$/.test(stored.values.mainSave),
      "the save record is in localStorage");
    const seen = {
      coins: (await player.inspect("Canvas/Hud/Coins")).text,
      level: (await player.inspect("Canvas/Hud/Level")).text,
      place: await player.inspect("player"),
    };

    await page.reload();
    await player.started();
    await sleep(500);
    check(!(await player.shown("Canvas/LanguagePicker")) &&
      !(await player.shown("Canvas/NotificationsNotice")), "the reload asks nothing again");
    check((await player.inspect("Canvas/Hud/Coins")).text === seen.coins,
      `the coins are the same (${seen.coins})`);
    check((await player.inspect("Canvas/Hud/Level")).text === seen.level, "the level is the same");
    const place = await player.inspect("player");
    check(Math.hypot(place.worldX - seen.place.worldX, place.worldY - seen.place.worldY) < 0.01,
      "the player stands where he stood");
    await player.tap("Canvas/PanelButtons/panel_bag");
    check(JSON.stringify(await bagPictures(player)) === JSON.stringify(after),
      "every place of the bag holds what it held");
    await player.shot("web-reload.png");

    // A link of the Online panel opens in a new tab; the machine has no way out, so the tab is
    // answered here.
    await context.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) => route.fulfill({ body: "form" }));
    await player.tap("Canvas/PanelButtons/panel_online");
    const [tab] = await Promise.all([
      context.waitForEvent("page"),
      player.tap("Canvas/Online/ReportBug"),
    ]);
    await tab.waitForLoadState();
    check(/^https?:\/\//.test(tab.url()) && !tab.url().startsWith(url),
      `the bug report form opens in a new tab (${tab.url()})`);
    await tab.close();

    // Quitting through the game's question saves and closes; the page says so.
    await page.bringToFront();
    await page.tap("#back");
    await waitUntil("the quit question", () => player.shown("Canvas/QuitQuestion"));
    await player.tap("Canvas/QuitQuestion/Yes");
    await waitUntil("the game closes", () => page.evaluate(() => brivell.closed));
    check(await page.locator("#message").isVisible(), "the quit question's Yes closes the game");

    await withoutFeature(browser, url, () => { delete window.WebAssembly; }, "WebAssembly");
    await withoutFeature(browser, url, () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
      };
    }, "WebGL");

    await withBrokenContent(browser, url);

    Object.assign(figures, downloadSize());
    console.log(JSON.stringify(figures));
  } catch (error) {
    // What the screen showed when it failed.
    if (page) await page.screenshot({ path: join(docs, "web-failure.png") }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
}

play().catch((error) => {
  console.error(error);
  process.exit(1);
});
