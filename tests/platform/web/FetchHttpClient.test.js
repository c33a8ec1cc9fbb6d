'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { load, manualTimers } = require('./load.js');

const SlotsFetchQueue = load('net/FetchHttpClient.js', 'SlotsFetchQueue');

test('at most `parallel` requests go at once; past capacity the oldest waiting one is dropped', () => {
  const sent = [];
  const queue = SlotsFetchQueue.Queue((url, done) => sent.push({ url, done }), 2, 1);
  assert.strictEqual(queue.get('a'), false);
  assert.strictEqual(queue.get('b'), false);
  assert.strictEqual(queue.get('c'), false);
  assert.strictEqual(queue.get('d'), true, 'b gave way');
  assert.deepStrictEqual(sent.map((s) => s.url), ['a']);
  sent[0].done();
  sent[1].done();
  sent[2].done();
  assert.deepStrictEqual(sent.map((s) => s.url), ['a', 'c', 'd']);
  assert.strictEqual(queue.finished(), 3);
  assert.strictEqual(queue.dropped(), 1);
});

test('a request goes without credentials or referrer, follows no redirect, and ends once', async () => {
  const timers = manualTimers();
  let options;
  let answer;
  const send = SlotsFetchQueue.sender((url, given) => {
    options = given;
    return new Promise((resolve) => { answer = resolve; });
  }, 10000, timers);
  let ended = 0;
  send('https://example.invalid/hit', () => { ended++; });
  assert.strictEqual(options.mode, 'no-cors');
  assert.strictEqual(options.credentials, 'omit');
  assert.strictEqual(options.redirect, 'error');
  assert.strictEqual(options.referrerPolicy, 'no-referrer');

  timers.advance(10000);  // the time-out ends it and aborts the fetch
  assert.strictEqual(ended, 1);
  assert.strictEqual(options.signal.aborted, true);
  answer({ body: null });
  await new Promise(setImmediate);
  assert.strictEqual(ended, 1, 'a late answer does not end it twice');
});

test('a refused fetch (a redirect, no network) ends the request too', async () => {
  let ended = 0;
  SlotsFetchQueue.sender(() => Promise.reject(new TypeError('redirect')), 10000,
                         manualTimers())('https://example.invalid/', () => { ended++; });
  await new Promise(setImmediate);
  assert.strictEqual(ended, 1);
});
