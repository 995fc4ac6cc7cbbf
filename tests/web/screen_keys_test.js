// Every key of the on-screen row types what the keyboard's same key does: on a phone held
// sideways (the row beside the screen) growth's answer typed key by key on the row, each of
// the sixteen keys at least once, leaves the screen the headless runner leaves for the same
// keys, before Enter and after it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, phone, withSite, openProgram, awaitTitleWait, headlessPicture, awaitScreen } =
    require('./browser');

// Each key of the row, by what it types, as the runner's --keys writes it.
const row = [['1', '1'], ['2', '2'], ['3', '3'], ['4', '4'], ['5', '5'], ['6', '6'], ['7', '7'],
             ['8', '8'], ['9', '9'], ['0', '0'], ['.', '.'], ['-', '-'], ['E', 'E'],
             [' ', ' '], ['Backspace', '{backspace}'], ['Enter', '{enter}']];

test("growth's answer typed on the on-screen row, every key, as the runner takes it",
     { skip: lacks('touch') }, async () => {
       const seed = '17';
       const expect = (keys) => headlessPicture(['growth', '--seed', seed, '--keys', keys]);
       await withSite(async (browser, url) => {
         const page = await openProgram(browser, url, `?run=growth&seed=${seed}`,
                                        { ...phone, viewport: { width: 844, height: 390 } });
         const keys = await page.evaluate(() => [...document.querySelectorAll('#keys button')]
             .map((b) => b.dataset.key));
         assert.deepStrictEqual([...keys].sort(), row.map(([key]) => key).sort(),
                                'the row offers other keys');
         await page.tap('#gate');
         await awaitTitleWait(page);
         // The title's key, which is also the first of the answer.
         await page.tap('#keys button[data-key="E"]');
         // Each key of the row in turn, so that one that types nothing (or another key) shows.
         const typed = ['9', '8', '7', '6', '5', '4', '3', '2', '1', '0', '.', '-', 'E', ' ',
                        'Backspace', 'Backspace', '5'];
         let runner = 'E';
         for (const key of typed) {
           await page.tap(`#keys button[data-key="${key}"]`);
           runner += row.find(([k]) => k === key)[1];
           await awaitScreen(page, expect(runner), `after the row's ${JSON.stringify(key)}`);
         }
         await page.tap('#keys button[data-key="Enter"]');
         await awaitScreen(page, expect(`${runner}{enter}`), 'after Enter: "Redo from start"');
         assert.deepStrictEqual(page.errors, []);
       });
     });
