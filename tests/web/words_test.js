// The page in Dutch: in a browser that prefers Dutch, the chooser and a program's page, before,
// during and after a run, show the page's own words in Dutch, with nothing left in English, and
// axe-core finds nothing; the programs' own texts stay as they are. The switch changes the
// language at once, back and forth, and the choice is remembered over a reload; an English
// browser gets English.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, withSite, startByClick } = require('./browser');

async function violations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  const result = await page.evaluate(() => axe.run(document));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
}

// The page's own words shown now (the programs' texts and the languages' names left out): each
// text, and each name and description of an element.
const pageWords = (page) => page.evaluate(() => {
  const words = [];
  const skip = (element) => element.closest('#screen-text, script, style, #language option') ||
      element.closest('[hidden]') || getComputedStyle(element).display === 'none';
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node; (node = walker.nextNode());) {
    const text = node.textContent.replace(/\s+/g, ' ').trim();
    if (text && !skip(node.parentElement)) words.push(text);
  }
  for (const element of document.querySelectorAll('[aria-label], [alt], [title]')) {
    if (skip(element)) continue;
    for (const name of ['aria-label', 'alt', 'title']) {
      if (element.getAttribute(name)) words.push(element.getAttribute(name));
    }
  }
  return words;
});

// Words of English that Dutch does not have.
const english = /\b(the|and|to|its|it|press|key|keys|click|seed|speed|sound|save|picture|pause|record|share|copy|link to|loading|cells|figures|screen|ended)\b/i;
const leftInEnglish = (words) => words.filter((w) => english.test(w));

// Presses Space until the title screen's wait has taken one (its tune may still play): the
// title's words leave the screen.
async function titleKey(page) {
  await page.focus('#screen');
  for (const until = Date.now() + 5000; Date.now() < until;) {
    await page.keyboard.press(' ');  // a key for every program, which growth's question skips
    const left = await page.waitForFunction(
        () => !/Toets\/Key/.test(document.getElementById('screen-text').textContent),
        null, { timeout: 200 }).then(() => true, () => false);
    if (left) return;
  }
  assert.fail('the title screen did not take a key');
}

async function openIn(context, url, query) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url + query);
  return page;
}

test('a Dutch browser gets the page in Dutch throughout, axe-core clean',
     { skip: lacks('locale') }, async (t) => {
  await withSite(async (browser, url) => {
    const context = await browser.newContext({ locale: 'nl-NL' });
    const chooser = await openIn(context, url, '');
    await chooser.waitForSelector('body[data-state="choosing"]');
    assert.strictEqual(await chooser.getAttribute('html', 'lang'), 'nl');
    assert.deepStrictEqual(leftInEnglish(await pageWords(chooser)), [], 'the chooser');
    assert.deepStrictEqual(await violations(chooser), [], 'the chooser');

    for (const program of ['murvane', 'growth']) {
      const page = await openIn(context, url, `?run=${program}&seed=4&unpaced`);
      await page.waitForSelector('#gate-text:text("klik of druk op een toets om te beginnen")',
                                 { timeout: 10000 });
      await page.check('#show-figures');
      assert.deepStrictEqual(leftInEnglish(await pageWords(page)), [], `${program} at its gate`);
      assert.deepStrictEqual(await violations(page), [], `${program} at its gate`);
      await startByClick(page);
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.trim(),
                                 null, { timeout: 5000 });
      // The program's own words, as it wrote them, in English.
      assert.match(await page.textContent('#screen-text'), /Toets\/Key/);
      await titleKey(page);
      if (program === 'growth') {
        await page.keyboard.type('9');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#figures :text("Rijen")', { timeout: 10000 });
        await page.click('#pause');
        assert.strictEqual(await page.textContent('#pause'), 'Verder');
        assert.deepStrictEqual(leftInEnglish(await pageWords(page)), [], `${program} paused`);
        assert.deepStrictEqual(await violations(page), [], `${program} paused`);
        await page.click('#pause');
        await page.focus('#screen');
        await page.keyboard.type('0');
        await page.keyboard.press('Enter');
      }
      await page.waitForSelector('#ended:visible', { timeout: 30000 });
      const words = await pageWords(page);
      t.diagnostic(`${program} ended: ${words.slice(0, 12).join(' | ')} …`);
      assert.deepStrictEqual(leftInEnglish(words), [], `${program} ended`);
      assert.deepStrictEqual(await violations(page), [], `${program} ended`);
      assert.deepStrictEqual(page.errors, []);
    }
    await context.close();
  });
});

test('the switch changes the language at once and is remembered; English stays English',
     async () => {
  await withSite(async (browser, url) => {
    const english = await browser.newContext({ locale: 'en-GB' });
    const page = await openIn(english, url, '?run=ostrel&seed=2');
    const gate = '#gate-text';
    await page.waitForSelector(`${gate}:text("click or press a key to start")`, { timeout: 10000 });
    assert.strictEqual(await page.getAttribute('html', 'lang'), 'en');
    for (const [language, words] of [['nl', ['klik of druk op een toets om te beginnen', 'Pauze']],
                                     ['en', ['click or press a key to start', 'Pause']],
                                     ['nl', ['klik of druk op een toets om te beginnen', 'Pauze']]]) {
      await page.selectOption('#language', language);
      assert.strictEqual(await page.getAttribute('html', 'lang'), language);
      assert.deepStrictEqual([await page.textContent(gate), await page.textContent('#pause')],
                             words, language);
    }
    // Remembered: Dutch again after a reload, in an English browser.
    await page.reload();
    await page.waitForSelector(`${gate}:text("klik of druk op een toets om te beginnen")`,
                               { timeout: 10000 });
    assert.strictEqual(await page.inputValue('#language'), 'nl');
    await page.selectOption('#language', 'en');
    await page.reload();
    await page.waitForSelector(`${gate}:text("click or press a key to start")`, { timeout: 10000 });
    assert.deepStrictEqual(leftInEnglish(await pageWords(page)).length > 0, true);
    assert.deepStrictEqual(page.errors, []);
    await english.close();
  });
});
