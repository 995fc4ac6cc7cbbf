// No dead control: each control that needs a feature of the browser (the share sheet, full
// screen, the clipboard, a recorder) shows where the engine has that feature and is hidden
// where it has not, as the engine is and with the feature taken away; and a run goes on where
// the display may not be kept awake.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, withSite, openProgram, startByClick, awaitTitleWait } = require('./browser');

// Each control, the feature it needs as the page can tell it, and a way to take it away before
// the page's own scripts run.
const controls = [
  ['#share-link', 'the share sheet', () => typeof navigator.share === 'function',
   () => { delete Navigator.prototype.share; }],
  ['#full-screen', 'full screen', () => document.fullscreenEnabled,
   () => Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false })],
  ['#copy-link', 'the clipboard', () => !!navigator.clipboard,
   () => Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined })],
  ['#record', 'a recorder', () => typeof MediaRecorder === 'function' ||
                                  typeof VideoEncoder === 'function',
   () => { delete window.MediaRecorder; delete window.VideoEncoder; }],
];

// Waits until each control is shown exactly where the feature is there (the page may tell
// late, once it has asked the browser); resolves to what the engine has.
async function assertShownWhereThere(page, what) {
  const had = {};
  for (const [selector, feature, has] of controls) {
    had[feature] = await page.evaluate(has);
    await page.waitForFunction(([selector, want]) => {
      const control = document.querySelector(selector);
      return control && control.hidden === !want;
    }, [selector, had[feature]], { timeout: 5000 }).catch(() => {
      assert.fail(`${what}: ${selector} is ${had[feature] ? 'hidden' : 'shown'}, and the ` +
                  `engine ${had[feature] ? 'has' : 'lacks'} ${feature}`);
    });
  }
  return had;
}

test("each control shows where the engine has its feature, and a run needs none", async (t) => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=2');
    await startByClick(page);
    await awaitTitleWait(page);
    t.diagnostic(JSON.stringify(await assertShownWhereThere(page, 'as the engine is')));
    // The display kept awake where the engine lets it (WebKit refuses): the run goes on.
    await page.keyboard.press('x');
    await page.waitForSelector('#run-time:text("Time grown 0:01")', { timeout: 10000 });
    await page.keyboard.press('y');
    await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
    assert.deepStrictEqual(page.errors, []);
  });
});

test('a control whose feature is taken away is hidden', { skip: lacks('early') }, async () => {
  await withSite(async (browser, url) => {
    for (const [selector, feature, , takeAway] of controls) {
      const context = await browser.newContext();
      await context.addInitScript(takeAway);
      // And no wake lock: the run must not need one.
      await context.addInitScript(() => { delete Navigator.prototype.wakeLock; });
      const page = await openProgram(context, url, '?run=murvane&seed=2');
      await startByClick(page);
      await awaitTitleWait(page);
      await assertShownWhereThere(page, `without ${feature}`);
      assert.ok(await page.isHidden(selector), `${selector} shown without ${feature}`);
      assert.deepStrictEqual(page.errors, [], feature);
      await context.close();
    }
  });
});
