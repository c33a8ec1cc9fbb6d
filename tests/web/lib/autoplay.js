'use strict';
// Automatic play as a player keeps it going: runs of automatic spins started from the machine's
// menu, and every popup that waits for a finger answered (the level-up message, a free-spin
// run's result, the bonus game's pick and its win), until the game has drawn a given frame.

const b = require('./browser');

// Popup buttons that end a wait of the game, in the order they are pressed when several show.
const ANSWERS = [
  'ProgressTextContinue',
  'continueGameAfterFreeSpin',
  'hideBounsPopup',
  'MessagePopupClose',
  'BonusPopupOk',
  'Card2',
];

// One step of the player, decided in the page: what to tap next, or nothing until `end`.
function nextStep(end, answers) {
  const t = window.slotsTest;
  if (t.frameCount() >= end) return { done: true };
  for (const name of answers) {
    const at = t.objectCenter(name);
    if (at) return { name, at };
  }
  const option = t.objectCenter('autoSpinOptions0');
  if (option) return { name: 'autoSpinOptions0', at: option };
  if (t.scene() === 'GameScene' && !t.objectCenter('StopBtn')) {
    const auto = t.objectCenter('AutoSpinBtn');
    if (auto) return { name: 'AutoSpinBtn', at: auto };
  }
  return false;
}

// The bets a run plays, set from the machine of a fresh page (10 lines and the row's first bet):
// 'levels' is 1 line at the top bet the level allows, each spin filling 1/25 of the level bar,
// so level-ups come often and the credit lasts; 'wins' keeps 10 lines at the first bet, where
// one spin in eight wins something.
async function setUpBets(page, kind) {
  if (kind !== 'levels') return;
  for (let k = 0; k < 9; ++k) await b.tap(page, 'LineDecreaseBtn');
  for (let k = 0; k < 5; ++k) await b.tap(page, 'BetIncreaseBtn'); // from the row's first bet
}

// Plays until the game has drawn `frames` more frames.
async function playFrames(page, frames) {
  const end = (await b.hook(page, 'frameCount')) + frames;
  for (;;) {
    const step = await b.until(page, nextStep, 'the next thing to tap in automatic play', end, ANSWERS);
    if (step.done) return;
    await page.touchscreen.tap(step.at.x, step.at.y);
    // The same button is not pressed twice at once: wait until it has gone, or opened what it
    // opens, or half a second of frames has passed for the game to take it.
    const waited = (await b.hook(page, 'frameCount')) + 30;
    await b.until(
      page,
      (name, last) => {
        const t = window.slotsTest;
        return (
          !t.objectCenter(name) ||
          (name === 'AutoSpinBtn' && (t.objectCenter('autoSpinOptions0') || t.objectCenter('StopBtn'))) ||
          t.frameCount() >= last
        );
      },
      `${step.name} answered`,
      step.name,
      Math.min(end, waited),
    );
  }
}

module.exports = { setUpBets, playFrames, ANSWERS };
