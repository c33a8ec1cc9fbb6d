'use strict';
// A static server for the browser build on loopback, as a web server would send it: every
// text-like file gzip-compressed when the browser accepts gzip, the rest as they are. It counts
// the bytes it sends, so the figures can say what a first start transfers.
//
//   node lib/serve.js DIR [PORT]   serves DIR on 127.0.0.1 and prints its address

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.ttf': 'font/ttf',
  '.conf': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// Pictures and sounds are compressed already; a server gains nothing by zipping them again.
const STORED = new Set(['.png', '.ogg']);

// Compressed copies are made once per file and kept while the file is unchanged.
const cache = new Map();
function compressed(file, stat, body) {
  const key = `${file}:${stat.mtimeMs}:${stat.size}`;
  let hit = cache.get(key);
  if (!hit) {
    hit = zlib.gzipSync(body, { level: 9 });
    cache.set(key, hit);
  }
  return hit;
}

// Resolves a request path inside `root`, or null for anything that would leave it.
function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

// Starts serving `dir`; resolves to {url, port, close(), sent(), reset(), requests()}.
function serve(dir, port = 0) {
  const root = path.resolve(dir);
  let sentBytes = 0;
  let log = [];
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file = resolveInside(root, req.url);
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    let stat;
    try {
      stat = file && fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const ext = path.extname(file).toLowerCase();
    let body = fs.readFileSync(file);
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      // Every response is revalidated, as the service worker decides what is kept.
      'Cache-Control': 'no-cache',
    };
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip && !STORED.has(ext) && body.length > 256) {
      body = compressed(file, stat, body);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    sentBytes += body.length;
    log.push({ path: req.url, bytes: body.length });
    res.end(body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const actual = server.address().port;
      resolve({
        port: actual,
        url: `http://127.0.0.1:${actual}/`,
        sent: () => sentBytes,
        requests: () => log.slice(),
        reset: () => {
          sentBytes = 0;
          log = [];
        },
        close: () =>
          new Promise((done) => {
            server.closeAllConnections?.();
            server.close(() => done());
          }),
      });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir || !fs.existsSync(dir)) {
    console.error('usage: node lib/serve.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, Number(port || 0)).then((s) => console.log(`serving ${dir} at ${s.url}`));
}
