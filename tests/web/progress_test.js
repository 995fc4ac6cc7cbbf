// The progress line as the visitor reads it, driven in the page by a runner of the test's own
// whose clock the test sets: "Time grown" adds up every growth of a run (growth's several runs
// included), waits left out, and holds its count at the end (murvane and daskir end with no
// wait); telvask's count of particles says "1 particle", "2 particles". A real murvane run
// ends showing the time it grew.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram, startByClick, awaitTitleWait } = require('./browser');

// Plays `steps` to the page's showProgress with a runner of the test's own: each step sets its
// clock (ms), then tells of a state or a wait; resolves to the time and count shown after each.
function play(page, name, steps, boxes = 0) {
  return page.evaluate(async ([name, steps, boxes]) => {
    const { showProgress } = await import('./page/progress.js');
    const runner = new EventTarget();
    let now = 0;
    const colours = new Uint8Array(640 * 480);
    for (let u = 0; u < boxes; u++) colours[2 * 640 + u * 10 + 5] = 12;  // row 0's centres
    Object.assign(runner, { name, runTime: () => now, colours: () => colours });
    const shown = { time: document.createElement('span'), count: document.createElement('span'),
                    hint: document.createElement('p') };
    showProgress(runner, shown);
    const said = [];
    for (const [at, type, detail] of steps) {
      now = at;
      runner.state = type === 'state' ? detail : runner.state;
      runner.dispatchEvent(new CustomEvent(type, { detail }));
      said.push([shown.time.textContent, shown.count.textContent]);
    }
    return said;
  }, [name, steps, boxes]);
}

const times = (said) => said.map(([time]) => time);

test('Time grown adds up the growths of a run and holds at its end', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '');
    // growth: its title's wait, then two runs of 3 s and 3.5 s, each followed by its question.
    const growth = await play(page, 'growth', [
      [0, 'state', 'running'], [1000, 'waiting', true], [6000, 'waiting', false],
      [9000, 'waiting', true], [20000, 'waiting', false], [23500, 'waiting', true],
      [30000, 'waiting', false], [30000, 'state', 'ended']]);
    assert.deepStrictEqual(times(growth), [
      '', 'Time grown 0:00', 'Time grown 0:00', 'Time grown 0:03', 'Time grown 0:03',
      'Time grown 0:06', 'Time grown 0:06', 'Time grown 0:06']);
    // murvane: its title's wait, 71 s of growth, and its end, which waits for nothing.
    const murvane = await play(page, 'murvane', [
      [0, 'state', 'running'], [500, 'waiting', true], [2000, 'waiting', false],
      [73000, 'waiting', false], [73000, 'state', 'ended']]);
    assert.deepStrictEqual(times(murvane).slice(-2), ['Time grown 1:11', 'Time grown 1:11']);
    // A second run counts from nothing.
    const again = await play(page, 'daskir', [
      [0, 'state', 'running'], [100, 'waiting', true], [200, 'waiting', false],
      [5300, 'state', 'ended'], [0, 'state', 'running'], [100, 'waiting', true],
      [200, 'waiting', false], [2300, 'state', 'ended']]);
    assert.deepStrictEqual(times(again).slice(3), ['Time grown 0:05', '', 'Time grown 0:00',
                                                   'Time grown 0:00', 'Time grown 0:02']);
    assert.deepStrictEqual(page.errors, []);
  });
});

test("telvask's particles to absorb: one particle, two particles", async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '');
    for (const [boxes, said] of [[2, '1 particle to absorb'], [3, '2 particles to absorb'],
                                 [61, '60 particles to absorb']]) {
      const shown = await play(page, 'telvask', [[0, 'state', 'running'],
                                                 [10, 'waiting', true], [20, 'waiting', false]],
                               boxes);
      assert.strictEqual(shown[2][1], said, `${boxes} boxes`);
    }
    assert.deepStrictEqual(page.errors, []);
  });
});

test('murvane stopped by a key ends showing the time it grew', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=3');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    await page.waitForSelector('#run-time:text("Time grown 0:01")', { timeout: 10000 });
    await page.keyboard.press('y');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
    const time = await page.textContent('#run-time');
    const [, minutes, seconds] = /^Time grown (\d+):(\d\d)$/.exec(time);
    assert.ok(60 * minutes + Number(seconds) >= 1, `at the end: ${time}`);
    assert.deepStrictEqual(page.errors, []);
  });
});
