// A link to a run replays it: a visitor's run of one program (its name the first argument),
// stopped early by a key, opened from its link in a fresh browser context, ends on the same
// picture at 1 × and at 16 ×, the page saying meanwhile that it replays; the headless runner given
// the same link draws the same screen; growth with two sizes. The run's link holds the clock's
// seed and is short.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {
  withSite, openProgram, startByClick, awaitTitleWait, awaitGrowthOver, headlessPicture,
  loadPicture, differingPixels, awaitScreen,
} = require('./browser');

const program = process.argv[2];

// Notes in window.replayNoted whether the page said that it replays while the program ran, and
// whether it still said so when the run ended (from the document's load, or from now where the
// engine runs it later).
function noteReplay() {
  window.replayNoted = { during: false, atEnd: null };
  const watch = () => {
    const note = document.getElementById('replay');
    new MutationObserver(() => {
      const state = document.body.dataset.state;
      if (state === 'running' && !note.hidden) window.replayNoted.during = true;
      if (state === 'ended' && window.replayNoted.atEnd === null) {
        window.replayNoted.atEnd = !note.hidden;
      }
    }).observe(document.body, { subtree: true, attributes: true,
                                attributeFilter: ['hidden', 'data-state'] });
  };
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', watch);
  else watch();
}

const canvasPng = (page) => page.evaluate(
    () => document.getElementById('screen').toDataURL('image/png').split(',')[1]);
const linkOf = (page) => page.getAttribute('#link', 'href');
const growFor = (page, seconds) => page.waitForSelector(
    `#run-time:text("Time grown 0:${String(seconds).padStart(2, '0')}")`, { timeout: 20000 });

// The visitor's run, paced, on the clock's seed. Resolves to the link at the end, the picture
// kept, and a link and the screen at a moment the runner, given that link, stops at too.
const visits = {
  async murvane(page) {
    await page.keyboard.press('x');
    await growFor(page, 2);
    await page.keyboard.press('y');
  },
  async daskir(page) {
    await page.keyboard.press('x');
    await growFor(page, 2);
    await page.keyboard.press('y');
  },
  // Its growth takes less than a second at 1 ×: watched at ¼ ×, stopped as it starts.
  async ostrel(page) {
    await page.selectOption('#speed', '0.25');
    await page.focus('#screen');
    await page.keyboard.press('x');
    await growFor(page, 0);
    await page.keyboard.press('y');
    await awaitGrowthOver(page);
    const moment = { link: await linkOf(page), screen: await canvasPng(page) };
    await page.keyboard.press('z');
    return moment;
  },
  async growth(page) {
    await page.keyboard.press('x');
    await page.waitForFunction(() => /^Seed \d+$/.test(document.getElementById('seed').textContent),
                               null, { timeout: 5000 });
    const seed = /^Seed (\d+)$/.exec(await page.textContent('#seed'))[1];
    await page.keyboard.type('8');
    await page.keyboard.press('Enter');
    await awaitScreen(page, headlessPicture(['growth', '--seed', seed, '--keys', 'x8{enter}']),
                      'the first growth over');
    await page.keyboard.type('12');
    await page.keyboard.press('Enter');
    await awaitScreen(page, headlessPicture(['growth', '--seed', seed, '--keys',
                                             'x8{enter}12{enter}']), 'the second growth over');
    const moment = { link: await linkOf(page), screen: await canvasPng(page) };
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    return moment;
  },
};
visits.telvask = async (page) => {
  await page.keyboard.press('x');
  await growFor(page, 1);
  await page.keyboard.press('y');
  await awaitGrowthOver(page);
  const moment = { link: await linkOf(page), screen: await canvasPng(page) };
  await page.keyboard.press('z');
  return moment;
};

test(`${program}: a run stopped early replays from its link, at 1 × and 16 ×, and in the runner`,
     async (t) => {
  await withSite(async (browser, url) => {
    const first = await openProgram(browser, url, `?run=${program}`);
    await startByClick(first);
    await awaitTitleWait(first);
    const moment = await visits[program](first);
    await first.waitForSelector('#ended:visible', { timeout: 10000 });
    const seed = /^Seed (\d+)$/.exec(await first.textContent('#seed'))[1];
    const link = await linkOf(first);
    const query = new URL(link).search.slice(1);
    t.diagnostic(`the run's link: ${link} (${query.length} characters after the ?)`);
    assert.match(query, new RegExp(`^run=${program}&seed=${seed}&keys=`));
    assert.ok(query.length < 100, `the link's query is ${query.length} characters long`);
    const kept = await canvasPng(first);
    assert.deepStrictEqual(first.errors, []);

    // The runner, given the link (or what follows its ?), draws the same screen.
    const at = moment ?? { link, screen: kept };
    for (const given of [at.link, new URL(at.link).search.slice(1)]) {
      await loadPicture(first, headlessPicture(['--link', given]));
      await loadPicture(first, at.screen, 'pageScreen');
      assert.strictEqual(await differingPixels(first, 'pageScreen'), 0,
                         `the runner's screen for ${given} differs from the page's`);
    }

    for (const speed of ['1', '16']) {
      const context = await browser.newContext();
      const again = await context.newPage();
      again.errors = [];
      again.on('pageerror', (error) => again.errors.push(error.message));
      await again.addInitScript(noteReplay);
      await again.goto(link);
      await again.waitForSelector('#gate-text:text("click or press a key to start")');
      await again.selectOption('#speed', speed);
      // Not startByClick: at 16 × a replay may run and end between two looks for its running
      // state; the page's own note (noteReplay) tells that it ran.
      await again.click('#gate');
      await again.waitForSelector('#ended:visible', { timeout: 30000 });
      assert.deepStrictEqual(await again.evaluate(() => window.replayNoted),
                             { during: true, atEnd: false },
                             `at ${speed} ×: said it replays while it ran, and not at the end`);
      await loadPicture(again, kept);
      assert.strictEqual(await differingPixels(again), 0,
                         `at ${speed} ×, the replay's picture differs from the run's`);
      assert.strictEqual(await linkOf(again), link, `at ${speed} ×, the replay's own link`);
      assert.deepStrictEqual(again.errors, []);
      await context.close();
    }
  });
});
