// The module and the page hold to the table of the module's interface to the page
// (hosts/page/page_interface.tsv): the built module exports every export of the table and sets
// every part of the runtime the page uses; the web platform and the page's entry use, of the
// module's properties, only those the table declares, offer those it declares as offered, and
// the built module uses all it declares; and the page, which reaches the module only through the
// bindings made from the table, gives it every hook (else its gate says what it lacks); the
// text layer that the module tells the page of is the screen's, row by row.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {
  lacks, withSite, openProgram, waitForGate, startByClick, awaitTitleWait, headlessTrace,
} = require('./browser');

const source = path.join(__dirname, '..', '..');
const site = process.env.FRACTALS_SITE;

// The table's rows as { kind, name }.
const declared = fs.readFileSync(path.join(source, 'hosts/page/page_interface.tsv'), 'utf8')
    .split('\n').filter((row) => row && !row.startsWith('#'))
    .map((row) => { const [kind, name] = row.split('\t'); return { kind, name }; });
const namesOf = (...kinds) => declared.filter(({ kind }) => kinds.includes(kind))
    .map(({ name }) => name).sort();

// Each of `names` that is not in `of`.
const missing = (names, of) => [...new Set(names)].filter((name) => !of.includes(name)).sort();

// The module's properties that the files of `folder` matching `pattern` use: those they
// assign and those they only read.
function propertiesUsed(folder, pattern) {
  const assigned = [], read = [];
  for (const file of fs.readdirSync(path.join(source, folder))) {
    if (!pattern.test(file)) continue;
    const text = fs.readFileSync(path.join(source, folder, file), 'utf8');
    const uses = /Module(?:\[(['"])(\w+)\1\]|\.(\w+))(\s*=(?!=))?/g;
    for (const [, , quoted, dotted, assignment] of text.matchAll(uses)) {
      (assignment ? assigned : read).push(quoted ?? dotted);
    }
  }
  return { assigned: [...new Set(assigned)].sort(),
           read: [...new Set(read)].filter((name) => !assigned.includes(name)).sort() };
}

test('the built module exports what the table declares, and no other of its own', () => {
  // The script binds each export to the wasm's, whose names a release build shortens.
  const script = fs.readFileSync(path.join(site, 'fractals.js'), 'utf8');
  const wasm = new WebAssembly.Module(fs.readFileSync(path.join(site, 'fractals.wasm')));
  const wasmExports = WebAssembly.Module.exports(wasm).map(({ name }) => name);
  const exports = [...script.matchAll(/Module\["_(\w+)"\]=Module\["asm"\]\["(\w+)"\]/g)]
      .filter(([, , inWasm]) => wasmExports.includes(inWasm)).map(([, name]) => name);
  const declaredExports = namesOf('export');
  assert.deepStrictEqual(missing(declaredExports, exports), [],
                         'the table declares exports that the module lacks');
  assert.deepStrictEqual(missing(exports.filter((name) => name.startsWith('fractals_')),
                                 declaredExports), [],
                         'the module exports functions of its own that the table lacks');
  const lacking = namesOf('runtime')
      .filter((name) => !new RegExp(`Module\\["${name}"\\]\\s*=`).test(script));
  assert.deepStrictEqual(lacking, [], 'the module does not set these parts of its runtime');
});

test('the module uses only the properties the table declares, and each as declared', () => {
  const platform = propertiesUsed('platform/web', /\.js$/);
  const entry = propertiesUsed('hosts/page', /\.cpp$/);
  const assigned = [...platform.assigned, ...entry.assigned];
  const read = [...platform.read, ...entry.read];
  assert.deepStrictEqual(missing(assigned, namesOf('offer')), [],
                         'the module sets on itself what the table does not say it offers');
  assert.deepStrictEqual(missing(namesOf('offer'), assigned), [],
                         'the module does not offer what the table says it offers');
  assert.deepStrictEqual(missing(read, namesOf('give', 'hook')), [],
                         'the module reads properties that the table does not declare');
  // The built module: these sources and emscripten's runtime (which calls onAbort).
  const script = fs.readFileSync(path.join(site, 'fractals.js'), 'utf8');
  assert.deepStrictEqual(namesOf('give', 'hook').filter((name) => !script.includes(
                             `Module["${name}"]`)), [],
                         'the table declares what the built module never reads');
});

test('the page gives the module every hook the table declares', async () => {
  await withSite(async (browser, url) => {
    // openProgram waits for the gate, which says why the module cannot be made when it cannot.
    const page = await openProgram(browser, url, '?run=murvane');
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
});

// Keeps the rows of the text layer as the module last told them through the page's hook (an
// init script).
function keepToldRows() {
  let create;
  Object.defineProperty(window, 'createFractals', {
    configurable: true,
    set: (f) => { create = f; },
    get: () => create && ((options) => create(options.onText ? {
      ...options,
      onText: (rows) => {
        window.toldRows = rows;
        options.onText(rows);
      },
    } : options)),
  });
}

test("the page hears the screen's whole text layer, row by row", { skip: lacks('early') },
     async () => {
  // The title screen's lines, from the top row down, as the runner prints them.
  const lines = headlessTrace(['murvane', '--max-ops', '40'])
      .filter((line) => line.startsWith('print_line '))
      .map((line) => JSON.parse(line.slice('print_line '.length)));
  assert.ok(lines.length > 10, lines.join('\n'));
  await withSite(async (browser, url) => {
    const page = await browser.newPage();
    await page.addInitScript(keepToldRows);
    await page.goto(`${url}?run=murvane`);
    await waitForGate(page);
    await startByClick(page);
    await awaitTitleWait(page);
    const rows = await page.evaluate(() => window.toldRows);
    assert.strictEqual(rows.length, 30, 'rows of the text layer');
    assert.ok(rows.every((row) => row.length <= 80), 'a row longer than the screen is wide');
    assert.deepStrictEqual(rows.slice(0, lines.length), lines.map((line) => line.trimEnd()));
    await page.close();
  });
});
