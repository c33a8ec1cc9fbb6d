'use strict';
// The browser build served on loopback by the game's own server (scripts/web-site-server.mjs,
// the one make web-play runs: brotli or gzip as the browser accepts, each file's tag, nothing
// outside the folder), on a free port. It counts the bytes it sends, so the figures can say what
// a first start transfers.
//
//   node lib/serve.js DIR [PORT]   serves DIR on 127.0.0.1 and prints its address

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const SITE_SERVER = pathToFileURL(
  path.join(__dirname, '..', '..', '..', 'scripts', 'web-site-server.mjs'),
).href;

// Starts serving `dir`; resolves to {url, port, close(), sent(), reset(), requests()}.
async function serve(dir, port = 0) {
  const { createSiteServer } = await import(SITE_SERVER);
  let sentBytes = 0;
  let log = [];
  const server = createSiteServer(dir, {
    onSent: (url, bytes) => {
      sentBytes += bytes;
      log.push({ path: url, bytes });
    },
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
