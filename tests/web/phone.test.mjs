// The page on a phone, in real time: headless Chromium as a 390 x 844 phone at pixel ratio 3 with touch and a notch
// (emulated safe-area insets), playing on a save that has earned some gold. A finger held on the world stops the
// convoy and unloads it at the build station; the HUD stays inside the safe area; the resolution the game lowers (as a
// slow device makes it) keeps the whole picture, and a tap on the drawn "add unit" still buys; buttons vibrate through
// the browser's vibration call while the vibration setting is on, and not once it is off. Pictures and the figures
// (phone.json) go to --out.
// Usage: node --test phone.test.mjs -- --site build/web/site --out build/web/browser-test
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { putRows } from './support/BrowserSave.mjs';
import { GamePage, launchChromium, PHONE } from './support/GamePage.mjs';
import { comparePictures, findAddUnitButton, readPicture } from './support/Pictures.mjs';
import { startStaticServer } from './support/StaticServer.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' }, out: { type: 'string' } }, strict: false });
for (const name of ['site', 'out'])
  if (!options[name]) throw new Error(`phone.test.mjs: --${name} is missing; usage: node --test phone.test.mjs -- --site DIR --out DIR`);
const site = resolve(options.site);
const out = resolve(options.out);

// A notch at the top and a home indicator at the bottom, in CSS pixels.
const INSETS = { top: 47, bottom: 34, left: 0, right: 0 };
// Where a finger holds the world: the middle of the screen, clear of the HUD.
const ON_WORLD = { x: 195, y: 380 };
// The resolution the game lowers a slow device's screen to.
const LOWERED_WIDTH = 720;
// The vibration pattern of a button press (the preset Selection).
const SELECTION = [8];

let server;
let browser;
const save = `phonetest-${process.pid}`;
let phone;
const measured = {};

const wait = (ms) => new Promise((resume) => setTimeout(resume, ms));

// A phone's tab on the save, with the notch, a recording stand-in for navigator.vibrate, and the game as a slow device.
async function openPhone() {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: INSETS });
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Navigator.prototype.vibrate = function (pattern) {
      window.vibrations.push(pattern);
      return true;
    };
  });
  const game = new GamePage(page, `${server.url}?${new URLSearchParams({ save, 'slow-device': '1' })}`);
  await game.load(() => page.goto(game.url));
  return game;
}

async function shot(game, name) {
  const path = join(out, name);
  await game.page.screenshot({ path });
  return path;
}

function world(game) {
  return game.page.evaluate(() => window.ringmerge.world());
}

// Taps the drawn "add unit" button as a finger does, where a screenshot shows it: the state before and after.
async function tapAddUnit(game, name) {
  const button = await findAddUnitButton(await shot(game, name));
  const at = { x: button.x / PHONE.deviceScaleFactor, y: button.y / PHONE.deviceScaleFactor };
  const was = await game.state();
  await game.page.touchscreen.tap(at.x, at.y);
  const now = await game.until(5, `the tap at (${at.x}, ${at.y}) to add a unit`, (state) => state.item_count > was.item_count);
  return { was, now };
}

before(async () => {
  await mkdir(out, { recursive: true });
  server = await startStaticServer(site);
  browser = await launchChromium();
  // Ten idle minutes at full speed earn the gold for two units.
  const earning = await GamePage.open(browser, server.url, { seed: '1', frames: '36000', fast: '1', save });
  await earning.done(120);
  await earning.close();
});

after(async () => {
  await writeFile(join(out, 'phone.json'), `${JSON.stringify(measured, null, 2)}\n`);
  await phone?.close();
  await browser?.close();
  await server?.close();
});

test('on a phone the HUD lies inside the safe area while the world fills the screen', async () => {
  phone = await openPhone();
  const started = Date.now();
  const path = await shot(phone, 'phone-start.png');
  const { size, gold_top: goldTop, buttons_bottom: buttonsBottom } = await readPicture('hud', path);
  const ratio = PHONE.deviceScaleFactor;
  assert.deepEqual(size, [PHONE.width * ratio, PHONE.height * ratio], `the phone's screenshot is ${size}`);
  console.log(`phone: gold counter's top at ${goldTop / ratio} CSS px (notch ${INSETS.top}), buttons' bottom at ` +
    `${buttonsBottom / ratio} CSS px (home indicator from ${PHONE.height - INSETS.bottom})`);
  assert.ok(goldTop >= INSETS.top * ratio, `the gold counter's top is at ${goldTop / ratio} CSS px, under the ${INSETS.top} px notch`);
  assert.ok(buttonsBottom >= 0 && buttonsBottom < (PHONE.height - INSETS.bottom) * ratio,
    `the buttons reach down to ${buttonsBottom / ratio} CSS px, into the home indicator's ${INSETS.bottom} px`);
  const { blank_rows: rows, blank_columns: columns } = await readPicture('blank', path);
  assert.equal(rows + columns, 0, `${rows} rows and ${columns} columns of ${path} are not drawn`);
  measured.hud_css_px = { gold_top: goldTop / ratio, buttons_bottom: buttonsBottom / ratio, insets: INSETS };
  phone.started = started;
});

