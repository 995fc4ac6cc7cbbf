// The keys are where the page says: a control used with the mouse or a finger during a run
// hands the keys back to the screen once it has done its work, and the line under the header
// says they go to the program, which then takes the next key; a control used from the keyboard
// keeps the focus, and the line never says the keys go to the program while they do not.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  desktopAndPhone, withSite, openProgram, startByClick, awaitTitleWait,
} = require('./browser');

const active = (page) => page.evaluate(() => document.activeElement.id);

async function awaitKeysOnScreen(page, what) {
  await page.waitForFunction(() => document.activeElement.id === 'screen', null,
                             { timeout: 3000 }).catch(() => {});
  assert.strictEqual(await active(page), 'screen', `${what}: the keys stay on the control`);
  assert.match(await page.textContent('#status'), /(^|\. )The keys go to murvane\.$/, what);
}

test('a control clicked or tapped mid-run gives the keys back to murvane', async () => {
  await withSite(async (browser, url) => {
    for (const device of desktopAndPhone) {
      const touch = !!device.hasTouch;
      const page = await openProgram(browser, url, '?run=murvane&seed=12', device);
      const use = (selector) => (touch ? page.tap(selector) : page.click(selector));
      await startByClick(page);
      await awaitTitleWait(page);
      await page.keyboard.press('x');
      if (touch) await use('#menu');  // the settings, folded on a phone
      for (const control of ['#sound', '#sharp', '#show-figures', '#pause', '#pause',
                             '#show-keys', '#show-keys']) {
        await use(control);
        await awaitKeysOnScreen(page, `${control}${touch ? ', phone' : ''}`);
        if (control === '#pause') {  // what the control said stays, before where the keys go
          assert.match(await page.textContent('#status'),
                       /^murvane (is paused|goes on)\b.*\. The keys go to murvane\.$/);
        }
      }
      // The menu's own button, and the speed chosen from its list after a press on it.
      if (touch) {
        await use('#menu');
        await awaitKeysOnScreen(page, '#menu, phone');
      }
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
      await page.keyboard.press('y');  // the program's key: it ends murvane
      await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
      assert.deepStrictEqual(page.errors, []);
      await page.context().close();
    }
  });
});

test('a control worked from the keyboard keeps the focus, and the line says so', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=12');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    await page.keyboard.press('Tab');
    assert.strictEqual(await active(page), 'speed');
    await page.keyboard.press('Tab');
    assert.strictEqual(await active(page), 'pause');
    await page.keyboard.press('Space');
    await page.waitForSelector('#pause[aria-pressed="true"]', { timeout: 3000 });
    assert.strictEqual(await active(page), 'pause', 'the focus left the pause');
    assert.doesNotMatch(await page.textContent('#status'), /keys go to murvane/);
    await page.keyboard.press('Enter');  // resumes
    await page.waitForSelector('#pause[aria-pressed="false"]', { timeout: 3000 });
    assert.strictEqual(await active(page), 'pause');
    // The focus moved off the screen by the page's own doing: the line says so.
    await page.click('#screen');
    assert.strictEqual(await page.textContent('#status'), 'The keys go to murvane.');
    await page.evaluate(() => document.getElementById('sound').focus());
    assert.match(await page.textContent('#status'), /^The keys go to the page's controls/);
    assert.deepStrictEqual(page.errors, []);
  });
});
