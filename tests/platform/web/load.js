// Loads one of the page's scripts (written for emscripten's --pre-js, not as modules) into a
// fresh context and hands back the object it defines.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const platform = path.join(__dirname, '..', '..', '..', 'src', 'platform');

function load(file, name, extra = {}) {
  const context = vm.createContext({ Promise, AbortController, Uint8Array, ...extra });
  vm.runInContext(fs.readFileSync(path.join(platform, file), 'utf8') + `\n;this.${name} = ${name};`,
                  context, { filename: file });
  return context[name];
}

// Timers run by hand: run() fires every timer due, in order.
function manualTimers() {
  let now = 0;
  let next = 1;
  const pending = new Map();
  return {
    setTimeout(fn, ms) { const id = next++; pending.set(id, { at: now + ms, fn }); return id; },
    clearTimeout(id) { pending.delete(id); },
    advance(ms) {
      now += ms;
      for (const [id, timer] of [...pending].sort((a, b) => a[1].at - b[1].at)) {
        if (timer.at <= now && pending.delete(id)) {
          timer.fn();
        }
      }
    },
    get count() { return pending.size; }
  };
}

module.exports = { load, manualTimers };
