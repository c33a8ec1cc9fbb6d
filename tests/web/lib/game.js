'use strict';
// What the tests share about the game: where the build is served from, and the player's ways
// through the screens, all by taps on the objects the page's hooks name.

const path = require('node:path');
const { serve } = require('./serve');
const b = require('./browser');

// The folder `make web` puts the page in (WEB_ROOT names another).
const WEB_ROOT = process.env.WEB_ROOT || path.resolve(__dirname, '../../../build-web/site');

// Serves the build for one test file: call in before(), close in after().
function serveBuild() {
  return serve(WEB_ROOT);
}

function gameUrl(server, seed) {
  return `${server.url}index.html?seed=${seed}`;
}

// From the main menu to the machine of theme 1 (`theme` for another).
async function openTheme(page, theme = 1) {
  await b.waitScene(page, 'MainMenu');
  await b.tapUntil(page, 'PlayButton', (t) => window.slotsTest.objectCenter(t), 'the theme selection', `Theme${theme}`);
  await b.tapUntil(page, `Theme${theme}`, () => window.slotsTest.scene() === 'GameScene', 'the machine');
  await b.waitObject(page, 'SpinBtn');
  // What the machine shows at its start (credits paid back, an advert) comes within its first
  // second; it is answered before anything is tapped.
  await b.frames(page, 60);
  await b.closeAdvert(page);
}

// The ledger's entries after `seq` (the ledger grows only at its end).
async function entriesAfter(page, seq) {
  const audit = await b.hook(page, 'ledgerAudit');
  const count = Math.max(audit.entries - seq, 0);
  if (count === 0) return [];
  const entries = await b.hook(page, 'ledgerEntries', count);
  return entries.filter((e) => e.seq > seq);
}

async function lastSeq(page) {
  const [last] = await b.hook(page, 'ledgerEntries', 1);
  return last ? last.seq : 0;
}

module.exports = { WEB_ROOT, serveBuild, gameUrl, openTheme, entriesAfter, lastSeq };
