// The title screen on the page's canvas is the headless runner's title screen, pixel for
// pixel, in each form, and the page is titled with the executable's name: opened by its address,
// and from the chooser's link.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  withSite, openProgram, waitForGate, startByClick, headlessPicture, awaitScreen,
} = require('./browser');

test('the title screen equals the headless one in both forms', async () => {
  await withSite(async (browser, url) => {
    for (const [exe, fromChooser] of [['murvane', false], ['ostrel-2', true]]) {
      const page = await openProgram(browser, url, fromChooser ? '' : `?run=${exe}`);
      if (fromChooser) {
        assert.strictEqual(await page.locator('#programs li').count(), 5);
        await page.click(`#programs a:text-is("${exe}")`);
        await waitForGate(page);
      }
      assert.strictEqual(await page.title(), exe);
      await startByClick(page);
      await awaitScreen(page, headlessPicture([exe]), `${exe}'s title`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  });
});
