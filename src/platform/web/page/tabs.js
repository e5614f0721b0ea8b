// Each tab of the page is a process of its own to the program: an id of its own, so that two
// tabs' session histories never share a name, and a lock held for as long as the tab lives, so
// that the program can tell another tab's running session from one whose tab went away.
const lockPrefix = 'quenvard-tab-';
const refreshMs = 5000;
const largestId = 999999;
const id = 2 + Math.floor(Math.random() * (largestId - 1));
const live = new Set([id]);
const locks = navigator.locks;

function refresh() {
  if (!locks) return Promise.resolve();
  return locks.query().then((held) => {
    live.clear();
    live.add(id);
    for (const lock of held.held || [])
      if (lock.name && lock.name.startsWith(lockPrefix)) live.add(Number(lock.name.slice(lockPrefix.length)));
  }, () => {});
}

// Asked for as soon as the page's code runs: the browser takes a while to answer.
function start() {
  if (!locks) return Promise.resolve();
  // Held until the tab goes away.
  locks.request(lockPrefix + id, () => new Promise(() => {})).catch(() => {});
  setInterval(refresh, refreshMs);
  return refresh();
}

export const tabs = { id: id, running: (pid) => live.has(pid), known: start() };
