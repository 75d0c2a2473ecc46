// The browser test of the web build: headless Chromium plays the built page as a phone would (taps, reloads, a killed
// tab), its pictures and its seeded half hour are held against the native build, and the page's budgets (bytes sent,
// time to the first frame, CPU time per frame, also on a phone at pixel ratio 3 in the late game) are measured, printed
// and written to measurements.json.
// Usage: node run.mjs --site build/web/site --native build/release/app/ringmerge --out build/web/browser-test
import assert from 'node:assert/strict';
import { access, constants, mkdir, readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

import { openWithGoldForUnits, pressAddUnit } from './support/AddUnit.mjs';
import { putRows } from './support/BrowserSave.mjs';
import { GamePage, launchChromium, PHONE } from './support/GamePage.mjs';
import { playHalfHour } from './support/HalfHour.mjs';
import { CLOCK, NativeGame, saveRows } from './support/NativeGame.mjs';
import { comparePictures, findWheel } from './support/Pictures.mjs';
import { startStaticServer } from './support/StaticServer.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, native: { type: 'string' }, out: { type: 'string' } },
});
for (const name of ['site', 'native', 'out'])
  if (!options[name]) throw new Error(`run.mjs: --${name} is missing; usage: node run.mjs --site DIR --native BINARY --out DIR`);
const site = resolve(options.site);
const out = resolve(options.out);
const native = new NativeGame(resolve(options.native));

// The aims, and how far beyond them a figure fails the test: this machine draws on SwiftShader and is shared, so only
// a figure far beyond its aim is a fault rather than noise.
const BUDGETS = {
  transferMB: { aim: 5, failAbove: 10 },
  firstFrameMs: { aim: 2000, failAbove: 6000 },
  frameCpuMs: { aim: 2, failAbove: 8 },
  // On a phone at pixel ratio 3 in the late game.
  lateFrameCpuMs: { aim: 1, failAbove: 4 },
  lateFrameP95CpuMs: { aim: 2, failAbove: 8 },
};
// The late game: the seeded built-in player's board after 8 hours, which the native build plays in seconds.
const LATE_GAME = { args: ['--autoplay', '--minutes', '480', '--seed', '1', '--clock', String(CLOCK)],
  board: { expand_level: 9, item_count: 27, capacity_level: 9 } };
// What a run keeps in its save, as a reload must find it.
const KEPT = ['expand_level', 'max_level', 'item_count', 'capacity_level', 'income_level'];
// What only grows while the built-in player plays.
const GROWING = ['expand_level', 'max_level', 'capacity_level', 'income_level'];

const measured = {};
let server;
let browser;
let saves = 0;
// The native late-game run, played while the first cases run.
let lateGame;

// A save name no other case uses: every case starts from a fresh save.
function freshSave(what) {
  saves += 1;
  return `webtest-${what}-${process.pid}-${saves}`;
}

function withinBudget(name, value) {
  const { aim, failAbove } = BUDGETS[name];
  measured[name] = { value, aim, within_aim: value <= aim };
  console.log(`budget: ${name} = ${value} (aim ${aim}${value <= aim ? ', met' : ', MISSED'})`);
  assert.ok(value <= failAbove, `${name} is ${value}, far beyond its aim of ${aim} (the test fails above ${failAbove})`);
}

before(async () => {
  await mkdir(out, { recursive: true });
  await access(native.binary, constants.X_OK).catch(() => {
    throw new Error(`--native ${native.binary} is no executable: give the native build's app/ringmerge`);
  });
  lateGame = native.play(...LATE_GAME.args);
  lateGame.catch(() => {});  // its case reports the failure
  server = await startStaticServer(site);
  browser = await launchChromium();
  console.log(`browser test: ${await browser.version()} on ${server.url}, pictures in ${out}`);
});

after(async () => {
  await browser?.close();
  await server?.close();
  await writeFile(join(out, 'measurements.json'), `${JSON.stringify(measured, null, 2)}\n`);
  console.log(`browser test: measurements in ${join(out, 'measurements.json')}`);
});

test('the page, compressed as the server sends it, stays within its size budget', async () => {
  let bytes = 0;
  const files = {};
  for (const file of ['index.html', 'game.js', 'game.wasm', 'game.data']) {
    const body = await readFile(join(site, file)).catch(() => {
      throw new Error(`${join(site, file)} is missing: build the page with scripts/web --build-only`);
    });
    files[file] = { bytes: body.length, gzip9: gzipSync(body, { level: 9 }).length };
    bytes += files[file].gzip9;
  }
  measured.files = files;
  console.log(`page files (bytes, gzip -9): ${JSON.stringify(files)}`);
  withinBudget('transferMB', Number((bytes / 1e6).toFixed(3)));
});

test('a cold load draws the first frame of the battle within its time budget', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, server.url, { seed: '1', save: freshSave('cold') });
    withinBudget('firstFrameMs', Math.round(await game.firstFrameMs()));
  } finally {
    await context.close();
  }
});

// Bought by the tap case, looked for by the reload case.
let afterTaps;
let tapped;

