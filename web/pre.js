// Runs inside the program's module before it starts. The game keeps its settings and records in
// /data; in a browser each file of that folder is one record of an IndexedDB store, read back
// before main() and written again, alone, whenever the game changes it.
//
// A change is durable by the time the game goes on: it is copied at once (synchronously, at the
// end of the frame that made it) into the page's local storage, which a reload or a closed tab
// keeps, and removed from there when the IndexedDB write has finished. A start reads the records,
// then whatever local storage still holds, which is newer.
//
// Only one tab plays at a time: the game's records are read at the start and rewritten whole, so
// two tabs playing at once would each store their own stale copy over the other's progress. A
// second tab shows a picture saying the game is open elsewhere and waits for its turn; a tap on
// it asks the playing tab to hand over (that tab then waits in its turn).
(function () {
  var dataDir = '/data';
  // The store's name and layout are those earlier builds of the page used, so saved games from
  // before are read as they are.
  var dbName = '/data', storeName = 'FILE_DATA', dbVersion = 21;
  var unstoredPrefix = 'pellowin-unstored:';
  var lockName = 'pellowin-game';
  var db = null;
  var dirty = {};
  var flushQueued = false;
  var watching = false;
  var handingOver = false;
  var sequence = Date.now();

  function report(text) {
    console.error('[error] ' + text);
  }

  // Local storage holds text: a file's bytes go one a character.
  function bytesToText(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 8192)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
    return parts.join('');
  }
  function textToBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 255;
    return bytes;
  }

  function openStore(done) {
    if (!window.indexedDB) return done(new Error('this browser keeps no saved data'));
    var request;
    try {
      request = indexedDB.open(dbName, dbVersion);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var d = request.result;
      if (!d.objectStoreNames.contains(storeName))
        d.createObjectStore(storeName).createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function () { done(request.error); };
  }

  // Everything stored: {path: Uint8Array}, the records first, then the newer copies in local
  // storage (null for a file removed).
  function readStored(done) {
    openStore(function (err, d) {
      var files = {};
      function addUnstored() {
        for (var i = 0; i < localStorage.length; ++i) {
          var key = localStorage.key(i);
          if (key.indexOf(unstoredPrefix) !== 0) continue;
          try {
            var entry = JSON.parse(localStorage.getItem(key));
            files[key.slice(unstoredPrefix.length)] =
              entry.text === null ? null : textToBytes(entry.text);
          } catch (e) { /* a damaged copy: the record stands */ }
        }
      }
      if (err) {
        addUnstored();
        return done(err, files, null);
      }
      var cursor = d.transaction(storeName, 'readonly').objectStore(storeName).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (c) {
          if (c.value && c.value.contents) files[c.key] = new Uint8Array(c.value.contents);
          c.continue();
          return;
        }
        addUnstored();
        done(null, files, d);
      };
      cursor.onerror = function () {
        addUnstored();
        done(cursor.error, files, d);
      };
    });
  }

  function writeRecords(paths, entries) {
    if (!db) return;
    var tx;
    try {
      tx = db.transaction(storeName, 'readwrite');
    } catch (e) {
      report('Saved data could not be stored in the browser: ' + e);
      return;
    }
    var store = tx.objectStore(storeName);
    paths.forEach(function (path) {
      var bytes = entries[path].bytes;
      if (bytes) store.put({ timestamp: new Date(), mode: 33206, contents: bytes }, path);
      else store.delete(path);
    });
    tx.oncomplete = function () {
      paths.forEach(function (path) {
        // Only the copy this write stored goes; a later change keeps its own.
        var key = unstoredPrefix + path;
        try {
          if (JSON.parse(localStorage.getItem(key)).seq === entries[path].seq)
            localStorage.removeItem(key);
        } catch (e) { /* gone already */ }
      });
      Module['dataStores'] = (Module['dataStores'] || 0) + 1;
    };
    tx.onerror = function () {
      report('Saved data could not be stored in the browser: ' + tx.error);
    };
  }

  // Copies every file changed since the last time to local storage at once, then to its record.
  function flush() {
    flushQueued = false;
    var paths = Object.keys(dirty);
    if (!paths.length) return;
    dirty = {};
    var entries = {};
    paths.forEach(function (path) {
      var bytes = null;
      var found = FS.analyzePath(path);
      if (found.exists && FS.isFile(found.object.mode)) bytes = FS.readFile(path);
      var entry = { seq: ++sequence, bytes: bytes };
      entries[path] = entry;
      try {
        localStorage.setItem(unstoredPrefix + path, JSON.stringify(
          { seq: entry.seq, text: bytes ? bytesToText(bytes) : null }));
      } catch (e) {
        // Local storage is full: the record alone keeps the change, a moment later.
      }
    });
    writeRecords(paths, entries);
  }

  function changed(path) {
    if (typeof path !== 'string' || path.indexOf(dataDir + '/') !== 0 || handingOver) return;
    Module['dataChanges'] = (Module['dataChanges'] || 0) + 1;
    dirty[path] = true;
    if (!flushQueued) {
      flushQueued = true;
      // After the rest of this frame's writes (a temporary file and its rename share one copy),
      // before anything else the page does: a reload asked for next still finds the change.
      queueMicrotask(flush);
    }
  }

  function absolute(path) {
    return FS.absolutePath ? FS.absolutePath(path) : path;
  }

  // Every write, truncation, rename and removal under the data folder goes through these.
  function watch() {
    if (watching) return;
    watching = true;
    var write = FS.write, rename = FS.rename, unlink = FS.unlink, ftruncate = FS.ftruncate,
        truncate = FS.truncate;
    FS.write = function (stream) {
      changed(stream && stream.path);
      return write.apply(this, arguments);
    };
    FS.ftruncate = function (fd) {
      var stream = FS.getStream(fd);
      changed(stream && stream.path);
      return ftruncate.apply(this, arguments);
    };
    FS.truncate = function (path) {
      if (typeof path === 'string') changed(absolute(path));
      return truncate.apply(this, arguments);
    };
    FS.rename = function (from, to) {
      var result = rename.apply(this, arguments);
      changed(absolute(from));
      changed(absolute(to));
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      changed(absolute(path));
      return result;
    };
  }

  function load() {
    readStored(function (err, files, d) {
      db = d;
      if (err) report('Saved data could not be read from the browser: ' + err);
      Object.keys(files).forEach(function (path) {
        if (path.indexOf(dataDir + '/') !== 0 || !files[path]) return;
        try {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, files[path]);
        } catch (e) {
          report('Saved file ' + path + ' could not be restored: ' + e);
        }
      });
      // Copies left in local storage by a page that went before its write finished go to their
      // records now.
      var again = [], entries = {};
      for (var i = 0; i < localStorage.length; ++i) {
        var key = localStorage.key(i);
        if (key.indexOf(unstoredPrefix) !== 0) continue;
        var path = key.slice(unstoredPrefix.length);
        try {
          entries[path] = { seq: JSON.parse(localStorage.getItem(key)).seq, bytes: files[path] };
          again.push(path);
        } catch (e) { /* unreadable: the record stands */ }
      }
      if (again.length) writeRecords(again, entries);
      watch();
      removeRunDependency('saved-data');
    });
  }

  // Waits for this tab's turn to play (the lock is held for the page's life), then loads.
  function takeTurn() {
    var forever = new Promise(function () {});
    if (!navigator.locks) return load();  // no way to know of other tabs: play
    var channel = window.BroadcastChannel ? new BroadcastChannel(lockName) : null;
    var playing = false;
    if (channel) {
      channel.onmessage = function (e) {
        if (e.data !== 'hand-over' || !playing) return;
        // Whatever is changed is already kept; no more writes from this tab, and its next
        // start waits behind the tab that asked.
        flush();
        handingOver = true;
        location.reload();
      };
    }
    Module['askForTurn'] = function () {
      if (channel) channel.postMessage('hand-over');
    };
    function play() {
      playing = true;
      if (Module['onTurn']) Module['onTurn'](true);
      load();
      return forever;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return play();
      if (Module['onTurn']) Module['onTurn'](false);
      navigator.locks.request(lockName, play);
    });
  }

  // What the browser's storage holds now, as {path: text or null}: for the page's own checks.
  Module['storedFiles'] = function () {
    return new Promise(function (resolve, reject) {
      readStored(function (err, files) {
        if (err) return reject(err);
        var texts = {};
        Object.keys(files).forEach(function (path) {
          texts[path] = files[path] ? new TextDecoder().decode(files[path]) : null;
        });
        resolve(texts);
      });
    });
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(dataDir);
    addRunDependency('saved-data');
    takeTurn();
  });
})();
