// A malformed link is refused with a plain message and starts nothing; a link that replays can
// be taken over, by the button or by a key, and the run's own link then holds the visitor's keys.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram, startByClick } = require('./browser');

const malformed = [
  ['run=murvane&seed=12x', 'the seed must be a whole number from 0 to 4294967295, not "12x"'],
  ['run=murvane&seed=4294967296',
   'the seed must be a whole number from 0 to 4294967295, not "4294967296"'],
  ['run=murvane&keys=-x', "the link's keys need the seed of their run (seed=N)"],
  ['run=murvane&seed=1&keys=-x0.y', 'the keys of the link cannot be read from "0.y" on'],
  ['run=murvane&seed=1&keys=-xA.y', 'the keys of the link cannot be read from "A.y" on'],
  ['run=murvane&seed=1&keys=12', 'the keys of the link cannot be read from "12" on'],
  ['run=murvane&seed=1&keys=-', 'the keys of the link cannot be read from "-" on'],
  ['run=murvane&seed=1&keys=5.{nope}', 'the keys of the link cannot be read from "5.{nope}" on'],
  ['run=murvane&seed=1&keys=%zz', "the link's keys= is not URL-encoded: \"keys=%zz\""],
  ['run=murvane&seed=1&seed=2', 'the link gives seed= twice'],
];

test('a malformed link is refused with what is wrong with it, and nothing runs', async () => {
  await withSite(async (browser, url) => {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    for (const [query, fault] of malformed) {
      await page.goto(`${url}?${query}`);
      const shown = page.locator('#gate-text');
      await page.waitForFunction((f) => document.getElementById('gate-text').textContent === f,
                                 fault, { timeout: 10000 }).catch(async () => {
        assert.fail(`${query}: the page says "${await shown.textContent()}", not "${fault}"`);
      });
      await page.click('#gate');
      await page.keyboard.press('x');
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'gate', query);
    }
    assert.deepStrictEqual(errors, []);
  });
});

// murvane's title key and a stop key far beyond any run: it replays until taken over.
const endless = '?run=murvane&seed=5&keys=-x5yc1s.y';

for (const how of ['the button', 'a key']) {
  test(`a replay taken over by ${how} goes on with the visitor's keys`, async () => {
    await withSite(async (browser, url) => {
      const page = await openProgram(browser, url, endless);
      await startByClick(page);
      await page.waitForSelector('#replay:visible', { timeout: 5000 });
      await page.waitForSelector('#run-time:text("Time grown 0:01")', { timeout: 10000 });
      if (how === 'the button') {
        await page.click('#take-over');
        await page.waitForSelector('#replay', { state: 'hidden', timeout: 5000 });
        assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
        await page.focus('#screen');
      }
      await page.keyboard.press('z');  // stops murvane: the visitor's key, not the link's
      await page.waitForSelector('#ended:visible', { timeout: 5000 });
      assert.ok(await page.isHidden('#replay'));
      const keys = new URL(await page.getAttribute('#link', 'href')).searchParams.get('keys');
      assert.match(keys, /^-x[0-9a-z]+\.z$/, `the run's keys: ${keys}`);
      assert.deepStrictEqual(page.errors, []);
    });
  });
}
