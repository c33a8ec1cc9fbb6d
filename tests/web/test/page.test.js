'use strict';
// What the page does around the game on a phone: one tab at a time, the back button as the
// back key, the turn picture when held upright, and the pause while the page is hidden.

const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const b = require('../lib/browser');
const { serveBuild, gameUrl, openTheme, lastSeq } = require('../lib/game');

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

// Whether something other than the game's canvas lies over the middle of the page.
function coveredByOverlay(page) {
  return page.evaluate(() => {
    const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return top !== null && top.tagName !== 'CANVAS';
  });
}

test('a second tab says the game is open elsewhere and takes no bets', async () => {
  const first = await b.newPhonePage(browser);
  await b.openGame(first, gameUrl(server, 21));
  assert.equal(await b.hook(first, 'tabLocked'), true, 'the first tab plays');
  await openTheme(first, 1);
  const seq = await lastSeq(first);
  const balance = await b.hook(first, 'balance');

  const second = await b.newPhonePage(browser);
  await b.openGame(second, gameUrl(server, 22));
  assert.equal(await b.hook(second, 'tabLocked'), false, 'the second tab is refused');
  await b.until(
    second,
    () => document.body.innerText.includes('The game is open in another tab.'),
    'the second tab saying why it does not play',
  );
  // A player who goes on in the refused tab anyway: the spin takes nothing, in either tab.
  const seenBySecond = await lastSeq(second);
  const secondBalance = await b.hook(second, 'balance');
  await openTheme(second, 1);
  await b.tap(second, 'SpinBtn');
  await b.frames(second, 120);
  assert.equal(await lastSeq(second), seenBySecond, 'the refused tab wrote no ledger entry');
  assert.equal(await b.hook(second, 'balance'), secondBalance, 'nor took a bet');
  assert.equal(await lastSeq(first), seq, 'no bet was taken by either tab');
  assert.equal(await b.hook(first, 'balance'), balance);
  await second.close();
  await first.close();
});

// The browser's back button and the Escape key, each on the same ways through the screens.
const BACK_KEYS = [
  ['the back button', (page) => page.goBack({ waitUntil: 'domcontentloaded', timeout: b.WAIT_MS })],
  ['Escape', (page) => page.keyboard.press('Escape')],
];
for (const [how, pressBack] of BACK_KEYS) {
  test(`${how} is the back key: machine to menu, the quit question, its yes leaves`, async () => {
    const page = await b.newPhonePage(browser);
    await b.openGame(page, gameUrl(server, 31));
    const url = page.url();
    await openTheme(page, 1);

    // Leaving the machine may bring an interstitial: it is closed, and the back key pressed again
    // only if it did not do its part.
    const back = (fn, what, ...args) => b.actUntil(page, pressBack, fn, what, ...args);
    await back(() => window.slotsTest.objectCenter('ThemeBackButton'), 'the theme selection');
    assert.equal(await b.hook(page, 'scene'), 'MainMenu');
    assert.equal(page.url(), url, 'the page stays on the game');

    // The theme selection back to the menu's first panel, and there the question before leaving.
    await back(() => window.slotsTest.objectCenter('PlayButton'), 'the main menu');
    await back(() => window.slotsTest.objectCenter('ConfirmationQuestion'), 'the quit question');
    assert.equal(page.url(), url, 'the quit question keeps the page');
    await b.tap(page, 'CancelButton');
    await b.until(page, () => !window.slotsTest.objectCenter('ConfirmationQuestion'), 'the question gone');
    assert.equal(await b.hook(page, 'scene'), 'MainMenu');

    // Asked again, yes leaves the page for wherever the player came from.
    await back(() => window.slotsTest.objectCenter('OkButton'), 'the quit question again');
    const yes = await b.waitObject(page, 'OkButton');
    await Promise.all([
      page.waitForNavigation({ timeout: b.WAIT_MS }),
      page.touchscreen.tap(yes.x, yes.y),
    ]);
    assert.equal(page.url(), 'about:blank', 'yes left the game');
    await page.close();
  });
}

test('held upright the game pauses under the turn picture, and goes on when turned', async () => {
  const page = await b.newPhonePage(browser, b.UPRIGHT);
  await b.openGame(page, gameUrl(server, 41));
  await b.until(page, () => window.slotsTest.paused(), 'the pause while upright');
  assert.ok(await coveredByOverlay(page), 'the turn picture lies over the game');

  await b.emulatePhone(page, b.LANDSCAPE);
  await b.until(page, () => !window.slotsTest.paused(), 'the game going on once turned');
  assert.equal(await coveredByOverlay(page), false, 'nothing over the game in landscape');
  await b.frames(page, 10);
  await page.close();
});

test('hidden, the game pauses with its store saved, and resumes where it was', async () => {
  const page = await b.newPhonePage(browser);
  await b.openGame(page, gameUrl(server, 51));
  await openTheme(page, 1);
  const session = await page.createCDPSession();
  const { windowId } = await session.send('Browser.getWindowForTarget');
  const windowState = (state) => session.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });

  await windowState('minimized');
  await b.until(page, () => document.visibilityState === 'hidden', 'the page hidden');
  await b.until(page, () => window.slotsTest.paused(), 'the pause while hidden');
  await b.synced(page);

  await windowState('normal');
  await b.until(page, () => !window.slotsTest.paused(), 'the game going on when shown');
  assert.equal(await b.hook(page, 'scene'), 'GameScene', 'back on the machine it left');
  await b.frames(page, 10);
  await session.detach();
  await page.close();
});
