'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { load } = require('./load.js');

const SlotsStoreSync = load('store/WebStoreSync.js', 'SlotsStoreSync');

// A queue over writes that the test ends one by one, and retries it runs by hand.
function harness() {
  const writes = [];
  const retries = [];
  const lines = [];
  const queue = SlotsStoreSync.Queue((copy, done) => writes.push({ copy, done }),
                                     (fn, ms) => retries.push({ fn, ms }),
                                     (line) => lines.push(line));
  return { queue, writes, retries, lines };
}

test('one copy in flight at a time, and only the newest waiting one is written next', () => {
  const { queue, writes } = harness();
  queue.committed('c1');
  queue.committed('c2');
  queue.committed('c3');
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1'], 'the first goes at once, alone');
  assert.strictEqual(queue.synced(), false);
  writes[0].done(null);
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c3'], 'c3 holds all c2 had');
  writes[1].done(null);
  assert.strictEqual(queue.synced(), true);
  assert.strictEqual(queue.keeping(), true);
});

test('a refused write stops keeping until a retry succeeds, and the newest copy is retried', () => {
  const { queue, writes, retries, lines } = harness();
  queue.committed('c1');
  queue.committed('c2');
  writes[0].done(new Error('QuotaExceededError'));
  assert.strictEqual(queue.keeping(), false, 'the store now refuses commits as on a full disk');
  assert.strictEqual(writes.length, 1, 'nothing more is written until the retry');
  assert.strictEqual(retries.length, 1);
  assert.strictEqual(retries[0].ms, SlotsStoreSync.RETRY_MS);
  assert.match(lines[0], /did not keep the saved game.*QuotaExceededError.*no bets/);

  queue.committed('c3');  // a Save() while failing: still waits for the retry
  assert.strictEqual(writes.length, 1);
  retries[0].fn();
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c3']);
  writes[1].done(new Error('still full'));
  assert.strictEqual(lines.length, 1, 'one line per failing spell');
  retries[1].fn();
  assert.deepStrictEqual(writes.map((w) => w.copy), ['c1', 'c3', 'c3'], 'the failed copy again');
  writes[2].done(null);
  assert.strictEqual(queue.keeping(), true);
  assert.strictEqual(queue.synced(), true);
  assert.match(lines[1], /keeps the saved game again/);
});

test('a failed write with nothing newer retries that same copy', () => {
  const { queue, writes, retries } = harness();
  queue.committed('c1');
  writes[0].done(new Error('aborted'));
  assert.strictEqual(queue.synced(), false, 'the copy is still owed');
  retries[0].fn();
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
