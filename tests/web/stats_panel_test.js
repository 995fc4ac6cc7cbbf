// The figures panel: for the same seed and keys it ends on the figures of the headless runner's
// summary (--stats -) for every kind of growth; it follows a paced growth as it goes; it lies
// beside the screen, or below it on an upright phone, never over it; hidden, it gives the
// screen its room and stays hidden after a reload, and shown again after the end it shows the
// end's figures.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const { isDeepStrictEqual } = require('node:util');
const {
  lacks, phone, withSite, openProgram, startByClick, awaitTitleWait, afterFrame,
} = require('./browser');

// The native runner's summary of a run, as the panel should show it: each figure by its key.
function runnerFigures(exe, seed, keys) {
  const run = spawnSync(process.env.FRACTALS_HEADLESS,
                        [exe, '--seed', String(seed), '--keys', keys, '--stats', '-']);
  assert.ok(run.status === 0 || run.status === 3, `headless ${exe}: status ${run.status}`);
  const [first, ...rest] = run.stdout.toString().trimEnd().split('\n');
  const cluster = new RegExp('^\\S+: (\\d+) particles \\(the seed included\\) in (\\d+) cells; ' +
      'largest distance (\\S+) cells, radius of gyration (\\S+) cells from the seed$').exec(first);
  if (!cluster) return { runs: rest };  // growth: a line a run
  const figures = { mass: cluster[1], cells: cluster[2], largest: `${cluster[3]} cells`,
                    gyration: `${cluster[4]} cells` };
  for (const line of rest.filter((l) => !l.startsWith('  '))) {  // not the caveats below a line
    const [, method, said] = /^dimension by (mass-radius|box counting): (.*)$/.exec(line);
    figures[method === 'mass-radius' ? 'mass_radius' : 'box_counting'] = said;
  }
  return figures;
}

// The panel's figures now, in the same shape.
function panelFigures(page, keys) {
  return page.evaluate((wanted) => {
    const figures = {};
    for (const key of wanted) {
      if (key === 'runs') {
        figures.runs = [...document.querySelectorAll('#figures li')].map((li) => li.textContent);
      } else {
        const dd = document.querySelector(`#figures dd[data-figure="${key}"]`);
        figures[key] = dd && dd.textContent;
      }
    }
    return figures;
  }, keys);
}

// Waits up to 30 s for the panel to show exactly these figures.
async function awaitFigures(page, expected, what) {
  let shown;
  for (const until = Date.now() + 30000; Date.now() < until; await page.waitForTimeout(50)) {
    shown = await panelFigures(page, Object.keys(expected));
    if (isDeepStrictEqual(shown, expected)) return;  // in any order of keys, as a driver gives them
  }
  assert.deepStrictEqual(shown, expected, what);
}

const runs = [
  // A walker sticks where it is drawn again in the cluster's colour; the run ends at its bell.
  { exe: 'murvane', seed: 4, keys: 'x', end: true },
  // Every box a cell, shown at the wait for the last key.
  { exe: 'ostrel', seed: 1234, keys: 'x' },
  // Every box in the cluster's colour a particle.
  { exe: 'daskir-2', seed: 3, keys: 'x', end: true },
  // The cluster drawn anew every sweep.
  { exe: 'telvask', seed: 3, keys: 'x' },
  // Rows, a run a size: 5, then 0 ends it.
  { exe: 'growth', seed: 8, keys: '5{enter}0{enter}', typed: ['5', 'Enter', '0', 'Enter'],
    end: true },
];

test("the panel ends on the runner's figures for the same seed and keys", async () => {
  await withSite(async (browser, url) => {
    for (const { exe, seed, keys, typed = [keys], end } of runs) {
      const expected = runnerFigures(exe, seed, keys);
      const page = await openProgram(browser, url, `?run=${exe}&seed=${seed}&unpaced`);
      await startByClick(page);
      await awaitTitleWait(page);
      for (const key of typed) await page.keyboard.press(key);
      if (end) await page.waitForSelector('body[data-state="ended"]', { timeout: 30000 });
      await awaitFigures(page, expected, `${exe}, seed ${seed}`);
      if (!expected.runs) {
        assert.ok(await page.isVisible('#figures svg circle.used'), `${exe}: no plot`);
      }
      assert.deepStrictEqual(page.errors, []);
      await page.close();
    }
  });
});

test('the live figures follow a paced growth, beside the screen and never over it', async () => {
  await withSite(async (browser, url) => {
    const page = await openProgram(browser, url, '?run=murvane&seed=777',
                                   { viewport: { width: 1366, height: 768 } });
    await startByClick(page);
    await awaitTitleWait(page);
    await page.keyboard.press('x');
    const masses = [];
    for (const until = Date.now() + 15000; masses.length < 4 && Date.now() < until;) {
      const mass = Number((await panelFigures(page, ['mass'])).mass);
      if (mass !== masses[masses.length - 1]) masses.push(mass);
      await page.waitForTimeout(100);
    }
    assert.ok(masses.length === 4 && masses.every((m, i) => i === 0 || m > masses[i - 1]),
              `the mass shown did not grow: ${masses}`);
    assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
    const beside = await page.evaluate(() => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const panel = document.getElementById('figures').getBoundingClientRect();
      return { gap: panel.left - screen.right, height: panel.height, page: innerHeight };
    });
    assert.ok(beside.gap >= 0, `the panel is over the screen: ${JSON.stringify(beside)}`);
    assert.ok(beside.height <= beside.page, `the panel is cut: ${JSON.stringify(beside)}`);
    assert.deepStrictEqual(page.errors, []);
  });
});

