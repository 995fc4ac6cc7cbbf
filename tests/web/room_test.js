// The screen owns the room on every phone: held sideways it takes nearly the whole height, the
// rest beside it; upright the whole width, its top near the page's; on a phone the on-screen
// keys show by themselves only for growth, which reads numbers, and on request (remembered).
// At the end the picture stays whole in view, the end's line beside or under it, on phones,
// tablets and desktops. "Whole pixels" takes the largest whole number of display pixels per
// screen pixel that fits, across rooms of fractional and whole ratios, phones to 4K.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks, phone, tablet, eachAtOnce, withSite, openProgram, afterFrame,
} = require('./browser');

const box = (page, id) => page.evaluate((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom };
}, id);
const overlap = (a, b) => a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;

const sideways = (width, height) => ({ ...phone, viewport: { width, height } });

// The screen's least size in CSS pixels for each phone (or its whole width and its top's most).
const targets = [
  ['844 x 390 sideways', sideways(844, 390), { width: 440, height: 330 }],
  ['640 x 360 sideways', sideways(640, 360), { width: 400, height: 300 }],
  ['390 x 844 upright', phone, { fullWidth: true, top: 120 }],
  ['360 x 640 upright', { ...phone, viewport: { width: 360, height: 640 } },
   { fullWidth: true, top: 120 }],
];

test('on every phone the screen takes the room, and the keys show only for growth',
     { skip: lacks('touch') }, async () => {
       await withSite(async (browser, url) => {
         await Promise.all(targets.map(async ([what, device, want]) => {
           for (const exe of ['growth', 'murvane']) {
             const said = `${exe}, ${what}`;
             const page = await openProgram(browser, url, `?run=${exe}`, device);
             await page.tap('#gate');
             await page.waitForSelector('body[data-state="running"]', { timeout: 10000 });
             await afterFrame(page);
             const screen = await box(page, 'screen');
             const view = await page.evaluate(() => ({ width: innerWidth, height: innerHeight,
               scrollWidth: document.documentElement.scrollWidth }));
             assert.ok(view.scrollWidth <= view.width, `${said}: the page scrolls sideways`);
             assert.ok(screen.bottom <= view.height + 0.5 && screen.right <= view.width + 0.5 &&
                       screen.x >= 0 && screen.y >= 0, `${said}: cut ${JSON.stringify(screen)}`);
             if (want.fullWidth) {
               assert.ok(screen.width >= view.width - 9, `${said}: ${screen.width} wide`);
               assert.ok(screen.y <= want.top, `${said}: its top at ${screen.y}`);
             } else {
               assert.ok(screen.width >= want.width && screen.height >= want.height,
                         `${said}: only ${screen.width} x ${screen.height}`);
             }
             assert.strictEqual(await page.isVisible('#keys'), exe === 'growth',
                                `${said}: the on-screen keys`);
             assert.ok(!(await page.isVisible('#figures')), `${said}: the figures unasked`);
             assert.deepStrictEqual(page.errors, [], said);
             await page.context().close();
           }
         }));
       });
     });

