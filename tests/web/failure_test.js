// A run that fails says so: the module aborting, an exception thrown out of a run and a sound
// call that the browser refuses each stop the run with the page in its "failed" state, a message
// in plain words on what failed, the technical detail for a report, the focus on "Run it again",
// the list a link away, nothing for axe-core to find; and "Run it again" then runs the program
// afresh.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { lacks, phone, eachAtOnce, withSite, openProgram } = require('./browser');

// Arms one fault for the first run of the page: `abort` makes the module abort when the program
// takes its seed, `exception` throws out of the run there, `sound` makes the first tone fail,
// `drawing` makes the first drawing on the canvas fail, `frame` throws out of the first display
// frame's callback of the run (outside the module's call, so the page's own listener must see it).
// `missing` asks the module for an executable it does not have.
function armFault(kind) {
  window.faultsLeft = 1;
  if (kind === 'missing') {
    let create;
    Object.defineProperty(window, 'createFractals', {
      configurable: true,
      set: (f) => { create = f; },
      get: () => create && ((options) => create(options).then((instance) => {
        const ccall = instance.ccall;
        instance.ccall = (f, type, types, args, opts) => ccall(
            f, type, types, f === 'fractals_run' && window.faultsLeft-- > 0
              ? ['no-such-program', ...args.slice(1)] : args, opts);
        return instance;
      })),
    });
    return;
  }
  if (kind === 'frame') {
    const request = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
      return request.call(window, (at) => {
        callback(at);
        if (document.body.dataset.state === 'running' && window.faultsLeft-- > 0) {
          throw new Error('the test broke a frame');
        }
      });
    };
    return;
  }
  if (kind === 'drawing') {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (window.faultsLeft-- > 0) throw new Error('the test broke the drawing');
      return put.apply(this, args);
    };
    return;
  }
  if (kind === 'sound') {
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      if (window.faultsLeft-- > 0) {
        throw new DOMException('refused by the test', 'NotSupportedError');
      }
      return create.call(this);
    };
    return;
  }
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (module, imports) {
    const env = imports.a;
    const find = (name) => Object.keys(env).find((key) => env[key].name === name);
    const seeded = env[find('_web_seeded')], abort = env[find('_abort')];
    env[find('_web_seeded')] = function (seed) {
      if (window.faultsLeft-- > 0) {
        if (kind === 'abort') abort();
        throw new Error('thrown out of the run by the test');
      }
      return seeded(seed);
    };
    return instantiate.call(this, module, imports);
  };
}

const cases = [
  ['abort', /module stopped itself \(it aborted\)/, /AbortError: the module aborted/],
  ['exception', /An error in the page stopped murvane/, /thrown out of the run by the test/],
  ['sound', /The sound failed/, /NotSupportedError: refused by the test/],
  ['drawing', /An error in the page stopped murvane/, /Error: the test broke the drawing/],
  ['frame', /An error in the page stopped murvane/, /Error: the test broke a frame/],
  ['missing', /This page's module has no program called murvane/,
   /MissingError: the module has no executable called "murvane"/],
];

// The faults armed before the page's own scripts run, which an engine that runs the test's
// scripts only after them cannot arm.
const early = ['abort', 'exception', 'missing'];
const armable = cases.filter(([kind]) => !early.includes(kind) || !lacks('early'));

test('a run that fails says what failed, with its detail, and runs again', async () => {
  await withSite(async (browser, url) => {
    await eachAtOnce([{}, phone], async (device) => {
      for (const [kind, what, detail] of armable) {
        const context = await browser.newContext(device);
        await context.addInitScript(armFault, kind);
        const page = await openProgram(context, url, '?run=murvane&seed=9');
        const said = `${kind}${device.isMobile ? ', phone' : ''}`;
        await page.click('#gate');
        if (kind === 'abort' || kind === 'exception') {
          await page.waitForSelector('#screen[aria-label$="waits for a key"]', { timeout: 10000 });
          await page.keyboard.press('x');
        }
        await page.waitForSelector('body[data-state="failed"]', { timeout: 10000 });
        assert.match(await page.textContent('#failure-text'), what, said);
        assert.ok(await page.isVisible('#failure-text'), `${said}: the message is hidden`);
        assert.ok(!(await page.isVisible('#end-text')), `${said}: "has ended" on a failure`);
        assert.match(await page.textContent('#failure-detail'), detail, said);
        assert.match(await page.textContent('#status'), /^murvane failed: /, said);
        assert.strictEqual(await page.getAttribute('#screen', 'aria-label'),
                           "murvane's screen: failed", said);
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'again', said);
        assert.ok(await page.isVisible('#ended a[href="./"]'), `${said}: no way to the list`);
        await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
        const violations = await page.evaluate(async () => (await axe.run(document)).violations
            .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
        assert.deepStrictEqual(violations, [], `${said}: axe-core on the failure`);
        await page.click('#again');
        await page.waitForSelector('#screen[aria-label$="waits for a key"]', { timeout: 10000 });
        assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running',
                           `${said}: not running again`);
        assert.ok(!(await page.isVisible('#ended')), `${said}: the failure stays shown`);
        await page.keyboard.press('x');
        await page.keyboard.press('y');
        await page.waitForSelector('body[data-state="ended"]', { timeout: 10000 });
        assert.ok(await page.isVisible('#end-text'), `${said}: the second run's end`);
        // Only an error that reached the page uncaught, which it then told of: a frame's, and
        // the drawing's when the first picture was put by a display frame rather than by the
        // module's show before its first wait (which comes first depends on the machine's load).
        // The sound's too where the engine's audio clock started late (Firefox's): the title
        // tune, held until it runs, is played from the clock's own event.
        const refused = 'the browser refused the sound (NotSupportedError: refused by the test)';
        const uncaught = kind === 'frame' ? [['the test broke a frame']]
          : kind === 'drawing' ? [[], ['the test broke the drawing']]
          : kind === 'sound' ? [[], [refused]] : [[]];
        assert.ok(uncaught.some((errors) => JSON.stringify(errors) === JSON.stringify(page.errors)),
                  `${said}: errors ${JSON.stringify(page.errors)}`);
        await context.close();
      }
    });
  });
});
