// The page's persistent folder: the in-memory folder of the program, each file kept in
// IndexedDB as a record of its own. A tab writes only what it changed itself, each file in a
// transaction of its own, so that two tabs never overwrite or delete each other's files; the
// other tabs hear of every stored file and take it into their folders. A write the browser
// refuses (full, denied, blocked) fails the program's fsync (fsync.cpp) as a full disk fails a
// native save, and the page says so. A storage that did not answer in time is asked nothing more
// until a reload, so that every later save fails at once instead of waiting again. When the
// browser closes the connection itself (it does when the site's data is cleared), the whole
// folder is written back into a database opened anew: the folder is then the only copy.
// The program's file system comes as `runtime` (FS, PATH, IDBFS), read when used; the browser's
// storage is the page's own (indexedDB, BroadcastChannel, navigator.storage).
import { folderRoot } from './constants.js';

export function createStorage(runtime, root = folderRoot) {
  const filesFolder = root + '/files';
  // The database of earlier versions of the page, so that their files stay.
  const storeName = 'FILE_DATA', databaseVersion = 21;
  const changeDelayMs = 50, writeDelayMs = 300;
  // A save's tries when the browser closes the connection under it or, clearing the site's data,
  // refuses the database opened anew; and the pause before each further try.
  const storeRounds = 4, reopenDelayMs = 250;
  // A database that answers nothing in this time counts as not answering, for good.
  const answerTimeoutMs = 5000;
  const channelName = 'quenvard-files';
  // Folders are made private, as the program makes its state folder (it refuses open ones).
  const folderMode = 0o700;

  // What this tab changed and has not stored yet: path -> true (store) or false (delete).
  const pending = new Map();
  let timer = 0, running = null, quiet = false;
  let database = null, openingDatabase = null, lostConnection = null, steppedAside = null;
  // The wait that went unanswered; from then on the database is not asked again.
  let silence = null;
  // Files written back after the browser cleared its copy: the folder holds the only copy, so a
  // refused write of one leaves it in the folder.
  const restoring = new Set();
  const listeners = { changed: [], state: [] };
  // What the page shows: whether the last save reached the browser's storage.
  const state = { lastSave: null, lastSaveAt: 0, failure: null, failedName: '', failedData: null,
                  persisted: null, stores: 0, blocked: false, historyFailed: false,
                  cleared: false, restoredAt: 0 };
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(channelName) : null;

  function emit(kind) {
    for (const listener of listeners[kind]) listener(state);
  }

  function baseName(path) {
    return path.slice(path.lastIndexOf('/') + 1);
  }

  // Hidden names are a save's temporary files: they live for the moment of a rename only.
  function kept(path) {
    return typeof path === 'string' && path.startsWith(root + '/') && !baseName(path).startsWith('.');
  }

  function withTimeout(promise) {
    let timeout = 0;
    return Promise.race([
      promise,
      new Promise((resolve, reject) => {
        timeout = setTimeout(() => {
          silence = silence || new DOMException('IndexedDB gave no answer in ' + answerTimeoutMs + ' ms',
                                                'TimeoutError');
          reject(silence);
        }, answerTimeoutMs);
      }),
    ]).finally(() => clearTimeout(timeout));
  }

  function openDatabase() {
    if (silence) return Promise.reject(silence);
    if (database) return Promise.resolve(database);
    // One request at a time: a second one would wait behind the first.
    if (!openingDatabase) {
      openingDatabase = requestDatabase();
      const done = () => {
        openingDatabase = null;
      };
      openingDatabase.then(done, done);
    }
    return withTimeout(openingDatabase);
  }

  function requestDatabase() {
    return new Promise((resolve, reject) => {
      const opening = indexedDB.open(root, databaseVersion);
      opening.onupgradeneeded = () => {
        const db = opening.result;
        const records = db.objectStoreNames.contains(storeName)
                            ? opening.transaction.objectStore(storeName)
                            : db.createObjectStore(storeName);
        if (!records.indexNames.contains('timestamp'))
          records.createIndex('timestamp', 'timestamp', { unique: false });
      };
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = (e) => {
        if (e && e.preventDefault) e.preventDefault();
        reject(opening.error || new DOMException('IndexedDB', 'UnknownError'));
      };
    }).then((db) => {
      database = db;
      // Another tab with a newer page wants the database: step aside rather than block it.
      db.onversionchange = () => {
        steppedAside = db;
        db.close();
        database = null;
      };
      db.onclose = () => {
        connectionLost(db);
        flush();
      };
      return db;
    });
  }

  // The browser closed the connection itself: what it held may be gone. Every file of the
  // folder is stored again, into the database opened anew.
  function connectionLost(db) {
    if (database === db) database = null;
    if (lostConnection === db || steppedAside === db) return;
    lostConnection = db;
    state.cleared = true;
    state.restoredAt = 0;
    for (const path of folderFiles(root)) {
      restoring.add(path);
      pending.set(path, true);
    }
  }

  function folderFiles(folder) {
    let found = [];
    for (const name of runtime.FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      const mode = runtime.FS.stat(path).mode;
      if (runtime.FS.isDir(mode)) found = found.concat(folderFiles(path));
      else if (runtime.FS.isFile(mode) && kept(path)) found.push(path);
    }
    return found;
  }

  function transactionDone(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error || new DOMException('aborted', 'AbortError'));
      transaction.onerror = (e) => {
        e.preventDefault();
        reject(transaction.error || e.target.error);
      };
    });
  }

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = (e) => {
        e.preventDefault();
        reject(r.error);
      };
    });
  }

  // ---- the program's folder, as the program changes it
  // The program names files relative to its current folder.
  function absolute(path) {
    if (typeof path !== 'string') return null;
    return runtime.PATH.normalize(path.startsWith('/') ? path : runtime.FS.cwd() + '/' + path);
  }

  function note(name, store, delay) {
    const path = absolute(name);
    if (quiet || !kept(path)) return;
    pending.set(path, store);
    if (!timer) timer = setTimeout(() => flush(), delay);
  }

  function watch() {
    const writeMode = 3;  // O_WRONLY | O_RDWR
    const fs = runtime.FS;
    const close = fs.close, rename = fs.rename, unlink = fs.unlink, write = fs.write;
    fs.close = function (stream) {
      const written = (stream.flags & writeMode) !== 0;
      const result = close.apply(this, arguments);
      if (written) note(stream.path, true, changeDelayMs);
      return result;
    };
    fs.write = function (stream) {
      const result = write.apply(this, arguments);
      note(stream.path, true, writeDelayMs);
      return result;
    };
    fs.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      note(from, false, changeDelayMs);
      note(to, true, changeDelayMs);
      return result;
    };
    fs.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      note(path, false, changeDelayMs);
      return result;
    };
    addEventListener('pagehide', () => flush());
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') flush();
    });
  }

  // Runs quietly: what the page itself puts into the folder is no change of this tab's.
  function quietly(action) {
    quiet = true;
    try {
      action();
    } finally {
      quiet = false;
    }
  }

  function localFile(path) {
    try {
      const node = runtime.FS.stat(path);
      return runtime.FS.isFile(node.mode) ? { mode: node.mode, data: runtime.FS.readFile(path) } : null;
    } catch (e) {
      return null;
    }
  }

  function placeLocally(path, record) {
    quietly(() => {
      if (record && record.contents) {
        runtime.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')), folderMode);
        runtime.FS.writeFile(path, record.contents, { canOwn: false });
        if (record.mode) runtime.FS.chmod(path, record.mode);
        if (record.timestamp) runtime.FS.utime(path, record.timestamp.getTime(), record.timestamp.getTime());
      } else if (localFile(path)) {
        runtime.FS.unlink(path);
      }
    });
  }

  async function storeOne(db, path, store) {
    const file = store ? localFile(path) : null;
    let transaction;
    try {
      transaction = db.transaction([storeName], 'readwrite');
    } catch (error) {
      // The connection is closed (its close event may still be to come).
      if (error && error.name === 'InvalidStateError') error.connectionClosed = true;
      throw error;
    }
    const done = transactionDone(transaction);
    const records = transaction.objectStore(storeName);
    if (file) records.put({ timestamp: new Date(), mode: file.mode, contents: file.data }, path);
    else records.delete(path);
    try {
      await withTimeout(done);
    } catch (error) {
      // Aborted without a failing request of its own: the browser closing the connection
      // aborts what runs on it before it says so.
      if (error && error.name === 'AbortError') error.connectionClosed = true;
      throw error;
    }
    restoring.delete(path);
    if (channel) channel.postMessage({ path: path });
    return file;
  }

  async function storedRecord(path) {
    const db = await openDatabase();
    const transaction = db.transaction([storeName], 'readonly');
    return withTimeout(request(transaction.objectStore(storeName).get(path)));
  }

  // A file the browser would not keep goes back to what is stored, as a failed native save
  // leaves the file it would have replaced; its bytes stay for the page's download button.
  async function refused(path, error) {
    const file = localFile(path);
    if (!restoring.has(path)) {
      let record;
      try {
        record = await storedRecord(path);
      } catch (e) {
        record = null;
      }
      placeLocally(path, record);
    }
    state.failure = error;
    if (path.startsWith(filesFolder + '/')) {
      state.failedName = baseName(path);
      state.failedData = file ? file.data : null;
      state.lastSave = false;
      state.lastSaveAt = Date.now();
    } else {
      state.historyFailed = true;
    }
    emit('state');
    emit('changed');
  }

  // Stores what this tab changed, one file a transaction; resolves with the first failure.
  function flush() {
    if (timer) {
      clearTimeout(timer);
      timer = 0;
    }
    const previous = running || Promise.resolve();
    const run = previous.then(async () => {
      let failure = null, savedFile = false;
      // What a clearing left unstored is tried again with every save, first: the banner then
      // names this save's file when it fails too.
      const own = Array.from(pending.entries());
      pending.clear();
      for (const path of restoring) pending.set(path, true);
      for (const entry of own) pending.set(entry[0], entry[1]);
      // Further rounds only for what a connection closed under a round left undone, and while
      // the browser, still clearing, refuses the database opened anew.
      for (let round = 0, again = true; again && round < storeRounds && pending.size; ++round) {
        again = false;
        const work = Array.from(pending.entries());
        pending.clear();
        const later = (from) => {
          for (const entry of work.slice(from))
            if (!pending.has(entry[0])) pending.set(entry[0], entry[1]);
          again = round + 1 < storeRounds;
        };
        let db = null, refusal = null;
        try {
          db = await openDatabase();
        } catch (error) {
          refusal = error;
        }
        if (!db && restoring.size && refusal && refusal.name !== 'TimeoutError' && round + 1 < storeRounds) {
          later(0);
          await new Promise((resolve) => setTimeout(resolve, reopenDelayMs));
          continue;
        }
        for (let i = 0; i < work.length; ++i) {
          const path = work[i][0], store = work[i][1];
          if (!db) {
            failure = failure || refusal;
            await refused(path, refusal);
            continue;
          }
          try {
            const file = await storeOne(db, path, store);
            if (file && path.startsWith(filesFolder + '/')) savedFile = true;
            state.stores++;
          } catch (error) {
            if (error && error.connectionClosed && round + 1 < storeRounds) {
              // The close event, if the browser closed the connection, comes meanwhile.
              await new Promise((resolve) => setTimeout(resolve, reopenDelayMs));
              if (error.name === 'InvalidStateError') connectionLost(db);
              later(i);
              break;
            }
            failure = failure || error;
            await refused(path, error);
          }
        }
      }
      if (state.cleared && !failure && !restoring.size && !state.restoredAt) {
        state.restoredAt = Date.now();
        emit('state');
      }
      if (!failure && savedFile) {
        state.lastSave = true;
        state.lastSaveAt = Date.now();
        state.failure = null;
        askPersistence();
        emit('state');
      }
      emit('changed');
      return failure;
    });
    running = run.then(() => null, () => null);
    return run;
  }

  function askPersistence() {
    if (state.persisted !== null || !navigator.storage || !navigator.storage.persist) return;
    state.persisted = false;
    navigator.storage.persist().then((granted) => {
      state.persisted = granted;
      emit('state');
    }, () => {});
  }

  // ---- another tab stored a file
  async function heard(path) {
    if (!kept(path) || pending.has(path) || !path.startsWith(filesFolder + '/')) return;
    try {
      const record = await storedRecord(path);
      if (pending.has(path)) return;
      placeLocally(path, record);
      emit('changed');
    } catch (e) {
      // the next listing after a reload shows it
    }
  }

  // ---- start-up: the folder as stored
  async function load() {
    const db = await openDatabase();
    const transaction = db.transaction([storeName], 'readonly');
    const records = transaction.objectStore(storeName);
    const both = await withTimeout(Promise.all([request(records.getAllKeys()), request(records.getAll())]));
    const keys = both[0], values = both[1];
    quietly(() => {
      keys.forEach((path, i) => {
        const record = values[i];
        if (typeof path !== 'string' || !path.startsWith(root + '/')) return;
        if (record && record.contents) placeLocally(path, record);
        else runtime.FS.mkdirTree(path, folderMode);
      });
    });
  }

  // Mounts the folder at once and fills it from the database; resolves when it is filled.
  function mount() {
    runtime.FS.mkdir(root);
    runtime.FS.mount(runtime.IDBFS, {}, root);
    return load().catch((error) => {
      state.blocked = true;
      state.failure = error;
      emit('state');
    }).then(() => {
      watch();
      if (channel) channel.onmessage = (e) => heard(e.data && e.data.path);
      if (navigator.storage && navigator.storage.persisted)
        navigator.storage.persisted().then((p) => {
          if (p) state.persisted = true;
          emit('state');
        }, () => {});
    });
  }

  return {
    state: state,
    mount: mount,
    flush: flush,
    idle: () => (pending.size === 0 && !timer ? running || Promise.resolve() : flush()),
    openEarly: () => openDatabase().catch(() => {}),
    on: (kind, listener) => listeners[kind].push(listener),
  };
}
