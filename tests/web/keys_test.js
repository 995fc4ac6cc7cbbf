// Keys in the page: a modifier alone ends the title's wait and types nothing; keys the browser
// would act on (arrows, Page Down, Space) go to the program instead; and a flood of keys
// typed while growth grows fills its 16-key type-ahead buffer and no more.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks,
  withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, headlessTrace,
  awaitScreen,
} = require('./browser');

const seed = '8';

test("a modifier alone ends the title's wait; the browser's keys go to the program", async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=growth&seed=${seed}`);
    await page.setViewportSize({ width: 700, height: 400 });  // a page that could scroll
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('Shift');
    // The size prompt with nothing typed at it.
    await awaitScreen(page, headlessPicture(['growth', '--seed', seed, '--keys', '{shift}']),
                      'the size prompt after Shift alone');
    const where = () => page.evaluate(() => [scrollY, document.activeElement.tagName]);
    const before = await where();
    for (const key of ['ArrowDown', 'PageDown', 'Space', '3']) {
      await page.keyboard.press(key);
    }
    await awaitScreen(page, headlessPicture(
        ['growth', '--seed', seed, '--keys', '{shift}{down}{pgdn} 3']),
                      'the entry after Down, Page Down, Space and 3');
    assert.deepStrictEqual(await where(), before, 'the page scrolled or moved its focus');
    assert.deepStrictEqual(page.errors, []);
  });
});

test('a flood of 40 keys during a growth leaves 16 in the buffer', { skip: lacks('clock') },
     async () => {
  const flood = '1'.repeat(40);
  // The keys go in while growth draws: before its first box after the size is taken.
  const trace = headlessTrace(['growth', '--seed', seed, '--keys', '2{enter}']);
  const entered = trace.findIndex((line) => line.startsWith('prompt_number'));
  const drawing = trace.findIndex((line, i) => i > entered && line.startsWith('fill_box')) + 1;
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=growth&seed=${seed}`);
    await page.clock.install();
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('2');
    await awaitScreen(page, headlessPicture(['growth', '--seed', seed, '--keys', '2']),
                      'the size echoed');
    // With the page's clock held, the growth stops at its first wait for the display.
    await page.clock.pauseAt(await page.evaluate(() => Date.now() + 1000));
    await page.keyboard.press('Enter');
    for (const key of flood) await page.keyboard.press(key);
    await page.clock.resume();
    await awaitScreen(page, headlessPicture(
        ['growth', '--seed', seed, '--keys', '2{enter}', '--press', `${drawing}:${flood}`]),
                      'the next size prompt with 16 of the 40 keys');
    assert.deepStrictEqual(page.errors, []);
  });
});
