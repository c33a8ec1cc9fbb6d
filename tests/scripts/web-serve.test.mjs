// scripts/web-serve.mjs, the server of make web-play: it serves the folder's files and nothing
// outside it, sends the browser build's types, and compresses what shrinks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

const server = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/web-serve.mjs');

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
