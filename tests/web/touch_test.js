// Touch screens, in Chromium's phone and tablet emulation: a whole murvane run, from its gate to
// its end, by taps on the screen alone (a tap is a key for the program), and growth answered by
// the on-screen keys, which type what the keyboard types: its screen is the headless runner's
// for the same seed and keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks,
  phone, tablet, withSite, openProgram, awaitTitleWait, headlessPicture, loadPicture, awaitScreen,
} = require('./browser');

// The number of cyan pixels (colour 3, murvane's walkers) in the picture that the page holds
// under this name (pictureAtBell, expectedPicture).
function cyanPixels(page, picture) {
  return page.evaluate((name) => {
    const data = window[name];
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === 0 && data[i + 1] === 0xaa && data[i + 2] === 0xaa) count++;
    }
    return count;
  }, picture);
}

test('murvane on a phone: its whole run by taps alone', { skip: lacks('touch') }, async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=777', phone);
    await page.tap('#gate');
    await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
    await awaitTitleWait(page);
    await page.tap('#screen');  // the title's key
    await page.waitForFunction(() => {
      const data = document.getElementById('screen').getContext('2d')
          .getImageData(0, 0, 640, 480).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4) count += data[i + 2] === 0xaa ? 1 : 0;
      return count > 20 * 81;  // some twenty walkers of 9 x 9 pixels
    }, null, { timeout: 15000, polling: 50 });
    await page.tap('#screen');  // stops the growth
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    const bells = await page.evaluate(
        () => window.recordedSounds.filter((s) => s.hz === 800).length);
    assert.strictEqual(bells, 1, 'the bell did not ring once');
    // Stopped by the tap: fewer walkers stuck than in the whole run.
    const stopped = await cyanPixels(page, 'pictureAtBell');
    await loadPicture(page, headlessPicture(['murvane', '--seed', '777', '--keys', 'x']));
    const whole = await cyanPixels(page, 'expectedPicture');
    assert.ok(stopped > 20 * 81 && stopped < whole,
              `${stopped} cyan pixels when the bell rang, ${whole} at the end of a whole run`);
    assert.deepStrictEqual(page.errors, []);
  });
});

test('growth on a tablet: answered by the on-screen keys', { skip: lacks('touch', 'emulation') },
     async () => {
  const seed = '31';
  const expect = (keys) => headlessPicture(['growth', '--seed', seed, '--keys', keys]);
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=growth&seed=${seed}`, tablet);
    assert.ok(await page.isVisible('#keys'), 'no on-screen keys on a touch screen');
    await page.tap('#gate');
    await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
    await awaitTitleWait(page);
    const tapKeys = async (keys) => {
      for (const key of keys) await page.tap(`#keys button[data-key="${key}"]`);
    };
    // A tap on the screen ends the title and types a space, the first key of the size.
    await page.tap('#screen');
    await tapKeys(['1', '0', '5', 'Backspace', 'Enter']);
    await awaitScreen(page, expect(' 105{backspace}{enter}'), 'the rows grown, the size asked');
    await tapKeys(['1', 'E', '-', '1', '.', 'Enter']);  // 1E-1. is no number
    await awaitScreen(page, expect(' 10{enter}1E-1.{enter}'), '"Redo from start"');
    await tapKeys(['0', 'Enter']);
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
  });
});

// A touch screen that the engine does not call one (Firefox's touches come with a fine pointer
// and no touch points): the first tap shows the on-screen keys, and they type.
test('the first tap shows the on-screen keys', { skip: lacks('touch') }, async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=growth&seed=31', { hasTouch: true });
    await page.tap('#gate');
    await page.waitForSelector('body[data-state="running"]', { timeout: 5000 });
    await page.waitForSelector('#keys:visible', { timeout: 5000 });
    await awaitTitleWait(page);
    await page.tap('#keys button[data-key="0"]');  // ends the title's wait and types 0
    await page.tap('#keys button[data-key="Enter"]');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
  });
});
