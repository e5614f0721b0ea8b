// The page's start, in fresh browser profiles: the first frame after navigation, and after a
// reload (the folder's database and the service worker's copy of the page are there then); the
// CPU an idle page takes.
import path from 'node:path';

import { cpuTicks } from './harness.mjs';

const profiles = 5;
// The service worker registers a second after the start and then copies the page.
const workerSettleMs = 2500;

const median = (values) => values.slice().sort((a, b) => a - b)[values.length >> 1];

export async function measureStartUp(launch, url, temp) {
  const first = [], reloaded = [];
  for (let i = 0; i < profiles; ++i) {
    const browser = await launch(path.join(temp, `speed-profile-${i}`));
    try {
      const page = await browser.newPage();
      await page.goto(url);
      await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
      first.push(await page.evaluate(() => Module.qvPage.stats.firstFrameMs));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 })
        .catch(() => {});
      await new Promise((resolve) => setTimeout(resolve, workerSettleMs));
      await page.reload();
      await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
      reloaded.push(await page.evaluate(() => Module.qvPage.stats.firstFrameMs));
    } finally {
      await browser.close();
    }
  }
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  return [
    `first frame, ${profiles} fresh profiles: median ${median(first).toFixed(0)} ms (${list(first)})`,
    `first frame after a reload: median ${median(reloaded).toFixed(0)} ms (${list(reloaded)})`,
  ];
}

const idleMeasureMs = 5000;
// The page's own work after its start (it registers its service worker a second after the
// load) is over by then: idle is the blink alone.
const startTailMs = 2000;

// Idle: the blink alone, ten changes a second, in the browser of the profile folder given.
export async function measureIdle(profile) {
  const renderer = (command) => command.includes(profile) && command.includes('--type=renderer');
  const everything = (command) => command.includes(profile);
  const ticksPerSecond = 100;
  await new Promise((r) => setTimeout(r, startTailMs));
  const start = [cpuTicks(renderer), cpuTicks(everything), Date.now()];
  await new Promise((r) => setTimeout(r, idleMeasureMs));
  const seconds = (Date.now() - start[2]) / 1000;
  const share = (ticks) => (100 * ticks / ticksPerSecond / seconds).toFixed(1);
  return `idle CPU: renderer ${share(cpuTicks(renderer) - start[0])} % of a core, ` +
         `all Chromium processes ${share(cpuTicks(everything) - start[1])} %`;
}
