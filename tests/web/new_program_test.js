// The program made from the template (tests/new_program/make_program.sh) on the page of its own
// build's site: the chooser lists it with both its executables and the picture the build drew,
// the manifest has its shortcut, and each executable runs from its title through its
// growth, exactly the runner's, to its end; its guide is its NAME.json's, and the figures panel,
// where the analysis knows nothing of it, says so instead of failing. FRACTALS_SITE and
// FRACTALS_HEADLESS are that build's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const {
  withSite, openProgram, startByClick, awaitTitleWait, headlessPicture, awaitScreen, withPageTold,
} = require('./browser');

const name = process.env.FRACTALS_NEW_PROGRAM;
const { programs } = JSON.parse(fs.readFileSync(process.env.FRACTALS_PROGRAMS, 'utf8'));
const program = programs.find((p) => p.name === name);

async function runToTheEnd(page, exe) {
  const guide = await page.locator('#guide-text li').allTextContents();
  assert.ok(guide.includes(program.guide[0]), `the guide: ${guide.join(' | ')}`);
  await startByClick(page);
  await awaitTitleWait(page);
  await page.waitForSelector(`#figures p:text-is("No figures for ${name}: the analysis does ` +
                             'not know how it draws.")', { timeout: 5000 });
  await page.keyboard.press('x');
  await awaitScreen(page, headlessPicture([exe, '--seed', '1', '--keys', 'x']),
                    'the finished line');
  await page.keyboard.press('Enter');
  await page.waitForSelector('body[data-state="ended"]', { timeout: 5000 });
  assert.ok(await page.locator('#figures p', { hasText: `No figures for ${name}` }).count(),
            'the figures panel no longer says there are none');
}

test('the new program is in the chooser and runs to its end, with no figures', async () => {
  assert.ok(program, `${name} is not in the build's table`);
  assert.strictEqual(program.end, 'bell_then_key', 'the template ends after one more key');
  await withSite(async (browser, url) => {
    const chooser = await openProgram(browser, url, '');
    const item = chooser.locator('#programs li', { has: chooser.locator(`h2:text-is("${name}")`) });
    assert.deepStrictEqual(await item.locator('a').evaluateAll(
        (links) => links.map((a) => a.textContent).filter((text) => text)), program.executables);
    assert.strictEqual(await item.locator('img').count(), 1, `${name} shows no picture`);
    const manifest = await chooser.evaluate(async () => (await fetch('manifest.json')).json());
    assert.ok(manifest.shortcuts.some((s) => s.name === name && s.url === `./?run=${name}`),
              `the manifest has no shortcut to ${name}: ${JSON.stringify(manifest.shortcuts)}`);
    assert.match(manifest.name, /\bsix growth programs/);
    await chooser.close();

    for (const exe of program.executables) {
      const page = await openProgram(browser, url, `?run=${exe}&seed=1&unpaced`);
      await withPageTold(page, exe, () => runToTheEnd(page, exe));
      assert.deepStrictEqual(page.errors, [], `${exe}: errors on the page`);
      await page.close();
    }
  });
});
