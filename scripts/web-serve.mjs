#!/usr/bin/env node
// Serves the browser build (make web-play): the files of one folder, compressed as a web server
// would send them, never cached by the browser without asking (so a new build is seen at once,
// and the game's service worker decides when it takes over).
//
//   node scripts/web-serve.mjs FOLDER [--host 127.0.0.1] [--port 8000]
//
// --host 0.0.0.0 listens on every interface, so that a phone on the same network can open the
// game: then anyone who can reach this machine can, too (docs/web.md).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import { networkInterfaces } from 'node:os';
import path from 'node:path';

function fail(message) {
  console.error(`web-serve: ${message}`);
  process.exit(2);
}

const argv = process.argv.slice(2);
let root = null;
let host = '127.0.0.1';
let port = 8000;
for (let i = 0; i < argv.length; ++i) {
  const argument = argv[i];
  if (argument === '--host' && i + 1 < argv.length) {
    host = argv[++i];
  } else if (argument === '--port' && i + 1 < argv.length) {
    const text = argv[++i];
    port = Number(text);
    if (!/^\d+$/.test(text) || port > 65535) {
      fail(`--port takes a number from 0 to 65535, not '${text}'`);
    }
  } else if (root === null && !argument.startsWith('--')) {
    root = path.resolve(argument);
  } else {
    fail(`unknown argument '${argument}'; usage: web-serve.mjs FOLDER [--host H] [--port N]`);
  }
}
if (root === null) {
  fail('usage: web-serve.mjs FOLDER [--host H] [--port N]');
}
try {
  if (!(await stat(path.join(root, 'index.html'))).isFile()) {
    throw new Error();
  }
} catch {
  fail(`'${root}' has no index.html; make web builds the page into build-web/site`);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.conf': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// PNG pictures are compressed already; everything else of the build shrinks.
const compressible = (extension) => extension !== '.png';

// Files as last read, with their compressed form, kept while the file is unchanged.
const files = new Map();
async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) {
    return null;
  }
  const known = files.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) {
    return known;
  }
  const body = await readFile(file);
  const entry = {
    mtimeMs: info.mtimeMs,
    size: info.size,
    body,
    gzip: compressible(path.extname(file)) ? gzipSync(body, { level: 9 }) : null,
    etag: '"' + createHash('sha256').update(body).digest('hex').slice(0, 32) + '"',
  };
  files.set(file, entry);
  return entry;
}

const server = createServer(async (request, response) => {
  const started = Date.now();
  let status = 200;
  try {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      status = 405;
      response.writeHead(status, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    } catch {
      status = 400;
      response.writeHead(status).end();
      return;
    }
    if (pathname.endsWith('/')) {
      pathname += 'index.html';
    }
    // Only files inside the folder: a path that climbs out of it, or names a hidden file, is
    // not there.
    const file = path.resolve(root, '.' + path.posix.normalize(pathname));
    const inside = file.startsWith(root + path.sep);
    const hidden = pathname.split('/').some((part) => part.startsWith('.'));
    const entry = inside && !hidden ? await load(file).catch(() => null) : null;
    if (!entry) {
      status = 404;
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: entry.etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (request.headers['if-none-match'] === entry.etag) {
      status = 304;
      response.writeHead(status, headers).end();
      return;
    }
    let body = entry.body;
    if (entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      body = entry.gzip;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(status, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch (error) {
    status = 500;
    console.error(`web-serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) {
      response.writeHead(status).end();
    }
  } finally {
    if (process.env.WEB_SERVE_LOG) {
      console.log(`${request.method} ${request.url} ${status} ${Date.now() - started} ms`);
    }
  }
});

server.on('error', (error) => {
  fail(
    error.code === 'EADDRINUSE'
      ? `port ${port} on ${host} is taken; pick another with PORT=N (make web-play PORT=8001)`
      : error.message,
  );
});
server.listen(port, host, () => {
  const { port: bound } = server.address();
  const shown = host.includes(':') ? `[${host}]` : host;
  console.log(`web-serve: serving ${root}`);
  console.log(`web-serve: open http://${shown === '0.0.0.0' ? '127.0.0.1' : shown}:${bound}/`);
  if (host === '0.0.0.0' || host === '::') {
    for (const addresses of Object.values(networkInterfaces())) {
      for (const address of addresses || []) {
        if (address.family === 'IPv4' && !address.internal) {
          console.log(`web-serve: from another device: http://${address.address}:${bound}/`);
        }
      }
    }
    console.log('web-serve: listening on every interface: anyone on these networks can open it');
  }
  console.log('web-serve: Ctrl-C stops it');
});
