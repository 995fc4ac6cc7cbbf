// Every speed the control offers runs at that speed: the title tune of ostrel, scheduled on the
// run's clock, lasts its 1 × length over the speed the option names (½ × twice as long, 16 × a
// sixteenth), and "to the end" is too fast to be heard. Paused, a step goes on for one display
// frame and stands still again.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, afterFrame,
} = require('./browser');

// The speed an option's label names: "¼ ×" is 0.25, "to the end" as fast as it can.
const speedOfLabel = (label) => {
  if (label === 'to the end') return Infinity;
  const number = /^([0-9¼½]+) ×$/.exec(label)[1];
  return { '¼': 0.25, '½': 0.5 }[number] ?? Number(number);
};
const tuneSeconds = 1 / 12;  // a 1/24 note with its rest

test('every speed the control offers runs at that speed', async (t) => {
  await withSite(async (browser, url) => {
    const probe = await openProgram(browser, url, '?run=ostrel&seed=3');
    const options = await probe.$$eval('#speed option', (all) => all.map(
        (o) => ({ value: o.value, label: o.textContent })));
    await probe.close();
    assert.ok(options.length >= 7, `only ${options.length} speeds offered`);
    for (const { value, label } of options) {
      const speed = speedOfLabel(label);
      const page = await openProgram(browser, url, '?run=ostrel&seed=3');
      await page.selectOption('#speed', value);
      await startByClick(page);
      if (speed === Infinity) {
        // Too fast to be heard: the tune and the bell pass silently, and the whole growth is
        // over by the next frame or so. (The title waits for its key once the audio clock has
        // begun, or a moment for it where it begins late.)
        await awaitTitleWait(page);
        await page.focus('#screen');
        await page.keyboard.press('x');
        await awaitGrowthOver(page, 10000);
        const sounds = await page.evaluate(() => window.recordedSounds);
        assert.deepStrictEqual(sounds, [], `${label}: a sound was scheduled`);
      } else {
        await awaitTitleWait(page);
        const span = await page.evaluate(
            () => window.recordedSounds.find((s) => s.kind === 'span'));
        const seconds = span.stops[0] - span.start;
        t.diagnostic(`${label}: the tune lasts ${seconds.toFixed(4)} s`);
        assert.ok(Math.abs(seconds * speed - tuneSeconds) < 0.001,
                  `${label}: the tune lasts ${seconds} s, as at ${tuneSeconds / seconds} ×`);
      }
      assert.deepStrictEqual(page.errors, [], label);
      await page.close();
    }
  });
});

// At 16 × a frame of the display is a sixteenth of a second of the run's time, in which murvane
// draws, however its drawing falls into bursts at the display's pace.
test('paused, a step goes on for one display frame and stands still again', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=8');
    assert.ok(await page.isDisabled('#step'), 'a step offered before the run');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.selectOption('#speed', '16');
    await page.focus('#screen');
    await page.keyboard.press('x');
    await page.waitForSelector('#run-time:text("Time grown 0:00")', { timeout: 5000 });
    assert.ok(await page.isDisabled('#step'), 'a step offered while it runs');
    await page.click('#pause');
    await afterFrame(page);
    const picture = () => page.evaluate(() => document.getElementById('screen').toDataURL());
    const time = () => page.textContent('#run-time');
    // A busy machine may wake the program late within a frame: over a few steps, it draws.
    const first = await picture();
    let drawn = 0;
    for (let step = 0; step < 5; step++) {
      const before = await picture();
      await page.click('#step');
      await afterFrame(page);
      await afterFrame(page);
      // A busy machine may draw the step's frame a little later still: what it shows settles
      // within a second (a run that went on would not).
      let after = await picture();
      for (const until = Date.now() + 1000; Date.now() < until;) {
        await page.waitForTimeout(100);
        const now = await picture();
        if (now === after) break;
        after = now;
      }
      if (after !== before) drawn++;
      // Still again: neither the picture nor the time goes on.
      const shown = await time();
      await page.waitForTimeout(300);
      assert.strictEqual(await picture(), after, `after step ${step + 1}, the run went on`);
      assert.strictEqual(await time(), shown);
      assert.strictEqual(await page.textContent('#pause'), 'Resume');
    }
    assert.ok(drawn > 0 && await picture() !== first, 'five steps drew nothing');
    await page.click('#pause');
    assert.ok(await page.isDisabled('#step'), 'a step offered after the resume');
    assert.deepStrictEqual(page.errors, []);
  });
});
