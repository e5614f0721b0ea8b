// The page's folder: the program's folder of files, kept in the browser's storage
// (storage.js), its names as the page lists them, and the promise that it is filled.
import { filesFolder } from './constants.js';
import { runtime } from './runtime.js';
import { stats } from './stats.js';
import { createStorage } from './storage.js';
import { tabs } from './tabs.js';

export const storage = createStorage(runtime);

export function filePath(name) {
  return filesFolder + '/' + name;
}

export function fileExists(name) {
  try {
    return runtime.FS.isFile(runtime.FS.stat(filePath(name)).mode);
  } catch (e) {
    return false;
  }
}

// The files, hidden ones left out, in the editor's file picker's order: letters alike in
// either case, then by their case.
export function fileNames() {
  const fs = runtime.FS;
  let names;
  try {
    names = fs.readdir(filesFolder).filter((name) => !name.startsWith('.') &&
                                           fs.isFile(fs.stat(filePath(name)).mode));
  } catch (e) {
    return [];
  }
  return names.sort((a, b) => {
    const x = a.toUpperCase(), y = b.toUpperCase();
    return x < y ? -1 : x > y ? 1 : a < b ? -1 : a > b ? 1 : 0;
  });
}

// The program starts at once and draws its start-up screen; it waits for this promise
// before it uses its files (awaitPageFolder), as the page's own file work does.
let folderFilled = null;
let folderLoaded = false;
export const folderReady = new Promise((resolve) => {
  folderFilled = resolve;
});

export const isFolderLoaded = () => folderLoaded;

// Mounts the folder and fills it from the browser's storage; `filled` runs before the
// promise resolves.
export function mountFolder(filled) {
  stats.folderStartMs = performance.now();
  Promise.all([storage.mount(), tabs.known]).then(() => {
    stats.folderReadyMs = performance.now();
    folderLoaded = true;
    filled();
    folderFilled();
  });
}
