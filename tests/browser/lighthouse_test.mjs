// Lighthouse on the page, as a phone (its default throttling) and as a desktop, each in a
// fresh browser context: the scores and the layout shift held to the figures the page keeps.
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const wanted = {
  mobile: { performance: 0.95, accessibility: 1, 'best-practices': 1, seo: 1, cls: 0.02 },
  desktop: { performance: 1, accessibility: 1, 'best-practices': 1, seo: 1, cls: 0.02 },
};

export async function checkLighthouse(browser, t) {
  for (const [form, least] of Object.entries(wanted)) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const run = await lighthouse(t.url, { output: 'json', logLevel: 'error' },
                                   form === 'desktop' ? desktopConfig : undefined, page);
      const { categories, audits } = run.lhr;
      const scores = Object.fromEntries(Object.entries(categories).map(([k, v]) => [k, v.score]));
      const cls = audits['cumulative-layout-shift'].numericValue;
      t.report.push(`Lighthouse ${form}: ${Object.entries(scores).map(([k, v]) => `${k} ${Math.round(v * 100)}`).join(', ')}; ` +
                    `FCP ${audits['first-contentful-paint'].displayValue}, LCP ${audits['largest-contentful-paint'].displayValue}, ` +
                    `TBT ${audits['total-blocking-time'].displayValue}, CLS ${cls.toFixed(3)}`);
      for (const name of ['performance', 'accessibility', 'best-practices', 'seo'])
        t.check(scores[name] >= least[name], `Lighthouse ${form}: ${name} ${Math.round(scores[name] * 100)} (at least ${least[name] * 100})`);
      t.check(cls <= least.cls, `Lighthouse ${form}: layout shift ${cls.toFixed(3)} (at most ${least.cls})`);
    } finally {
      await context.close();
    }
  }
}
