// The page in a second browser engine: Firefox, drawing WebGL 2 on llvmpipe through a virtual display, plays the
// seeded half hour to the native build's report and buys a unit at a touch and a click on the drawn button.
// Usage: xvfb-run -a node firefox.test.mjs --site build/web/site --native build/release/app/ringmerge
//        --out build/web/browser-test
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { openWithGoldForUnits, pressAddUnit } from './support/AddUnit.mjs';
import { launchFirefox } from './support/GamePage.mjs';
import { playHalfHour } from './support/HalfHour.mjs';
import { NativeGame } from './support/NativeGame.mjs';
import { startStaticServer } from './support/StaticServer.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, native: { type: 'string' }, out: { type: 'string' } },
});
for (const name of ['site', 'native', 'out'])
  if (!options[name]) throw new Error(`firefox.test.mjs: --${name} is missing; usage: node firefox.test.mjs --site DIR --native BINARY --out DIR`);
const out = resolve(options.out);
const native = new NativeGame(resolve(options.native));

const measured = {};
let server;
let browser;

before(async () => {
  await mkdir(out, { recursive: true });
  server = await startStaticServer(resolve(options.site));
  browser = await launchFirefox();
  measured.browser = await browser.version();
  console.log(`firefox test: ${measured.browser} on ${server.url}`);
});

after(async () => {
  await browser?.close();
  await server?.close();
  await writeFile(join(out, 'firefox.json'), `${JSON.stringify(measured, null, 2)}\n`);
});

test('the seeded 30-minute autoplay in Firefox ends with the native build\'s report', async () => {
  measured.half_hour = await playHalfHour(browser, server.url, native, `firefox-halfhour-${process.pid}`);
  assert.deepEqual(measured.half_hour.differences, {}, 'Firefox ended the half hour with other figures than the native build');
});

test('a touch and a mouse click on the drawn "add unit" button each buy a unit in Firefox', async () => {
  const game = await openWithGoldForUnits(browser, server.url, `firefox-taps-${process.pid}`);
  try {
    await pressAddUnit(game, join(out, 'firefox-before-taps.png'), {
      touch: (x, y) => game.page.touchscreen.tap(x, y),
      'mouse click': (x, y) => game.page.mouse.click(x, y, { delay: 50 }),
    });
  } finally {
    await game.close();
  }
});
