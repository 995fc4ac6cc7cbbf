// The title screen on the page's canvas is the headless runner's title screen, pixel for
// pixel, in each form, and the page is titled with the executable's name.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram, startByClick, headlessPicture, awaitScreen } = require('./browser');

test('the title screen equals the headless one in both forms', async () => {
  await withSite(async (browser, url) => {
    for (const exe of ['murvane', 'ostrel-2']) {
      const page = await openProgram(browser, url, `?run=${exe}`);
      assert.strictEqual(await page.title(), exe);
      await startByClick(page);
      await awaitScreen(page, headlessPicture([exe]), `${exe}'s title`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  });
});
