// Each of the ten executables runs unpaced in the page, with a fixed seed (the largest ones
// too) and keys, through its growth to its end: no error on the page, and the canvas at a
// moment the program confirms (its bell, or its wait for the next key) is the headless runner's
// picture for the same seed and keys. Only the functions that can be on the stack while the
// page waits are instrumented for suspending; a wait through any other traps only here. A seed
// the runner would refuse is refused on the page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const {
  withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, loadPicture,
  differingPixels, awaitScreen, withPageTold,
} = require('./browser');

// How a run gets to its end once its title has ended, by the "end" of its program's NAME.json:
// it grows until done and rings the bell (bell), rings and waits for a last key
// (bell_then_key), or grows rows of the size typed and asks again, and 0 ends it (size_zero).
const ends = {
  bell: async (page, exe, seed) => {
    await page.keyboard.press('x');
    await page.waitForFunction(() => window.pictureAtBell !== undefined, null,
                               { timeout: 20000, polling: 50 });
    await loadPicture(page, headlessPicture([exe, '--seed', seed, '--keys', 'x']));
    assert.strictEqual(await differingPixels(page, 'pictureAtBell'), 0,
                       `${exe}: the picture at the bell differs from the headless one`);
  },
  bell_then_key: async (page, exe, seed) => {
    await page.keyboard.press('x');
    await awaitScreen(page, headlessPicture([exe, '--seed', seed, '--keys', 'x']),
                      `${exe}'s finished cluster`, 20000);
    await page.keyboard.press('Enter');
  },
  size_zero: async (page, exe, seed) => {
    await page.keyboard.press('5');  // ends the title's wait and is the first key of the size
    await page.keyboard.press('Enter');
    await awaitScreen(page, headlessPicture([exe, '--seed', seed, '--keys', '5{enter}']),
                      `${exe}'s rows, the size asked again`);
    await page.keyboard.press('0');
    await page.keyboard.press('Enter');
  },
};

// Every executable of the table of programs as the build wrote it for the page: the first form
// with its picture's seed, the second with the largest seed.
const { programs } = JSON.parse(fs.readFileSync(process.env.FRACTALS_PROGRAMS, 'utf8'));
const runs = programs.flatMap(({ name, executables: [first, second], end, picture_seed: seed }) => {
  assert.ok(ends[end], `${name}: no way to its end "${end}"`);
  return [[first, seed, ends[end]], [second, '4294967295', ends[end]]];
});

test('every executable runs to its end as the headless runner does', async () => {
  assert.ok(runs.length > 0, 'no program in the table');
  await withSite(async (browser, url) => {
    for (const [exe, seed, end] of runs) {
      const page = await openProgram(browser, url, `?run=${exe}&seed=${seed}&unpaced`);
      await withPageTold(page, exe, async () => {
        await startByClick(page);
        await awaitTitleWait(page);
        await end(page, exe, seed);
        await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
      });
      assert.deepStrictEqual(page.errors, [], `${exe}: errors on the page`);
      await page.close();
    }
  });
});

test('a seed the runner would refuse is refused, and nothing runs', async () => {
  await withSite(async (browser, url) => {
    for (const seed of ['4294967296', '-1', '12x', '', '1e3']) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(`${url}?run=murvane&seed=${seed}`);
      await page.waitForSelector(
          `#gate-text:text-is('the seed must be a whole number from 0 to 4294967295, not "${seed}"')`,
          { timeout: 10000 });
      await page.click('#gate');
      await page.keyboard.press('x');
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'gate', seed);
      assert.deepStrictEqual(errors, []);
      await page.close();
    }
  });
});
