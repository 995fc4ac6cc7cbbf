// growth in the page: the size typed at its prompt is echoed (Backspace takes back), its rows
// grow as the headless runner grows them, an entry that is not a number gets "Redo from start",
// 0 ends it and the page says so; run again, a size that overflows shows the run-time error
// report exactly as the headless runner does, and the key after it ends the run.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, awaitScreen,
} = require('./browser');

const seed = '31';
const expect = (keys) => headlessPicture(['growth', '--seed', seed, '--keys', keys]);

// Presses a key every 100 ms, for 3 s at most, until the page says the run ended: keys typed
// in the error report's first half second are discarded.
async function pressUntilEnded(page) {
  for (const until = Date.now() + 3000; Date.now() < until;) {
    await page.keyboard.press('k');
    if (await page.isVisible('#ended')) return;
    await page.waitForTimeout(100);
  }
  assert.fail('the key after the error report did not end the run');
}

test('growth: echo, growth, Redo from start, the end and an error report', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, `?run=growth&seed=${seed}`);
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('3');  // ends the title's wait and is the first key of the size
    await awaitScreen(page, expect('3'), 'the size echoed');
    await page.keyboard.press('5');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await awaitScreen(page, expect('35{backspace}{enter}'), 'the rows grown, the size asked');
    await page.keyboard.type('1x');
    await page.keyboard.press('Enter');
    await awaitScreen(page, expect('3{enter}1x{enter}'), '"Redo from start" and the size asked');
    assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
    await page.keyboard.press('0');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#ended:visible', { timeout: 5000 });
    assert.match(await page.textContent('#ended'), /growth has ended\./);
    // The page keeps the screen as it was before the key that ended the run was taken.
    await awaitScreen(page, expect('35{backspace}{enter}1x{enter}0'), 'the picture kept');

    await page.evaluate(() => { window.recordedSounds = []; });  // the new run's sounds only
    await page.click('#again');
    await awaitScreen(page, headlessPicture(['growth']), 'the title screen of the new run');
    await awaitTitleWait(page);
    await page.keyboard.type('0.001');
    await page.keyboard.press('Enter');
    await awaitScreen(page, expect('0.001{enter}'), 'the report of the overflow');
    await pressUntilEnded(page);
    assert.deepStrictEqual(page.errors, []);
  });
});
