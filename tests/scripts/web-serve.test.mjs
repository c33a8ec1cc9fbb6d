// scripts/web-serve.mjs, the server of make web-play: it serves the folder's files and nothing
// outside it, sends the browser build's types, and compresses what shrinks: brotli from the
// build's copies (scripts/web-precompress.mjs) where the browser takes it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync, existsSync, utimesSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync, brotliDecompressSync } from 'node:zlib';

const scripts = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts');
const server = path.join(scripts, 'web-serve.mjs');

function start(folder, ...extra) {
  const child = spawn(process.execPath, [server, folder, '--port', '0', ...extra]);
  let output = '';
  return new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /open http:\/\/127\.0\.0\.1:(\d+)\//.exec(output);
      if (found) {
        resolve({ child, port: Number(found[1]) });
      }
    });
    child.on('exit', (code) => reject(new Error(`server ended (${code}): ${output}`)));
  });
}

function get(port, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: target, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the build, and nothing outside its folder', async () => {
  const root = mkdtempSync(path.join(tmpdir(), 'web-serve-'));
  const site = path.join(root, 'site');
  mkdirSync(path.join(site, 'packs'), { recursive: true });
  writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>page</title>');
  writeFileSync(path.join(site, 'slots.wasm'), Buffer.alloc(4096, 7));
  writeFileSync(path.join(site, '.hidden'), 'no');
  writeFileSync(path.join(root, 'secret.txt'), 'outside');
  const { child, port } = await start(site);
  try {
    const page = await get(port, '/?seed=4');
    assert.equal(page.status, 200);
    assert.match(page.headers['content-type'], /^text\/html/);
    assert.equal(page.headers['cache-control'], 'no-cache');

    const wasm = await get(port, '/slots.wasm', { 'accept-encoding': 'gzip, br' });
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    assert.equal(wasm.headers['content-encoding'], 'gzip');
    assert.deepEqual(gunzipSync(wasm.body), Buffer.alloc(4096, 7));
    const plain = await get(port, '/slots.wasm');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.length, 4096);
    const again = await get(port, '/slots.wasm', { 'if-none-match': plain.headers.etag });
    assert.equal(again.status, 304);

    for (const target of ['/../secret.txt', '/%2e%2e/secret.txt', '/packs/..%2f..%2fsecret.txt',
      '/.hidden', '/missing.js', '/%zz']) {
      const refused = await get(port, target);
      assert.ok(refused.status === 404 || refused.status === 400, `${target}: ${refused.status}`);
      assert.ok(!refused.body.toString().includes('outside'), target);
    }
  } finally {
    child.kill();
    rmSync(root, { recursive: true, force: true });
  }
});

test('refuses a folder without a page and a bad port', async () => {
  const root = mkdtempSync(path.join(tmpdir(), 'web-serve-'));
  try {
    for (const args of [[root], [root, '--port', 'eighty']]) {
      const child = spawn(process.execPath, [server, ...args]);
      let errors = '';
      child.stderr.on('data', (chunk) => (errors += chunk));
      const code = await new Promise((resolve) => child.on('exit', resolve));
      assert.equal(code, 2);
      assert.match(errors, /^web-serve: /);
    }
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test("sends the build's brotli copies to a browser that takes them, gzip to the others", async () => {
  const site = mkdtempSync(path.join(tmpdir(), 'web-serve-'));
  const wasm = Buffer.from('wasm code '.repeat(2000));
  const page = Buffer.from('<!doctype html><title>page</title>'.repeat(50));
  writeFileSync(path.join(site, 'index.html'), page);
  writeFileSync(path.join(site, 'slots.wasm'), wasm);
  writeFileSync(path.join(site, 'icon.png'), Buffer.alloc(2048, 3));
  execFileSync(process.execPath, [path.join(scripts, 'web-precompress.mjs'), site]);
  assert.ok(existsSync(path.join(site, '.compressed/slots.wasm.br')));
  assert.ok(!existsSync(path.join(site, '.compressed/icon.png.br')), 'pictures get no copy');
  // A page changed after its copies were made is compressed afresh, never sent stale.
  const changed = Buffer.from('<!doctype html><title>new</title>'.repeat(50));
  writeFileSync(path.join(site, 'index.html'), changed);
  const later = new Date(Date.now() + 60000);
  utimesSync(path.join(site, 'index.html'), later, later);
  const { child, port } = await start(site);
  try {
    const br = await get(port, '/slots.wasm', { 'accept-encoding': 'gzip, deflate, br' });
    assert.equal(br.headers['content-encoding'], 'br');
    assert.deepEqual(brotliDecompressSync(br.body), wasm);
    const gz = await get(port, '/slots.wasm', { 'accept-encoding': 'gzip' });
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.deepEqual(gunzipSync(gz.body), wasm);
    assert.notEqual(br.headers.etag, gz.headers.etag);
    // A tag is one encoding's: the gzip one does not answer a brotli request with 304.
    const other = await get(port, '/slots.wasm', { 'accept-encoding': 'br', 'if-none-match': gz.headers.etag });
    assert.equal(other.status, 200);
    const same = await get(port, '/slots.wasm', { 'accept-encoding': 'br', 'if-none-match': br.headers.etag });
    assert.equal(same.status, 304);

    const fresh = await get(port, '/', { 'accept-encoding': 'br, gzip' });
    assert.equal(fresh.headers['content-encoding'], 'gzip');
    assert.deepEqual(gunzipSync(fresh.body), changed);
    const png = await get(port, '/icon.png', { 'accept-encoding': 'br, gzip' });
    assert.equal(png.headers['content-encoding'], undefined);
    assert.equal((await get(port, '/.compressed/slots.wasm.br')).status, 404);
  } finally {
    child.kill();
    rmSync(site, { recursive: true, force: true });
  }
});
