#!/usr/bin/env node
// Serves the browser build (make web-play) on one address, through the build's own server
// (scripts/web-site-server.mjs: compressed as a web server sends it, nothing outside the folder).
//
//   node scripts/web-serve.mjs FOLDER [--host 127.0.0.1] [--port 8000]
//
// --host 0.0.0.0 listens on every interface, so that a phone on the same network can open the
// game: then anyone who can reach this machine can, too (docs/web.md).
import { stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { createSiteServer } from './web-site-server.mjs';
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

const server = createSiteServer(root);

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