test('a touch and a mouse click on the drawn "add unit" button each buy a unit', async () => {
  tapped = await openWithGoldForUnits(browser, server.url, freshSave('taps'));
  await pressAddUnit(tapped, join(out, 'before-taps.png'), {
    touch: (x, y) => tapped.page.touchscreen.tap(x, y),
    'mouse click': (x, y) => tapped.page.mouse.click(x, y, { delay: 50 }),
  });
  await tapped.animationFrames(5);
  afterTaps = await tapped.state();
});

test('a reload finds the units bought', async () => {
  assert.ok(afterTaps, 'the tap case did not get as far as buying its units');
  await tapped.reload();
  const reloaded = await tapped.state();
  for (const key of KEPT)
    assert.equal(reloaded[key], afterTaps[key], `${key} was ${afterTaps[key]} before the reload, ${reloaded[key]} after it`);
  await tapped.close();
});

// A first visit: the drawn wheel button opens the wheel, whose free spin then spins.
test('a tap on the drawn wheel button opens the wheel, and a tap on its free spin spins it', async () => {
  const game = await GamePage.open(browser, server.url, { seed: '1', save: freshSave('wheel') });
  await game.animationFrames(30);
  const box = await game.canvasBox();
  const hud = await findWheel(await game.screenshot(join(out, 'wheel-button.png')));
  assert.ok(hud.button, 'no wheel button in the top right quarter of wheel-button.png');
  assert.equal(hud.free, null, 'a free spin shows before the wheel was opened');
  await game.page.touchscreen.tap(box.x + hud.button.x, box.y + hud.button.y);
  await game.animationFrames(40);
  const opened = await findWheel(await game.screenshot(join(out, 'wheel-open.png')));
  assert.ok(opened.free, 'the wheel with its free spin did not open (wheel-open.png)');
  await game.page.touchscreen.tap(box.x + opened.free.x, box.y + opened.free.y);
  const spun = await game.until(5, 'the free spin to count', (state) => state.spins === 1);
  assert.equal(spun.spins, 1);
  await game.close();
});

test('a tab killed in the middle of a fast autoplay leaves a save that opens with the progress made', async () => {
  const save = freshSave('killed');
  const running = await GamePage.open(browser, server.url,
    { seed: '1', autoplay: '1', minutes: '30', fast: '1', save });
  const reached = await running.until(120, 'the built-in player to reach expansion 2', (state) => state.expand_level >= 2);
  // Frames go on after `reached` was read: everything in it is committed by the time the tab dies.
  await running.animationFrames(5);
  const crashed = new Promise((resolve) => running.page.once('error', resolve));
  const session = await running.page.createCDPSession();
  session.send('Page.crash').catch(() => {});
  await running.within(10, 'the tab to crash', () => crashed);
  await running.page.close().catch(() => {});

  const reopened = await GamePage.open(browser, server.url, { save });
  const found = await reopened.state();
  for (const key of GROWING)
    assert.ok(found[key] >= reached[key], `${key} was ${reached[key]} before the tab was killed, ${found[key]} after`);
  assert.ok(found.item_count > 0, `the reopened save has ${found.item_count} units`);
  measured.killed_tab = { before: reached, reopened: found };
  await reopened.close();
});

test('a second tab on a save that is open is refused with a message on its page, and the first plays on', async () => {
  const save = freshSave('twotabs');
  const first = await GamePage.open(browser, server.url, { seed: '1', save });
  const second = await GamePage.create(browser, server.url, { seed: '1', save });
  try {
    const { error, shown } = await second.refusal();
    assert.ok(shown.includes(error), `the second tab's error "${error}" is not on its page, which shows "${shown}"`);
    const was = await first.state();
    await first.animationFrames(30);
    const now = await first.state();
    assert.ok(now.game_seconds > was.game_seconds, `the first tab stopped at ${was.game_seconds} s of game time`);
    assert.equal(await first.page.evaluate(() => window.ringmerge.error), null, 'the first tab shows an error too');
  } finally {
    await second.close();
    await first.close();
  }
});

test('without Web Locks, as over plain http from a phone, a lease keeps a second tab off, a closed tab frees it, and a tab taken over stops saving', async () => {
  const save = freshSave('lease');
  // Browsers offer Web Locks only to secure pages: https, or this machine's own address.
  const withoutWebLocks = (game) => game.page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  });
  const first = await GamePage.create(browser, server.url, { seed: '1', save });
  await withoutWebLocks(first);
  await first.load(() => first.page.goto(first.url));
  const second = await GamePage.create(browser, server.url, { seed: '1', save });
  await withoutWebLocks(second);
  try {
    const { error, shown } = await second.refusal();
    assert.ok(shown.includes(error), `the second tab's error "${error}" is not on its page, which shows "${shown}"`);
    await first.animationFrames(30);
    assert.equal(await first.page.evaluate(() => window.ringmerge.error), null, 'the first tab shows an error too');
  } finally {
    await second.close();
  }
  const played = await first.state();
  await first.page.close({ runBeforeUnload: true });
  const third = await GamePage.create(browser, server.url, { save });
  await withoutWebLocks(third);
  await third.load(() => third.page.goto(third.url));
  const found = await third.state();
  assert.equal(found.item_count, played.item_count, 'the save reopened after its tab closed has other units');
  // A tab held back past its lease (hidden, frozen) while another took the save over stops writing and says so.
  await third.page.evaluate((key) => localStorage.setItem(key, JSON.stringify({ owner: 'another tab', at: Date.now() })),
    `ringmerge-lease:${save}`);
  await third.within(30, 'the taken-over tab to say it stopped saving', () =>
    third.page.waitForFunction(() => window.ringmerge.error?.includes('another tab'), { timeout: 0, polling: 50 }));
  await third.close();
});

