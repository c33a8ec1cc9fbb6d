// The page around the game's canvas: starts the program (slots.js) after its start pack, and
// is the program's link to the browser: the back button, hiding and turning the phone, the
// first tap's sound, the packs fetched later, the service worker and the test hooks.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const covers = {
    starting: document.getElementById('starting'),
    loading: document.getElementById('loading'),
    turn: document.getElementById('turn'),
    failure: document.getElementById('failure'),
    closed: document.getElementById('closed'),
  };
  const notice = document.getElementById('notice');
  const startingText = document.getElementById('starting-text');

  // ?seed=N: the seed of the game's random draws, as the desktop's --seed (the program checks it).
  const args = [];
  const params = new URLSearchParams(location.search);
  if (params.has('seed')) {
    args.push('--seed', params.get('seed'));
  }

  let started = false; // the first frame is on the screen
  let leaving = false;

  function showFailure(message) {
    document.getElementById('failure-text').textContent =
      'Lucky Reels cannot start: ' + message;
    covers.starting.hidden = true;
    covers.loading.hidden = true;
    covers.failure.hidden = false;
  }

  const Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The program's files are beside the page, the packs' data under packs/ (make web).
    locateFile: (path) => (path.endsWith('.data') ? 'packs/' + path : path),
    onAbort: (what) => showFailure(String(what)),
    // The packs report their downloads (loaded/total bytes); before the first frame that is the
    // start pack, whose share the starting cover shows on a slow connection.
    setStatus: (text) => {
      const progress = /^Downloading data\.\.\. \((\d+)\/(\d+)\)/.exec(String(text));
      if (!started && progress && Number(progress[2]) > 0) {
        const share = Math.floor((100 * Number(progress[1])) / Number(progress[2]));
        startingText.textContent = 'Lucky Reels is starting\u2026 ' + share + ' %';
      }
    },
  };
  window.Module = Module;

  // ---- Asset packs ---------------------------------------------------------------------------
  // A pack is a script (emscripten's file_packager) that fetches its data and puts the files
  // into the program's file system. The program asks every frame while it waits for one; a pack
  // is fetched once, and again only after its fetch failed (the packager reports that as an
  // error naming its data file), a few seconds later.
  const packRetrySeconds = 5;
  const packs = new Map(); // name -> 'asked' | 'failed' (since when, ms)

  function addScript(src) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false; // scripts added together run in the order they were added
    document.body.appendChild(script);
    return script;
  }

  function packFailed(name) {
    packs.set(name, { state: 'failed', since: performance.now() });
    if (!started) {
      // The start pack: without it the game cannot start at all.
      showFailure('its pictures did not load; check the connection and reload the page');
      return;
    }
    console.warn('the pack "' + name + '" did not arrive; it is asked for again');
  }

  function requestPack(name) {
    const known = packs.get(name);
    if (
      known &&
      (known.state === 'asked' || performance.now() - known.since < packRetrySeconds * 1000)
    ) {
      return;
    }
    packs.set(name, { state: 'asked', since: performance.now() });
    addScript('packs/' + name + '.js').addEventListener('error', () => packFailed(name));
  }

  window.addEventListener('error', (event) => {
    const found = /packs\/([a-z0-9]+)\.data/.exec(String(event.message));
    if (found && packs.has(found[1])) {
      packFailed(found[1]);
    }
  });

  // ---- The back button -----------------------------------------------------------------------
  // One history entry above the page's own keeps the browser's back button on the page: going
  // back to the page's entry is the game's back key, and the entry is put back at once. Only the
  // quit confirmation's yes goes back past the page.
  function trapBack() {
    if (!history.state || history.state.slots !== 'trap') {
      history.pushState({ slots: 'trap' }, '');
    }
  }
  window.addEventListener('popstate', () => {
    if (leaving) {
      return;
    }
    if (Module._slots_back) {
      Module._slots_back();
    }
    trapBack();
  });

  // ---- Away: hidden, or held upright ---------------------------------------------------------
  const upright = window.matchMedia('(orientation: portrait)');
  function updateAway() {
    covers.turn.hidden = !upright.matches;
    if (started && Module._slots_set_away) {
      Module._slots_set_away(document.hidden || upright.matches ? 1 : 0);
    }
  }
  document.addEventListener('visibilitychange', updateAway);
  upright.addEventListener('change', updateAway);
  window.addEventListener('resize', updateAway);
  // Closed, reloaded or frozen: whatever the store holds goes to its file now.
  window.addEventListener('pagehide', () => {
    if (started && Module._slots_flush) {
      Module._slots_flush();
    }
  });

  // ---- The first tap -------------------------------------------------------------------------
  // Browsers start sound only from a gesture: the first tap or key lets the music play, and
  // takes the page's history entry for the back button (one made without a gesture is one the
  // browser may skip).
  function onGesture() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') {
      audio.resume();
    }
    if (started) {
      trapBack();
    }
  }
  for (const type of ['pointerup', 'touchend', 'keydown']) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }
  // No long-press menu, no drag of the canvas's picture, no pinch from the covers.
  document.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('dragstart', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener(
    'touchmove',
    (event) => {
      if (event.touches.length > 1 || event.target !== canvas) {
        event.preventDefault();
      }
    },
    { passive: false },
  );

  // ---- The safe area ------------------------------------------------------------------------
  // A notched phone's insets, measured by an element padded by them, for the game's corner
  // placement (it reads them every frame; they change when the phone turns).
  const safeArea = document.createElement('div');
  safeArea.id = 'safe-area';
  document.body.appendChild(safeArea);
  let insets = [0, 0, 0, 0];
  function measureInsets() {
    const style = getComputedStyle(safeArea);
    insets = ['paddingLeft', 'paddingRight', 'paddingTop', 'paddingBottom'].map(
      (side) => parseFloat(style[side]) || 0,
    );
  }
  window.addEventListener('resize', measureInsets);
  window.addEventListener('orientationchange', measureInsets);
  measureInsets();

  // ---- Test hooks ----------------------------------------------------------------------------
  function call(name, returns = 'number', types = [], values = []) {
    return Module.ccall(name, returns, types, values);
  }
  function callJson(name, types = [], values = []) {
    return JSON.parse(call(name, 'string', types, values));
  }
  const slotsTest = {
    ready: () => call('slots_test_ready') === 1,
    frameCount: () => call('slots_test_frame_count'),
    scene: () => callJson('slots_test_scene'),
    objectCenter: (name) => {
      const point = callJson('slots_test_object_center', ['string'], [String(name)]);
      if (!point) {
        return null;
      }
      const box = canvas.getBoundingClientRect();
      return { x: box.left + point.x, y: box.top + point.y };
    },
    balance: () => callJson('slots_test_balance'),
    ledgerAudit: () => callJson('slots_test_ledger_audit'),
    ledgerEntries: (last) => callJson('slots_test_ledger_entries', ['number'], [last | 0]),
    level: () => call('slots_test_level'),
    storeSynced: () => call('slots_test_store_synced') === 1,
    paused: () => call('slots_test_paused') === 1,
    tabLocked: () => call('slots_test_tab_locked') === 1,
    heapBytes: () => Module.HEAP8.buffer.byteLength,
  };

  // ---- What the program calls (src/web/WebPage.h) --------------------------------------------
  window.slotsPage = {
    firstFrameShown() {
      started = true;
      covers.starting.hidden = true;
      window.slotsTest = slotsTest;
      updateAway();
      // The machine's and the themes' pictures, so that a theme opens at once when it is picked.
      for (const pack of ['machine', 'theme1', 'theme2', 'theme3']) {
        requestPack(pack);
      }
      registerServiceWorker();
    },
    requestPack,
    safeInsets: () => insets,
    showLoading(shown) {
      covers.loading.hidden = !shown;
    },
    showNotice(text) {
      notice.textContent = text;
      notice.hidden = false;
    },
    showFailure,
    leave() {
      leaving = true;
      covers.closed.hidden = false;
      // Back past the page's own entry to wherever the player came from; a window the game was
      // installed into has nowhere to go back to, and is closed instead.
      const depth = history.state && history.state.slots === 'trap' ? 2 : 1;
      history.go(-depth);
      setTimeout(() => window.close(), 300);
    },
  };
  document.getElementById('again').addEventListener('click', () => location.reload());

  // ---- Offline -------------------------------------------------------------------------------
  // Registered after the first frame, so its downloads never hold up the first screen. A new
  // build's worker waits until every page of the old one has closed (sw.js).
  function registerServiceWorker() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker
        .register('sw.js')
        // Asked outright at every start, besides the browser's own checks, so that a new build
        // is fetched in this start and opens at the next.
        .then((registration) => registration.update())
        .catch((error) => {
          console.warn('no offline copy: ' + error);
        });
    }
  }

  // The start pack first (it joins the program's start-up), then the program.
  requestPack('start');
  addScript('slots.js').addEventListener('error', () =>
    showFailure('its program did not load; check the connection and reload the page'),
  );
  updateAway();
})();
