// The screen fits the room it has: on a phone held upright and sideways and on a tablet the
// page never scrolls sideways and the whole screen is in view, as large as fits; at 1366 x 768
// it takes the largest scale that fits, a whole one when the visitor asks for sharp pixels
// (remembered after a reload), and full screen gives it the whole screen.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks,
  phone, tablet, withSite, openProgram, startByClick, afterFrame,
} = require('./browser');

// Where the canvas lies, the room of its stage and of the page, in CSS pixels.
function measure(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      screen: { left: screen.left, top: screen.top, right: screen.right, bottom: screen.bottom,
                width: screen.width, height: screen.height },
      stage: { width: stage.width, height: stage.height },
      page: { width: innerWidth, height: innerHeight,
              scrollWidth: document.documentElement.scrollWidth },
    };
  });
}

// The room about the screen for its focus ring, across.
const ringRoom = 8;

// The canvas is wholly in view and, at its aspect, as large as its stage allows with the ring.
function assertFits(m, what) {
  assert.ok(m.page.scrollWidth <= m.page.width, `${what}: the page scrolls sideways`);
  assert.ok(m.screen.left >= 0 && m.screen.top >= 0 && m.screen.right <= m.page.width + 0.5 &&
            m.screen.bottom <= m.page.height + 0.5, `${what}: the screen is cut: ${
      JSON.stringify(m)}`);
  const most = Math.min((m.stage.width - ringRoom) / 640, (m.stage.height - ringRoom) / 480);
  assert.ok(Math.abs(m.screen.width - 640 * most) < 1, `${what}: the screen could be larger: ${
      JSON.stringify(m)}`);
}

test('phones and tablets: the whole screen in view, no sideways scroll',
     { skip: lacks('emulation') }, async () => {
  const sideways = { ...phone, viewport: { width: 844, height: 390 } };
  await withSite(async (browser, url) => {
    for (const [what, device] of [['390 x 844', phone], ['844 x 390', sideways],
                                  ['820 x 1180', tablet]]) {
      const page = await openProgram(browser, url, '?run=growth', device);
      await page.tap('#gate');
      await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
      const m = await measure(page);
      assertFits(m, what);
      assert.ok(await page.isVisible('#keys'), `${what}: no on-screen keys`);
      const keys = await page.locator('#keys').boundingBox();
      assert.ok(keys.y + keys.height <= m.page.height + 0.5, `${what}: the keys are cut`);
      if (what === '390 x 844') assert.ok(m.screen.width < 640, 'not below scale 1 on a phone');
      assert.deepStrictEqual(page.errors, []);
      await page.context().close();
    }
  });
});

test('1366 x 768: the largest scale, whole when asked, full screen', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane',
                                   { viewport: { width: 1366, height: 768 } });
    await startByClick(page);
    let m = await measure(page);
    assertFits(m, 'fit');
    assert.ok(m.screen.width >= 1.3 * 640, `only ${m.screen.width} pixels wide`);
    assert.ok(!(await page.isVisible('#keys')), 'on-screen keys without a touch screen');

    await page.check('#sharp');
    m = await measure(page);
    assert.strictEqual(m.screen.width, 640, 'sharp pixels: not the whole scale 1');
    await page.reload();
    await page.waitForSelector('#gate-text:text("click or press a key to start")');
    await afterFrame(page);  // the reloaded stage's size reaches the screen in the next frame
    assert.ok(await page.isChecked('#sharp'), 'the choice of sharp pixels was forgotten');
    assert.strictEqual((await measure(page)).screen.width, 640);
    await page.uncheck('#sharp');
    await startByClick(page);

    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'play');
    await afterFrame(page);  // the stage's new size reaches the screen in the next frame
    m = await measure(page);
    const whole = Math.min((m.page.width - ringRoom) / 640, (m.page.height - ringRoom) / 480);
    assert.ok(Math.abs(m.screen.width - 640 * whole) < 1,
              `full screen: ${m.screen.width} pixels wide, not ${640 * whole}`);
    assert.deepStrictEqual(page.errors, []);
  });
});
