// scripts/serve_site.py, the server of scripts/web, as a browser meets it: every file with a validator and
// "no-cache", a 304 without a body while the file is unchanged, each encoding with a tag of its own, and the new
// file as soon as it changes on disk.
// Usage: node serve_site.test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, utimes, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const script = fileURLToPath(new URL('../../scripts/serve_site.py', import.meta.url));
const python = process.env.RINGMERGE_PYTHON ?? '/usr/bin/python3';

let folder;
let server;
let url;

before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'ringmerge-serve-'));
  await writeFile(join(folder, 'index.html'), '<!doctype html><title>first</title>\n');
  await writeFile(join(folder, 'game.wasm'), Buffer.alloc(4096, 7));
  server = spawn(python, [script, folder, '127.0.0.1', String(20000 + (process.pid % 20000))], { stdio: ['ignore', 'pipe', 'inherit'] });
  url = await new Promise((resolve, reject) => {
    let printed = '';
    server.stdout.on('data', (data) => {
      printed += data;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(printed);
      if (found) resolve(found[0]);
    });
    server.once('exit', (code) => reject(new Error(`${script} ended (${code}) before serving: ${printed}`)));
  });
});

after(() => server?.kill());

// node's fetch decodes gzip itself; these requests keep the body as sent.
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    request(new URL(path, url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const ENCODINGS = [
  { name: 'plain', headers: {}, decode: (body) => body },
  { name: 'gzip', headers: { 'Accept-Encoding': 'gzip, deflate' }, decode: gunzipSync },
];

test('each file comes with a validator and no-cache, and an unchanged one is a 304 without a body in each encoding', async () => {
  const tags = new Set();
  for (const { name, headers, decode } of ENCODINGS) {
    for (const path of ['/?seed=1', '/game.wasm']) {
      const first = await get(path, headers);
      assert.equal(first.status, 200, `${name} ${path}`);
      assert.equal(first.headers['cache-control'], 'no-cache', `${name} ${path}: Cache-Control`);
      assert.ok(first.headers.etag && first.headers['last-modified'], `${name} ${path} has no ETag or Last-Modified`);
      assert.ok(decode(first.body).length > 0, `${name} ${path} sent no body`);
      tags.add(first.headers.etag);
      const again = await get(path, { ...headers, 'If-None-Match': first.headers.etag });
      assert.equal(again.status, 304, `${name} ${path} asked with its own ETag`);
      assert.equal(again.body.length, 0, `${name} ${path}: the 304 has a body`);
    }
  }
  assert.equal(tags.size, 4, 'two files in two encodings share a tag');
  const other = await get('/game.wasm', { 'If-None-Match': (await get('/', {})).headers.etag });
  assert.equal(other.status, 200, "game.wasm answered another file's tag with a 304");
});

test('a file changed on disk is sent anew to a browser holding the old one, compressed or not', async () => {
  const held = await Promise.all(ENCODINGS.map(({ headers }) => get('/', headers)));
  await writeFile(join(folder, 'index.html'), '<!doctype html><title>second</title>\n');
  // Its time moves on as a rebuild's would, also on a file system that keeps coarse times.
  const later = new Date(Date.now() + 1500);
  await utimes(join(folder, 'index.html'), later, later);
  for (const [i, { name, headers, decode }] of ENCODINGS.entries()) {
    const now = await get('/', { ...headers, 'If-None-Match': held[i].headers.etag });
    assert.equal(now.status, 200, `${name}: the changed index.html was answered ${now.status}`);
    assert.match(decode(now.body).toString(), /second/, `${name}: the old index.html was sent`);
  }
});
