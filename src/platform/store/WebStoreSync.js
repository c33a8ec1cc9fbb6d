// The saved game in the browser: the store's file lives in the page's memory (emscripten's
// MEMFS) and a copy of it is kept in IndexedDB, written after every commit. Each copy is the
// whole file, taken at the moment of a commit (when the file alone holds every committed
// change: the store keeps no journal past a commit), and written as one record in one IndexedDB
// transaction, so what IndexedDB holds is always the store after some commit, never part of
// one. Copies never overlap: one is written at a time and only the newest waiting one is kept.
var SlotsStoreSync = {
  DB_NAME: 'lucky-reels-store',
  DB_STORE: 'files',
  // A write the browser refused is tried again this long after.
  RETRY_MS: 2000,

  // The order of the copies, apart from where they go. write(copy, done) stores one copy and
  // calls done(error or null) once; later(fn, ms) runs fn in a later task; log(text) reports.
  // A write starts in a task of its own, never inside the commit that made its copy: putting a
  // large copy into IndexedDB costs a few milliseconds, which a frame should not carry, and the
  // commits of one frame go as one write.
  Queue: function (write, later, log) {
    var inFlight = false;
    var starting = false;  // a start is set for a later task
    var waiting = null;  // the newest copy not yet written
    var failing = false;
    var retrying = false;
    function start(copy) {
      inFlight = true;
      write(copy, function (error) {
        inFlight = false;
        if (error) {
          if (!failing) {
            log('the browser did not keep the saved game (' + SlotsStoreSync.describe(error) +
                '); no bets are taken until it does again');
          }
          failing = true;
          if (waiting === null) {
            waiting = copy;  // still the newest: it is what is tried again
          }
          if (!retrying) {
            retrying = true;
            later(function () {
              retrying = false;
              next();
            }, SlotsStoreSync.RETRY_MS);
          }
          return;
        }
        if (failing) {
          log('the browser keeps the saved game again');
        }
        failing = false;
        next();
      });
    }
    function next() {
      if (!inFlight && waiting !== null) {
        var copy = waiting;
        waiting = null;
        start(copy);
      }
    }
    return {
      // A commit's copy. Written in a moment, or after the one in flight (replacing any older
      // one waiting, which it contains); while writes fail, at the next retry.
      committed: function (copy) {
        waiting = copy;
        if (!failing && !inFlight && !starting) {
          starting = true;
          later(function () {
            starting = false;
            if (!failing) {
              next();
            }
          }, 0);
        }
      },
      // Starts the waiting copy now rather than in a moment: the page is being hidden, and a
      // hidden page's later tasks may come late or never.
      flush: function () {
        if (!failing) {
          next();
        }
      },
      // False from a refused write until a write succeeds again.
      keeping: function () { return !failing; },
      // True when no copy is in flight and none waits.
      synced: function () { return !inFlight && waiting === null; }
    };
  },

  describe: function (error) {
    var text = error && error.name ? error.name + (error.message ? ': ' + error.message : '')
                                   : String(error);
    return text.replace(/[\u0000-\u001f\u007f]/g, ' ');
  },

  // Opens the game's database in `idb` (window.indexedDB): done(error, db).
  open: function (idb, done) {
    if (!idb || typeof idb.open !== 'function') {
      done(new Error('this browser offers no IndexedDB here'));
      return;
    }
    var request;
    try {
      request = idb.open(SlotsStoreSync.DB_NAME, 1);
    } catch (error) {
      done(error);
      return;
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore(SlotsStoreSync.DB_STORE);
    };
    request.onsuccess = function () {
      var db = request.result;
      // A later build that changes the layout asks this page to let go; it reloads instead.
      db.onversionchange = function () { db.close(); };
      done(null, db);
    };
    request.onerror = function () { done(request.error || new Error('cannot open')); };
    request.onblocked = function () { done(new Error('another page of the game holds an older database')); };
  },

  // Every record: done(error, {name: bytes}).
  readAll: function (db, done) {
    var files = {};
    try {
      var transaction = db.transaction(SlotsStoreSync.DB_STORE, 'readonly');
      var cursor = transaction.objectStore(SlotsStoreSync.DB_STORE).openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (at) {
          files[String(at.key)] = at.value;
          at.continue();
        }
      };
      transaction.oncomplete = function () { done(null, files); };
      transaction.onabort = function () { done(transaction.error || new Error('read aborted')); };
    } catch (error) {
      done(error);
    }
  },

  // The write function of a Queue for `db`: each copy ({name: bytes}) in one transaction,
  // complete only once the browser has it on disk.
  writer: function (db) {
    return function (copy, done) {
      var finished = false;
      function finish(error) {
        if (!finished) {
          finished = true;
          done(error);
        }
      }
      try {
        var transaction = db.transaction(SlotsStoreSync.DB_STORE, 'readwrite', { durability: 'strict' });
        var files = transaction.objectStore(SlotsStoreSync.DB_STORE);
        Object.keys(copy).forEach(function (name) { files.put(copy[name], name); });
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () { finish(transaction.error || new Error('write aborted')); };
        transaction.onerror = function (event) { event.preventDefault(); };
      } catch (error) {
        finish(error);
      }
    };
  },

  // Hands a commit's copy to `web`'s queue: taken now, at the commit, so the copy is the store
  // as committed whatever runs before it is written. The first copy of a run also takes the
  // rest of the folder (a damaged store the game set aside, so that it outlives the page as on
  // the desktop); journals never, as no commit leaves anything in one. Nothing is copied after
  // the program has aborted: its memory may hold half a change.
  commit: function (web, path) {
    if (!web.storeSync || (typeof ABORT !== 'undefined' && ABORT)) {
      return;
    }
    var copy = {};
    if (web.firstCopy) {
      web.firstCopy = false;
      FS.readdir(web.DATA_FOLDER).forEach(function (name) {
        var full = web.DATA_FOLDER + '/' + name;
        if (SlotsStoreSync.isFileName(name) && !/-(journal|wal|shm)$/.test(name) &&
            FS.isFile(FS.stat(full).mode)) {
          copy[name] = FS.readFile(full);
        }
      });
    }
    copy[path.substring(path.lastIndexOf('/') + 1)] = FS.readFile(path);
    web.storeSync.committed(copy);
  },

  // The names a record may have: a plain file name of the store's folder.
  isFileName: function (name) {
    return typeof name === 'string' && name !== '' && name !== '.' && name !== '..' &&
           name.indexOf('/') < 0 && name.indexOf('\u0000') < 0;
  }
};
