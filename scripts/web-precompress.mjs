#!/usr/bin/env node
// Compresses the browser build's files once, at build time, as a web server sends them
// (scripts/web-site.sh runs it): brotli at its best quality for browsers that accept it (the
// .wasm a fifth smaller than with gzip), gzip for the others. The copies go under SITE/.compressed/
// (the same relative paths, with .br and .gz added): the page never names them, the service
// worker's list leaves hidden files out, and scripts/web-serve.mjs answers with them.
//
//   node scripts/web-precompress.mjs SITE
//
// Pictures and sounds (PNG, Ogg) are compressed already and get no copy.
import { readdir, readFile, writeFile, mkdir, rm } from 'node:fs/promises';
import { brotliCompress, gzip, constants } from 'node:zlib';
import { promisify } from 'node:util';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const COMPRESSED_DIR = '.compressed';
export const STORED_AS_IS = new Set(['.png', '.ogg']);

const brotli = promisify(brotliCompress);
const gzipped = promisify(gzip);

async function filesUnder(root, dir = '') {
  const found = [];
  for (const entry of await readdir(path.join(root, dir), { withFileTypes: true })) {
    if (entry.name.startsWith('.')) {
      continue;
    }
    const relative = path.join(dir, entry.name);
    if (entry.isDirectory()) {
      found.push(...(await filesUnder(root, relative)));
    } else if (entry.isFile()) {
      found.push(relative);
    }
  }
  return found;
}

async function main() {
  const [site] = process.argv.slice(2);
  if (!site) {
    console.error('usage: web-precompress.mjs SITE');
    process.exit(2);
  }
  const root = path.resolve(site);
  const out = path.join(root, COMPRESSED_DIR);
  await rm(out, { recursive: true, force: true });
  let plain = 0;
  let br = 0;
  let gz = 0;
  const files = (await filesUnder(root)).filter((f) => !STORED_AS_IS.has(path.extname(f)));
  await Promise.all(
    files.map(async (file) => {
      const body = await readFile(path.join(root, file));
      const [b, g] = await Promise.all([
        brotli(body, {
          params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
          },
        }),
        gzipped(body, { level: 9 }),
      ]);
      await mkdir(path.dirname(path.join(out, file)), { recursive: true });
      await writeFile(path.join(out, file + '.br'), b);
      await writeFile(path.join(out, file + '.gz'), g);
      plain += body.length;
      br += b.length;
      gz += g.length;
    }),
  );
  const kb = (n) => Math.round(n / 1024);
  console.log(
    `web-precompress: ${files.length} files, ${kb(plain)} kB: brotli ${kb(br)} kB, gzip ${kb(gz)} kB`,
  );
}

// scripts/web-serve.mjs reads the folder's name and the stored types from here.
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main().catch((error) => {
    console.error(`web-precompress: ${error.message}`);
    process.exit(1);
  });
}
