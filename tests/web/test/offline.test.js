'use strict';
// After one visit the game starts and plays with no network: the page's own offline
// emulation, and the server gone too, so nothing can come from it by any road.

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const b = require('../lib/browser');
const { serveBuild, gameUrl, openTheme, lastSeq } = require('../lib/game');

let browser;
after(async () => {
  await browser?.close();
  if (browser) b.removeProfile(browser.profile);
});

test('after one visit the game starts and plays offline', async () => {
  const server = await serveBuild();
  browser = await b.launch();
  const url = gameUrl(server, 61);

  const visit = await b.newPhonePage(browser);
  await b.openGame(visit, url);
  await openTheme(visit, 1);
  // The worker is active once its install has kept the build.
  await b.until(
    visit,
    async () => {
      const registration = await navigator.serviceWorker?.getRegistration();
      return Boolean(registration && registration.active && registration.active.state === 'activated');
    },
    'the service worker installed and active',
  );
  await b.synced(visit);
  await visit.close();
  await server.close();

  const page = await b.newPhonePage(browser);
  await page.setOfflineMode(true);
  await b.openGame(page, url);
  assert.equal(await page.evaluate(() => navigator.onLine), false, 'the page knows it is offline');
  await openTheme(page, 1);
  const seq = await lastSeq(page);
  const balance = await b.hook(page, 'balance');
  await b.tap(page, 'SpinBtn');
  const bets = await b.until(
    page,
    (s) => {
      const found = window.slotsTest.ledgerEntries(20).filter((e) => e.seq > s && e.reason === 'bet');
      return found.length > 0 && found;
    },
    'the offline spin taking its bet',
    seq,
  );
  assert.equal(bets[0].balance, balance + bets[0].amount);
  assert.ok((await b.hook(page, 'ledgerAudit')).ok);
  await page.close();
});
