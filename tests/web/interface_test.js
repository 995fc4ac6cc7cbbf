// The module and the page hold to the table of the module's interface to the page
// (hosts/page/page_interface.tsv): the built module exports every export of the table and sets
// every part of the runtime the page uses; the web platform and the page's entry use, of the
// module's properties, only those the table declares, offer those it declares as offered, and
// the built module uses all it declares; and the page, which reaches the module only through the
// bindings made from the table, gives it every hook (else its gate says what it lacks).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { withSite, openProgram } = require('./browser');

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
    for (const [, name, assignment] of text.matchAll(/Module\['(\w+)'\](\s*=(?!=))?/g)) {
      (assignment ? assigned : read).push(name);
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