test('the on-screen keys and the figures on request, remembered', { skip: lacks('touch') },
     async () => {
  await withSite(async (browser, url) => {
    const context = await browser.newContext(sideways(844, 390));
    const page = await context.newPage();
    await page.goto(`${url}?run=murvane`);
    await page.waitForSelector('body[data-state="gate"]');
    await page.tap('#menu');
    assert.ok(await page.isVisible('#show-keys'), 'the menu did not open');
    await page.check('#show-keys');
    await page.check('#show-figures');
    assert.ok(await page.isVisible('#keys') && await page.isVisible('#figures'));
    const screen = await box(page, 'screen');
    for (const id of ['keys', 'figures']) {
      assert.ok(!overlap(screen, await box(page, id)), `the ${id} over the screen`);
    }
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    const violations = await page.evaluate(async () => (await axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
    assert.deepStrictEqual(violations, [], 'axe-core on the page held sideways');
    await page.reload();
    await page.waitForSelector('body[data-state="gate"]');
    assert.ok(await page.isVisible('#keys') && await page.isVisible('#figures'),
              'the choices were forgotten');
    await page.goto(`${url}?run=growth`);  // another program's keys: its own choice
    await page.waitForSelector('body[data-state="gate"]');
    await page.tap('#menu');
    await page.uncheck('#show-keys');
    await page.goto(`${url}?run=murvane`);
    await page.waitForSelector('body[data-state="gate"]');
    assert.ok(await page.isVisible('#keys'), "growth's choice changed murvane's");
    await context.close();
  });
});

test('at the end the picture stays whole in view, its end beside or under it', async () => {
  const devices = [['844 x 390', sideways(844, 390)], ['640 x 360', sideways(640, 360)],
                   ['390 x 844', phone], ['tablet', tablet],
                   ['1366 x 768', { viewport: { width: 1366, height: 768 } }],
                   ['800 x 600', { viewport: { width: 800, height: 600 } }]];
  await withSite(async (browser, url) => {
    await eachAtOnce(devices, async ([what, device]) => {
      const page = await openProgram(browser, url, '?run=ostrel&seed=2&unpaced', device);
      await page.selectOption('#speed', 'end');
      await page.click('#gate');
      await page.waitForSelector('#screen[aria-label$="waits for a key"]', { timeout: 10000 });
      await page.keyboard.press('x');
      await page.waitForSelector('#hint:text("press a key, or tap, to end")', { timeout: 30000 });
      await page.keyboard.press('y');
      await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
      await afterFrame(page);
      const screen = await box(page, 'screen');
      const end = await box(page, 'ended');
      const view = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      assert.ok(!overlap(screen, end), `${what}: the end over the picture`);
      assert.ok(screen.y >= 0 && screen.bottom <= view.height + 0.5 && screen.right <=
                view.width + 0.5, `${what}: the picture out of view ${JSON.stringify(screen)}`);
      const again = await box(page, 'again');
      assert.ok(again.bottom <= view.height + 0.5 && again.y >= 0,
                `${what}: "Run it again" out of view ${JSON.stringify(again)}`);
      assert.deepStrictEqual(page.errors, [], what);
      await page.context().close();
    });
  });
});

// Rooms of every kind: their display pixels per CSS pixel and the page's size.
const rooms = [
  [1, 800, 600], [1, 1366, 768], [1, 3840, 2160], [1.25, 1280, 720], [1.5, 1366, 768],
  [1.5, 1920, 1080], [1.75, 1280, 800], [2, 1280, 800], [2, 1440, 900], [2.25, 1600, 900],
  [2.625, 412, 915], [3, 390, 844], [3, 844, 390], [1, 2560, 1440], [1.5, 2560, 1440],
];

test('whole pixels: the largest whole scale that fits, in every room',
     { skip: lacks('pixelRatio') }, async () => {
  await withSite(async (browser, url) => {
    await Promise.all(rooms.map(async ([ratio, width, height]) => {
      const what = `${width} x ${height} at ${ratio}`;
      const context = await browser.newContext({ viewport: { width, height },
                                                 deviceScaleFactor: ratio });
      const page = await context.newPage();
      await page.goto(`${url}?run=murvane`);
      await page.waitForSelector('body[data-state="gate"]');
      for (const sharp of [true, false]) {
        await page.evaluate((sharp) => {
          const box = document.getElementById('sharp');
          if (box.checked !== sharp) box.click();
        }, sharp);
        await afterFrame(page);
        const m = await page.evaluate(() => {
          const stage = document.getElementById('stage');
          const r = document.getElementById('screen').getBoundingClientRect();
          return { width: r.width, height: r.height, stageWidth: stage.clientWidth,
                   stageHeight: stage.clientHeight };
        });
        // The room the screen may take: its stage, less the focus ring's 4 pixels about it.
        const room = Math.min((m.stageWidth - 8) / 640, (m.stageHeight - 8) / 480);
        assert.ok(m.width <= 640 * room + 0.01 && m.height <= 480 * room + 0.01,
                  `${what}, sharp ${sharp}: ${m.width} x ${m.height} overflows ${room}`);
        const pixels = (m.width / 640) * ratio;  // display pixels per screen pixel
        if (sharp && room * ratio >= 1) {
          assert.ok(Math.abs(pixels - Math.round(pixels)) < 1e-3,
                    `${what}: ${pixels} display pixels per screen pixel`);
          assert.strictEqual(Math.round(pixels), Math.floor(room * ratio + 1e-9),
                             `${what}: not the largest whole scale`);
        } else {
          assert.ok(Math.abs(m.width / 640 - room) < 1e-3, `${what}: not the largest scale`);
        }
      }
      await context.close();
    }));
  });
});
