// A phone: 390 x 844 CSS pixels at device scale 3, touch only. The layout (whole-number
// scaling, no sideways scrolling, controls a finger can hit, portrait and landscape), a finger
// on the screen against the driver's mouse tokens, and a whole session given from the key bar
// and its text field alone.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const smallestControl = 44;

// The finger's steps, as the driver's mouse tokens do them. The system may take a finger
// (pointercancel): a stroke then ends where the finger was, half way along, and the next tap is
// a click again, no stroke left held; a taken tap does nothing.
export const touchSteps = [
  ['key', '3'], ['tap', 100, 100], ['stroke', 40, 200, 200, 200], ['longpress', 120, 100],
  ['stroke', 40, 260, 200, 260], ['cancelledStroke', 40, 300, 200, 300], ['tap', 60, 120],
  ['cancelledTap', 150, 150],
];
const strokeSteps = 24;
function halfWay(v) {
  return [v[0], v[1], v[0] + (v[2] - v[0]) / 2, v[1] + (v[3] - v[1]) / 2];
}
export function touchScript(settled) {
  return touchSteps.map((step) => {
    const [kind, ...v] = step;
    const tokens = {
      key: () => v[0], tap: () => `<click ${v[0]} ${v[1]}>`, longpress: () => `<rclick ${v[0]} ${v[1]}>`,
      stroke: () => `<drag ${v.join(' ')}>`, cancelledStroke: () => `<drag ${halfWay(v).join(' ')}>`,
      cancelledTap: () => '',
    };
    return tokens[kind]() + settled;
  }).join('');
}

// Commands beyond the session, each from the key bar: pictures shown, mirrored, inverted,
// shades swapped, cells inserted and deleted, the window moved, fills, undo and redo (by
// letter and by the Ctrl buttons), the help screen, lettering size, a load and a BMP import,
// the film's frame commands.
export const keybarExtra =
  '<F2><F1>hHvVrRw4321<Ins><Del><PgDn><PgUp><Home><End><C-Home><C-End><C-Left><C-Right>' +
  'fFuU<code 26><code 25>?<Esc>Q<Space><Space>lSESSION.LGO<Enter>LSESSION.BMP<Enter>' +
  // The film's frame commands and onion skin; "j" answers a question where one comes.
  '<Tab>oo>ij<lt>bjt';

