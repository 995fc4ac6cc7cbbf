// Ending a run with a tap, a click or a key never also presses what the end shows: on a phone
// upright and sideways, a tablet (where the engine can hold a touch) and a desktop, every program is ended by a finger (or the
// mouse) held on the spot where the end's controls will appear, or on the screen where they
// never cover the picture, lifted only once the run has ended; and ostrel and telvask by a Space
// that comes up on the focused "Run it again". The click of that gesture runs nothing: the run
// stays ended, once, its picture clear of the end's controls, and the focus on "Run it again".
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks, phone, tablet, withSite, openProgram, awaitGrowthOver, afterFrame,
} = require('./browser');

// Waits until the program waits for a key (at any speed: a silent tune too).
const awaitKeyWait = (page) => page.waitForSelector('#screen[aria-label$="waits for a key"]',
                                                     { timeout: 10000 });

// The touch screens where the engine's touches can be held through the end of a run.
const devices = {
  ...(lacks('heldTouch') ? {} : {
    'phone upright': phone,
    'phone sideways': { ...phone, viewport: { width: 844, height: 390 } },
    tablet,
  }),
  desktop: { viewport: { width: 1366, height: 768 } },
};

// The page's trusted clicks, its presses' releases and the states it went through once loaded,
// from its first script on (or from now, where the engine runs this later).
function watchPage() {
  window.clicks = [];
  window.releases = 0;
  addEventListener('pointerup', (event) => { window.releases += event.isTrusted; }, true);
  const now = document.body && document.body.dataset.state;
  window.states = now && now !== 'loading' ? [now] : [];
  addEventListener('click', (event) => {
    if (event.isTrusted) window.clicks.push(event.target.id || event.target.tagName);
  }, true);
  new MutationObserver(() => {
    const state = document.body.dataset.state;
    if (window.states[window.states.length - 1] !== state) window.states.push(state);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
const inside = (p, box) => p.x >= box.x && p.x <= box.x + box.width && p.y >= box.y &&
    p.y <= box.y + box.height;
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
    b.y < a.y + a.height;

// Where "Run it again" shows at the end of a run, measured on the page as it is now.
function againBox(page) {
  return page.evaluate(() => {
    const body = document.body, state = body.dataset.state;
    body.dataset.state = 'ended';
    const box = document.getElementById('again').getBoundingClientRect();
    body.dataset.state = state;
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

// A finger (or the mouse) pressed at `p`, held until the run has ended (or a moment, where the
// run ends only on the click), then lifted.
async function pressUntilEnded(page, touch, p) {
  const ended = () => page.waitForSelector('body[data-state="ended"]', { timeout: 3000 })
      .catch(() => {});
  if (touch) {
    const session = await page.context().newCDPSession(page);
    await session.send('Input.dispatchTouchEvent',
                       { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
    await Promise.race([ended(), page.waitForTimeout(300)]);
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await session.detach();
  } else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await ended();
    await page.mouse.up();
  }
}

async function tapOrClick(page, touch, selector) {
  if (touch) await page.tap(selector); else await page.click(selector);
}

// Runs `exe` to the gesture that ends it, held where the end's controls will be when that is on
// what ends it, or else at the middle of what ends it.
async function endByGesture(page, exe, touch) {
  const fast = exe === 'ostrel' || exe === 'telvask' || exe === 'growth';
  await page.selectOption('#speed', fast ? 'end' : '4');
  await tapOrClick(page, touch, '#gate');
  await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
  await awaitKeyWait(page);
  await tapOrClick(page, touch, '#screen');  // the title's key
  let target = '#screen';
  if (exe === 'growth') {
    if (touch) await page.tap('#keys button[data-key="0"]'); else await page.keyboard.press('0');
    target = '#keys button[data-key="Enter"]';
    if (!touch) {
      await page.keyboard.down('Enter');
      await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
      await page.keyboard.up('Enter');
      return;
    }
  } else if (fast) {
    await awaitGrowthOver(page, 60000);
  } else {
    await page.waitForFunction(() => {  // a few particles stuck (cyan, colour 3)
      const data = document.getElementById('screen').getContext('2d')
          .getImageData(0, 0, 640, 480).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4) count += data[i] === 0 && data[i + 2] === 0xaa;
      return count > 200;
    }, null, { timeout: 10000, polling: 50 });
  }
  const box = await page.locator(target).boundingBox();
  const again = await againBox(page);
  const p = inside(centre(again), box) ? centre(again) : centre(box);
  const before = await page.evaluate(() => [window.clicks.length, window.releases]);
  assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running',
                     'ended before the gesture');
  await pressUntilEnded(page, touch, p);
  // The gesture's click, where the engine sends one for a press and a release on two elements
  // (the screen, and the end that came under it); or its release, which a click would follow.
  await page.waitForFunction(([clicks, releases, splits]) => window.clicks.length > clicks ||
      (!splits && window.releases > releases), [...before, !lacks('splitClick')],
                             { timeout: 3000 });
}

async function assertEndedOnce(page, what) {
  await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
  await afterFrame(page);
  const states = await page.evaluate(() => window.states);
  assert.deepStrictEqual(states, ['gate', 'running', 'ended'], `${what}: ran again`);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'again',
                     `${what}: the focus is not on "Run it again"`);
  const screen = await page.locator('#screen').boundingBox();
  const end = await page.locator('#ended').boundingBox();
  assert.ok(!overlap(screen, end), `${what}: the end covers the picture: ${
    JSON.stringify({ screen, end })}`);
}

test('a tap or click that ends a run does not run it again, on every device', async () => {
  await withSite(async (browser, url) => {
    await Promise.all(Object.entries(devices).map(async ([device, options]) => {
      const touch = !!options.hasTouch;
      for (const exe of ['murvane', 'ostrel', 'daskir', 'telvask', 'growth']) {
        const what = `${exe}, ${device}`;
        const context = await browser.newContext(options);
        await context.addInitScript(watchPage);
        // murvane and daskir at a pace that lets a tap stop them; the others as fast as they go
        const pace = exe === 'murvane' || exe === 'daskir' ? '' : '&unpaced';
        const page = await openProgram(context, url, `?run=${exe}&seed=5${pace}`);
        await endByGesture(page, exe, touch).catch((error) => {
          throw new Error(`${what}: ${error.message}`);
        });
        await assertEndedOnce(page, what);
        assert.deepStrictEqual(page.errors, [], what);
        await context.close();
      }
    }));
  });
});

test('a Space that ends ostrel or telvask does not press "Run it again"', async () => {
  await withSite(async (browser, url) => {
    for (const exe of ['ostrel', 'telvask']) {
      const context = await browser.newContext();
      await context.addInitScript(watchPage);
      const page = await openProgram(context, url, `?run=${exe}&seed=5&unpaced`);
      await page.selectOption('#speed', 'end');
      await page.click('#gate');
      await awaitKeyWait(page);
      await page.keyboard.press('x');
      await awaitGrowthOver(page, 60000);
      await page.keyboard.down('Space');
      await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
      await page.keyboard.up('Space');  // on "Run it again", which now has the focus
      await assertEndedOnce(page, exe);
      assert.deepStrictEqual(page.errors, [], exe);
      await context.close();
    }
  });
});
