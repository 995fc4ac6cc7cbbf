// While a program waits for a key, the page uses next to no CPU: Chromium's own count of the
// time its tasks took, over 3 s, stays under 0.5 % of a core (a wait that polled the keys every
// 4 ms would take 1 %), beside the same count while a program draws unpaced.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  lacks,
  withSite, openProgram, startByClick, awaitTitleWait, awaitScreen, headlessPicture, coreShare,
} = require('./browser');

// The share of one core that the page's tasks took over `seconds`.
const taskShare = (page, seconds) =>
    coreShare(page, () => new Promise((resolve) => setTimeout(resolve, seconds * 1000)));

test('waiting for a key costs next to no CPU', { skip: lacks('cpu') }, async (t) => {
  await withSite(async (browser, url) => {
    const title = await openProgram(browser, url, '?run=murvane');
    await startByClick(title);
    await awaitTitleWait(title);
    const atTitle = await taskShare(title, 3);

    const prompt = await openProgram(browser, url, '?run=growth&seed=4');
    await startByClick(prompt);
    await awaitTitleWait(prompt);
    await prompt.keyboard.press('Shift');
    await awaitScreen(prompt, headlessPicture(['growth', '--seed', '4', '--keys', '{shift}']),
                      "growth's size prompt");
    const atPrompt = await taskShare(prompt, 3);

    const busy = await openProgram(browser, url, '?run=telvask&seed=15&unpaced');
    await startByClick(busy);
    await awaitTitleWait(busy);
    await busy.keyboard.press('x');
    const drawing = await taskShare(busy, 1);

    t.diagnostic(`tasks took ${(100 * atTitle).toFixed(2)} % of a core at murvane's title, ` +
                 `${(100 * atPrompt).toFixed(2)} % at growth's prompt, ` +
                 `${(100 * drawing).toFixed(0)} % while telvask draws unpaced`);
    assert.ok(drawing > 0.5, 'the count of task time does not see a busy page');
    assert.ok(atTitle < 0.005, `${(100 * atTitle).toFixed(2)} % of a core at the title`);
    assert.ok(atPrompt < 0.005, `${(100 * atPrompt).toFixed(2)} % of a core at the prompt`);
  });
});