test('a finger held on the world stops the convoy and unloads at the station', async () => {
  assert.ok(phone, 'the first phone case did not open the page');
  const touch = phone.page.touchscreen;
  // The convoy comes by the station with its load now and then: a finger goes down there once it carries a few.
  let before;
  for (const deadline = Date.now() + 60000; ; await wait(50)) {
    before = { world: await world(phone), state: await phone.state() };
    if (before.world.atStation && before.world.carried >= 3) break;
    if (Date.now() > deadline) throw new Error(`the convoy never stood at the station with a load: ${JSON.stringify(before)}`);
  }
  await touch.touchStart(ON_WORLD.x, ON_WORLD.y);
  await wait(300);
  const heldA = await shot(phone, 'phone-held-a.png');
  await wait(1200);
  const heldB = await shot(phone, 'phone-held-b.png');
  const held = { world: await world(phone), state: await phone.state() };
  await touch.touchEnd();
  await wait(300);
  const freeA = await shot(phone, 'phone-free-a.png');
  await wait(1200);
  const freeB = await shot(phone, 'phone-free-b.png');
  const still = await comparePictures(heldA, heldB, join(out, 'phone-held-difference.png'));
  const moving = await comparePictures(freeA, freeB, join(out, 'phone-free-difference.png'));
  console.log(`phone: frames 1.2 s apart differ by ${still.mean_abs.toFixed(3)} held, ${moving.mean_abs.toFixed(3)} not held; ` +
    `held ${JSON.stringify(before.world)} -> ${JSON.stringify(held.world)}, gold ${before.state.gold} -> ${held.state.gold}`);
  measured.hold = { frame_difference_held: still.mean_abs, frame_difference_free: moving.mean_abs,
    carried: [before.world.carried, held.world.carried], gold: [before.state.gold, held.state.gold] };
  assert.ok(held.world.held, 'the world does not know it is held');
  assert.ok(still.mean_abs < 1, `the world moved while held: frames 1.2 s apart differ by ${still.mean_abs} (see ${still.diff})`);
  assert.ok(moving.mean_abs > 5 * Math.max(still.mean_abs, 0.2),
    `the world hardly moved once let go: ${moving.mean_abs} against ${still.mean_abs} held (see ${moving.diff})`);
  assert.ok(held.world.carried < before.world.carried, `the load went from ${before.world.carried} to ${held.world.carried} while held`);
  assert.ok(held.state.gold > before.state.gold, `gold went from ${before.state.gold} to ${held.state.gold} while unloading`);
});

test('a slow device\'s lowered resolution keeps the whole picture, the HUD in the safe area and the tap on "add unit"', async () => {
  assert.ok(phone, 'the first phone case did not open the page');
  await phone.within(30, `the canvas to drop to ${LOWERED_WIDTH} pixels wide`, () =>
    phone.page.waitForFunction((width) => document.querySelector('#game').width === width, { timeout: 0, polling: 100 },
      LOWERED_WIDTH));
  await phone.animationFrames(10);
  const earlier = (await phone.page.evaluate(() => window.vibrations)).length;
  const { was, now } = await tapAddUnit(phone, 'phone-lowered.png');
  assert.equal(now.item_count, was.item_count + 1, `the tap bought ${now.item_count - was.item_count} units`);
  const vibrations = (await phone.page.evaluate(() => window.vibrations)).slice(earlier);
  assert.ok(vibrations.some((pattern) => JSON.stringify(pattern) === JSON.stringify(SELECTION)),
    `the button press played no selection tick (${JSON.stringify(SELECTION)}) but ${JSON.stringify(vibrations)}`);
  // The phone plays on for half a minute in all before its last picture.
  await wait(Math.max(0, 30000 - (Date.now() - phone.started)));
  await phone.animationFrames(10);
  const last = await shot(phone, 'phone-last.png');
  const { blank_rows: rows, blank_columns: columns } = await readPicture('blank', last);
  assert.equal(rows + columns, 0, `${rows} rows and ${columns} columns of the lowered picture ${last} are not drawn`);
  const { gold_top: goldTop, buttons_bottom: buttonsBottom } = await readPicture('hud', last);
  const ratio = PHONE.deviceScaleFactor;
  assert.ok(goldTop >= INSETS.top * ratio && buttonsBottom < (PHONE.height - INSETS.bottom) * ratio,
    `at the lowered resolution the gold counter's top is at ${goldTop / ratio} and the buttons' bottom at ${buttonsBottom / ratio} CSS px`);
  const canvas = await phone.page.$eval('#game', (element) => ({ width: element.width, height: element.height,
    box: [element.getBoundingClientRect().width, element.getBoundingClientRect().height] }));
  console.log(`phone: lowered canvas ${canvas.width} x ${canvas.height} over ${canvas.box.join(' x ')} CSS px, ` +
    `${(Date.now() - phone.started) / 1000} s since the page started; vibrations ${JSON.stringify(vibrations)}`);
  measured.lowered = { canvas: [canvas.width, canvas.height], box_css_px: canvas.box, blank_rows: rows,
    blank_columns: columns, hud_css_px: { gold_top: goldTop / ratio, buttons_bottom: buttonsBottom / ratio },
    bought: now.item_count - was.item_count, seconds_played: (Date.now() - phone.started) / 1000 };
  assert.deepEqual(canvas.box, [PHONE.width, PHONE.height], 'the canvas shrank on the page');
});

test('with the vibration setting off a button press plays no vibration', async () => {
  assert.ok(phone, 'the first phone case did not open the page');
  await phone.close();
  phone = null;
  // The setting as the game stores it: an int row, 0 for off.
  await putRows(browser, server.url, save, [['isVibration', 0, 0]]);
  phone = await openPhone();
  const { was, now } = await tapAddUnit(phone, 'phone-silent.png');
  assert.equal(now.item_count, was.item_count + 1, `the tap bought ${now.item_count - was.item_count} units`);
  await phone.animationFrames(30);
  assert.deepEqual(await phone.page.evaluate(() => window.vibrations), [], 'a vibration was played with the setting off');
});
