'use strict';
// The game in the browser ended at random instants of automatic play, the tab closed or the
// whole browser killed, and opened again each time on the same profile: after every reopening
// the ledger equals the balance, every level was paid once, and at most one timed bonus was
// paid in each bonus period. Every fifth run the page's clock is moved five hours on (a player
// back after a while, so a timed bonus is due) and that run is ended within its first second
// and a half of frames, around the start that grants it.
//
// KILLS (default 50) and KILL_SEED (default 17) choose how many and which instants.

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { once } = require('node:events');
const b = require('../lib/browser');
const { seeded } = require('../lib/random');
const { setUpBets, playFrames } = require('../lib/autoplay');
const { serveBuild, gameUrl, openTheme } = require('../lib/game');

const KILLS = Number(process.env.KILLS || 50);
const SEED = Number(process.env.KILL_SEED || 17);
// A small phone held sideways (the 844x390 phone's shape at three quarters of its size) at one
// pixel per CSS pixel: the store is what is tested here, and headless Chromium draws every
// pixel in software, so a bigger or 3x canvas would only make the 50 runs slower (on two cores,
// 36 frames a second at 844x390 against 47 at this size).
const PHONE_AT_1X = { ...b.LANDSCAPE, width: 640, height: 296, deviceScaleFactor: 1 };
const BONUS_PERIOD_MS = 4 * 3600 * 1000;
const ARM_EVERY = 5;
const START_WINDOW_FRAMES = 90;
// The longest a run plays before its end comes, in frames (8 s at 60 frames a second: two spins
// or more with their wins shown, so an end can come at any moment of a spin).
const LONGEST_RUN_FRAMES = 480;

let server;
let browser;
const profile = b.freshProfile();
after(async () => {
  await browser?.close().catch(() => {});
  b.removeProfile(profile);
  await server?.close();
});

// What the saved game must hold after any end.
async function checkStore(page, run, periods) {
  const where = `after end ${run}`;
  const audit = await b.hook(page, 'ledgerAudit');
  assert.ok(audit.ok, `${where}: the audit ${JSON.stringify(audit)}`);
  assert.equal(audit.balance, await b.hook(page, 'balance'), `${where}: the balance is the ledger's`);
  const entries = await b.hook(page, 'ledgerEntries', audit.entries);
  assert.equal(entries.length, audit.entries, `${where}: every entry read`);
  const count = (reason) => entries.filter((e) => e.reason === reason).length;
  const level = await b.hook(page, 'level');
  assert.equal(count('level reward'), level - 1, `${where}: level ${level}, one reward per level`);
  assert.ok(
    count('timed bonus') <= periods,
    `${where}: ${count('timed bonus')} timed bonuses in ${periods} bonus periods`,
  );
  const bets = [...new Set(entries.filter((e) => e.reason === 'bet').map((e) => -e.amount))];
  return { level, entries: audit.entries, spins: count('bet'), wins: count('line win'), bonuses: count('timed bonus'), bets, reasons: [...new Set(entries.map((e) => e.reason))] };
}

test(`${KILLS} ends at random instants of automatic play, each reopened`, { timeout: KILLS * 120000 }, async () => {
  server = await serveBuild();
  const random = seeded(SEED);
  browser = await b.launch({ profile });
  let closed = 0;
  let killed = 0;
  let last;
  let shift = 0; // how far the pages' clock is ahead
  let periods = 1; // bonus periods the clock has been in
  for (let run = 0; run < KILLS; ++run) {
    const armed = run % ARM_EVERY === ARM_EVERY - 1;
    if (armed) {
      shift += BONUS_PERIOD_MS + 3600 * 1000;
      ++periods;
    }
    const page = await b.newPhonePage(browser, PHONE_AT_1X, shift);
    await b.openGame(page, gameUrl(server, SEED * 1000 + run));
    assert.equal(await b.hook(page, 'tabLocked'), true, `run ${run}: the reopened game plays`);
    last = await checkStore(page, run, periods);
    if (armed) {
      await b.frames(page, random.between(0, START_WINDOW_FRAMES));
    } else {
      await openTheme(page, 1);
      await setUpBets(page, random() < 0.5 ? 'levels' : 'wins');
      await playFrames(page, random.between(1, LONGEST_RUN_FRAMES));
    }
    if (random() < 0.5) {
      await page.close({ runBeforeUnload: false });
      ++closed;
    } else {
      const child = browser.process();
      const exited = once(child, 'exit');
      child.kill('SIGKILL');
      await exited;
      browser.disconnect?.();
      browser = await b.launch({ profile });
      ++killed;
    }
  }
  const page = await b.newPhonePage(browser, PHONE_AT_1X, shift);
  await b.openGame(page, gameUrl(server, SEED * 1000 + KILLS));
  last = await checkStore(page, KILLS, periods);
  console.log(
    `kill test: ${closed} tabs closed, ${killed} browsers killed; ` +
      `${last.spins} spins (bets of ${last.bets.join(', ')}, ${last.wins} line wins), level ${last.level}, ` +
      `${last.bonuses} timed bonuses in ${periods} periods, ${last.entries} ledger entries ` +
      `(${last.reasons.join(', ')}), all in order`,
  );
  assert.ok(last.spins > 0, 'automatic play took bets');
});
