// A hidden tab pauses the run, time and sound both, and it goes on at the same pace when the
// tab is shown again: hidden for a second from the start of murvane's bell, the audio clock
// stands still (no tone while hidden) and the end comes that second later; hidden for a second
// while growth grows, its next question comes that second later than for a growth not hidden.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks, withSite, openProgram, startByClick, awaitTitleWait, setHidden, hideInPage,
  headlessPicture,
  awaitScreen, afterFrame,
} = require('./browser');

const hiddenMs = 1000;

test('hidden during the bell: no sound, and the end a second later', { skip: lacks('resume') },
     async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=5&unpaced');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.evaluate(([hide, ms]) => {
      const hideInPage = eval(`(${hide})`);
      window.onBell = () => {
        hideInPage(true);
        setTimeout(() => {
          window.audioWhenHidden = [window.lastAudio.currentTime, window.lastAudio.state];
        }, 100);
        setTimeout(() => {
          window.audioBeforeShown = window.lastAudio.currentTime;
          hideInPage(false);
        }, ms);
      };
    }, [hideInPage.toString(), hiddenMs]);
    await page.keyboard.press('x');
    await page.keyboard.press('y');  // stops the growth at once: the bell
    await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
    const { bell, ended, whenHidden, beforeShown } = await page.evaluate(() => ({
      bell: window.recordedSounds.find((s) => s.hz === 800).startedAt,
      ended: window.endedAt,
      whenHidden: window.audioWhenHidden,
      beforeShown: window.audioBeforeShown,
    }));
    assert.strictEqual(whenHidden[1], 'suspended', 'the sound went on while hidden');
    assert.ok(beforeShown - whenHidden[0] < 0.001,
              `the audio clock moved on ${beforeShown - whenHidden[0]} s while hidden`);
    const took = ended - bell;
    assert.ok(took > hiddenMs + 200 - 50 && took < hiddenMs + 200 + 400,
              `the end came ${took} ms after the bell began, not ${hiddenMs + 200}`);
    assert.deepStrictEqual(page.errors, []);
  });
});

test('hidden while growth grows: the next question comes that much later',
     { skip: lacks('resume') }, async () => {
  const seed = '31';
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=growth&seed=${seed}`);
    await startByClick(page);
    await awaitTitleWait(page);
    const waits = () => page.waitForFunction(
        () => document.getElementById('screen').getAttribute('aria-label').endsWith('a key'),
        null, { timeout: 10000, polling: 5 });
    // The milliseconds from Enter to the next question, the page hidden meanwhile or not.
    const growth = async (hide) => {
      await page.keyboard.type('2');
      await page.keyboard.press('Enter');
      const start = Date.now();
      if (hide) {
        await setHidden(page, true);
        await afterFrame(page);  // what was drawn before is still to be shown
        const before = await page.evaluate(() => document.getElementById('screen').toDataURL());
        await page.waitForTimeout(hiddenMs - 100);
        const after = await page.evaluate(() => document.getElementById('screen').toDataURL());
        assert.strictEqual(after, before, 'the screen changed while hidden');
        await page.waitForTimeout(100);
        await setHidden(page, false);
      }
      await waits();
      return Date.now() - start;
    };
    await page.keyboard.press('Shift');  // ends the title, types nothing
    const shown = await growth(false);
    const hidden = await growth(true);
    // About 150 ms paced in every engine, a few unpaced.
    assert.ok(shown > 100, `a paced growth took only ${shown} ms`);
    assert.ok(Math.abs(hidden - shown - hiddenMs) < 250,
              `hidden for ${hiddenMs} ms, the growth took ${hidden} ms against ${shown} ms`);
    await awaitScreen(page, headlessPicture(
        ['growth', '--seed', seed, '--keys', '{shift}2{enter}2{enter}']), 'the second growth');
    assert.deepStrictEqual(page.errors, []);
  });
});
