'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { load, manualTimers } = require('./load.js');

const SlotsTabLock = load('device/WebTabLock.js', 'SlotsTabLock');

// navigator.locks for one lock name, shared by the "tabs" that use it.
function fakeLocks() {
  let holder = null;
  const queue = [];
  function grant() {
    if (holder || queue.length === 0) {
      return;
    }
    const next = queue.shift();
    if (next.signal && next.signal.aborted) {
      return grant();
    }
    holder = next;
    Promise.resolve(next.callback({ name: 'lock' })).then(() => { holder = null; grant(); });
  }
  return {
    request(name, options, callback) {
      return new Promise((resolve, reject) => {
        const entry = { callback, signal: options.signal };
        if (options.signal) {
          options.signal.addEventListener('abort', () => {
            const at = queue.indexOf(entry);
            if (at >= 0) {
              queue.splice(at, 1);
              reject(Object.assign(new Error('aborted'), { name: 'AbortError' }));
            }
          });
        }
        queue.push(entry);
        grant();
        resolve();
      });
    },
    get held() { return holder !== null; },
    release() { holder = null; grant(); }
  };
}

function ask(locks, timers) {
  return new Promise((resolve) =>
    SlotsTabLock.request(locks, SlotsTabLock.NAME, 1500, timers, (outcome, detail) =>
      resolve({ outcome, detail })));
}

test('the first tab holds the lock for good; a second one is refused after its patience', async () => {
  const locks = fakeLocks();
  const timers = manualTimers();
  assert.strictEqual((await ask(locks, timers)).outcome, 'held');
  const second = ask(locks, timers);
  await new Promise(setImmediate);
  timers.advance(1499);
  timers.advance(1);
  assert.deepStrictEqual(await second, { outcome: 'elsewhere', detail: 'another tab holds the game' });
  assert.strictEqual(locks.held, true, 'still the first tab\'s');
});

test('a reload waits for the old page to let go and then plays', async () => {
  const locks = fakeLocks();
  const timers = manualTimers();
  await ask(locks, timers);
  const reloaded = ask(locks, timers);
  await new Promise(setImmediate);
  timers.advance(500);
  locks.release();  // the old page is gone, within the new one's patience
  assert.strictEqual((await reloaded).outcome, 'held');
  assert.strictEqual(timers.count, 0, 'its patience timer is gone');
});

test('no Web Locks: the tab plays, and says why it is not kept alone', async () => {
  const { outcome, detail } = await ask(undefined, manualTimers());
  assert.strictEqual(outcome, 'unavailable');
  assert.match(detail, /no Web Locks/);
});