test('a seeded frame in the page looks like the native offscreen render of the same state', async () => {
  const frames = 1800;
  const nativePng = join(out, 'native.png');
  await native.report('--seed', '1', '--frames', String(frames), '--clock', String(CLOCK), '--size', '450x800',
    '--screenshot', nativePng);
  const game = await GamePage.open(browser, server.url,
    { seed: '1', frames: String(frames), clock: String(CLOCK), fast: '1', save: freshSave('picture') });
  const report = await game.done(60);
  assert.equal(report.frames, frames, `the page's run ended after ${report.frames} frames, not ${frames}`);
  const pagePng = await game.screenshot(join(out, 'page.png'));
  await game.close();
  const compared = await comparePictures(nativePng, pagePng, join(out, 'difference.png'));
  measured.picture = compared;
  console.log(`picture: native (llvmpipe) against page (SwiftShader): ${JSON.stringify(compared)}`);
  // Measured on this machine kind: llvmpipe and SwiftShader differ on polygon edges and in the glyphs' antialiasing
  // (FreeType natively, stb_truetype in the page), a mean of 0.46 of 255 with 0.57 % of the pixels off by more than 48;
  // the same game only 10 frames (1/6 s) later is already 11 apart with 18 % off, as the camera follows the convoy.
  assert.ok(compared.mean_abs <= 1.5, `the page's picture is ${compared.mean_abs.toFixed(2)} of 255 from the native one on average (at most 1.5); see ${compared.diff}`);
  assert.ok(compared.off_share <= 0.015, `${(compared.off_share * 100).toFixed(2)} % of the page's pixels are off by more than ${compared.off_by} (at most 1.5 %); see ${compared.diff}`);
});

// The late-game save of the seeded half hour, for the frame-time case.
let lateSave;

test('the seeded 30-minute autoplay in the page ends with the native build\'s report', async () => {
  lateSave = freshSave('halfhour');
  measured.half_hour = await playHalfHour(browser, server.url, native, lateSave);
  assert.deepEqual(measured.half_hour.differences, {}, 'the page ended the half hour with other figures than the native build');
});

test('a frame of the late-game world takes little CPU time in the page', async () => {
  assert.ok(lateSave, 'the half-hour case did not get as far as its save');
  const game = await GamePage.open(browser, server.url, { autoplay: '1', save: lateSave });
  await game.animationFrames(60);
  const stats = await game.frameCpu(600);
  const state = await game.state();
  await game.close();
  measured.frame_stats = { ...stats, item_count: state.item_count, expand_level: state.expand_level };
  console.log(`frames: ${JSON.stringify(measured.frame_stats)}`);
  withinBudget('frameCpuMs', Number(stats.meanCpuMs.toFixed(3)));
});

test('a late-game frame on a phone at pixel ratio 3 takes little CPU time in the page', async () => {
  const { report, save: nativeSave } = await lateGame;
  const board = Object.fromEntries(Object.keys(LATE_GAME.board).map((key) => [key, report[key]]));
  assert.deepEqual(board, LATE_GAME.board, `the native ${LATE_GAME.args.join(' ')} ended on another board`);
  const save = freshSave('lategame');
  await putRows(browser, server.url, save, await saveRows(nativeSave));
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  // The save's clock goes on where the native run stopped, so no time away opens the offline offer; the frame-rate
  // check sees a phone's 60 frames a second and keeps the phone's resolution, which SwiftShader draws slower.
  const game = new GamePage(page, `${server.url}?${new URLSearchParams({ save, clock: String(CLOCK), autoplay: '1',
    'device-fps': '60' })}`);
  try {
    await game.load(() => page.goto(game.url));
    await game.animationFrames(60);
    const stats = await game.frameCpu(300);
    const canvas = await page.$eval('#game', (element) => [element.width, element.height]);
    const state = await game.state();
    await page.screenshot({ path: join(out, 'late-game-phone.png') });
    measured.late_frame_stats = { ...stats, canvas, expand_level: state.expand_level, item_count: state.item_count,
      capacity_level: state.capacity_level };
    console.log(`late-game frames on a phone: ${JSON.stringify(measured.late_frame_stats)}`);
    assert.deepEqual(canvas, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor],
      'the canvas is not drawn at the phone\'s full resolution');
    withinBudget('lateFrameCpuMs', Number(stats.meanCpuMs.toFixed(3)));
    withinBudget('lateFrameP95CpuMs', Number(stats.p95CpuMs.toFixed(3)));
  } finally {
    await game.close();
  }
});
