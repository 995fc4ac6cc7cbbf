// In another site's frame (?embed): the screen and its run's controls without the page's header,
// with a link to the full page; what the frame's permissions forbid (full screen, the wake lock,
// the clipboard) is hidden and never asked for, so nothing is refused in the console; a frame
// that allows full screen gets its button. A whole ostrel run works there.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, withSite, launchChromium } = require('./browser');

test('embedded in another site: the screen, its run, a link to the full page',
     { skip: lacks('console') }, async () => {
  await withSite(async (browser, url) => {
    for (const allow of ['', 'fullscreen']) {
      const page = await browser.newPage();
      const refusals = [];
      page.on('console', (message) => {
        if (/permission|not allowed|policy/i.test(message.text())) refusals.push(message.text());
      });
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      const address = `${url}?run=ostrel&seed=3&unpaced&embed`;
      // Another origin's page (localhost, not 127.0.0.1) holds the frame.
      await page.goto(url.replace('127.0.0.1', 'localhost') + 'manifest.json');
      await page.setContent(`<iframe src="${address}" width="660" height="560" allow="${allow}"
                             title="ostrel"></iframe>`);
      const frame = page.frameLocator('iframe');
      await frame.locator('#gate-text:text("click or press a key to start")')
          .waitFor({ timeout: 10000 });
      const said = `allow="${allow}"`;
      for (const hidden of ['header', '#status', '#guide', '#figures', '#copy-link',
                            '#copy-embed', '#save-picture']) {
        assert.ok(!(await frame.locator(hidden).isVisible()), `${said}: ${hidden} shows`);
      }
      assert.strictEqual(await frame.locator('#full-screen').isVisible(), allow === 'fullscreen',
                         `${said}: full screen`);
      for (const shown of ['#speed', '#pause', '#screen']) {
        assert.ok(await frame.locator(shown).isVisible(), `${said}: no ${shown}`);
      }
      const full = frame.locator('#full-page');
      assert.ok(await full.isVisible(), `${said}: no link to the full page`);
      assert.strictEqual(await full.getAttribute('href'), `${url}?run=ostrel&seed=3&unpaced`);
      assert.strictEqual(await full.getAttribute('target'), '_blank');
      const enabled = await frame.locator('body').evaluate(() => document.fullscreenEnabled);
      assert.strictEqual(enabled, allow === 'fullscreen', said);
      await frame.locator('#gate').click();
      await frame.locator('#screen[aria-label$="waits for a key"]').waitFor({ timeout: 10000 });
      await frame.locator('#screen').click();
      await frame.locator('#hint:text("press a key, or tap, to end")').waitFor({ timeout: 30000 });
      await frame.locator('#screen').click();
      await frame.locator('#end-text').waitFor({ timeout: 10000 });
      assert.ok(await frame.locator('#again').isVisible(), `${said}: no "Run it again"`);
      assert.deepStrictEqual(refusals, [], said);
      assert.deepStrictEqual(errors, [], said);
      await page.close();
    }
  });
});
