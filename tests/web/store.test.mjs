// The save in the browser, looked at in IndexedDB itself: what a run commits is there in the store's shape once the run
// is done, a database that is no store is set aside and the game starts on an empty save, and a row whose key is no
// text is moved to the rejected rows at the first commit. (Reloads, killed tabs and a second tab are run.mjs's cases.)
// Usage: node --test store.test.mjs -- --site build/web/site
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { parseArgs } from 'node:util';

import { GamePage, launchChromium } from './support/GamePage.mjs';
import { startStaticServer } from './support/StaticServer.mjs';

const { values: options } = parseArgs({ options: { site: { type: 'string' } }, strict: false });
if (!options.site) throw new Error('store.test.mjs: --site is missing; usage: node --test store.test.mjs -- --site DIR');
const site = resolve(options.site);

let server;
let browser;
let saves = 0;

function freshSave(what) {
  saves += 1;
  return `store-${what}-${process.pid}-${saves}`;
}

// Runs in the page: every store of the database `name` as [key, record] pairs, or null when there is no such database.
async function readDatabase(name) {
  if (!(await indexedDB.databases()).some((info) => info.name === name)) return null;
  const db = await new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const contents = {};
  for (const store of db.objectStoreNames) {
    const records = db.transaction(store).objectStore(store);
    contents[store] = await new Promise((resolve) => {
      const keys = records.getAllKeys();
      const values = records.getAll();
      values.onsuccess = () => resolve(keys.result.map((key, at) => [key, values.result[at]]));
    });
  }
  db.close();
  return contents;
}

// Runs in the page: creates the database `name` at version 1 with `stores` ({store: [[key, record], ...]}); a store
// named "prefs_rejected" numbers its records.
async function writeDatabase({ name, stores }) {
  await new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 1);
    request.onupgradeneeded = () => {
      for (const [store, records] of Object.entries(stores)) {
        const created = request.result.createObjectStore(store, store === 'prefs_rejected' ? { autoIncrement: true } : {});
        for (const [key, record] of records) created.put(record, key);
      }
    };
    request.onsuccess = () => {
      request.result.close();
      resolve();
    };
    request.onerror = () => reject(request.error);
  });
}

// A page of the site's origin on a save of its own, to look at the other saves' databases from.
function inspector() {
  return GamePage.open(browser, server.url, { save: freshSave('look'), frames: '120', fast: '1' });
}

before(async () => {
  server = await startStaticServer(site);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test('a finished run leaves its rows in the save\'s database as typed records', async () => {
  const save = freshSave('rows');
  const game = await GamePage.open(browser, server.url, { save, seed: '1', autoplay: '1', fast: '1', frames: '600' });
  await game.done(120);
  await game.close();
  const look = await inspector();
  const contents = await look.page.evaluate(readDatabase, `ringmerge-save:${save}`);
  await look.close();
  assert.ok(contents, `the database ringmerge-save:${save} is missing after the run`);
  assert.deepEqual(Object.keys(contents).sort(), ['prefs', 'prefs_rejected']);
  assert.ok(contents.prefs.length > 0, 'the run committed no rows');
  for (const [key, record] of contents.prefs) {
    assert.equal(typeof key, 'string', `a row's key is ${JSON.stringify(key)}, not a text`);
    const wanted = ['number', 'number', 'string'][record.kind];
    assert.ok(wanted, `the row "${key}" has the kind ${JSON.stringify(record.kind)}, none of 0, 1 and 2`);
    assert.equal(typeof record.value, wanted, `the row "${key}" of kind ${record.kind} holds ${JSON.stringify(record.value)}`);
    if (record.kind === 0) assert.ok(Number.isInteger(record.value), `the int row "${key}" holds ${record.value}`);
  }
});

test('a database that is no store is set aside with its records, and the game starts on an empty save', async () => {
  const save = freshSave('damaged');
  const look = await inspector();
  await look.page.evaluate(writeDatabase, {
    name: `ringmerge-save:${save}`,
    stores: { prefs: [['gold', { kind: 1, value: 5 }]], junk: [['kept', 'as it was']] },
  });
  const game = await GamePage.open(browser, server.url, { save, frames: '60', fast: '1' });
  await game.done(60);
  assert.ok(game.console.some((line) => line.includes('is not a valid store') && line.includes('junk, prefs')),
    `the page did not report the invalid save:${game.tail()}`);
  await game.close();
  const names = await look.page.evaluate(async () => (await indexedDB.databases()).map((info) => info.name));
  const aside = names.find((name) => name.startsWith(`ringmerge-save:${save}.corrupt-`));
  assert.ok(aside, `no database was set aside for ${save}; there are ${names.join(', ')}`);
  const kept = await look.page.evaluate(readDatabase, aside);
  assert.deepEqual(kept.records.map(([, record]) => [record.store, record.key, record.value]).sort(),
    [['junk', 'kept', 'as it was'], ['prefs', 'gold', { kind: 1, value: 5 }]]);
  const fresh = await look.page.evaluate(readDatabase, `ringmerge-save:${save}`);
  assert.deepEqual(Object.keys(fresh).sort(), ['prefs', 'prefs_rejected']);
  assert.ok(!fresh.prefs.some(([key]) => key === 'gold'), 'the new save still holds the invalid save\'s row');
  await look.close();
});

test('a row whose key is no text moves to the rejected rows at the first commit, as it was stored', async () => {
  const save = freshSave('stray');
  const look = await inspector();
  await look.page.evaluate(writeDatabase, {
    name: `ringmerge-save:${save}`,
    stores: { prefs: [[7, { kind: 0, value: 4 }]], prefs_rejected: [] },
  });
  const game = await GamePage.open(browser, server.url, { save, frames: '60', fast: '1' });
  await game.done(60);
  await game.close();
  const contents = await look.page.evaluate(readDatabase, `ringmerge-save:${save}`);
  await look.close();
  assert.ok(!contents.prefs.some(([key]) => key === 7), 'the row under the key 7 is still among the rows');
  const rejected = contents.prefs_rejected.map(([, record]) => record);
  assert.equal(rejected.length, 1, `the rejected rows are ${JSON.stringify(rejected)}`);
  assert.deepEqual({ ...rejected[0], rejected_at: undefined },
    { key: 7, kind: 0, value: 4, reason: 'has a key that is no text', used: '', rejected_at: undefined });
  assert.match(rejected[0].rejected_at, /^\d{8}-\d{6}$/);
});

test('a page that refuses its parameters holds no save: the next tab on that save plays', async () => {
  const save = freshSave('refused');
  for (const [query, named] of [[{ save, minutes: 'abc' }, save], [{ save: '' }, 'default']]) {
    const refused = await GamePage.create(browser, server.url, query);
    const { error } = await refused.refusal();
    assert.match(error, /parameter/, `the page ${refused.url} refused with "${error}"`);
    // The refused tab stays open while the next one takes the save it would have named.
    const next = await GamePage.open(browser, server.url, { save: named });
    assert.equal(await next.page.evaluate(() => window.ringmerge.error), null, `the tab on "${named}" after ${refused.url} shows an error`);
    await next.close();
    await refused.close();
  }
});
