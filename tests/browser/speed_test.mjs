// The page's start, in fresh browser profiles: the first frame after navigation, and after a
// reload (the folder's database and the service worker's copy of the page are there then).
import path from 'node:path';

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
