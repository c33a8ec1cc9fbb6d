'use strict';
// Pictures of the browser build for docs/: the main menu, the machine, the double-up and the
// bonus game (theme 1's pick-the-card), each at 844x390 x3 (the smallest phone we support) and
// 2400x1080 x1, and the turn picture upright. The game is played as a player would until each
// screen comes (the reels' draws in the browser follow its frame times, so a seed alone does
// not fix which spin wins): some minutes of spins for the bonus game.
//
//   node tests/web/screenshots.js OUTDIR               (make web-screenshots)

const fs = require('node:fs');
const path = require('node:path');
const b = require('./lib/browser');
const { serveBuild, gameUrl, openTheme, lastSeq } = require('./lib/game');
const { ANSWERS } = require('./lib/autoplay');

// The game is played at the phone's shape at 1x (headless Chromium draws the 3x canvas in
// software at half the frame rate), and turned to each size for its pictures.
const PLAY = { ...b.LANDSCAPE, deviceScaleFactor: 1 };

const SIZES = [
  ['844x390', b.LANDSCAPE],
  ['2400x1080', { width: 2400, height: 1080, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true }],
];

// Spins until `goal` (an object's name) shows: the spin button tapped every half second of
// frames (taps while the reels turn do nothing), every popup that waits answered. Resolves to
// the number of spins played, or null when `most` spins did not get there.
async function spinUntil(page, goal, most) {
  const start = await lastSeq(page);
  for (;;) {
    const end = (await b.hook(page, 'frameCount')) + 30;
    const step = await b.until(
      page,
      (name, last, answers) => {
        const t = window.slotsTest;
        if (t.objectCenter(name)) return { goal: true };
        const answer = answers.find((a) => t.objectCenter(a));
        if (answer) return { answer };
        return t.frameCount() >= last && { tick: true };
      },
      `${goal} or the next tap`,
      goal,
      end,
      ANSWERS.filter((a) => a !== 'Card2'),
    );
    const spins = (await b.hook(page, 'ledgerEntries', 1000)).filter((e) => e.seq > start && e.reason === 'bet').length;
    if (step.goal) return spins;
    if (spins >= most && !step.answer) return null;
    await b.tap(page, step.answer || 'SpinBtn');
  }
}

// Each picture at every size: the page turned to the size, the game laid out anew and grown to
// its rest, then the picture taken; the page goes back to the size it plays at.
async function shoot(page, name) {
  for (const [label, viewport] of SIZES) {
    // Through a size one pixel wider: a change of the pixel ratio alone is no resize, and the
    // page sizes the canvas's backing store on a resize.
    await page.setViewport({ ...viewport, width: viewport.width + 1 });
    await b.frames(page, 5);
    await page.setViewport(viewport);
    await b.frames(page, 30);
    const file = path.join(out, `web-${name}-${label}.png`);
    await page.screenshot({ path: file });
    console.log(`wrote ${file}`);
  }
  await page.setViewport(PLAY);
  await b.frames(page, 5);
}

let out;
async function pictures() {
  fs.mkdirSync(out, { recursive: true });
  const server = await serveBuild();
  const browser = await b.launch();
  try {
    const page = await b.newPhonePage(browser, PLAY);
    await b.openGame(page, gameUrl(server, 3));
    await b.waitObject(page, 'PlayButton');
    await shoot(page, 'menu');
    await openTheme(page, 1);
    await shoot(page, 'machine');
    if ((await spinUntil(page, 'DoubleUpBtn', 60)) === null) throw new Error('no win in 60 spins');
    await b.tapUntil(page, 'DoubleUpBtn', () => window.slotsTest.objectCenter('HideDoubleUpPanel'), 'the double-up');
    await shoot(page, 'double-up');
    // A fresh start for the bonus game (the stake out is paid back at the start, as after a kill).
    await page.reload({ waitUntil: 'domcontentloaded' });
    await b.waitReady(page);
    await openTheme(page, 1);
    // The bonus game comes once in about 150 spins, whatever the lines: 1 line makes the credit last.
    for (let k = 0; k < 9; ++k) await b.tap(page, 'LineDecreaseBtn');
    const spins = await spinUntil(page, 'Card0', 2000);
    if (spins === null) throw new Error('no bonus game in 2000 spins');
    console.log(`the bonus game after ${spins} spins`);
    await shoot(page, 'bonus');

    // Held upright: the turn picture over the paused game.
    await page.setViewport(b.UPRIGHT);
    await b.until(page, () => window.slotsTest.paused(), 'the pause upright');
    await b.frames(page, 0);
    const file = path.join(out, 'web-upright-390x844.png');
    await page.screenshot({ path: file });
    console.log(`wrote ${file}`);
  } finally {
    await browser.close();
    b.removeProfile(browser.profile);
    await server.close();
  }
}

out = process.argv[2] || 'shots';
pictures().catch((error) => {
  console.error(`screenshots: ${error.stack || error}`);
  process.exit(1);
});
