// A gamepad's buttons type keys: each button the page maps types its key into the program's
// buffer, as the run's link records it, and the others type nothing; A ends the title's wait.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram, startByClick, awaitTitleWait } = require('./browser');

// A pad of 17 buttons, as the standard layout has, that the test presses through
// window.pressButton(button).
function fakeGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
  const pad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', buttons,
                axes: [0, 0, 0, 0], timestamp: 0 };
  navigator.getGamepads = () => [pad, null, null, null];
  window.pressButton = (button) => new Promise((resolve) => {
    buttons[button].pressed = true;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      buttons[button].pressed = false;
      requestAnimationFrame(() => requestAnimationFrame(resolve));
    }));
  });
  // Connected once the page listens (or now, where the engine runs this after the page's load).
  const connect = () => dispatchEvent(new Event('gamepadconnected'));
  if (document.readyState === 'complete') connect(); else addEventListener('load', connect);
}

const keysOfLink = (page) => page.evaluate(
    () => new URL(document.getElementById('link').href).searchParams.get('keys'));

test("each of a gamepad's buttons types its key, or none", async () => {
  await withSite(async (browser, url) => {
    const context = await browser.newContext();
    await context.addInitScript(fakeGamepad);
    const page = await openProgram(context, url, '?run=growth&seed=7&unpaced');
    await startByClick(page);
    await awaitTitleWait(page);
    await page.evaluate(() => window.pressButton(0));  // A: Space, which ends the title's wait
    await page.waitForFunction(() => /keys=-%20$/.test(document.getElementById('link').href),
                               null, { timeout: 5000 });
    // At growth's size question, each wait ended by a button.
    // Start last: Enter there, with nothing typed, is a size of 0, which ends growth.
    const table = [[1, '{backspace}'], [2, '%20'], [3, '%20'], [12, '{up}'], [13, '{down}'],
                   [14, '{left}'], [15, '{right}'], [0, '%20'], [9, '{enter}']];
    const others = async () => {
      // The others type nothing.
      const before = await keysOfLink(page);
      for (const button of [4, 5, 6, 7, 8, 10, 11, 16]) {
        await page.evaluate((b) => window.pressButton(b), button);
      }
      assert.strictEqual(await keysOfLink(page), before, 'a button that is no key typed one');
    };
    for (const [button, key] of table) {
      if (button === 9) await others();
      const before = await keysOfLink(page);
      await page.evaluate((b) => window.pressButton(b), button);
      await page.waitForFunction((was) => new URL(document.getElementById('link').href)
          .searchParams.get('keys') !== was, before, { timeout: 5000 });
      // The key, given to a wait or typed before an operation.
      const taken = (await keysOfLink(page)).slice(before.length);
      const want = decodeURIComponent(key).replace(/[{}]/g, '\\$&');
      assert.match(taken, new RegExp(`^(-|[0-9a-z]+\\.)${want}$`), `button ${button}`);
    }
    await page.waitForSelector('#ended:visible', { timeout: 5000 });
    assert.deepStrictEqual(page.errors, []);
    await context.close();
  });
});
