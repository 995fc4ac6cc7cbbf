// For every visitor: an accessibility checker (axe-core) finds nothing on the chooser, on a
// program's page in each of its states and on its figures panel, live and with its plot, on a
// desktop and on a phone; the screen is named with the program and what it does, and the live
// region holds the title's words and an error report's; the chooser's pictures are links, and an
// unknown ?run= names the executables.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  desktopAndPhone, withSite, openProgram, startByClick, awaitTitleWait, headlessPicture,
  awaitScreen,
} = require('./browser');

// axe-core's violations on the page as it is now, one line each.
async function violations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(() => axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
}

async function assertNoViolations(page, what) {
  assert.deepStrictEqual(await violations(page), [], what);
}

const liveText = (page) => page.evaluate(
    () => document.getElementById('screen-text').innerText);
const screenName = (page) => page.getAttribute('#screen', 'aria-label');

test('the chooser: no violations, pictures that are links, an unknown ?run= answered',
     async () => {
       await withSite(async (browser, url) => {
         for (const device of desktopAndPhone) {
           const page = await openProgram(browser, url, '', device);
           await page.waitForSelector('body[data-state="choosing"]');
           await assertNoViolations(page, 'the chooser');
           assert.strictEqual(await page.locator('#programs a:has(img)').count(), 5);
           await page.click('#programs a:has(img[src="pictures/daskir.png"])');
           await page.waitForSelector('body[data-state="gate"]');
           assert.strictEqual(await page.title(), 'daskir');
           await page.context().close();
         }
         const page = await openProgram(browser, url, '');
         await page.goto(`${url}?run=Murvane`);
         await page.waitForSelector('#unknown:visible');
         const said = await page.textContent('#unknown');
         assert.match(said, /"Murvane"/);
         for (const exe of ['murvane', 'murvane-2', 'growth', 'growth-2']) {
           assert.ok(said.includes(exe), `${exe} is not named: ${said}`);
         }
         await assertNoViolations(page, 'the chooser with an unknown name');
       });
     });

test("a program's page in each state: no violations, its screen named and read", async () => {
  await withSite(async (browser, url) => {
    for (const device of desktopAndPhone) {
      const page = await openProgram(browser, url, '?run=growth&seed=31', device);
      await assertNoViolations(page, 'the gate');
      assert.strictEqual(await screenName(page), "growth's screen: not started");
      await startByClick(page);
      await awaitTitleWait(page);
      assert.strictEqual(await screenName(page), "growth's screen: waits for a key");
      const title = await liveText(page);
      assert.ok(title.includes('Fractals: a collection of five growth programs') &&
                title.includes('Random growth.') && title.includes('-> Toets/Key...'), title);
      await assertNoViolations(page, 'the title screen');
      await page.keyboard.press('Tab');  // the page's controls
      await assertNoViolations(page, 'the keys given to the page');
      await page.click('#screen');
      await page.keyboard.type('0.001');
      await page.keyboard.press('Enter');
      await awaitScreen(page, headlessPicture(['growth', '--seed', '31', '--keys',
                                               '0.001{enter}']), 'the report of the overflow');
      await page.waitForFunction(() => document.getElementById('screen-text').innerText
          .includes('Hit any key to return to system'), null, { timeout: 5000 });
      assert.match(await liveText(page), /Overflow/);
      await assertNoViolations(page, 'the error report');
      for (const until = Date.now() + 3000; !(await page.isVisible('#ended'));) {
        assert.ok(Date.now() < until, 'the key after the report did not end the run');
        await page.keyboard.press('k');
        await page.waitForTimeout(100);
      }
      await assertNoViolations(page, 'the end');
      assert.strictEqual(await liveText(page), '', 'the screen\'s words stay after the end');
      assert.deepStrictEqual(page.errors, []);
      await page.context().close();
    }
  });
});

test('the figures panel: no violations while a cluster grows and with its plot at the end',
     async () => {
       await withSite(async (browser, url) => {
         for (const device of desktopAndPhone) {
           const page = await openProgram(browser, url, '?run=murvane&seed=4', device);
           if (device.isMobile) {  // on a phone, the panel shows on request
             await page.tap('#menu');
             await page.check('#show-figures');
           }
           await assertNoViolations(page, 'the panel before the run');
           await startByClick(page);
           await awaitTitleWait(page);
           await page.keyboard.press('x');
           await page.waitForFunction(() => Number(document.querySelector(
               '#figures dd[data-figure="mass"]')?.textContent) > 10, null, { timeout: 10000 });
           await assertNoViolations(page, 'the live figures');
           await page.keyboard.press('y');
           await page.waitForSelector('#figures svg[role="img"][aria-label]', { timeout: 10000 });
           await assertNoViolations(page, 'the dimensions and their plot');
           assert.deepStrictEqual(page.errors, []);
           await page.context().close();
         }
       });
     });
