// With the clock's seed fixed and keys typed through the browser's keyboard, the page draws
// exactly what the headless runner draws for the same seed and keys: ostrel's finished
// cluster, and a murvane stopped by a key while it grows on the paced display.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const {
  withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, headlessTrace, loadPicture,
  differingPixels, awaitScreen,
} = require('./browser');

test("ostrel's finished cluster equals the headless one", async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=ostrel&seed=1234&unpaced');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    // Blocked in its last wait for a key, the finished cluster still on the screen.
    await awaitScreen(page, headlessPicture(['ostrel', '--seed', '1234', '--keys', 'x']),
                      "ostrel's finished cluster", 30000);
    if (process.env.FRACTALS_SCREENSHOT) {
      await page.setViewportSize({ width: 800, height: 560 });
      await page.screenshot({ path: process.env.FRACTALS_SCREENSHOT });
    }
    await page.keyboard.press('Enter');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
  });
});

// The stuck walkers of a whole headless murvane run, in order, each with its centre and the
// operation that drew it, and every launch's key test: a stuck walker is drawn in colour 3
// just before the next key test (a launch draws in colour 3 too, but walks on).
function murvaneRun(seed) {
  const trace = headlessTrace(['murvane', '--seed', String(seed), '--keys', 'x']);
  const sticks = [], polls = [];
  trace.forEach((line, i) => {
    const op = i + 1;  // operations count from 1, one trace line each
    if (line.startsWith('poll_key')) polls.push(op);
    const box = line.split(' ');
    if (box[0] === 'fill_box' && box[5] === '3' && /^(poll_key|beep)/.test(trace[i + 1])) {
      const [x1, y1, x2, y2] = box.slice(1, 5).map(Number);
      sticks.push({ op, x: Math.round((x1 + x2) / 2), y: Math.round((y1 + y2) / 2) });
    }
  });
  return { sticks, polls };
}

test('a murvane stopped by a key equals the headless run stopped at the same launch', async (t) => {
  const seed = 777;
  const { sticks, polls } = murvaneRun(seed);
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=murvane&seed=${seed}`);
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    // Paced, the cluster grows for seconds: stop it once 40 walkers have stuck.
    await page.waitForFunction((centres) => {
      const screen = document.getElementById('screen').getContext('2d');
      return centres.every(({ x, y }) => screen.getImageData(x, y, 1, 1).data[2] === 0xaa);
    }, sticks.slice(0, 40), { timeout: 15000, polling: 50 });
    await page.keyboard.press('y');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });

    // The walkers stuck when it stopped: their centres are cyan on the picture at the bell.
    const stuck = await page.evaluate((centres) => centres.map(({ x, y }) => {
      const at = (y * 640 + x) * 4;
      return window.pictureAtBell[at] === 0 && window.pictureAtBell[at + 2] === 0xaa;
    }), sticks);
    const count = stuck.indexOf(false);
    assert.ok(count >= 40 && count < sticks.length, `${count} walkers stuck before the stop`);
    assert.ok(stuck.slice(count).every((s) => !s), 'a walker stuck after the stop');

    // It stopped at one of the key tests between the last stuck walker and the next.
    const candidates = polls.filter((op) => op > sticks[count - 1].op && op < sticks[count].op);
    const differences = [];
    for (const op of candidates) {
      await loadPicture(page, headlessPicture(
          ['murvane', '--seed', String(seed), '--keys', 'x', '--press', `${op}:y`]));
      differences.push(await differingPixels(page, 'pictureAtBell'));
    }
    t.diagnostic(`stopped after ${count} walkers; headless stops at ${candidates} differ in ` +
                 `${differences} pixels`);
    assert.ok(differences.includes(0),
              `no headless stop at the key tests ${candidates} draws the same picture: ` +
              `they differ in ${differences} pixels`);
    assert.deepStrictEqual(page.errors, []);
  });
});
