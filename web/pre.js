// Runs inside the program's module before it starts. The game keeps its settings and records in
// /data; in a browser that folder lives in IndexedDB, so it is read back before main() and
// stored again soon after every change, and at once when the page is hidden or left.
(function () {
  var dataDir = '/data';
  var delayMs = 100;  // changes that come together (a temporary file and its rename) share a store
  var timer = null;
  var storing = false;
  var again = false;

  function store() {
    timer = null;
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('[error] Saved data could not be stored in the browser: ' + err);
      Module['dataStores'] = (Module['dataStores'] || 0) + (err ? 0 : 1);
      if (again) {
        again = false;
        store();
      }
    });
  }

  function changed(path) {
    if (typeof path !== 'string' || path.indexOf(dataDir + '/') !== 0) return;
    Module['dataChanges'] = (Module['dataChanges'] || 0) + 1;
    if (!timer) timer = setTimeout(store, delayMs);
  }

  // Every write, rename and removal under the data folder goes through these.
  function watch() {
    var write = FS.write, rename = FS.rename, unlink = FS.unlink, truncate = FS.ftruncate;
    FS.write = function (stream) {
      changed(stream && stream.path);
      return write.apply(this, arguments);
    };
    FS.ftruncate = function (fd) {
      var stream = FS.getStream(fd);
      changed(stream && stream.path);
      return truncate.apply(this, arguments);
    };
    FS.rename = function (from, to) {
      changed(FS.absolutePath ? FS.absolutePath(to) : to);
      return rename.apply(this, arguments);
    };
    FS.unlink = function (path) {
      changed(path);
      return unlink.apply(this, arguments);
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('saved-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('[error] Saved data could not be read from the browser: ' + err);
      watch();
      removeRunDependency('saved-data');
    });
  });

  function storeNow() {
    if (timer) {
      clearTimeout(timer);
      store();
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storeNow();
  });
  window.addEventListener('pagehide', storeNow);
})();
