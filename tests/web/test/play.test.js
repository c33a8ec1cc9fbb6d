'use strict';
// A first start on a phone: the main menu, a theme opened by taps, a spin that takes its bet,
// the balance still there after a reload, and the ledger's own audit in the page.

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const b = require('../lib/browser');
const { serveBuild, gameUrl, openTheme, entriesAfter, lastSeq } = require('../lib/game');

let server;
let browser;
before(async () => {
  server = await serveBuild();
  browser = await b.launch();
});
afterEach(() => b.closeGamePages(browser));
after(async () => {
  await browser?.close();
  if (browser) b.removeProfile(browser.profile);
  await server?.close();
});

test('first start, a theme, a spin, a reload and the audit', async () => {
  const page = await b.newPhonePage(browser);
  await b.openGame(page, gameUrl(server, 11));

  assert.equal(await b.hook(page, 'scene'), 'MainMenu');
  assert.ok(await b.waitObject(page, 'PlayButton'), 'the menu shows its play button');
  const opening = await b.hook(page, 'ledgerAudit');
  assert.ok(opening.ok, `the first start's ledger: ${JSON.stringify(opening)}`);
  assert.equal(await b.hook(page, 'balance'), 100000, 'a first start has the opening balance');

  await openTheme(page, 1);

  const before = await b.hook(page, 'balance');
  const seq = await lastSeq(page);
  await b.tap(page, 'SpinBtn');
  const [bet] = await b.until(
    page,
    (s) => {
      const bets = window.slotsTest.ledgerEntries(50).filter((e) => e.seq > s && e.reason === 'bet');
      return bets.length > 0 && bets;
    },
    'the bet of the spin in the ledger',
    seq,
  );
  assert.ok(bet.amount < 0, `a bet is a debit: ${JSON.stringify(bet)}`);
  assert.equal(bet.balance, before + bet.amount, 'the bet came off the balance shown before');

  await b.synced(page);
  const beforeReload = await b.hook(page, 'ledgerAudit');
  const seqBeforeReload = await lastSeq(page);
  await page.reload({ waitUntil: 'domcontentloaded' });
  await b.waitReady(page);

  // Whatever the spin still owed when the page went is paid once at the next start, and
  // nothing else changes the balance on the way.
  const late = await entriesAfter(page, seqBeforeReload);
  for (const entry of late) assert.equal(entry.reason, 'late line win', JSON.stringify(entry));
  const owed = late.reduce((sum, e) => sum + e.amount, 0);
  assert.equal(await b.hook(page, 'balance'), beforeReload.balance + owed, 'the balance came back from the store');

  const audit = await b.hook(page, 'ledgerAudit');
  assert.ok(audit.ok, `the audit in the page: ${JSON.stringify(audit)}`);
  assert.equal(audit.balance, audit.ledgerSum);
  assert.equal(audit.balance, await b.hook(page, 'balance'));
  await page.close();
});
