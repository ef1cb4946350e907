// The browser test: plays the built site in Chromium in a 390 x 844 phone view with touch, as a
// player would: the language, the notifications notice, a walk, a fight to victory, a bag action,
// the back keys, a save, then a reload that must show the same game; then the installed game:
// the loading bar on a slow line, the manifest, the service worker, offline play and an update.
// Screenshots go to docs/.
//
//   node web/test/play.mjs build-web/site [docs]
//
// The update is the site assembled again from the program beside it (build-web/program).
//
// Chromium is the one on PATH (chromium or chromium-browser), or $BRIVELL_CHROMIUM; playwright-core
// drives it and downloads no browser. The last line printed holds the figures, in JSON.
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { assemble } from "../assemble/assemble.mjs";
import { serve } from "../serve.mjs";

const site = process.argv[2] || "build-web/site";
const docs = process.argv[3] || "docs";
// The canvas is 720 wide; its height is the interface's, from 1280 up as the screen is tall.
const Canvas = { width: 720 };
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

const chromiumArgs = ["--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--no-first-run", "--disable-quic", "--autoplay-policy=user-gesture-required"];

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

class Player {
  constructor(page) {
    this.page = page;
  }

  inspect(query) {
    return this.page.evaluate((q) => window.brivell.inspect(q), query);
  }

  // The canvas's height now: the interface's root takes it.
  async canvasHeight() {
    return (await this.inspect("Canvas")).h;
  }

