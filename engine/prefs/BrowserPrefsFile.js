// The browser's side of the preference store (an emscripten --js-library): once the page has read which save to play,
// it takes that save's Web Lock (or, without one, its lease) and reads its rows from IndexedDB; afterwards it writes
// each commit as one readwrite transaction.
//
// A save named N is the database "ringmerge-save:N" with two object stores: "prefs" (records {kind, value} under the
// row's key) and "prefs_rejected" (records {key, kind, value, reason, used, rejected_at}, numbered). A database with
// other stores is no store: its records are copied into "ringmerge-save:N.corrupt-YYYYMMDD-HHMMSS" (one store,
// "records", of {store, key, value}) before the save is started anew.
//
// Commits run one transaction at a time in the order they were made; commits made meanwhile wait and go together in
// the next transaction, so a closed tab loses at most what was still waiting or in flight. A transaction the browser
// aborts (a full quota, say) is reported at the next commit and its writes go again, ahead of the newer ones, with the
// commit after.
mergeInto(LibraryManager.library, {
  $PrefsBrowser: {
    // Saves by name: {name, state: 'open' | 'locked' | 'failed', message, db, rows, strays, damage, names, pending,
    // inFlight, failure, ops, waiting}.
    saves: {},
    list: [],
    // The last text handed to C++ (see prefs_browser_take_text).
    text: '',
    // Made at the first use (the library's values are written out as literals).
    encoder: null,
    decoder: null,

    // The name of the save the page plays, once prefs_browser_load was asked for it.
    playing: null,
    saveName: function() {
      return PrefsBrowser.playing;
    },
    databaseName: function(name) {
      return 'ringmerge-save:' + name;
    },
    request: function(request) {
      return new Promise(function(resolve, reject) {
        request.onsuccess = function() { resolve(request.result); };
        request.onerror = function() { reject(request.error); };
      });
    },
    done: function(transaction) {
      return new Promise(function(resolve, reject) {
        transaction.oncomplete = function() { resolve(); };
        transaction.onabort = function() { reject(transaction.error || new Error('the transaction was aborted')); };
      });
    },
    describe: function(error) {
      return error && error.name ? error.name + ': ' + error.message : String(error);
    },
    // Every record of every store, for a copy kept aside.
    dump: async function(db) {
      var names = Array.from(db.objectStoreNames);
      if (names.length === 0) return [];
      var transaction = db.transaction(names, 'readonly');
      var records = [];
      for (var i = 0; i < names.length; ++i) {
        var store = transaction.objectStore(names[i]);
        var keys = await PrefsBrowser.request(store.getAllKeys());
        var values = await PrefsBrowser.request(store.getAll());
        for (var k = 0; k < keys.length; ++k) records.push({store: names[i], key: keys[k], value: values[k]});
      }
      return records;
    },
    // Why the database is no store, or null.
    damageOf: function(db) {
      var names = Array.from(db.objectStoreNames).sort();
      if (names.join(',') !== 'prefs,prefs_rejected')
        return 'it holds the object stores (' + names.join(', ') + ') instead of (prefs, prefs_rejected)';
      var transaction = db.transaction(['prefs', 'prefs_rejected'], 'readonly');
      var prefs = transaction.objectStore('prefs');
      var rejected = transaction.objectStore('prefs_rejected');
      if (prefs.keyPath !== null || prefs.autoIncrement) return 'its prefs store keeps its keys inside its records';
      if (rejected.keyPath !== null || !rejected.autoIncrement) return 'its prefs_rejected store does not number its records';
      return null;
    },
    open: function(name, version) {
      var request = version ? indexedDB.open(name, version) : indexedDB.open(name);
      request.onupgradeneeded = function() {
        var db = request.result;
        Array.from(db.objectStoreNames).forEach(function(store) { db.deleteObjectStore(store); });
        db.createObjectStore('prefs');
        db.createObjectStore('prefs_rejected', {autoIncrement: true});
      };
      return PrefsBrowser.request(request);
    },
    // Keeps a second tab off the save until this page goes away: true when this page holds the save.
    lock: function(name) {
      if (navigator.locks) return PrefsBrowser.webLock(name);
      return Promise.resolve(PrefsBrowser.lease(name));
    },
    webLock: function(name) {
      return new Promise(function(resolve) {
        navigator.locks.request('ringmerge-save:' + name, {ifAvailable: true}, function(lock) {
          resolve(lock !== null);
          // Held for the page's life.
          return lock ? new Promise(function() {}) : undefined;
        });
      });
    },
    // Where the page has no Web Locks (served over plain http to another machine, as a phone on the same network
    // opens it), a lease in localStorage: {owner, at} under "ringmerge-lease:<name>", renewed every second by its
    // holder, free once not renewed for leaseMs (a tab that crashed) or at once when its holder's page goes away. Every
    // commit first checks that this page still holds it: a tab whose timers were held back so long (hidden, frozen)
    // that another tab took the save over stops writing it, so two tabs never write one save.
    leaseMs: 10000,
    lease: function(name) {
      var key = 'ringmerge-lease:' + name;
      var owner = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
      var read = function() {
        try { return JSON.parse(localStorage.getItem(key)); } catch (error) { return null; }
      };
      var held = read();
      if (held && held.owner !== owner && Date.now() - held.at < PrefsBrowser.leaseMs) return false;
      var lease = {
        holds: function() {
          var now = read();
          return now !== null && now.owner === owner;
        },
        renew: function() {
          if (lease.holds()) localStorage.setItem(key, JSON.stringify({owner: owner, at: Date.now()}));
        },
      };
      localStorage.setItem(key, JSON.stringify({owner: owner, at: Date.now()}));
      setInterval(lease.renew, 1000);
      addEventListener('pagehide', function() {
        if (lease.holds()) localStorage.removeItem(key);
      });
      addEventListener('pageshow', function(event) {
        var now = read();
        if (event.persisted && (now === null || Date.now() - now.at >= PrefsBrowser.leaseMs))
          localStorage.setItem(key, JSON.stringify({owner: owner, at: Date.now()}));
      });
      PrefsBrowser.leases[name] = lease;
      return true;
    },
    leases: {},
    load: async function(name) {
      var save = {name: name, state: 'failed', message: '', db: null, rows: [], strays: [], damage: null, names: [],
                  pending: [], inFlight: false, failure: null, ops: null, waiting: []};
      PrefsBrowser.saves[name] = save;
      if (!navigator.locks && typeof localStorage === 'undefined') {
        save.message = 'this browser lets the page keep nothing to keep a second tab off the save (no Web Locks, no ' +
                       'localStorage); allow this site to store data, or leave private browsing';
        return;
      }
      if (typeof indexedDB === 'undefined') {
        save.message = 'this browser gives the page no IndexedDB storage; allow this site to store data';
        return;
      }
      if (!(await PrefsBrowser.lock(name))) {
        save.state = 'locked';
        return;
      }
      try {
        var db = await PrefsBrowser.open(PrefsBrowser.databaseName(name));
        save.damage = PrefsBrowser.damageOf(db);
        if (save.damage) {
          save.dumped = await PrefsBrowser.dump(db);
          save.names = indexedDB.databases ? (await indexedDB.databases()).map(function(info) { return info.name; }) : [];
        } else {
          var transaction = db.transaction('prefs', 'readonly');
          var store = transaction.objectStore('prefs');
          var keys = await PrefsBrowser.request(store.getAllKeys());
          var values = await PrefsBrowser.request(store.getAll());
          for (var i = 0; i < keys.length; ++i) {
            if (typeof keys[i] === 'string') save.rows.push([keys[i], values[i]]);
            else save.strays.push([keys[i], values[i]]);
          }
          // The stray keys' rows go to C++ too, which counts them.
          save.strays.forEach(function(stray) { save.rows.push(stray); });
        }
        save.db = db;
        save.state = 'open';
      } catch (error) {
        save.message = 'the browser could not open its storage (' + PrefsBrowser.describe(error) + '); allow this ' +
                       'site to store data, or leave private browsing';
      }
    },
    // Cell `column` (0 key, 1 kind, 2 value) of a loaded row.
    cell: function(save, row, column) {
      var entry = save.rows[row];
      if (column === 0) return entry[0];
      var record = entry[1];
      var isRecord = record !== null && typeof record === 'object' && !ArrayBuffer.isView(record) &&
                     !(record instanceof ArrayBuffer);
      if (column === 1) return isRecord ? record.kind : undefined;
      return isRecord ? record.value : record;
    },
    send: function(text) {
      PrefsBrowser.encoder = PrefsBrowser.encoder || new TextEncoder();
      PrefsBrowser.text = text;
      return PrefsBrowser.encoder.encode(text).length;
    },
    string: function(pointer, length) {
      PrefsBrowser.decoder = PrefsBrowser.decoder || new TextDecoder();
      return PrefsBrowser.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
    },
    // The save's waiting commits as one transaction, once the one before has ended.
    flush: function(save) {
      if (save.inFlight || !save.db) return;
      if (save.pending.length === 0) {
        PrefsBrowser.settle(save);
        return;
      }
      var ops = [].concat.apply([], save.pending);
      save.pending = [];
      save.inFlight = true;
      var transaction = save.db.transaction(['prefs', 'prefs_rejected'], 'readwrite');
      var prefs = transaction.objectStore('prefs');
      var rejected = transaction.objectStore('prefs_rejected');
      ops.forEach(function(op) { op(prefs, rejected); });
      PrefsBrowser.done(transaction).then(function() {
        save.inFlight = false;
        PrefsBrowser.flush(save);
      }, function(error) {
        save.inFlight = false;
        save.pending.unshift(ops);
        save.failure = error;
        PrefsBrowser.settle(save);
      });
    },
    // Resolves once every commit made so far is in IndexedDB, and rejects with the browser's fault once one was
    // aborted or the save could not be set aside: what the page calls its save committed.
    written: function(name) {
      var save = PrefsBrowser.saves[name];
      if (!save) return Promise.resolve();
      return new Promise(function(resolve, reject) {
        save.waiting.push({resolve: resolve, reject: reject});
        PrefsBrowser.settle(save);
      });
    },
    // Answers the promises of written() when the save has nothing left to write, or has failed.
    settle: function(save) {
      var fault = save.failure || (save.lost ? new Error('another tab took the save over') : null);
      if (!fault && (save.inFlight || !save.db || save.pending.length > 0)) return;
      var waiting = save.waiting;
      save.waiting = [];
      waiting.forEach(function(promise) { if (fault) promise.reject(fault); else promise.resolve(); });
    },
    // Copies the save's invalid records to the first free name from `base`, then starts the save anew.
    moveAside: function(save, name, base) {
      var aside = base;
      for (var attempt = 2; save.names.indexOf(aside) >= 0; ++attempt) aside = base + '-' + attempt;
      var records = save.dumped;
      var db = save.db;
      save.db = null;
      save.damage = null;
      save.dumped = null;
      (async function() {
        var opening = indexedDB.open(aside, 1);
        opening.onupgradeneeded = function() { opening.result.createObjectStore('records', {autoIncrement: true}); };
        var copy = await PrefsBrowser.request(opening);
        var transaction = copy.transaction('records', 'readwrite');
        records.forEach(function(record) { transaction.objectStore('records').add(record); });
        await PrefsBrowser.done(transaction);
        copy.close();
        var version = db.version + 1;
        db.close();
        save.db = await PrefsBrowser.open(PrefsBrowser.databaseName(name), version);
        PrefsBrowser.flush(save);
      })().catch(function(error) {
        save.failure = error;
        PrefsBrowser.settle(save);
        console.error('ringmerge: error: the save "' + name + '" could not be set aside (' +
                      PrefsBrowser.describe(error) + ')');
      });
      return aside;
    },
  },
  // Takes the lock of the save `name` and reads it, then calls the C function `loaded`.
  prefs_browser_load__deps: ['$PrefsBrowser'],
  prefs_browser_load: function(name, length, loaded) {
    PrefsBrowser.playing = PrefsBrowser.string(name, length);
    PrefsBrowser.load(PrefsBrowser.playing).then(function() { {{{ makeDynCall('v', 'loaded') }}}(); });
  },

  // The loaded save `name`: its handle (0 or more); -1 when another tab holds it; -2 when it was not loaded; -3 when it
  // failed (the message made ready to take, its size in `bytes`).
  prefs_browser_open__deps: ['$PrefsBrowser'],
  prefs_browser_open: function(name, length, bytes) {
    var save = PrefsBrowser.saves[PrefsBrowser.string(name, length)];
    if (!save) return -2;
    if (save.state === 'locked') return -1;
    if (save.state === 'failed') {
      HEAP32[bytes >> 2] = PrefsBrowser.send(save.message);
      return -3;
    }
    PrefsBrowser.list.push(save);
    return PrefsBrowser.list.length - 1;
  },
  // Copies the last text made ready (as many bytes as its size said) into `out`.
  prefs_browser_take_text: function(out, size) {
    PrefsBrowser.encoder.encodeInto(PrefsBrowser.text, HEAPU8.subarray(out, out + size));
  },
  // Why the save is no store (made ready to take), or 0 when it is one.
  prefs_browser_damage: function(handle) {
    var save = PrefsBrowser.list[handle];
    return save.damage ? PrefsBrowser.send(save.damage) : 0;
  },
  prefs_browser_row_count: function(handle) {
    return PrefsBrowser.list[handle].rows.length;
  },
  // The type of a loaded cell (0 integer, 1 float, 2 text, 3 blob, 4 null), its number in `number` and, for a text,
  // the text made ready to take with its size in `bytes`; for a blob, its size there.
  prefs_browser_cell: function(handle, row, column, number, bytes) {
    var value = PrefsBrowser.cell(PrefsBrowser.list[handle], row, column);
    HEAP32[bytes >> 2] = 0;
    if (typeof value === 'number') {
      HEAPF64[number >> 3] = value;
      return Number.isSafeInteger(value) && !Object.is(value, -0) ? 0 : 1;
    }
    if (typeof value === 'string') {
      HEAP32[bytes >> 2] = PrefsBrowser.send(value);
      return 2;
    }
    if (value === null || value === undefined) return 4;
    HEAP32[bytes >> 2] = value.byteLength || value.size || 0;
    return 3;
  },
  // Forgets the loaded rows, which C++ holds now.
  prefs_browser_loaded: function(handle) {
    PrefsBrowser.list[handle].rows = [];
  },
  // Sets the invalid save aside under the first free name from `base`; the name is made ready to take.
  prefs_browser_move_aside: function(handle, base, length) {
    var save = PrefsBrowser.list[handle];
    var name = save.name;
    var aside = PrefsBrowser.moveAside(save, name, PrefsBrowser.databaseName(name) + PrefsBrowser.string(base, length));
    return PrefsBrowser.send(aside);
  },
  // Starts a commit; when the browser aborted an earlier one, returns its fault (1 a full quota, 2 another) with its
  // text made ready to take (its size in `bytes`), and the commit does not start.
  prefs_browser_begin: function(handle, bytes) {
    var save = PrefsBrowser.list[handle];
    // A save another tab took over is reported at the first commit after, and its commits are dropped from then on.
    if (save.lost) {
      save.ops = [];
      return 0;
    }
    var lease = PrefsBrowser.leases[save.name];
    if (lease && !lease.holds()) {
      save.lost = true;
      save.pending = [];
      if (Module['onPrefsLost']) Module['onPrefsLost']();
      return 3;
    }
    if (save.failure) {
      var failure = save.failure;
      save.failure = null;
      HEAP32[bytes >> 2] = PrefsBrowser.send(PrefsBrowser.describe(failure));
      return failure.name === 'QuotaExceededError' ? 1 : 2;
    }
    save.ops = [];
    return 0;
  },
  prefs_browser_put_number: function(handle, key, length, kind, value) {
    var name = PrefsBrowser.string(key, length);
    PrefsBrowser.list[handle].ops.push(function(prefs) { prefs.put({kind: kind, value: value}, name); });
  },
  prefs_browser_put_text: function(handle, key, length, text, textLength) {
    var name = PrefsBrowser.string(key, length);
    var value = PrefsBrowser.string(text, textLength);
    PrefsBrowser.list[handle].ops.push(function(prefs) { prefs.put({kind: 2, value: value}, name); });
  },
  prefs_browser_erase: function(handle, key, length) {
    var name = PrefsBrowser.string(key, length);
    PrefsBrowser.list[handle].ops.push(function(prefs) { prefs.delete(name); });
  },
  prefs_browser_erase_all: function(handle) {
    PrefsBrowser.list[handle].ops.push(function(prefs) { prefs.clear(); });
  },
  // The row is read in the commit's own transaction, before the commit's later writes to it.
  prefs_browser_set_aside: function(handle, key, length, reason, reasonLength, used, usedLength, when, whenLength) {
    var name = PrefsBrowser.string(key, length);
    var kept = {reason: PrefsBrowser.string(reason, reasonLength), used: PrefsBrowser.string(used, usedLength),
                rejected_at: PrefsBrowser.string(when, whenLength)};
    var save = PrefsBrowser.list[handle];
    save.ops.push(function(prefs, rejected) {
      var read = prefs.get(name);
      read.onsuccess = function() {
        if (read.result === undefined) return;
        var row = [name, read.result];
        rejected.add({key: name, kind: PrefsBrowser.cell({rows: [row]}, 0, 1),
                      value: PrefsBrowser.cell({rows: [row]}, 0, 2), reason: kept.reason, used: kept.used,
                      rejected_at: kept.rejected_at});
      };
    });
  },
  prefs_browser_set_aside_strays: function(handle, when, whenLength) {
    var at = PrefsBrowser.string(when, whenLength);
    var save = PrefsBrowser.list[handle];
    var strays = save.strays;
    save.strays = [];
    save.ops.push(function(prefs, rejected) {
      strays.forEach(function(stray) {
        rejected.add({key: stray[0], kind: PrefsBrowser.cell({rows: [stray]}, 0, 1),
                      value: PrefsBrowser.cell({rows: [stray]}, 0, 2), reason: 'has a key that is no text', used: '',
                      rejected_at: at});
        prefs.delete(stray[0]);
      });
    });
  },
  prefs_browser_end: function(handle) {
    var save = PrefsBrowser.list[handle];
    if (save.lost) {
      save.ops = null;
      return;
    }
    save.pending.push(save.ops);
    save.ops = null;
    PrefsBrowser.flush(save);
  },
  prefs_browser_cancel: function(handle) {
    PrefsBrowser.list[handle].ops = null;
  },
});
