// The keyboard never gets stuck in the program: Tab and Escape, pressed while murvane grows,
// take the focus to the page's controls (Tab to the next one after the screen, the speed;
// Escape to the first, the sound), the page says so, the keys then work those controls
// and the growth goes on; a click on the screen gives the keys back. Escape pressed to leave
// full screen does not reach ostrel, which waits for its last key.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks, withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, awaitScreen,
} = require('./browser');

const cyanPixels = (page) => page.evaluate(() => {
  const data = document.getElementById('screen').getContext('2d')
      .getImageData(0, 0, 640, 480).data;
  let count = 0;
  for (let i = 0; i < data.length; i += 4) count += data[i + 2] === 0xaa ? 1 : 0;
  return count;
});

test('Tab and Escape mid-run: the way out to the page', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=777');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    for (const [key, control] of [['Tab', 'speed'], ['Escape', 'sound']]) {
      await page.keyboard.press(key);
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), control, key);
      assert.match(await page.textContent('#status'), new RegExp(`^${key} gave the keys`));
      if (control === 'sound') {
        const sound = await page.isChecked('#sound');
        await page.keyboard.press('Space');  // works the control, not the program
        assert.strictEqual(await page.isChecked('#sound'), !sound, `${key}: Space on the control`);
      } else {
        await page.keyboard.press('ArrowDown');  // works the control, not the program
        assert.strictEqual(await page.inputValue('#speed'), '2', `${key}: ArrowDown on the speed`);
        await page.keyboard.press('ArrowUp');
      }
      const before = await cyanPixels(page);
      await page.waitForFunction((n) => {
        const data = document.getElementById('screen').getContext('2d')
            .getImageData(0, 0, 640, 480).data;
        let count = 0;
        for (let i = 0; i < data.length; i += 4) count += data[i + 2] === 0xaa ? 1 : 0;
        return count > n + 200;
      }, before, { timeout: 15000, polling: 50 });  // murvane still grows
      await page.click('#screen');  // gives the keys back, and types nothing
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
      assert.strictEqual(await page.textContent('#status'), 'The keys go to murvane.');
    }
    assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
    await page.keyboard.press('y');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
  });
});

test('Escape leaves full screen and does not end ostrel', { skip: lacks('fullscreen') },
     async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=ostrel&seed=1234&unpaced');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    const finished = headlessPicture(['ostrel', '--seed', '1234', '--keys', 'x']);
    await awaitScreen(page, finished, "ostrel's finished cluster", 30000);
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'play');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 });
    await page.waitForFunction(() => document.activeElement.id === 'sound', null,
                               { timeout: 5000 });  // the page's controls, in reach again
    assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
    await awaitScreen(page, finished, 'the cluster after Escape', 1000);
    await page.click('#screen');
    await page.keyboard.press('Enter');  // ostrel's last key
    await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
  });
});
