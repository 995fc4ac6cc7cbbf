// A program's page asks for every script module and for the module's code by the preloads in
// its head, all at once, rather than each when the script that imports it has loaded: no script
// module of the page is fetched by an import, and its code is fetched once. The list of programs,
// which runs none, does not fetch the code.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { withSite, openProgram } = require('./browser');

// When the page asked for each of its scripts and its code, and when its script's own file had
// come: a file that only an import asks for is asked for after the file that imports it.
function fetched() {
  const file = (entry) => new URL(entry.name).pathname.replace(/^\//, '');
  const entries = performance.getEntriesByType('resource');
  const script = entries.find((entry) => file(entry) === 'page.js');
  return { scriptCame: script.responseEnd,
           files: entries.filter((entry) => /\.(m?js|wasm)$/.test(file(entry)))
               .map((entry) => [file(entry), entry.startTime]) };
}

// The scripts that the page's script does not import: its own two, the service worker, and
// those that a worker and the sound's worklet load.
const notImported = ['fractals.js', 'page.js', 'service-worker.js', 'page/can_encode.js',
                     'page/sound_tap.js'];

test("a program's page preloads its script modules and its code; the list, no code", async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=1');
    const { scriptCame, files } = await page.evaluate(fetched);
    const imported = files.filter(([file]) => !notImported.includes(file));
    assert.ok(imported.some(([file]) => file === 'page/runner.js'), `no runner in ${files}`);
    // (compared unrounded: a preload asked for a fraction of a millisecond before the script
    // came is not one asked for after it)
    const late = imported.filter(([, at]) => at >= scriptCame);
    assert.deepStrictEqual(late.map(([file, at]) => `${file} at ${at.toFixed(1)} ms`), [],
                           `asked for after the page's script came, at ` +
                           `${scriptCame.toFixed(1)} ms`);
    assert.strictEqual(files.filter(([file]) => file === 'fractals.wasm').length, 1,
                       `the module's code fetched other than once: ${files}`);
    assert.deepStrictEqual(page.errors, []);
    await page.close();

    const list = await openProgram(browser, url, '');
    await list.waitForSelector('#programs li');
    assert.deepStrictEqual((await list.evaluate(fetched)).files
                               .filter(([file]) => file.endsWith('.wasm')), [],
                           'the list fetched the code');
    await list.close();
  });
});