async function layout(page, t, what) {
  const facts = await page.evaluate((smallest) => {
    const canvas = document.getElementById('screen');
    // Layout works in 1/64 CSS pixel: 640 / 3 CSS pixels is 213.328.
    const exact = canvas.getBoundingClientRect().width * devicePixelRatio / canvas.width;
    const scale = Math.abs(exact - Math.round(exact)) < 0.001 ? Math.round(exact) : exact;
    const offenders = [];
    for (const e of document.querySelectorAll('button, label.button, summary, input[type=text]')) {
      const r = e.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;  // not shown
      if (r.width < smallest || r.height < smallest) offenders.push(`${e.textContent.trim() || e.id} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
    }
    return { scale, scrollWidth: document.documentElement.scrollWidth, width: innerWidth, offenders };
  }, smallestControl);
  t.check(Number.isInteger(facts.scale) && facts.scale >= 1, `${what}: whole-number scaling (${facts.scale} device pixels a screen pixel)`);
  t.check(facts.scrollWidth <= facts.width, `${what}: no sideways scrolling (${facts.scrollWidth} within ${facts.width})`);
  t.check(facts.offenders.length === 0, `${what}: every control at least ${smallestControl} CSS px (${facts.offenders.join(', ')})`);
}

async function screenBox(page) {
  return page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / c.width };
  });
}

async function touch(client, type, x, y) {
  const ending = type === 'touchEnd' || type === 'touchCancel';
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: ending ? [] : [{ x, y }] });
}

async function phonePage(context, t) {
  const page = await context.newPage();
  await page.setViewport(phone);
  page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
  await page.goto(t.url);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  return page;
}

// Presses the key bar's button for a key token or character.
const tokenKeys = {
  space: ' ', enter: 'c13', tab: 'c9', esc: 'c27', bs: 'c8', right: 'x77', left: 'x75', up: 'x72',
  down: 'x80', home: 'x71', end: 'x79', pgup: 'x73', pgdn: 'x81', ins: 'x82', del: 'x83',
  'c-home': 'x119', 'c-end': 'x117', 'c-left': 'x115', 'c-right': 'x116', 'c-pgup': 'x132',
  'c-pgdn': 'x118', 's-tab': 'x15', f1: 'x59', f2: 'x60', f3: 'x61', f4: 'x62', 'code 26': 'c26',
  'code 25': 'c25', lt: '<',
};

// The tool or key for a key: a tool where there is one, else the key behind the "keys" tool,
// which is opened for it.
export async function keyButton(page, key) {
  const selector = `#keybar button[data-key="${key.replace(/["\\]/g, '\\$&')}"]`;
  const visible = () => page.$$eval(selector, (buttons) => buttons.findIndex((b) => b.offsetParent !== null));
  if (await visible() < 0 && await page.$eval('#keys', (k) => k.hidden)) await page.tap('#keys-toggle');
  const at = await visible();
  if (at < 0) throw new Error(`the key bar lacks ${key}`);
  return (await page.$$(selector))[at];
}

async function fromKeybar(page, t, script) {
  let typedInField = 0;
  for (const [, token, character] of script.matchAll(/<([^>]+)>|(.)/gs)) {
    if (token && token.startsWith('wait ')) {
      await t.settle(page);
      continue;
    }
    await t.settle(page);
    const fieldWanted = await page.evaluate(() => document.activeElement && document.activeElement.id === 'keybar-text');
    if (character !== undefined && fieldWanted) {
      // The device keyboard, which the text field brought up.
      await page.keyboard.sendCharacter(character);
      ++typedInField;
      continue;
    }
    const key = token ? tokenKeys[token.toLowerCase()] : character;
    if (key === undefined) throw new Error(`no key bar key for <${token}>`);
    await (await keyButton(page, key)).tap();
  }
  await t.settle(page);
  return typedInField;
}

export async function checkPhone(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context, t);
    const client = await page.createCDPSession();
    await layout(page, t, 'phone, portrait');
    const shown = await page.$eval('#keybar', (k) => k.offsetParent !== null);
    t.check(shown, 'a touch screen gets the key bar at once');

    // The finger on the screen.
    await t.settle(page);
    for (const [kind, ...v] of touchSteps) {
      // A key behind the "keys" tool may have scrolled the screen away: back to it.
      await page.evaluate(() => scrollTo(0, 0));
      const box = await screenBox(page);
      const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
      if (kind === 'key') {
        await (await keyButton(page, v[0])).tap();
      } else if (kind === 'tap' || kind === 'cancelledTap') {
        await touch(client, 'touchStart', ...at(v[0], v[1]));
        await touch(client, kind === 'tap' ? 'touchEnd' : 'touchCancel');
      } else if (kind === 'longpress') {
        await touch(client, 'touchStart', ...at(v[0], v[1]));
        await new Promise((resolve) => setTimeout(resolve, 800));
        await touch(client, 'touchEnd');
      } else {
        const cancelled = kind === 'cancelledStroke';
        const steps = cancelled ? strokeSteps / 2 : strokeSteps;
        await touch(client, 'touchStart', ...at(v[0], v[1]));
        for (let i = 1; i <= steps; ++i)
          await touch(client, 'touchMove', ...at(v[0] + (v[2] - v[0]) * i / strokeSteps, v[1] + (v[3] - v[1]) * i / strokeSteps));
        await touch(client, cancelled ? 'touchCancel' : 'touchEnd');
      }
      await t.settle(page);
    }
    const wrongTouch = t.sameScreen(await t.canvasRgb(page), t.touchShots, 'touch');
    t.check(wrongTouch === 0, `a tap, finger strokes, a long press and taken fingers act as a click, drags and a right click (${wrongTouch} pixels differ)`);

    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await layout(page, t, 'phone, landscape');
    // The narrowest common phone, at device scale 2.
    await page.setViewport({ ...phone, width: 360, height: 740, deviceScaleFactor: 2 });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await layout(page, t, '360 px wide');
  } finally {
    await context.close();
  }

  // The whole session and the further commands from the key bar alone, on a fresh phone.
  const fresh = await browser.createBrowserContext();
  try {
    const page = await phonePage(fresh, t);
    const typed = await fromKeybar(page, t, t.session);
    const wrong = t.sameScreen(await t.canvasRgb(page), t.sessionShots, 'key bar session');
    t.check(wrong === 0 && typed > 0,
            `the session from the key bar and its text field equals the native one (${wrong} pixels differ, ${typed} characters in the text field)`);
    await fromKeybar(page, t, keybarExtra);
    const wrongExtra = t.sameScreen(await t.canvasRgb(page), t.keybarShots, 'key bar commands');
    t.check(wrongExtra === 0, `the further commands from the key bar act as natively (${wrongExtra} pixels differ)`);
    await fromKeybar(page, t, '<Esc>j');
    await page.waitForFunction(() => Module.qvPage.stats.ended, { timeout: 30000 });
    const inView = await page.$eval('#output', (o) => {
      const r = o.getBoundingClientRect();
      return o.textContent.length > 0 && r.top < innerHeight && r.bottom > 0;
    });
    t.check(inView, 'after quitting from the key bar the exit text is in view');
  } finally {
    await fresh.close();
  }
}
