// One tab of the game at a time, through the browser's Web Locks: a second tab on the same
// origin would load the same saved game, and each would overwrite what the other won. The lock
// is the browser's own, so it goes away with the page however the page ends (closed, reloaded,
// killed). Run from the page's preRun, before the store is loaded, so that the tab that plays
// reads the store only once the last tab that played is gone.
var SlotsTabLock = {
  NAME: 'lucky-reels-game',
  // A reload's new page may ask before the old page has let go as it unloads.
  PATIENCE_MS: 1500,

  // Asks `locks` (navigator.locks, or a stand-in with the same request()) for the lock `name`
  // and calls done(outcome, detail) once, outcome being 'held' (kept until the page goes),
  // 'elsewhere' (another tab kept it past `patienceMs`) or 'unavailable' (no Web Locks here:
  // an old browser, or a page not served from a secure origin). `timers` gives setTimeout and
  // clearTimeout.
  request: function (locks, name, patienceMs, timers, done) {
    if (!locks || typeof locks.request !== 'function') {
      done('unavailable', 'this browser offers no Web Locks here');
      return;
    }
    var settled = false;
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    function settle(outcome, detail) {
      if (settled) {
        return false;
      }
      settled = true;
      timers.clearTimeout(timer);
      done(outcome, detail);
      return true;
    }
    var timer = timers.setTimeout(function () {
      if (controller) {
        controller.abort();
      }
      settle('elsewhere', 'another tab holds the game');
    }, patienceMs);
    var options = controller ? { mode: 'exclusive', signal: controller.signal } : { mode: 'exclusive' };
    var asked;
    try {
      asked = locks.request(name, options, function (lock) {
        // Granted after this page gave up waiting: let it go at once for the tab after.
        if (!lock || !settle('held', '')) {
          return undefined;
        }
        return new Promise(function () {});
      });
    } catch (error) {
      settle('unavailable', String(error && error.message || error));
      return;
    }
    if (asked && typeof asked.then === 'function') {
      asked.then(null, function (error) {
        var aborted = error && error.name === 'AbortError';
        settle(aborted ? 'elsewhere' : 'unavailable', String(error && error.message || error));
      });
    }
  }
};
