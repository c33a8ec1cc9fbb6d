'use strict';
// Headless Chromium driven through puppeteer-core: the system's own browser (Debian's
// `chromium`; CHROMIUM names another), never a downloaded one, a fresh profile per test unless
// one is handed in, and the page in phone emulation.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

// The phone shapes the game is checked at: the smallest landscape phone we support, and the
// same phone held upright.
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const UPRIGHT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';

// How long any one condition may take before a test gives up on it. Generous: a loaded
// machine only makes a test slower, never makes it fail.
const WAIT_MS = Number(process.env.WEB_TEST_WAIT_MS || 120000);

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '/usr/bin/chromium';
  }
}

function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'slots-web-profile.'));
}

// Starts Chromium on `profile` (a folder; a fresh one when absent). Resolves to the browser,
// with `profile` on it so a test can reopen the same saved game.
async function launch({ profile = freshProfile(), args = [] } = {}) {
  const flags = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
    ...args,
  ];
  // Chromium's sandbox cannot start as root (CI containers); everywhere else it stays on.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    ignoreDefaultArgs: true,
    args: [...flags, 'about:blank'],
    defaultViewport: null,
    protocolTimeout: WAIT_MS * 2,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  });
  browser.profile = profile;
  return browser;
}

function removeProfile(profile) {
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
}

// Puts `page` in phone emulation at `viewport` (LANDSCAPE unless told).
async function emulatePhone(page, viewport = LANDSCAPE) {
  await page.setUserAgent(PHONE_AGENT);
  await page.setViewport(viewport);
}

// The game's house adverts are drawn in its canvas, so the page learns of them from the lines
// the game logs: one on screen from "shown" to "closed", its close button where the log says.
// Kept in the page as window.slotsAdvert = {onScreen, close: {x, y} or null}.
function watchAdverts() {
  const advert = (window.slotsAdvert = { onScreen: false, close: null });
  for (const level of ['log', 'error', 'warn']) {
    const write = console[level].bind(console);
    console[level] = (...parts) => {
      const line = parts.map(String).join(' ');
      if (/adverts: (interstitial|rewarded video) shown/.test(line)) {
        advert.onScreen = true;
        advert.close = null;
      }
      const at = /adverts: close button shown at window (\d+) (\d+)/.exec(line);
      if (at) advert.close = { x: Number(at[1]), y: Number(at[2]) };
      if (/adverts: (interstitial closed|rewarded video (closed|watched))/.test(line)) {
        advert.onScreen = false;
        advert.close = null;
      }
      write(...parts);
    };
  }
}

// Runs in the page before its scripts: Date, and so the game's clock, `shift` ms ahead.
function shiftClock(shift) {
  const RealDate = Date;
  class ShiftedDate extends RealDate {
    constructor(...args) {
      if (args.length === 0) super(RealDate.now() + shift);
      else super(...args);
    }
    static now() {
      return RealDate.now() + shift;
    }
  }
  window.Date = ShiftedDate;
}

// A fresh page of `browser` in phone emulation, its console lines kept on `page.lines`.
// `clockShiftMs` moves the page's clock (Date) that far ahead: a player coming back hours later.
async function newPhonePage(browser, viewport = LANDSCAPE, clockShiftMs = 0) {
  const page = await browser.newPage();
  if (clockShiftMs !== 0) await page.evaluateOnNewDocument(shiftClock, clockShiftMs);
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push(`page error: ${e.message}`));
  await page.evaluateOnNewDocument(watchAdverts);
  await emulatePhone(page, viewport);
  return page;
}

// Closes every page a test opened (after each test, so a failed one leaves no tab holding the
// game's lock), keeping the browser's first blank one.
async function closeGamePages(browser) {
  for (const page of await browser.pages()) {
    if (page.url() !== 'about:blank') await page.close().catch(() => {});
  }
}

// Waits until `fn(...args)` evaluated in the page is truthy, and returns its value.
async function until(page, fn, what, ...args) {
  try {
    const handle = await page.waitForFunction(fn, { polling: 'raf', timeout: WAIT_MS }, ...args);
    const value = await handle.jsonValue();
    await handle.dispose();
    return value;
  } catch (error) {
    const tail = (page.lines || []).slice(-15).join('\n  ');
    throw new Error(`waited in vain for ${what}: ${error.message}\n  last console lines:\n  ${tail}`);
  }
}

