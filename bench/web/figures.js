'use strict';
// The browser build's figures, measured in headless Chromium against the build served on
// loopback by the game's own server (tests/web/lib/serve.js: brotli, as the browser accepts it):
//   - download: the compressed bytes of a first start (cold profile), those before the first
//     frame, and what brotli would make of the same files;
//   - start: time from navigation to the first frame, on loopback and on a phone's 4G
//     (9 Mbit/s down, 170 ms round trip, through the browser's own network throttling);
//   - frames: frame intervals (requestAnimationFrame and performance.now in the page) and the
//     page's main-thread time per frame (the browser's TaskDuration) while the reels spin, at
//     844x390 x3 and 1280x720 x1;
//   - memory: the wasm heap's peak.
// Medians of repeated runs; p99 of the frame intervals pooled over the runs.
//
//   node bench/web/figures.js [--runs N] [--json FILE] [--start-only]     (make bench-web)

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = path.resolve(__dirname, '../../tests/web');
const b = require(path.join(web, 'lib/browser'));
const { serve } = require(path.join(web, 'lib/serve'));
const { WEB_ROOT, gameUrl, openTheme } = require(path.join(web, 'lib/game'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const RUNS = Number(option('--runs', 5));
const JSON_OUT = option('--json', null);
const START_ONLY = args.includes('--start-only'); // download and start, no frames

// A phone's 4G: 9 Mbit/s down, 170 ms round trip; upload is not named, so the same as down.
const FOUR_G = { offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const SPIN_SAMPLES = 5; // spins measured per run
const SPIN_FRAMES = 240; // the reels turn for 4 s of a spin's frames

const median = (values) => {
  const s = [...values].sort((x, y) => x - y);
  return s.length === 0 ? NaN : s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const quantile = (values, q) => {
  const s = [...values].sort((x, y) => x - y);
  return s[Math.min(s.length - 1, Math.ceil(q * s.length) - 1)];
};

// Marks the first frame in the page the moment the hooks say it is drawn.
function markFirstFrame() {
  const look = () => {
    if (window.slotsTest && window.slotsTest.ready()) window.firstFrameAt = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function coldStart(server, network) {
  const browser = await b.launch();
  try {
    const page = await b.newPhonePage(browser);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) await session.send('Network.emulateNetworkConditions', network);
    await page.evaluateOnNewDocument(markFirstFrame);
    server.reset();
    await page.goto(gameUrl(server, 1), { waitUntil: 'domcontentloaded', timeout: b.WAIT_MS });
    await b.until(page, () => window.firstFrameAt, 'the first frame');
    // The page's own downloads, compressed as they came (Resource Timing's transferSize): those
    // done by the first frame, and all of them once the network has been quiet for two seconds
    // (the packs fetched after the first frame included). The server's count adds what the
    // service worker fetched to keep for offline play.
    const pageBytes = (until) =>
      performance
        .getEntriesByType('navigation')
        .concat(performance.getEntriesByType('resource'))
        .filter((e) => until === null || e.responseEnd <= until)
        .reduce((sum, e) => sum + e.transferSize, 0);
    const firstFrameMs = await page.evaluate(() => window.firstFrameAt);
    const beforeFirstFrame = await page.evaluate(pageBytes, firstFrameMs);
    await page.waitForNetworkIdle({ idleTime: 2000, timeout: b.WAIT_MS * 2 });
    const total = await page.evaluate(pageBytes, null);
    const heap = await b.hook(page, 'heapBytes');
    return { firstFrameMs, beforeFirstFrame, total, withWorker: server.sent(), requests: server.requests(), heap };
  } finally {
    await browser.close();
    b.removeProfile(browser.profile);
  }
}

// What brotli (quality 11) would send for the files a start asked for, each once.
function brotliBytes(requests) {
  let bytes = 0;
  for (const url of new Set(requests.map((r) => r.path.split('?')[0]))) {
    const file = path.join(WEB_ROOT, decodeURIComponent(url));
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) continue;
    const body = fs.readFileSync(file);
    bytes += /\.(png|ogg)$/i.test(file)
      ? body.length
      : zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return bytes;
}

// The frame intervals and main-thread time of SPIN_SAMPLES spins at `viewport`.
async function spinFrames(server, viewport) {
  const browser = await b.launch();
  try {
    const page = await b.newPhonePage(browser, viewport);
    const session = await page.createCDPSession();
    await session.send('Performance.enable', { timeDomain: 'timeTicks' });
    await b.openGame(page, gameUrl(server, 2));
    await openTheme(page, 1);
    const intervals = [];
    const cpuPerFrame = [];
    let heap = 0;
    for (let spin = 0; spin < SPIN_SAMPLES; ++spin) {
      const task = async () =>
        (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      await page.evaluate(() => {
        // One loop at a time: a new measurement ends the one before.
        const loop = (window.frameLoop = {});
        window.frameTimes = [];
        const tick = (t) => {
          if (window.frameLoop !== loop) return;
          window.frameTimes.push(t);
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      });
      const startFrame = await b.hook(page, 'frameCount');
      const taskBefore = await task();
      await b.tap(page, 'SpinBtn');
      await b.until(page, (n) => window.slotsTest.frameCount() >= n, 'the spin measured', startFrame + SPIN_FRAMES);
      const taskAfter = await task();
      const drawn = (await b.hook(page, 'frameCount')) - startFrame;
      const times = await page.evaluate(() => {
        window.frameLoop = null;
        return window.frameTimes;
      });
      for (let k = 1; k < times.length; ++k) intervals.push(times[k] - times[k - 1]);
      cpuPerFrame.push(((taskAfter - taskBefore) * 1000) / drawn);
      heap = Math.max(heap, await b.hook(page, 'heapBytes'));
      // The spin ends, and its win is counted, before the next one is measured.
      await b.until(page, () => window.slotsTest.objectCenter('SpinBtn'), 'the spin button');
      await waitAtRest(page);
    }
    return { intervals, cpuPerFrame, heap };
  } finally {
    await browser.close();
    b.removeProfile(browser.profile);
  }
}

// The machine at rest: the balance unchanged for a second of frames, every popup answered.
async function waitAtRest(page) {
  for (;;) {
    for (const name of ['ProgressTextContinue', 'continueGameAfterFreeSpin', 'hideBounsPopup', 'MessagePopupClose']) {
      if (await b.hook(page, 'objectCenter', name)) await b.tap(page, name);
    }
    const balance = await b.hook(page, 'balance');
    const seq = (await b.hook(page, 'ledgerEntries', 1))[0].seq;
    await b.frames(page, 60);
    const same = (await b.hook(page, 'balance')) === balance && (await b.hook(page, 'ledgerEntries', 1))[0].seq === seq;
    if (same && !(await b.hook(page, 'objectCenter', 'StopBtn'))) return;
  }
}

const mb = (bytes) => (bytes / 1e6).toFixed(2);
const ms = (value) => value.toFixed(1);

async function main() {
  const server = await serve(WEB_ROOT);
  const figures = { runs: RUNS, compression: 'brotli (quality 11, made at build time; PNG and Ogg files as they are)' };
  try {
    const loopback = [];
    for (let k = 0; k < RUNS; ++k) loopback.push(await coldStart(server, null));
    const throttled = [];
    for (let k = 0; k < RUNS; ++k) throttled.push(await coldStart(server, FOUR_G));
    figures.download = {
      firstStartBytes: median(loopback.map((r) => r.total)),
      beforeFirstFrameBytes: median(loopback.map((r) => r.beforeFirstFrame)),
      withServiceWorkerBytes: median(loopback.map((r) => r.withWorker)),
      firstStartBrotliBytes: brotliBytes(loopback[0].requests),
      files: loopback[0].requests,
    };
    figures.start = {
      loopbackMs: median(loopback.map((r) => r.firstFrameMs)),
      fourGMs: median(throttled.map((r) => r.firstFrameMs)),
      fourGRunsMs: throttled.map((r) => Math.round(r.firstFrameMs)),
    };
    figures.frames = {};
    if (START_ONLY) figures.heapPeakBytes = Math.max(...loopback.map((r) => r.heap));
    let heap = Math.max(...loopback.map((r) => r.heap));
    for (const [label, viewport] of START_ONLY ? [] : [
      ['844x390 x3', b.LANDSCAPE],
      ['1280x720 x1', { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true }],
    ]) {
      const runs = [];
      for (let k = 0; k < RUNS; ++k) runs.push(await spinFrames(server, viewport));
      const intervals = runs.flatMap((r) => r.intervals);
      heap = Math.max(heap, ...runs.map((r) => r.heap));
      figures.frames[label] = {
        intervalMedianMs: median(runs.map((r) => median(r.intervals))),
        intervalP99Ms: quantile(intervals, 0.99),
        fps: 1000 / median(intervals),
        cpuPerFrameMedianMs: median(runs.flatMap((r) => r.cpuPerFrame)),
        frames: intervals.length,
      };
    }
    if (!START_ONLY) figures.heapPeakBytes = heap;
  } finally {
    await server.close();
  }

  const d = figures.download;
  console.log(`runs: ${RUNS} of each; ${figures.compression}`);
  console.log(`download: first start ${mb(d.firstStartBytes)} MB, before the first frame ${mb(d.beforeFirstFrameBytes)} MB, with the service worker's copy ${mb(d.withServiceWorkerBytes)} MB (brotli would make the page's files ${mb(d.firstStartBrotliBytes)} MB)`);
  console.log(`start: first frame after ${ms(figures.start.loopbackMs)} ms on loopback, ${ms(figures.start.fourGMs)} ms on 4G (runs ${figures.start.fourGRunsMs.join(', ')})`);
  for (const [label, f] of Object.entries(figures.frames)) {
    console.log(`frames ${label}: interval median ${ms(f.intervalMedianMs)} ms, p99 ${ms(f.intervalP99Ms)} ms, ${f.fps.toFixed(1)} fps, main thread ${f.cpuPerFrameMedianMs.toFixed(2)} ms a frame (${f.frames} intervals)`);
  }
  console.log(`wasm heap peak: ${mb(figures.heapPeakBytes)} MB`);
  if (JSON_OUT) fs.writeFileSync(JSON_OUT, JSON.stringify(figures, null, 2) + '\n');
}

main().catch((error) => {
  console.error(`figures: ${error.stack || error}`);
  process.exit(1);
});
