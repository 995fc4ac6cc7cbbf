// For screen readers: the title's rows of asterisks are left out of what is read, its Dutch
// (whole rows, and the Dutch half of a "Dutch/English" row) is marked as Dutch and its English
// is not; the end is said on the page's line, with the focus on "Run it again"; and the focus
// ring is drawn around the screen, clear of its picture, not clipped.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  desktopAndPhone, withSite, openProgram, startByClick, awaitTitleWait,
} = require('./browser');

// The rows of the screen's text as read: each row's text, its language and whether it is left
// out, and the Dutch parts of the row.
const readRows = (page) => page.evaluate(() => [...document.querySelectorAll('#screen-text > div')]
    .filter((row) => row.textContent.trim())
    .map((row) => ({
      text: row.textContent.trim(), lang: row.lang, hidden: row.ariaHidden === 'true',
      dutch: [...row.querySelectorAll('[lang="nl"]')].map((s) => s.textContent.trim()),
    })));

const cases = {
  murvane: {
    dutchRows: ['Trage-Groei Fractal Murvane'],
    englishRows: ['Slow growth fractal', 'SCIENTIFIC AMERICAN December 1988',
                  'Fractals: a collection of five growth programs'],
    dutchParts: { 'Druk toets om te stoppen/Press a key to stop': ['Druk toets om te stoppen'],
                  '-> Toets/Key...': ['-> Toets'] },
    lines: 2,
  },
  growth: {
    dutchRows: ['Toevalsgroei.', 'groeibasis (plaatsen al dan niet bezet) = bovenaan (y=0)',
                'indien minstens één bezet, dan toevalsbezetting (x,y)'],
    englishRows: ['Random growth.',
                  'if at least 1 occupancy, then random (yes/no) occupancy (x,y)'],
    dutchParts: { '-> Toets/Key...': ['-> Toets'] },
    lines: 0,
  },
};

test("the title read as words: its Dutch marked, its lines of asterisks left out", async () => {
  await withSite(async (browser, url) => {
    for (const [exe, want] of Object.entries(cases)) {
      const page = await openProgram(browser, url, `?run=${exe}&seed=1`);
      await startByClick(page);
      await awaitTitleWait(page);
      const rows = await readRows(page);
      const row = (text) => rows.find((r) => r.text === text) ??
          assert.fail(`${exe}: no row "${text}" in ${JSON.stringify(rows)}`);
      for (const text of want.dutchRows) assert.strictEqual(row(text).lang, 'nl', text);
      for (const text of want.englishRows) {
        assert.deepStrictEqual([row(text).lang, row(text).dutch], ['', []], text);
      }
      for (const [text, dutch] of Object.entries(want.dutchParts)) {
        assert.deepStrictEqual([row(text).lang, row(text).dutch], ['', dutch], text);
      }
      const lines = rows.filter((r) => /^\*+$/.test(r.text));
      assert.strictEqual(lines.length, want.lines, `${exe}: the lines of asterisks`);
      assert.ok(lines.every((r) => r.hidden), `${exe}: a line of asterisks is read`);
      assert.ok(rows.filter((r) => r.hidden).every((r) => /^\*+$/.test(r.text)),
                `${exe}: words left out`);
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  });
});

test('the end is said, its first control focused; the focus ring clear of the picture',
     async () => {
       await withSite(async (browser, url) => {
         for (const device of desktopAndPhone) {
           const page = await openProgram(browser, url, '?run=daskir&seed=1', device);
           await startByClick(page);
           await awaitTitleWait(page);
           await page.keyboard.press('Tab');
           await page.keyboard.press('Shift+Tab');  // back to the screen, from the keyboard
           assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
           const ring = await page.evaluate(() => {
             const screen = document.getElementById('screen');
             const style = getComputedStyle(screen);
             const r = screen.getBoundingClientRect();
             const s = document.getElementById('stage').getBoundingClientRect();
             const out = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth);
             return { shown: screen.matches(':focus-visible') && style.outlineStyle !== 'none',
                      offset: parseFloat(style.outlineOffset),
                      inStage: r.left - out >= s.left - 0.5 && r.top - out >= s.top - 0.5 &&
                          r.right + out <= s.right + 0.5 && r.bottom + out <= s.bottom + 0.5 };
           });
           assert.deepStrictEqual(ring, { shown: true, offset: ring.offset, inStage: true },
                                  JSON.stringify(ring));
           assert.ok(ring.offset >= 0, `the ring over the picture: offset ${ring.offset}`);
           await page.keyboard.press('x');
           await page.keyboard.press('y');
           await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
           assert.strictEqual(await page.textContent('#status'), 'daskir has ended.');
           assert.strictEqual(await page.getAttribute('#status', 'role'), 'status');
           assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'again');
           assert.deepStrictEqual(page.errors, []);
           await page.context().close();
         }
       });
     });