test('on an upright phone the panel lies below the screen and its keys', { skip: lacks('touch') },
     async () => {
  await withSite(async (browser, url) => {
    const upright = await openProgram(browser, url, '?run=growth&seed=8&unpaced', phone);
    assert.ok(!(await upright.isVisible('#figures')), 'on a phone the panel shows unasked');
    await upright.tap('#menu');  // on a phone, the panel shows on request
    await upright.check('#show-figures');
    await upright.tap('#gate');
    await awaitTitleWait(upright);
    await upright.keyboard.press('5');
    await upright.keyboard.press('Enter');
    await awaitFigures(upright, { runs: runnerFigures('growth', 8, '5{enter}').runs },
                       'growth at its next prompt');
    const below = await upright.evaluate(() => ({
      keys: document.getElementById('keys').getBoundingClientRect().bottom,
      panel: document.getElementById('figures').getBoundingClientRect().top,
      scroll: document.documentElement.scrollWidth - innerWidth,
    }));
    assert.ok(below.panel >= below.keys && below.scroll <= 0,
              `on a phone the panel is not below the screen: ${JSON.stringify(below)}`);
    assert.deepStrictEqual(upright.errors, []);
  });
});

test('hidden, the panel gives the screen its room and stays hidden; shown, the end figures',
     async () => {
       await withSite(async (browser, url) => {
         // Wide enough for the screen's width, not its height, to set its scale.
         const page = await openProgram(browser, url, '?run=daskir&seed=3&unpaced',
                                        { viewport: { width: 1000, height: 900 } });
         const width = () => page.evaluate(
             () => document.getElementById('screen').getBoundingClientRect().width);
         assert.ok(await page.isVisible('#figures'));
         await afterFrame(page);  // the screen's fit to its room comes with a frame
         const beside = await width();
         await page.uncheck('#show-figures');
         assert.ok(!(await page.isVisible('#figures')), 'the panel stays when hidden');
         await page.waitForFunction((w) => document.getElementById('screen')
             .getBoundingClientRect().width > w + 100, beside, { timeout: 5000 });

         await page.reload();
         await page.waitForSelector('#gate-text:text("click or press a key to start")');
         assert.ok(!(await page.isChecked('#show-figures')), 'the choice was forgotten');
         assert.ok(!(await page.isVisible('#figures')), 'the panel shows after a reload');
         await startByClick(page);
         await awaitTitleWait(page);
         await page.keyboard.press('x');
         await page.waitForSelector('body[data-state="ended"]', { timeout: 30000 });
         await page.check('#show-figures');
         await awaitFigures(page, runnerFigures('daskir', 3, 'x'), 'daskir shown after its end');
         // The screen's fit follows the panel at the next layout, a frame later in some engines.
         await page.waitForFunction((w) => Math.abs(document.getElementById('screen')
             .getBoundingClientRect().width - w) < 1, beside, { timeout: 5000 }).catch(() => {});
         const shownWidth = await width();
         assert.ok(Math.abs(shownWidth - beside) < 1,
                   `shown again, not beside the screen: ${shownWidth} pixels wide, not ${beside}`);
         assert.deepStrictEqual(page.errors, []);
       });
     });

// The plot's used points and its fitted line, in the picture's own coordinates.
const plotted = (page) => page.evaluate(() => {
  const svg = document.querySelector('#figures svg.figures-plot');
  const number = (e, name) => Number(e.getAttribute(name));
  return {
    used: [...svg.querySelectorAll('circle.used')].map((c) => [number(c, 'cx'), number(c, 'cy')]),
    line: ['x1', 'y1', 'x2', 'y2'].map((name) => number(svg.querySelector('line.fitted'), name)),
  };
});

test("the plot's fitted line runs through its points, from the first used to the last",
     async () => {
       await withSite(async (browser, url) => {
         for (const [exe, seed] of [['murvane', 4], ['daskir', 3], ['ostrel', 1234]]) {
           const page = await openProgram(browser, url, `?run=${exe}&seed=${seed}&unpaced`);
           await startByClick(page);
           await awaitTitleWait(page);
           await page.keyboard.press('x');
           await page.waitForSelector('#figures svg line.fitted', { timeout: 30000 });
           const { used, line: [x1, y1, x2, y2] } = await plotted(page);
           assert.ok(used.length >= 3, `${exe}: ${used.length} points used`);
           // The least-squares line through the used points, as drawn (an axis's scale keeps
           // a straight line straight and its fit the same).
           const n = used.length;
           const mx = used.reduce((s, [x]) => s + x, 0) / n;
           const my = used.reduce((s, [, y]) => s + y, 0) / n;
           const slope = used.reduce((s, [x, y]) => s + (x - mx) * (y - my), 0) /
               used.reduce((s, [x]) => s + (x - mx) ** 2, 0);
           const fit = (x) => my + slope * (x - mx);
           const xs = used.map(([x]) => x);
           assert.ok(Math.abs(x1 - Math.min(...xs)) < 0.2 && Math.abs(x2 - Math.max(...xs)) < 0.2,
                     `${exe}: the line spans ${x1} to ${x2}, the points ${Math.min(...xs)} to ${
                       Math.max(...xs)}`);
           for (const [x, y] of [[x1, y1], [x2, y2]]) {
             assert.ok(Math.abs(y - fit(x)) < 0.5, `${exe}: the line's end (${x}, ${y}) is off ` +
                       `its points' fit, ${fit(x).toFixed(2)}`);
           }
           assert.deepStrictEqual(page.errors, []);
           await page.close();
         }
       });
     });
