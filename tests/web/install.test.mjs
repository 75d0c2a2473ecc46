// The page as an app on a phone's home screen, in headless Chromium: its manifest and icons, Chromium's verdict on
// installing it, its offline copy (one visit caches the build; with the network gone the game starts from that cache
// with its save; a new build on the server replaces the cached one at the next visit with network), and the page
// played without one where browsers offer no service worker (plain http from another machine).
// Usage: node install.test.mjs --site build/web/site --out build/web/browser-test
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { GamePage, launchChromium } from './support/GamePage.mjs';
import { startStaticServer } from './support/StaticServer.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' }, out: { type: 'string' } } });
for (const name of ['site', 'out'])
  if (!options[name]) throw new Error(`install.test.mjs: --${name} is missing; usage: node install.test.mjs --site DIR --out DIR`);
const site = resolve(options.site);
const out = resolve(options.out);

// What a run keeps in its save, as a start from the offline copy must find it.
const KEPT = ['expand_level', 'max_level', 'item_count', 'capacity_level', 'income_level'];

// A host name for this machine that the browser does not count as its own.
const INSECURE = 'phone.test';

const measured = {};
let browser;

before(async () => {
  await mkdir(out, { recursive: true });
  // Chromium installs nothing from an incognito context, so every case here plays in the browser's own profile. The
  // name INSECURE reaches this machine as another machine's address would: over plain http, no secure page.
  browser = await launchChromium([`--host-resolver-rules=MAP ${INSECURE} 127.0.0.1`]);
});

after(async () => {
  await browser?.close();
  await writeFile(join(out, 'install.json'), `${JSON.stringify(measured, null, 2)}\n`);
});

// The cache the worker of the site in `folder` fills.
async function cacheOf(folder) {
  const worker = await readFile(join(folder, 'service-worker.js'), 'utf8');
  const name = /const CACHE = '([^']+)'/.exec(worker)?.[1];
  assert.ok(name, `${join(folder, 'service-worker.js')} names no cache (const CACHE = '...')`);
  return name;
}

// Waits until the page's requests go through the worker: it is installed, has cached the build and took the page.
function controlled(game) {
  return game.within(60, 'the service worker to take the page over', () =>
    game.page.waitForFunction(() => navigator.serviceWorker?.controller, { timeout: 0, polling: 100 }));
}

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'an icon is no PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the manifest names the game, a portrait standalone app and its icons of 192 and 512 px, and Chromium finds the page installable', async () => {
  const server = await startStaticServer(site);
  const game = await GamePage.open(browser, server.url, { seed: '1', save: `install-${process.pid}` });
  try {
    await controlled(game);
    const cdp = await game.page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], `Chromium found faults in ${manifest.url}`);
    const fields = JSON.parse(manifest.data);
    for (const [key, value] of Object.entries({ name: 'Ring Merge', short_name: 'Ring Merge', display: 'standalone',
      orientation: 'portrait', start_url: './' }))
      assert.equal(fields[key], value, `the manifest's ${key} is ${fields[key]}, not ${value}`);
    for (const key of ['theme_color', 'background_color'])
      assert.match(fields[key] ?? '', /^#[0-9a-f]{6}$/i, `the manifest's ${key} is ${fields[key]}`);
    const icons = {};
    for (const icon of fields.icons)
      icons[icon.sizes] = pngSize(await readFile(join(site, icon.src)));
    assert.deepEqual(icons, { '192x192': '192x192', '512x512': '512x512' },
      'the icons (listed size: drawn size) are not one of 192 and one of 512 px as listed');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    measured.installability_errors = installabilityErrors;
    console.log(`install: Chromium's installability errors ${JSON.stringify(installabilityErrors)}`);
    assert.deepEqual(installabilityErrors, [], 'Chromium would not install the page');
  } finally {
    await game.close();
    await server.close();
  }
});

test('after one visit the game starts with no network and with its save, and a new build replaces the cached one at the next visit with network', async () => {
  // A copy of the site, so that a new build can be put in its place; served again on the same port (the same origin)
  // once the network is back.
  const folder = await mkdtemp(join(tmpdir(), 'ringmerge-site-'));
  await cp(site, folder, { recursive: true });
  let server = await startStaticServer(folder);
  const { port } = server;
  const save = `offline-${process.pid}`;
  const visit = { save };
  const game = await GamePage.open(browser, server.url, { seed: '1', autoplay: '1', frames: '7200', fast: '1', save });
  try {
    const played = await game.done(120);
    await controlled(game);
    const cached = await cacheOf(folder);
    assert.deepEqual(await game.page.evaluate(() => caches.keys()), [cached], 'the visit left other caches');

    await server.close();
    await game.page.setOfflineMode(true);
    game.url = `${server.url}?${new URLSearchParams(visit)}`;
    await game.load(() => game.page.goto(game.url));
    const offline = await game.state();
    measured.offline = { played, offline };
    console.log(`offline: played ${JSON.stringify(played)}\noffline: started offline ${JSON.stringify(offline)}`);
    for (const key of KEPT)
      assert.equal(offline[key], played[key], `${key} was ${played[key]} when the visit ended, ${offline[key]} offline`);

    // The next build: another worker (another cache name) and another page.
    const next = `${cached}-next`;
    await writeFile(join(folder, 'service-worker.js'),
      (await readFile(join(folder, 'service-worker.js'), 'utf8')).replace(cached, next));
    const marker = '<!-- the next build -->';
    await writeFile(join(folder, 'index.html'), `${await readFile(join(folder, 'index.html'), 'utf8')}${marker}\n`);
    server = await startStaticServer(folder, port);
    await game.page.setOfflineMode(false);
    await game.reload();
    await game.within(60, `the cache ${next} to replace ${cached}`, () => game.page.waitForFunction(
      (name) => caches.keys().then((names) => names.length === 1 && names[0] === name), { timeout: 0, polling: 100 },
      next));
    await game.reload();
    assert.ok((await game.page.content()).includes(marker), 'the visit after the new build was cached shows the old page');
    const updated = await game.state();
    for (const key of KEPT)
      assert.equal(updated[key], played[key], `${key} was ${played[key]} before the new build, ${updated[key]} after it`);
  } finally {
    await game.close();
    await server.close();
  }
});

test('over plain http from another machine the page has no offline copy and plays all the same', async () => {
  const server = await startStaticServer(site);
  const game = await GamePage.open(browser, server.url.replace('127.0.0.1', INSECURE), { seed: '1', save: `lan-${process.pid}` });
  try {
    const page = await game.page.evaluate(() => ({ secure: isSecureContext, worker: 'serviceWorker' in navigator }));
    assert.deepEqual(page, { secure: false, worker: false }, `${game.url} is taken for a secure page`);
    const was = await game.state();
    await game.animationFrames(30);
    const now = await game.state();
    assert.ok(now.game_seconds > was.game_seconds, `the game stopped at ${was.game_seconds} s of game time`);
    assert.equal(await game.page.evaluate(() => window.ringmerge.error), null, 'the page shows an error');
    const uncaught = game.console.filter((line) => line.startsWith('uncaught:'));
    assert.deepEqual(uncaught, [], 'the page threw');
  } finally {
    await game.close();
    await server.close();
  }
});