// The test hooks: `hook(page, 'balance')` calls window.slotsTest.balance().
function hook(page, name, ...args) {
  return page.evaluate((n, a) => window.slotsTest[n](...a), name, args);
}

// Opens the game at `url` and waits for its first frame.
async function openGame(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: WAIT_MS });
  await waitReady(page);
}

function waitReady(page) {
  return until(page, () => window.slotsTest && window.slotsTest.ready(), 'the first frame');
}

function waitScene(page, scene) {
  return until(page, (s) => window.slotsTest.scene() === s, `scene ${scene}`, scene);
}

// Waits for the named object to be shown and returns its centre in CSS pixels.
function waitObject(page, name) {
  return until(page, (n) => window.slotsTest.objectCenter(n), `object ${name}`, name);
}

// Closes the advert on screen, if there is one, with its close button once it shows.
async function closeAdvert(page) {
  if (!(await page.evaluate(() => window.slotsAdvert.onScreen))) return;
  const at = await until(page, () => window.slotsAdvert.close, 'the advert close button');
  await page.touchscreen.tap(at.x, at.y);
  await until(page, () => !window.slotsAdvert.onScreen, 'the advert closed');
}

// A finger's tap on the named object once it is shown (an advert over it closed first);
// returns where it tapped.
async function tap(page, name) {
  await closeAdvert(page);
  if (!INTERRUPTIONS.includes(name)) await answerInterruptions(page);
  const at = await waitObject(page, name);
  await page.touchscreen.tap(at.x, at.y);
  // The game reads touches once per frame: the next tap waits until this one was seen.
  await frames(page, 2);
  return at;
}

// Popups that come over the game by themselves and wait for a finger: the timed bonus's at the
// main menu, the message (credits paid back at the machine's start, a save that failed).
const INTERRUPTIONS = ['BonusPopupOk', 'MessagePopupClose'];

// Answers whatever of INTERRUPTIONS is shown.
async function answerInterruptions(page) {
  for (const name of INTERRUPTIONS) {
    if (await hook(page, 'objectCenter', name)) {
      const at = await waitObject(page, name);
      await page.touchscreen.tap(at.x, at.y);
      await until(page, (n) => !window.slotsTest.objectCenter(n), `${name} answered`, name);
    }
  }
}

// Does `act(page)` until `fn(...args)` holds in the page: an advert or one of INTERRUPTIONS that
// comes over the game in between is answered and the act done again.
async function actUntil(page, act, fn, what, ...args) {
  const holds = (source, a) => new Function(`return (${source})`)()(...a);
  for (let again = false; ; again = true) {
    await closeAdvert(page);
    if (again) {
      // What the act started may still be under way (a scene's 0.5 s change): a second of the
      // game's frames, then only if it did not get there is the act done again.
      await frames(page, 60);
      if (await page.evaluate(holds, fn.toString(), args)) return;
    }
    await act(page);
    const outcome = await until(
      page,
      (source, a, popups) => {
        if (new Function(`return (${source})`)()(...a)) return 'done';
        const popup = popups.find((name) => window.slotsTest.objectCenter(name));
        return (popup && { popup }) || (window.slotsAdvert.onScreen && 'advert');
      },
      what,
      fn.toString(),
      args,
      INTERRUPTIONS,
    );
    if (outcome === 'done') return;
    if (outcome.popup) await tap(page, outcome.popup);
  }
}

// Taps the named object until `fn(...args)` holds in the page (see actUntil).
function tapUntil(page, name, fn, what, ...args) {
  return actUntil(page, (p) => tap(p, name), fn, what, ...args);
}

// Waits until the game has drawn `count` more frames.
async function frames(page, count) {
  const start = await hook(page, 'frameCount');
  await until(page, (n) => window.slotsTest.frameCount() >= n, `${count} frames`, start + count);
}

// Waits until no store sync is in flight or queued.
function synced(page) {
  return until(page, () => window.slotsTest.storeSynced(), 'the store synced');
}

module.exports = {
  LANDSCAPE,
  UPRIGHT,
  WAIT_MS,
  launch,
  freshProfile,
  removeProfile,
  emulatePhone,
  newPhonePage,
  closeGamePages,
  until,
  hook,
  openGame,
  waitReady,
  waitScene,
  waitObject,
  tap,
  tapUntil,
  actUntil,
  closeAdvert,
  frames,
  synced,
};
