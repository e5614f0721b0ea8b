// The page's storage layer on an IndexedDB in memory: a file becomes a record of its own and
// comes back after a reload; two tabs write only their own files and hear each other's; a full
// storage fails the save and leaves the stored file; a connection the browser closes gets the
// whole folder written back.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { createStorage } from '../../../src/platform/web/page/storage.js';
import { FakeFS, fakeBrowser, fakePath } from './fake_browser.mjs';

const root = '/quenvard', files = '/quenvard/files';
const database = '/quenvard', store = 'FILE_DATA';

// A tab: its program's folder and the storage layer over it, mounted and filled.
async function openTab() {
  const fs = new FakeFS();
  const storage = createStorage({ FS: fs, PATH: fakePath, IDBFS: {} }, root);
  await storage.mount();
  fs.mkdirTree(files);
  return { fs, storage };
}

// Runs the event loop until `done` holds (at most 200 turns).
async function until(done) {
  for (let i = 0; i < 200 && !done(); ++i) await new Promise((resolve) => setTimeout(resolve, 0));
  assert.ok(done());
}

const bytes = (...values) => new Uint8Array(values);

test('a file becomes a record of its own, and comes back after a reload', async () => {
  const idb = fakeBrowser();
  const tab = await openTab();
  tab.fs.writeFile(`${files}/A.LGO`, bytes(1, 2, 3));
  // A save's temporary file lives for the moment of a rename only.
  tab.fs.writeFile(`${files}/.A.LGO.tmp`, bytes(9));
  assert.equal(await tab.storage.flush(), null);
  const record = idb.records(database, store).get(`${files}/A.LGO`);
  assert.deepEqual(Array.from(record.contents), [1, 2, 3]);
  assert.ok(tab.fs.isFile(record.mode) && record.timestamp instanceof Date);
  assert.ok(!idb.records(database, store).has(`${files}/.A.LGO.tmp`));
  assert.equal(tab.storage.state.lastSave, true);

  const reloaded = await openTab();
  assert.deepEqual(Array.from(reloaded.fs.readFile(`${files}/A.LGO`)), [1, 2, 3]);
  tab.fs.unlink(`${files}/A.LGO`);
  assert.equal(await tab.storage.flush(), null);
  assert.ok(!idb.records(database, store).has(`${files}/A.LGO`));
});

test('two tabs store only what each changed, and take in each other\'s files', async () => {
  const idb = fakeBrowser();
  const first = await openTab(), second = await openTab();
  first.fs.writeFile(`${files}/ONE.LGO`, bytes(1));
  second.fs.writeFile(`${files}/TWO.LGO`, bytes(2));
  assert.equal(await first.storage.flush(), null);
  assert.equal(await second.storage.flush(), null);
  assert.deepEqual(Array.from(idb.records(database, store).keys()).sort(), [`${files}/ONE.LGO`, `${files}/TWO.LGO`]);
  await until(() => second.fs.nodes.has(`${files}/ONE.LGO`) && first.fs.nodes.has(`${files}/TWO.LGO`));

  // The first tab deletes its file: the second's stays, in the database and in both folders.
  first.fs.unlink(`${files}/ONE.LGO`);
  assert.equal(await first.storage.flush(), null);
  await until(() => !second.fs.nodes.has(`${files}/ONE.LGO`));
  assert.deepEqual(Array.from(idb.records(database, store).keys()), [`${files}/TWO.LGO`]);
  assert.deepEqual(Array.from(first.fs.readFile(`${files}/TWO.LGO`)), [2]);
});

test('a full storage fails the save, names the file, and leaves what was stored', async () => {
  const idb = fakeBrowser();
  const tab = await openTab();
  tab.fs.writeFile(`${files}/KEPT.LGO`, bytes(1));
  assert.equal(await tab.storage.flush(), null);
  idb.refusal = 'QuotaExceededError';
  tab.fs.writeFile(`${files}/KEPT.LGO`, bytes(2));
  tab.fs.writeFile(`${files}/NEW.LGO`, bytes(3));
  const failure = await tab.storage.flush();
  assert.equal(failure.name, 'QuotaExceededError');
  const state = tab.storage.state;
  assert.equal(state.lastSave, false);
  assert.equal(state.failure.name, 'QuotaExceededError');
  assert.equal(state.failedName, 'NEW.LGO');
  assert.deepEqual(Array.from(state.failedData), [3]);
  // The stored bytes back in the folder; the file never stored gone from it.
  assert.deepEqual(Array.from(tab.fs.readFile(`${files}/KEPT.LGO`)), [1]);
  assert.ok(!tab.fs.nodes.has(`${files}/NEW.LGO`));
  assert.deepEqual(Array.from(idb.records(database, store).get(`${files}/KEPT.LGO`).contents), [1]);
});

test('when the browser closes the connection, the folder is written back', async () => {
  const idb = fakeBrowser();
  const tab = await openTab();
  tab.fs.writeFile(`${files}/A.LGO`, bytes(1));
  tab.fs.writeFile(`${files}/B.FLM`, bytes(2));
  assert.equal(await tab.storage.flush(), null);
  idb.clear();
  await until(() => tab.storage.state.restoredAt > 0);
  assert.equal(tab.storage.state.cleared, true);
  const records = idb.records(database, store);
  assert.deepEqual(Array.from(records.get(`${files}/A.LGO`).contents), [1]);
  assert.deepEqual(Array.from(records.get(`${files}/B.FLM`).contents), [2]);
});
