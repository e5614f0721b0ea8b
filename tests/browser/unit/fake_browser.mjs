// What the page's storage layer uses of the browser and of the program's runtime, in memory:
// an IndexedDB whose writes can be refused as a full storage refuses them and whose connections
// can be closed as the browser closes them, a BroadcastChannel between the page's tabs, and
// the program's file system.
import { posix } from 'node:path';

const typeBits = 0o170000, dirType = 0o040000, fileType = 0o100000;

function later(action) {
  setTimeout(action, 0);
}

function request(run) {
  const r = { result: undefined, error: null, onsuccess: null, onerror: null };
  r.run = () => {
    r.result = run();
    if (r.onsuccess) r.onsuccess({ target: r });
  };
  return r;
}

class Transaction {
  constructor(database, data) {
    this.database = database;
    this.data = data;
    this.requests = [];
    this.error = null;
    this.oncomplete = this.onabort = this.onerror = null;
    later(() => this.commit());
  }

  objectStore(name) {
    const records = this.data.stores.get(name);
    const queue = (run) => {
      const r = request(run);
      this.requests.push(r);
      return r;
    };
    return {
      put: (value, key) => queue(() => {
        if (this.database.idb.refusal) throw new DOMException('refused', this.database.idb.refusal);
        records.set(key, structuredClone(value));
      }),
      delete: (key) => queue(() => records.delete(key)),
      get: (key) => queue(() => structuredClone(records.get(key))),
      getAllKeys: () => queue(() => Array.from(records.keys())),
      getAll: () => queue(() => Array.from(records.values(), (v) => structuredClone(v))),
    };
  }

  // All of the transaction's requests or none.
  commit() {
    const saved = new Map(Array.from(this.data.stores, ([name, records]) => [name, new Map(records)]));
    try {
      for (const r of this.requests) r.run();
    } catch (error) {
      this.data.stores = saved;
      this.error = error;
      if (this.onabort) this.onabort({ target: this });
      return;
    }
    if (this.oncomplete) this.oncomplete({ target: this });
  }
}

class Database {
  constructor(idb, data) {
    this.idb = idb;
    this.data = data;
    this.closed = false;
    this.onclose = this.onversionchange = null;
    this.objectStoreNames = { contains: (name) => data.stores.has(name) };
  }

  createObjectStore(name) {
    this.data.stores.set(name, new Map());
    return { indexNames: { contains: () => false }, createIndex() {} };
  }

  transaction() {
    if (this.closed) throw new DOMException('The database connection is closing.', 'InvalidStateError');
    return new Transaction(this, this.data);
  }

  close() {
    this.closed = true;
  }
}

export class FakeIndexedDB {
  constructor() {
    this.databases = new Map();
    this.connections = [];
    // A DOMException name every put fails with (QuotaExceededError), or null.
    this.refusal = null;
  }

  open(name, version) {
    const opening = { result: null, error: null, transaction: null, onsuccess: null, onerror: null,
                      onupgradeneeded: null };
    later(() => {
      if (!this.databases.has(name)) this.databases.set(name, { version: 0, stores: new Map() });
      const data = this.databases.get(name);
      const db = new Database(this, data);
      opening.result = db;
      if (data.version < version) {
        data.version = version;
        opening.transaction = { objectStore: (store) => ({ indexNames: { contains: () => true }, createIndex() {},
                                                           store }) };
        if (opening.onupgradeneeded) opening.onupgradeneeded();
      }
      this.connections.push(db);
      if (opening.onsuccess) opening.onsuccess();
    });
    return opening;
  }

  // The records of a database's store, by key.
  records(name, store) {
    const data = this.databases.get(name);
    return data && data.stores.get(store) ? data.stores.get(store) : new Map();
  }

  // The browser clears the site's data: every database goes, every connection is closed.
  clear() {
    this.databases.clear();
    for (const db of this.connections.splice(0)) {
      db.closed = true;
      if (db.onclose) later(() => db.onclose());
    }
  }
}

// BroadcastChannel between the tabs of one test: each message reaches the other channels of
// its name.
export class FakeChannel {
  static open = [];

  constructor(name) {
    this.name = name;
    this.onmessage = null;
    FakeChannel.open.push(this);
  }

  postMessage(data) {
    for (const other of FakeChannel.open)
      if (other !== this && other.name === this.name)
        later(() => other.onmessage && other.onmessage({ data: structuredClone(data) }));
  }
}

// The program's file system as the storage layer uses it (emscripten's FS calls its own open,
// write and close for writeFile, as here).
export class FakeFS {
  constructor() {
    this.nodes = new Map([['/', { mode: dirType | 0o755 }]]);
  }

  isDir(mode) {
    return (mode & typeBits) === dirType;
  }

  isFile(mode) {
    return (mode & typeBits) === fileType;
  }

  cwd() {
    return '/';
  }

  node(path) {
    const node = this.nodes.get(path);
    if (!node) throw new Error(`ENOENT: ${path}`);
    return node;
  }

  stat(path) {
    const node = this.node(path);
    return { mode: node.mode, size: node.data ? node.data.length : 4096 };
  }

  mkdir(path, mode = 0o777) {
    if (this.nodes.has(path)) throw new Error(`EEXIST: ${path}`);
    this.node(posix.dirname(path));
    this.nodes.set(path, { mode: dirType | mode });
  }

  mkdirTree(path, mode) {
    let at = '';
    for (const part of path.split('/').filter(Boolean)) {
      at += '/' + part;
      if (!this.nodes.has(at)) this.mkdir(at, mode);
    }
  }

  mount() {}

  readdir(path) {
    this.node(path);
    const prefix = path === '/' ? '/' : path + '/';
    const names = ['.', '..'];
    for (const key of this.nodes.keys())
      if (key !== '/' && key.startsWith(prefix) && !key.slice(prefix.length).includes('/'))
        names.push(key.slice(prefix.length));
    return names;
  }

  readFile(path) {
    const node = this.node(path);
    if (!node.data) throw new Error(`EISDIR: ${path}`);
    return node.data.slice();
  }

  open(path, flags) {
    this.node(posix.dirname(path));
    return { path, flags };
  }

  write(stream, data) {
    this.nodes.set(stream.path, { mode: fileType | 0o644, data: new Uint8Array(data) });
    return data.length;
  }

  close() {}

  writeFile(path, data) {
    const stream = this.open(path, 1);
    this.write(stream, data);
    this.close(stream);
  }

  chmod(path, mode) {
    const node = this.node(path);
    node.mode = (node.mode & ~0o7777) | (mode & 0o7777);
  }

  utime() {}

  unlink(path) {
    this.node(path);
    this.nodes.delete(path);
  }

  rename(from, to) {
    const node = this.node(from);
    this.nodes.delete(from);
    this.nodes.set(to, node);
  }
}

export const fakePath = { normalize: (path) => posix.normalize(path) };

// The page's surroundings the storage layer reads: a fresh IndexedDB a test.
export function fakeBrowser() {
  const idb = new FakeIndexedDB();
  FakeChannel.open = [];
  Object.assign(globalThis, {
    indexedDB: idb, BroadcastChannel: FakeChannel, addEventListener() {},
    document: { visibilityState: 'visible', addEventListener() {} },
  });
  if (typeof globalThis.navigator === 'undefined') globalThis.navigator = {};
  return idb;
}