  // A canvas point as a point of the page: SDL scales the canvas whole into the element, centred.
  async pagePoint(x, y) {
    const box = await this.page.locator("#canvas").boundingBox();
    const height = await this.canvasHeight();
    const scale = Math.min(box.width / Canvas.width, box.height / height);
    return {
      x: box.x + (box.width - Canvas.width * scale) / 2 + x * scale,
      y: box.y + (box.height - height * scale) / 2 + y * scale,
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

// A held arrow key walks the player, and the frames keep coming while he walks: a browser sends
// no event between a key's repeats (a test's held key sends none at all) to wake a still screen.
async function heldWalk(player) {
  const { page } = player;
  for (const [key, direction] of [["ArrowRight", 1], ["ArrowLeft", -1]]) {
    await sleep(1500);  // the screen stands still first
    const before = await player.inspect("player");
    await page.evaluate(() => { brivell.frameMs.length = brivell.frameAt.length = 0; });
    await page.keyboard.down(key);
    await sleep(1000);
    await page.keyboard.up(key);
    // A still screen steps once a second; a busy machine only spaces the frames out.
    const [drawn, longestGap] = await page.evaluate(() => [brivell.frameAt.length,
      Math.max(...brivell.frameAt.map((t, i, at) => t - (at[i - 1] ?? t)))]);
    const after = await player.inspect("player");
    const moved = (after.worldX - before.worldX) * direction;
    check(moved > 2 && drawn >= 5 && longestGap < 500,
      `a held ${key} walks the player ${moved.toFixed(1)} units, drawing ${drawn} frames in 1 s ` +
      `(the longest gap ${Math.round(longestGap)} ms)`);
  }
}

async function fightToVictory(player) {
  await walkUpTo(player, "dzdzownica");
  await waitUntil("the fight begins", async () => {
    await player.tap("Canvas/ActionButton");
    return player.shown("Canvas/FightDisplay");
  });
  check(true, "the action button starts a fight");
  await player.shot("web-fight.png");
  // The sound device closes soon after the last sound, so it is looked at during the fight.
  const soundState = () => player.page.evaluate(() => {
    const sdl = window.Module.SDL2;
    return sdl && sdl.audio && sdl.audio.scriptProcessorNode && sdl.audioContext ?
      sdl.audioContext.state : "none";
  });
  let sound = "none";
  await waitUntil("the fight is won", async () => {
    if (await player.shown("Canvas/FightDisplay/Buttons/Attack")) {
      await player.tap("Canvas/FightDisplay/Buttons/Attack");
      if (sound !== "running") sound = await soundState();
    }
    return player.shown("Canvas/Rewards");
  }, 60000);
  check(true, "the fight is won and the rewards are listed");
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
    await page.route("**/brivell.*.data", async (route) => {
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

// ---- Phone play: moving a save, one owner of the save, a page that rests, upright only ------

async function phonePage(context, url) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.goto(url);
  const player = new Player(page);
  await player.started();
  return { page, player };
}

async function newGame(player) {
  await player.tap("Canvas/LanguagePicker/English");
  await waitUntil("the notice", () => player.shown("Canvas/NotificationsNotice"));
  await player.tap("Canvas/NotificationsNotice/Ok");
}

// A tap on the ground below the player, and the walk's end.
async function walkAStep(player, down) {
  const start = await player.inspect("player");
  await player.tapCanvas(start.x, Math.min(Math.max(start.y + down, 220), 940));
  let last = start;
  let stillFor = 0;
  return waitUntil("the walk ends", async () => {
    const now = await player.inspect("player");
    stillFor = now.worldX === last.worldX && now.worldY === last.worldY ? stillFor + 1 : 0;
    last = now;
    return stillFor >= 3 && Math.hypot(now.worldX - start.worldX, now.worldY - start.worldY) > 0.5 &&
      now;
  });
}

async function savedRecord(page) {
  const stored = await storedPrefs(page);
  return stored && stored.values.mainSave;
}

async function openTransfer(player) {
  await player.tap("Canvas/PanelButtons/panel_settings");
  await waitUntil("the options panel", () => player.shown("Canvas/Settings/Transfer"));
  await player.tap("Canvas/Settings/Transfer");
  await waitUntil("the page's field over the record's",
    () => player.page.locator("#field-text").isVisible());
}

// An import through the page's field, then the game built anew from it: the player stands where
// the record has him.
async function importRecord(player, enter, place, how) {
  const page = player.page;
  await openTransfer(player);
  await page.locator("#field-text").fill("");
  await enter();
  await player.tap("Canvas/SaveTransfer/Import");
  // The game asks before it replaces the running game; the page's field, under the question,
  // goes while it is asked. The answer is yes.
  const question = await waitUntil("the import's question",
    () => player.shown("Canvas/ImportQuestion"));
  const uncovered = await waitUntil("the page's field gone from over the question",
    () => page.locator("#field-text").isHidden());
  await player.tap("Canvas/ImportQuestion/Yes");
  await waitUntil(`the game built anew from the record ${how}`, async () => {
    const now = await player.inspect("player");
    return now.worldX !== undefined && Math.hypot(now.worldX - place.worldX,
      now.worldY - place.worldY) < 0.01;
  });
  check(question && uncovered,
    `a record ${how} through the page's text field is imported, the question asked uncovered`);
}

// A canvas rectangle as the page shows it, in CSS pixels.
async function pageRect(player, area) {
  const from = await player.pagePoint(area.x, area.y);
  const to = await player.pagePoint(area.x + area.w, area.y + area.h);
  return { x: from.x, y: from.y, w: to.x - from.x, h: to.y - from.y };
}

const overlap = (a, b) => a.x < b.x + b.w - 1 && b.x < a.x + a.w - 1 && a.y < b.y + b.h - 1 &&
  b.y < a.y + a.h - 1;

// The page's text field lies exactly over the game's record, and its tools in the place of the
// desktop's file buttons: inside the pop-up, over none of its words and buttons.
async function fieldOverGame(player, view) {
  const page = player.page;
  const game = await pageRect(player, await player.inspect("Canvas/SaveTransfer/Record"));
  const text = await page.locator("#field-text").boundingBox();
  const off = Math.max(Math.abs(text.x - game.x), Math.abs(text.y - game.y),
    Math.abs(text.width - game.w), Math.abs(text.height - game.h));
  check(off < 1, `${view}the page's text field lies on the game's record (${off.toFixed(2)} px off)`);
  const tools = await page.locator("#field-bar").boundingBox();
  const bar = { x: tools.x, y: tools.y, w: tools.width, h: tools.height };
  const popUp = await pageRect(player, await player.inspect("Canvas/SaveTransfer"));
  const inside = bar.x >= popUp.x && bar.y >= popUp.y && bar.x + bar.w <= popUp.x + popUp.w &&
    bar.y + bar.h <= popUp.y + popUp.h;
  const covered = [];
  for (const name of ["Title", "Hint", "Close", "Record", "Problem", "Export", "Import"]) {
    const area = await player.inspect(`Canvas/SaveTransfer/${name}`);
    if (area.shown && overlap(bar, await pageRect(player, area))) covered.push(name);
  }
  check(inside && covered.length === 0 && await page.locator("#field-save").isVisible(),
    `${view}its tools stand inside the pop-up over nothing of it (${covered.join(", ") || "none"})`);
}

async function moveASave(browser, url) {
  const context = await browser.newContext({ ...phoneContext,
    permissions: ["clipboard-read", "clipboard-write"] });
  const folder = mkdtempSync(join(tmpdir(), "brivell-export-"));
  try {
    const { page, player } = await phonePage(context, url);
    await newGame(player);
    const place = await walkAStep(player, 192);
    // Stored now, as when the page goes out of sight, so that the record holds this place.
    await page.evaluate(() => window.Module._brivell_save());
    await openTransfer(player);
    await fieldOverGame(player, "");
    await player.tap("Canvas/SaveTransfer/Export");
    const saved = await savedRecord(page);
    const shown = await waitUntil("the export in its field",
      async () => (await page.inputValue("#field-text")) || null);
    const rows = await page.evaluate(() => {
      const text = document.getElementById("field-text");
      return Math.round(text.scrollHeight / parseFloat(getComputedStyle(text).lineHeight));
    });
    check(shown === saved && rows > 2, `the export is seen in its field, wrapped (${rows} rows)`);
    const note = await waitUntil("the clipboard", async () => {
      const text = await page.evaluate(() => navigator.clipboard.readText());
      return text === saved && page.locator("#field-note").textContent();
    });
    check(note === "The saved game is on the clipboard.", `and on the clipboard: "${note}"`);
    await player.shot("web-export.png");

    const [download] = await Promise.all([page.waitForEvent("download"), page.tap("#field-save")]);
    const file = join(folder, download.suggestedFilename());
    await download.saveAs(file);
    check(/^brivell-\d{4}-\d\d-\d\d\.txt$/.test(download.suggestedFilename()) &&
      readFileSync(file, "utf8") === saved, `the record saved to ${download.suggestedFilename()}`);
    await page.tap("#back");
    await waitUntil("the transfer closed", async () => !(await player.shown("Canvas/SaveTransfer")));
    check(await page.locator("#field-text").isHidden() &&
      await page.locator("#field-save").isHidden(), "the page's field goes with the game's");

    // Walked on, the game is taken back to the record: typed, pasted and read from the file.
    const entries = [
      ["typed", async () => {
        await page.locator("#field-text").tap();
        await page.keyboard.type(saved);
      }],
      ["pasted", async () => {
        await page.evaluate((text) => navigator.clipboard.writeText(text), saved);
        await page.locator("#field-text").tap();
        await page.keyboard.press("Control+V");
      }],
      ["read from a file", async () => {
        const [chooser] = await Promise.all([page.waitForEvent("filechooser"),
          page.tap("#field-open")]);
        await chooser.setFiles(file);
        await waitUntil("the file in the field",
          async () => (await page.inputValue("#field-text")) === saved);
      }],
    ];
    for (const [how, enter] of entries) {
      const away = await walkAStep(player, -192);
      check(Math.hypot(away.worldX - place.worldX, away.worldY - place.worldY) > 0.5,
        `walked on from the exported place (${how})`);
      await importRecord(player, enter, place, how);
    }
  } finally {
    await context.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

// Two pages of the game on one origin: the second says where the game is and takes it over at
// "Play here"; the first saves and stops, and nothing is lost. With locks, and with the lease
// in localStorage where a page has none.
async function oneOwner(browser, url, withLocks) {
  const context = await browser.newContext(phoneContext);
  const how = withLocks ? "with locks" : "with a lease in localStorage";
  if (!withLocks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
  try {
    const first = await phonePage(context, url);
    await newGame(first.player);
    const second = await context.newPage();
    await second.goto(url);
    await waitUntil("the second page tells of the first", () => second.evaluate(
      () => window.brivell && brivell.elsewhere));
    const told = await second.locator("#message-text").textContent();
    check(told === "Brivell is open in another tab." &&
      !(await second.evaluate(() => brivell.firstFrameAt)),
    `${how}: a second page does not start the game and says "${told}"`);
    if (withLocks) await second.screenshot({ path: join(docs, "web-other-tab.png") });
    // The first plays on until the second takes over; its last place is kept. It is taken over
    // with the save's transfer open and its text field holding the keyboard.
    await walkAStep(first.player, 192);
    await openTransfer(first.player);
    await first.page.locator("#field-text").focus();
    const place = await first.player.inspect("player");
    await second.tap("#message-button");
    await new Player(second).started();
    const moved = await waitUntil("the first page stopped",
      async () => (await first.page.locator("#message").isVisible()) &&
        first.page.locator("#message-text").textContent());
    await takenOverUncovered(first.page, how);
    const now = await new Player(second).inspect("player");
    check(Math.hypot(now.worldX - place.worldX, now.worldY - place.worldY) < 0.01,
      `${how}: "Play here" takes the game where the first page left it`);
    const drawn = await first.page.evaluate(() => brivell.frameMs.length);
    await first.page.touchscreen.tap(phone.width / 2, 300);
    await walkAStep(new Player(second), 192);
    check(await first.page.evaluate(() => brivell.frameMs.length) === drawn,
      `${how}: the first page saved and stopped: "${moved}"`);
  } finally {
    await context.close();
  }
}

// A tab taken over shows its message whole: the page's text field and its tools went with the
// game, and a change of the view's size (a phone's keyboard closing) does not bring them back.
async function takenOverUncovered(page, how) {
  const view = page.viewportSize();
  for (const size of [view, { width: view.width, height: view.height - 120 }, view]) {
    await page.setViewportSize(size);
    await sleep(100);
    const [hidden, focused, onTop] = await page.evaluate(() => {
      const text = document.getElementById("message-text").getBoundingClientRect();
      const top = document.elementFromPoint(text.x + text.width / 2, text.y + text.height / 2);
      return [document.getElementById("field").hidden,
        document.activeElement === document.getElementById("field-text"),
        document.getElementById("message").contains(top)];
    });
    check(hidden && !focused && onTop,
      `${how}: at ${size.width} x ${size.height} the taken-over message lies over the game, ` +
      "no page field over it and the keyboard let go");
  }
}

// Still, the page asks for no animation frames; the main thread's time then, beside a static
// page's, in percent of a core.
async function pageRests(browser, url) {
  const context = await browser.newContext(phoneContext);
  try {
    await context.addInitScript(() => {
      const ask = window.requestAnimationFrame.bind(window);
      window.framesAsked = 0;
      window.requestAnimationFrame = (callback) => {
        window.framesAsked += 1;
        return ask(callback);
      };
    });
    const { page, player } = await phonePage(context, url);
    await newGame(player);
    const cost = async (target) => {
      const cdp = await context.newCDPSession(target);
      await cdp.send("Performance.enable");
      const read = async () => {
        const metrics = (await cdp.send("Performance.getMetrics")).metrics;
        const of = (name) => metrics.find((metric) => metric.name === name).value;
        return { task: of("TaskDuration"), at: of("Timestamp") };
      };
      const start = await read();
      await sleep(5000);  // a span of idle time measured, not a wait for a condition
      const end = await read();
      return 100 * (end.task - start.task) / (end.at - start.at);
    };
    // Once the notices that fade have gone, fewer than the 90 a frame loop would ask.
    await waitUntil("the page at rest", async () => {
      const before = await page.evaluate(() => window.framesAsked);
      await sleep(1500);
      return await page.evaluate(() => window.framesAsked) - before < 15;
    }, 30000);
    const before = await page.evaluate(() => window.framesAsked);
    const idleCore = await cost(page);
    const asked = await page.evaluate(() => window.framesAsked) - before;
    const still = await context.newPage();
    await still.goto(`${url}manifest.webmanifest`);
    const staticCore = await cost(still);
    // A loop of animation frames would ask 300 in 5 s; at rest only the timed routines' steps ask.
    check(asked < 50, `still, the page asked for ${asked} animation frames in 5 s, not 300`);
    // Input wakes it at once.
    const walked = await walkAStep(player, 192);
    check(walked.worldX !== undefined, "a tap wakes the resting page, and the player walks");
    return { idleCorePercent: +idleCore.toFixed(2), staticCorePercent: +staticCore.toFixed(2),
      idleFramesAskedIn5s: asked };
  } finally {
    await context.close();
  }
}

// Tall phones: the canvas keeps its width of 720 and takes the screen's height (1280 to 1680), so
// the game fills the canvas element but for bands of at most 8 px where the screen's shape
// allows; the page's bar of buttons below it counts as the game's. At each size the bands without
// game are measured, the first screen of the world shot, and the page's text field found on the
// game's record.
async function tallScreens(browser, url) {
  const bands = {};
  for (const [width, height] of [[360, 640], [390, 844], [412, 915]]) {
    const context = await browser.newContext({ ...phoneContext, viewport: { width, height } });
    try {
      const { page, player } = await phonePage(context, url);
      await newGame(player);
      const canvasHeight = await player.canvasHeight();
      const [box, bar] = await Promise.all([page.locator("#canvas").boundingBox(),
        page.locator("#bar").boundingBox()]);
      const scale = Math.min(box.width / Canvas.width, box.height / canvasHeight);
      const side = (box.width - Canvas.width * scale) / 2;
      const end = (box.height - canvasHeight * scale) / 2;
      // Above the canvas, and between the bar and the view's foot.
      const outside = Math.max(box.y, height - (bar.y + bar.height));
      const widest = Math.max(side, end, outside);
      bands[`${width}x${height}`] = { canvasHeight, sidePx: +side.toFixed(1),
        topAndBottomPx: +end.toFixed(1) };
      const view = `${width} x ${height}: `;
      console.log(`${view}the canvas is 720 x ${canvasHeight}, shown ${box.width} x ` +
        `${box.height} CSS px; bands without game ${side.toFixed(1)} px at each side, ` +
        `${end.toFixed(1)} px above and below`);
      if (width === phone.width && height === phone.height) {
        check(widest <= 8, `${view}no band without game is taller than 8 px (${widest.toFixed(1)})`);
      }
      await player.shot(`web-tall-${width}.png`);
      await openTransfer(player);
      await fieldOverGame(player, view);
    } finally {
      await context.close();
    }
  }
  return { tallBands: bands };
}

// A phone on its side shows "Turn your phone upright" over the game, which runs on beneath; a
// desktop browser of that shape shows the upright game at its best size.
async function uprightOnly(browser, url) {
  const phoneSide = await browser.newContext({ ...phoneContext,
    viewport: { width: phone.height, height: phone.width } });
  try {
    const { page } = await phonePage(phoneSide, url);
    const notice = page.locator("#upright");
    check(await notice.isVisible() && await notice.textContent() === "Turn your phone upright",
      "a phone on its side is asked to turn upright; the game ran on beneath");
    await page.screenshot({ path: join(docs, "web-landscape.png") });
  } finally {
    await phoneSide.close();
  }
  const desk = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: "en-US" });
  try {
    const { page } = await phonePage(desk, url);
    check(await page.locator("#upright").isHidden(), "a desktop browser is not asked to turn");
  } finally {
    await desk.close();
  }
}

// ---- The installed game: manifest, service worker, offline play, updates, the loading bar ----

const repo = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const phoneContext = {
  viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: "en-US",
};

// The site served from a folder of its own, which a new build can replace; the server counts
// what it sent and notes each path it answered.
async function liveSite() {
  const folder = mkdtempSync(join(tmpdir(), "brivell-site-"));
  cpSync(site, folder, { recursive: true });
  const answered = [];
  const server = await serve(folder, {
    onResponse: (path, status) => answered.push(`${status} ${path}`),
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    server,
    answered,
    replace(next) {
      for (const name of readdirSync(folder)) rmSync(join(folder, name));
      cpSync(next, folder, { recursive: true });
    },
    close() {
      server.close();
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// A new build: the same program and page assembled again under another build id. The program
// is the one `make web` assembled the site from, beside it.
async function nextBuild(folder) {
  await assemble(join(site, "..", "program"), join(repo, "web", "site"),
    join(repo, "data", "brivell.svg"), folder, "next-build");
}

// A page opened beside another of the game's (`beside`) does not start the game; it says that
// the game is open in the other tab.
async function visit(context, url, beside = false) {
  const page = await context.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
  await page.goto(url);
  if (beside) {
    await waitUntil("the page tells of the other tab", () => page.evaluate(
      () => window.brivell && brivell.elsewhere));
  } else {
    await new Player(page).started();
  }
  return page;
}

const buildOf = (page) => page.evaluate(() => brivellLoader.build);

async function controlled(page) {
  await waitUntil("the service worker controls the page",
    () => page.evaluate(() => !!navigator.serviceWorker.controller));
}

async function versionNote(page) {
  const note = page.locator("#version-note");
  return (await note.isVisible()) ? note.textContent() : null;
}

// On 1.6 Mbit/s with 150 ms latency and the CPU slowed 4 times, a first visit: the bar must
// follow the bytes, and the figures tell how long the first frame took.
async function slowLine(browser, url) {
  const context = await browser.newContext(phoneContext);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
    });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.goto(url);
    await page.waitForFunction(() => {
      const moves = brivellLoader.barMoves;
      return moves.length > 0 && moves[moves.length - 1].percent >= 40;
    }, null, { timeout: 60000 });
    await page.screenshot({ path: join(docs, "web-loading.png") });
    const step = await page.locator("#loading-step").textContent();
    check(await page.locator("#loading").isVisible() && step.startsWith("Downloading"),
      `the loading screen says what it does: "${step}"`);
    await new Player(page).started();
    const figures = await page.evaluate(() => {
      const moves = brivellLoader.barMoves;
      const gaps = moves.slice(1).map((move, i) => move.at - moves[i].at);
      return {
        slowFirstFrameMs: Math.round(brivell.firstFrameAt),
        slowBarMoves: moves.length,
        slowBarDoneMs: moves[moves.length - 1].at,
        slowBarLongestStillMs: Math.max(...gaps),
      };
    });
    check(figures.slowBarMoves >= 20 && !(await page.locator("#loading").isVisible()),
      `on the slow line the bar moved ${figures.slowBarMoves} times, then the game started`);
    return figures;
  } finally {
    await context.close();
  }
}

// The loading screen speaks the game's language: the address's, else the one the player chose,
// else the browser's.
async function loadingLanguage(browser, url) {
  const chosen = (language) =>
    JSON.stringify({ version: 1, values: { language, languageChoosen: 1 } });
  const cases = [
    { locale: "pl-PL", query: "", stored: null, polish: true },
    { locale: "pl-PL", query: "?lang=en", stored: null, polish: false },
    { locale: "en-US", query: "?lang=pl", stored: chosen(1), polish: true },
    { locale: "en-US", query: "", stored: chosen(0), polish: true },
    { locale: "pl-PL", query: "", stored: chosen(1), polish: false },
    { locale: "en-US", query: "", stored: JSON.stringify({ version: 1, values: { language: 0 } }),
      polish: false },
  ];
  for (const { locale, query, stored, polish } of cases) {
    const context = await browser.newContext({ ...phoneContext, locale });
    try {
      const page = await context.newPage();
      if (stored) {
        await page.addInitScript((entry) => localStorage.setItem("brivell.prefs", entry), stored);
      }
      await page.goto(url + query, { waitUntil: "domcontentloaded" });
      // The loader starts once the page holds the save's lock, a moment after the page is read.
      await page.waitForFunction(() => document.getElementById("loading-step").textContent);
      const [isPolish, step] = await page.evaluate(() =>
        [brivellLoader.polish, document.getElementById("loading-step").textContent]);
      const words = polish ? /^(Pobieranie|Uruchamianie) gry…$/
        : /^(Downloading|Starting) the game…$/;
      check(isPolish === polish && words.test(step),
        `a ${locale} browser at "${query}" with ${stored || "nothing"} stored loads in ` +
        `${polish ? "Polish" : "English"}: "${step}"`);
    } finally {
      await context.close();
    }
  }
}

// Installing needs a profile of its own: Chromium installs nothing from an incognito one. The
// first screen is shot as the installed game shows it.
async function installable(url) {
  const profile = mkdtempSync(join(tmpdir(), "brivell-profile-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), args: chromiumArgs, ...phoneContext,
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url);
    await new Player(page).started();
    const cdp = await context.newCDPSession(page);
    await controlled(page);
    const manifest = await cdp.send("Page.getAppManifest");
    const data = JSON.parse(manifest.data);
    const icons = data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
    check(manifest.errors.length === 0 && data.display === "standalone" &&
      data.orientation === "portrait" && icons.includes("192x192 any") &&
      icons.includes("512x512 any") && icons.includes("512x512 maskable"),
    `the manifest: ${data.name}, ${data.display}, ${data.orientation}, icons ${icons.join(", ")}`);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0,
      `Chromium finds the game installable (${JSON.stringify(installabilityErrors)})`);
    // The installed game's display mode, set after Playwright's own media of the page. Chromium
    // 156 takes no display mode from the protocol, so the figures say whether it did.
    await cdp.send("Emulation.setEmulatedMedia", {
      features: [{ name: "display-mode", value: "standalone" }],
    });
    const standalone = await page.evaluate(() => matchMedia("(display-mode: standalone)").matches);
    await sleep(300);
    await page.screenshot({ path: join(docs, "web-standalone.png") });
    return { standaloneEmulated: standalone };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// A first visit fills the worker's cache; a second takes nothing from the network but the
// browser's own look at the worker file.
async function firstAndRepeatVisit(context, live) {
  const sent = live.server.bytesSent();
  const first = await visit(context, live.url);
  await controlled(first);
  check(true, "the service worker controls the page once it has kept the build");
  const firstVisitBytes = live.server.bytesSent() - sent;
  await first.close();
  live.answered.length = 0;
  const sentAgain = live.server.bytesSent();
  const page = await visit(context, live.url);
  const repeatVisitBytes = live.server.bytesSent() - sentAgain;
  const fromNetwork = live.answered.filter((line) => !line.endsWith(" /sw.js"));
  check(fromNetwork.length === 0,
    `a second visit takes no file from the network (${live.answered.join(", ") || "nothing"})`);
  return { page, figures: { firstVisitBytes, repeatVisitBytes } };
}

// Offline, a reload starts the same game, which plays on.
async function offlineReload(context, page) {
  const player = new Player(page);
  await player.tap("Canvas/LanguagePicker/English");
  await waitUntil("the notice", () => player.shown("Canvas/NotificationsNotice"));
  await player.tap("Canvas/NotificationsNotice/Ok");
  const stopped = async () => {
    const at = await player.inspect("player");
    await sleep(300);
    const then = await player.inspect("player");
    return at.worldX === then.worldX && at.worldY === then.worldY && then;
  };
  const start = await player.inspect("player");
  await player.tapCanvas(start.x, Math.min(start.y + 192, 940));
  const place = await waitUntil("the walk ends", async () => {
    const now = await stopped();
    return now && Math.hypot(now.worldX - start.worldX, now.worldY - start.worldY) > 1 && now;
  });
  await context.setOffline(true);
  try {
    await page.reload();
    await player.started();
    const again = await player.inspect("player");
    check(!(await player.shown("Canvas/LanguagePicker")) &&
      Math.hypot(again.worldX - place.worldX, again.worldY - place.worldY) < 0.01,
    "offline, a reload starts the same game: the player stands where he stood");
    await player.tapCanvas(again.x, Math.max(again.y - 128, 220));
    await waitUntil("a walk offline", async () => {
      const now = await player.inspect("player");
      return Math.hypot(now.worldX - again.worldX, now.worldY - again.worldY) > 1;
    });
    check(true, "and it plays on offline");
  } finally {
    await context.setOffline(false);
  }
}

// A new build on the server waits while any tab of the game is open, then runs in the next one.
async function takeUpdate(context, live, page, next) {
  const old = await buildOf(page);
  const place = await new Player(page).inspect("player");
  live.replace(next);
  const other = await visit(context, live.url, true);
  await waitUntil("the new build installed", () => other.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.waiting);
  }), 60000);
  // Told once, in whichever tab heard of it first.
  const told = await waitUntil("the note that a new version waits",
    async () => (await versionNote(other)) || versionNote(page));
  check(await buildOf(other) === old && await buildOf(page) === old,
    `a new build installed in the background; the open tabs run on (${told})`);
  await other.close();
  const third = await visit(context, live.url, true);
  check(await buildOf(third) === old, "with a tab of the game open, a new tab runs the old build");
  await third.close();
  await page.close();
  // The browser lets the new build take over once the last tab has gone.
  await waitUntil("the new build active", async () => {
    for (const worker of context.serviceWorkers()) {
      if (await worker.evaluate(() => !self.registration.waiting).catch(() => false)) return true;
    }
    return false;
  });

  const fresh = await visit(context, live.url);
  const note = await waitUntil("the note of the new version", () => versionNote(fresh));
  check(await buildOf(fresh) === "next-build" && note === "A new version of the game is running.",
    `every tab closed, the game opened again runs the new build: "${note}"`);
  const now = await new Player(fresh).inspect("player");
  check(Math.hypot(now.worldX - place.worldX, now.worldY - place.worldY) < 0.01,
    "the new build plays on the same save");
  const cached = await fresh.evaluate(async () => {
    const urls = [];
    for (const name of await caches.keys()) {
      for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
    }
    return urls;
  });
  const kept = readdirSync(next).filter((name) => !/\.(br|gz)$/.test(name) && name !== "sw.js");
  const pages = cached.filter((url) => url.includes("index.html"));
  check(cached.length === kept.length && pages.length === 1,
    `the old build's files are gone from the caches (${cached.length} kept, ${pages.length} page)`);
  await fresh.reload();
  await new Player(fresh).started();
  check(!(await versionNote(fresh)), "the new version is told once");
}

async function installedGame(browser) {
  const live = await liveSite();
  const nextFolder = mkdtempSync(join(tmpdir(), "brivell-next-"));
  let next = null;
  try {
    // The slow line is measured first, while nothing else runs.
    const figures = await slowLine(browser, live.url);
    next = nextBuild(nextFolder);
    next.catch(() => {});
    await loadingLanguage(browser, live.url);
    Object.assign(figures, await installable(live.url));
    const context = await browser.newContext(phoneContext);
    try {
      const visits = await firstAndRepeatVisit(context, live);
      Object.assign(figures, visits.figures);
      await offlineReload(context, visits.page);
      await next;
      await takeUpdate(context, live, visits.page, nextFolder);
    } finally {
      await context.close();
    }
    return figures;
  } finally {
    live.close();
    if (next) await next.catch(() => {});
    rmSync(nextFolder, { recursive: true, force: true });
  }
}

async function play() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: findChromium(), args: chromiumArgs });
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
    await heldWalk(player);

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

    await moveASave(browser, url);
    await oneOwner(browser, url, true);
    await oneOwner(browser, url, false);
    Object.assign(figures, await pageRests(browser, url));
    await uprightOnly(browser, url);
    Object.assign(figures, await tallScreens(browser, url));

    Object.assign(figures, await installedGame(browser));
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
