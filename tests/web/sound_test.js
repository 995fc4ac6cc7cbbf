// Sound reaches WebAudio as square waves at the form's pitch and the window's lengths: the
// title tune's 1/24 note is 73 ms of tone and 10 ms of rest (1175 Hz in the first form, 1188 Hz
// in the second), and the bell is 800 Hz for 0.2 s, heard out before the program ends.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram, startByClick, awaitTitleWait } = require('./browser');

const near = (value, want, what) =>
  assert.ok(Math.abs(value - want) < 0.0005, `${what} is ${value} s, not ${want} s`);

for (const [exe, hz] of [['murvane', 1175], ['murvane-2', 1188]]) {
  test(`${exe}: the tune at ${hz} Hz and the bell`, async () => {
    await withSite(async (browser, url) => {
      const page = await openProgram(browser, url, `?run=${exe}&seed=5`);
      await startByClick(page);
      await awaitTitleWait(page);
      await page.keyboard.press('x');
      await page.keyboard.press('y');  // stops the growth at its first key test
      await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
      const { sounds, end } = await page.evaluate(
          () => ({ sounds: window.recordedSounds, end: window.audioAtEnd }));
      const tones = sounds.filter((s) => s.kind === 'oscillator');
      const spans = sounds.filter((s) => s.kind === 'span');
      assert.strictEqual(tones.length, 2, JSON.stringify(sounds));
      assert.strictEqual(spans.length, 2, JSON.stringify(sounds));
      const [tune, bell] = tones;

      assert.strictEqual(tune.type, 'square');
      assert.strictEqual(tune.hz, hz);
      near(tune.stops[0] - tune.start, 7 / 96, 'the tune note');  // 7/8 of a 1/24 note
      near(spans[0].start, tune.start, "the tune's start");
      near(spans[0].stops[0] - spans[0].start, 1 / 12, 'the tune with its rest');

      assert.strictEqual(bell.type, 'square');
      assert.strictEqual(bell.hz, 800);
      near(bell.stops[0] - bell.start, 0.2, 'the bell');
      // The end of the program stops what still sounds: nothing of the bell.
      near(Math.min(...bell.stops) - bell.start, 0.2, 'the bell as heard');
      assert.ok(end >= bell.start + 0.2, `the run ended at ${end} s, before the bell's end`);
      assert.deepStrictEqual(page.errors, []);
    });
  });
}
