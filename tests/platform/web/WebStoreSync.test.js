'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { load } = require('./load.js');

const SlotsStoreSync = load('store/WebStoreSync.js', 'SlotsStoreSync');

// A queue over writes that the test ends one by one; the tasks it sets for later (a write's
// start, ms 0, and a retry) are run by hand.
function harness() {
  const writes = [];
  const tasks = [];
  const lines = [];
  const queue = SlotsStoreSync.Queue((copy, done) => writes.push({ copy, done }),
                                     (fn, ms) => tasks.push({ fn, ms }),
                                     (line) => lines.push(line));
  // Runs the tasks set for `ms` so far.
  const run = (ms) => {
    const due = tasks.filter((t) => t.ms === ms);
    tasks.splice(0, tasks.length, ...tasks.filter((t) => t.ms !== ms));
    due.forEach((t) => t.fn());
  };
  return { queue, writes, tasks, lines, run };
}

test('one copy in flight at a time, and only the newest waiting one is written next', () => {
  const { queue, writes, run } = harness();
  queue.committed('c1');
  assert.strictEqual(writes.length, 0, 'never inside the commit');
  assert.strictEqual(queue.synced(), false);
  queue.committed('c2');
  run(0);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c2'], 'one frame\'s commits, one write');
  queue.committed('c3');
  queue.committed('c4');
  run(0);
  assert.strictEqual(writes.length, 1, 'alone in flight');
  writes[0].done(null);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c2', 'c4'], 'c4 holds all c3 had');
  writes[1].done(null);
  assert.strictEqual(queue.synced(), true);
  assert.strictEqual(queue.keeping(), true);
});

test('a flush starts the waiting copy at once, as the page is hidden', () => {
  const { queue, writes, run } = harness();
  queue.committed('c1');
  queue.flush();
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1']);
  run(0);
  assert.strictEqual(writes.length, 1, 'the start set for later finds nothing left');
  queue.flush();
  assert.strictEqual(writes.length, 1);
});

test('a refused write stops keeping until a retry succeeds, and the newest copy is retried', () => {
  const { queue, writes, tasks, lines, run } = harness();
  queue.committed('c1');
  run(0);
  queue.committed('c2');
  writes[0].done(new Error('QuotaExceededError'));
  assert.strictEqual(queue.keeping(), false, 'the store now refuses commits as on a full disk');
  run(0);
  assert.strictEqual(writes.length, 1, 'nothing more is written until the retry');
  assert.deepStrictEqual(tasks.map((t) => t.ms), [SlotsStoreSync.RETRY_MS]);
  assert.match(lines[0], /did not keep the saved game.*QuotaExceededError.*no bets/);

  queue.committed('c3');  // a Save() while failing: still waits for the retry
  run(0);
  assert.strictEqual(writes.length, 1);
  run(SlotsStoreSync.RETRY_MS);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c3']);
  writes[1].done(new Error('still full'));
  assert.strictEqual(lines.length, 1, 'one line per failing spell');
  run(SlotsStoreSync.RETRY_MS);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c3', 'c3'], 'the failed copy again');
  writes[2].done(null);
  assert.strictEqual(queue.keeping(), true);
  assert.strictEqual(queue.synced(), true);
  assert.match(lines[1], /keeps the saved game again/);
});

test('a failed write with nothing newer retries that same copy', () => {
  const { queue, writes, run } = harness();
  queue.committed('c1');
  run(0);
  writes[0].done(new Error('aborted'));
  assert.strictEqual(queue.synced(), false, 'the copy is still owed');
  run(SlotsStoreSync.RETRY_MS);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c1']);
});

test('record names are plain file names of the folder', () => {
  for (const good of ['prefs.sqlite3', 'prefs.sqlite3.corrupt-20260101-000000']) {
    assert.strictEqual(SlotsStoreSync.isFileName(good), true, good);
  }
  for (const bad of ['', '.', '..', '../etc', 'a/b', 'a\u0000b', 7, null]) {
    assert.strictEqual(SlotsStoreSync.isFileName(bad), false, String(bad));
  }
});

// IndexedDB's request objects, as far as the writer uses them.
function fakeDb(failWith) {
  const stored = {};
  return {
    stored,
    transaction(store, mode, options) {
      assert.strictEqual(mode, 'readwrite');
      assert.strictEqual(options.durability, 'strict', 'complete only once on disk');
      const pending = {};
      const transaction = {
        objectStore: () => ({ put: (value, key) => { pending[key] = value; } }),
        error: failWith || null
      };
      setImmediate(() => {
        if (failWith) {
          transaction.onabort();
        } else {
          Object.assign(stored, pending);
          transaction.oncomplete();
        }
      });
      return transaction;
    }
  };
}

test('the writer puts every file of a copy in one transaction and reports how it ended', async () => {
  const db = fakeDb(null);
  const error = await new Promise((resolve) =>
    SlotsStoreSync.writer(db)({ 'prefs.sqlite3': new Uint8Array([1]), aside: new Uint8Array([2]) },
                              resolve));
  assert.strictEqual(error, null);
  assert.deepStrictEqual(Object.keys(db.stored).sort(), ['aside', 'prefs.sqlite3']);

  const quota = { name: 'QuotaExceededError', message: 'full' };
  const failed = await new Promise((resolve) =>
    SlotsStoreSync.writer(fakeDb(quota))({ 'prefs.sqlite3': new Uint8Array([1]) }, resolve));
  assert.strictEqual(SlotsStoreSync.describe(failed), 'QuotaExceededError: full');
});

test('no IndexedDB at all is an error, not an empty saved game', () => {
  let outcome;
  SlotsStoreSync.open(undefined, (error) => { outcome = error; });
  assert.match(String(outcome), /no IndexedDB/);
});
