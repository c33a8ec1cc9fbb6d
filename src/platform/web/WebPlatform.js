// What the page does before the game's main() (linked as --pre-js after WebTabLock.js,
// WebStoreSync.js and FetchHttpClient.js): takes the tab's lock, loads the saved game from
// IndexedDB, fetches the settings file served beside the page and asks for persistent storage.
// main() waits for all of it (a run dependency), so the C++ side starts with the outcome in
// Module.slotsWeb. Folder names match WebPlatform::kDataFolder and kSettingsFile.
Module['slotsWeb'] = {
  DATA_FOLDER: '/slots',
  STORE_FILE: 'prefs.sqlite3',
  SETTINGS_FOLDER: '/slots-settings',
  SETTINGS_FILE: 'settings.conf',
  SETTINGS_LIMIT: 64 * 1024,
  lock: 'pending',
  lockDetail: '',
  storeError: '',
  storeSync: null,  // a SlotsStoreSync.Queue once the saved game is loaded in the tab that plays
  firstCopy: true,
  notes: [],  // lines for the game's log, taken by WebPlatform::Start
  fetches: null  // a SlotsFetchQueue.Queue, made by FetchHttpClient
};

function slotsWebTimers() {
  return { setTimeout: setTimeout.bind(null), clearTimeout: clearTimeout.bind(null) };
}

// Runs fn in a later task: after `ms`, or at once after the current one for 0 (a message,
// which a hidden page's timer throttling does not hold back).
function slotsWebLater(fn, ms) {
  if (ms > 0 || typeof MessageChannel !== 'function') {
    setTimeout(fn, ms);
    return;
  }
  var channel = new MessageChannel();
  channel.port1.onmessage = function () {
    channel.port1.close();
    fn();
  };
  channel.port2.postMessage(null);
}

// A line for the console now, as the game's log writes one (control characters spelled out).
function slotsWebLog(text) {
  out('web: ' + String(text).replace(/[\u0000-\u001f\u007f]/g, function (c) {
    return '\\x' + ('0' + c.charCodeAt(0).toString(16)).slice(-2);
  }));
}

function slotsWebLoadStore(web, done) {
  var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
  SlotsStoreSync.open(idb, function (error, db) {
    if (error) {
      web.storeError = SlotsStoreSync.describe(error);
      done();
      return;
    }
    SlotsStoreSync.readAll(db, function (readError, files) {
      if (readError) {
        web.storeError = SlotsStoreSync.describe(readError);
        done();
        return;
      }
      Object.keys(files).forEach(function (name) {
        var bytes = files[name];
        if (!SlotsStoreSync.isFileName(name) || !(bytes instanceof Uint8Array)) {
          web.notes.push('the browser\'s storage holds a record that is not the game\'s (' +
                         SlotsStoreSync.describe(name) + '); it is left as it is');
          return;
        }
        FS.writeFile(web.DATA_FOLDER + '/' + name, bytes);
      });
      // A tab without the lock shows the saved game and never writes it back.
      if (web.lock !== 'elsewhere') {
        web.storeSync = SlotsStoreSync.Queue(SlotsStoreSync.writer(db), slotsWebLater, slotsWebLog);
        if (typeof document !== 'undefined') {
          document.addEventListener('visibilitychange', function () {
            if (document.visibilityState === 'hidden') {
              web.storeSync.flush();
            }
          });
        }
      }
      done();
    });
  });
}

function slotsWebFetchSettings(web, done) {
  if (typeof fetch !== 'function') {
    done();
    return;
  }
  fetch(web.SETTINGS_FILE, { cache: 'no-cache', credentials: 'same-origin', redirect: 'error' })
    .then(function (response) {
      if (!response.ok) {
        return null;  // none served: the settings' defaults
      }
      return response.arrayBuffer();
    })
    .then(function (buffer) {
      if (buffer && buffer.byteLength > web.SETTINGS_LIMIT) {
        web.notes.push('the settings file served beside the page is larger than ' +
                       web.SETTINGS_LIMIT + ' bytes; it is not read');
      } else if (buffer) {
        FS.writeFile(web.SETTINGS_FOLDER + '/' + web.SETTINGS_FILE, new Uint8Array(buffer));
      }
    }, function (error) {
      web.notes.push('no settings file could be fetched beside the page (' +
                     SlotsStoreSync.describe(error) + '); the defaults apply');
    })
    .then(done, done);
}

// A refusal changes nothing at once: the browser keeps the saved game as best it can, and a
// write it refuses later is the store's failing write.
function slotsWebAskPersistence() {
  var storage = typeof navigator !== 'undefined' ? navigator.storage : null;
  if (!storage || typeof storage.persist !== 'function') {
    return;
  }
  storage.persisted().then(function (already) {
    return already || storage.persist();
  }).then(function (granted) {
    slotsWebLog(granted ? 'the browser keeps the saved game until the player clears it'
                        : 'the browser did not promise to keep the saved game; it may clear it ' +
                          'when space runs short (installing the game to the home screen helps)');
  }, function (error) {
    slotsWebLog('persistent storage could not be asked for (' + SlotsStoreSync.describe(error) + ')');
  });
}

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function slotsWebPreRun() {
  var web = Module['slotsWeb'];
  FS.mkdir(web.DATA_FOLDER);
  FS.mkdir(web.SETTINGS_FOLDER);
  addRunDependency('slots-web-platform');
  var pending = 2;
  function oneDone() {
    if (--pending === 0) {
      removeRunDependency('slots-web-platform');
    }
  }
  var locks = typeof navigator !== 'undefined' ? navigator.locks : null;
  SlotsTabLock.request(locks, SlotsTabLock.NAME, SlotsTabLock.PATIENCE_MS, slotsWebTimers(),
                       function (outcome, detail) {
    web.lock = outcome;
    web.lockDetail = detail;
    slotsWebLoadStore(web, oneDone);
  });
  slotsWebFetchSettings(web, oneDone);
  slotsWebAskPersistence();
});
