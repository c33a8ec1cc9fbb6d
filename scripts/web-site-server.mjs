// The browser build's files served as a web server would send them: compressed (brotli where
// the browser accepts it, else gzip; the copies made at build time by scripts/web-precompress.mjs,
// or made here for a file that has none), never cached by the browser without asking (so a new
// build is seen at once, and the game's service worker decides when it takes over), and nothing
// outside the folder or hidden in it. make web-play (scripts/web-serve.mjs) and the browser tests
// (tests/web/lib/serve.js) both serve the build through this one server.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import { COMPRESSED_DIR, STORED_AS_IS } from './web-precompress.mjs';
import path from 'node:path';

// An http.Server (not yet listening) for the files under `folder`. `onSent(url, bytes)`, when
// given, hears of every body sent, for counting what a page moves.
export function createSiteServer(folder, { onSent = null } = {}) {
  const root = path.resolve(folder);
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
    '.ogg': 'audio/ogg',
    '.conf': 'text/plain; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
  };
  const compressible = (extension) => !STORED_AS_IS.has(extension);

  // The build's own compressed copy of `file` in `encoding` ('br', 'gz'), when it has one made
  // after the file was.
  async function builtCopy(file, encoding, info) {
    const copy = path.join(root, COMPRESSED_DIR, path.relative(root, file) + '.' + encoding);
    try {
      const copyInfo = await stat(copy);
      return copyInfo.isFile() && copyInfo.mtimeMs >= info.mtimeMs ? await readFile(copy) : null;
    } catch {
      return null;
    }
  }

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
    const packed = compressible(path.extname(file));
    const entry = {
      mtimeMs: info.mtimeMs,
      size: info.size,
      body,
      brotli: packed ? await builtCopy(file, 'br', info) : null,
      gzip: packed ? (await builtCopy(file, 'gz', info)) || gzipSync(body, { level: 9 }) : null,
      etag: createHash('sha256').update(body).digest('hex').slice(0, 32),
    };
    files.set(file, entry);
    return entry;
  }

  return createServer(async (request, response) => {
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
      // Each encoding is its own version of the file, with its own tag.
      const accepts = request.headers['accept-encoding'] || '';
      let body = entry.body;
      let encoding = null;
      if (entry.brotli && /\bbr\b/.test(accepts)) {
        encoding = 'br';
        body = entry.brotli;
      } else if (entry.gzip && /\bgzip\b/.test(accepts)) {
        encoding = 'gzip';
        body = entry.gzip;
      }
      const etag = '"' + entry.etag + (encoding ? '-' + encoding : '') + '"';
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (request.headers['if-none-match'] === etag) {
        status = 304;
        response.writeHead(status, headers).end();
        return;
      }
      if (encoding) {
        headers['Content-Encoding'] = encoding;
      }
      headers['Content-Length'] = body.length;
      response.writeHead(status, headers);
      if (request.method === 'HEAD') {
        response.end();
      } else {
        onSent?.(request.url, body.length);
        response.end(body);
      }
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
}
