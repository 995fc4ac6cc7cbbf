// The figures of the growth, beside the screen (below it on an upright screen), as the module's
// own analysis reads them from what the program draws, the same as the headless runner's
// --stats: while a cluster grows its mass and its radii from the seed, while growth grows the
// last row's cells, fraction and width; whenever the program waits for a key and at its end,
// the dimension by both methods with a log-log plot of N(r) and the fitted line (growth: each
// run's rows). The visitor can hide the panel (on a phone it shows on request); the choice is
// remembered.
import { remembered, remember, phoneSized } from './settings.js';

const readEvery = 250;  // milliseconds between live readings
const svg = 'http://www.w3.org/2000/svg';

const fixed = (value, decimals) => (value === null ? 'nan' : value.toFixed(decimals));
const make = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};

export function showFigures(runner, { panel, show }) {
  const live = make('div');
  const final = make('div');
  panel.append(make('h2', { id: 'figures-heading', textContent: 'Figures' }), live, final);
  let instance = null;  // the module instance of the run going on
  let ended = null;     // the figures of the last run, with its fits, once it has ended
  let shownKeys = null;

  // The figures as the module reads them now (stats_json.h), or null before a run.
  function read(withFits) {
    const text = instance && instance.figures(withFits ? 1 : 0);
    return text ? JSON.parse(text) : null;
  }

  // Only the values that changed are written: the names stay while the growth goes on.
  let shownValues = {};
  function showLive(figures) {
    const values = figures ? liveFigures(figures) : [];
    const keys = values.map(([, , key]) => key).join();
    if (keys !== shownKeys) {
      shownKeys = keys;
      shownValues = {};
      live.replaceChildren(figures ? make('dl', {}, ...values.flatMap((v) => figure(...v)))
                                   : make('p', { textContent: 'The figures of the growth ' +
                                                               'show here as it grows.' }));
    }
    for (const [, value, key] of values) {
      if (shownValues[key] === value) continue;
      shownValues[key] = value;
      live.querySelector(`[data-figure="${key}"]`).textContent = value;
    }
  }

  function showFinal(figures) {
    if (!figures) return;
    showLive(figures);
    final.replaceChildren(...(figures.rows ? grownRuns(figures.runs) : dimensions(figures)));
  }

  // Read while the program runs, not while it waits for a key: then nothing changes, and the
  // page takes next to no CPU.
  let timer = null;
  let waiting = false;
  function tick() {
    timer = null;
    if (runner.state !== 'running' || waiting || panel.hidden) return;
    showLive(read(false));
    timer = setTimeout(() => requestAnimationFrame(tick), readEvery);
  }
  const startReading = () => { if (timer === null) tick(); };

  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') {
      instance = runner.instance;
      ended = null;
      final.replaceChildren();
      startReading();
    } else if (detail === 'failed') {
      instance = null;
    } else if (detail === 'ended') {
      ended = read(true);
      instance = null;
      if (!panel.hidden) showFinal(ended);
    }
  });
  // A wait for a key comes at the end of a growth (and of each of growth's runs). The module is
  // read once it is out of the call that told of the wait.
  const showWait = () => setTimeout(() => showFinal(read(true)));
  runner.addEventListener('waiting', ({ detail }) => {
    waiting = detail;
    if (panel.hidden) return;
    if (waiting) showWait(); else setTimeout(startReading);
  });

  function apply() {
    panel.hidden = !show.checked;
    document.body.dataset.figures = show.checked ? 'shown' : 'hidden';
    if (panel.hidden) return;
    if (runner.state === 'running') startReading();
    if (runner.state === 'running' && waiting) showWait();
    if (runner.state === 'ended') showFinal(ended);
  }
  show.checked = remembered('figures', !phoneSized());  // on a phone, on request
  show.addEventListener('change', () => {
    remember('figures', show.checked);
    apply();
  });
  showLive(null);
  apply();
}

// A figure's name and value, which the tests find by its key.
function figure(name, value, key) {
  const dd = make('dd', { textContent: value });
  dd.dataset.figure = key;
  return [make('dt', { textContent: name }), dd];
}

// The live figures: each one's name, value and key.
function liveFigures(f) {
  if (!f.rows) {
    return [
      ['Particles with the seed', String(f.mass), 'mass'],
      ['Cells', String(f.cells), 'cells'],
      ['Largest distance', `${fixed(f.largest, 2)} cells`, 'largest'],
      ['Radius of gyration', `${fixed(f.gyration, 2)} cells`, 'gyration'],
    ];
  }
  const row = f.last;
  if (!row) return [['Rows', 'none grown yet', 'rows']];
  return [
    ['Cell size', `${fixed(row.size, 2)} (run ${row.run})`, 'size'],
    ['Row', String(row.row), 'row'],
    ['Cells taken', `${row.cells} of ${row.columns} (${fixed(row.fraction, 3)})`, 'taken'],
    ['Width', `${row.width} cells`, 'width'],
  ];
}

// As the runner's summary says them.
const methods = { mass_radius: ['mass-radius', 'radii'], box_counting: ['box counting', 'boxes'] };

function dimensions(figures) {
  if (figures.mass === 0) return [];  // before the seed
  const list = make('dl', { className: 'fits' });
  for (const fit of figures.fits) {
    const [said, scales] = methods[fit.method];
    list.append(...figure(`Dimension by ${said}`, fit.points === 0 ? 'none (too few scales)'
        : `${fixed(fit.dimension, 2)} ± ${fixed(fit.uncertainty, 2)} (${scales} ` +
          `${fixed(fit.from, 1)} to ${fixed(fit.to, 1)} cells, ${fit.points} points)`, fit.method));
  }
  const massRadius = figures.fits.find((fit) => fit.method === 'mass_radius');
  const measured = massRadius.samples.filter(([, count]) => count > 0);
  return measured.length >= 2 ? [list, plot(massRadius, measured)] : [list];
}

function grownRuns(runs) {
  if (!runs.length) return [];
  return [make('h3', { textContent: 'Runs' }), make('ul', {}, ...runs.map((r) => make('li', {
    textContent: `size ${fixed(r.size, 2)}: rows 0 to ${r.last_row}, mean fraction ` +
        `${fixed(r.mean_fraction, 3)}, base row width ${r.base_width}, last row width ` +
        `${r.last_width} cells`,
  })))];
}

function drawn(tag, attributes, text) {
  const e = document.createElementNS(svg, tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  if (text !== undefined) e.textContent = text;
  return e;
}

// log N(r) against log r: every measured radius (filled where the fit used it) and the fitted
// line over the fitted radii, on decades.
function plot(fit, measured) {
  const points = measured.map(([r, n, fitted]) => ({ x: Math.log10(r), y: Math.log10(n), fitted }));
  const [width, height, left, bottom, pad] = [300, 210, 40, 32, 10];
  const x0 = Math.floor(Math.min(...points.map((p) => p.x)));
  const x1 = Math.max(x0 + 1, Math.ceil(Math.max(...points.map((p) => p.x))));
  const y0 = Math.floor(Math.min(...points.map((p) => p.y)));
  const y1 = Math.max(y0 + 1, Math.ceil(Math.max(...points.map((p) => p.y))));
  const sx = (v) => (left + ((v - x0) / (x1 - x0)) * (width - left - pad)).toFixed(1);
  const sy = (v) => (height - bottom - ((v - y0) / (y1 - y0)) * (height - bottom - pad))
      .toFixed(1);

  const fitted = points.filter((p) => p.fitted).length;
  const said = fit.points === 0 ? 'too few radii for a fit' : `the fitted line over ${fitted} ` +
      `of ${points.length} radii, slope ${fixed(fit.dimension, 2)}`;
  const picture = drawn('svg', {
    viewBox: `0 0 ${width} ${height}`, role: 'img', class: 'figures-plot',
    'aria-label': `N(r), the cells within r of the seed, against r, both on logarithmic ` +
        `scales: ${said}`,
  });
  for (let d = x0; d <= x1; d++) {
    picture.append(drawn('line', { x1: sx(d), y1: sy(y0), x2: sx(d), y2: sy(y1), class: 'grid' }),
                   drawn('text', { x: sx(d), y: Number(sy(y0)) + 14, 'text-anchor': 'middle' },
                         String(10 ** d)));
  }
  for (let d = y0; d <= y1; d++) {
    picture.append(drawn('line', { x1: sx(x0), y1: sy(d), x2: sx(x1), y2: sy(d), class: 'grid' }),
                   drawn('text', { x: left - 4, y: Number(sy(d)) + 4, 'text-anchor': 'end' },
                         String(10 ** d)));
  }
  picture.append(
      drawn('text', { x: (left + width - pad) / 2, y: height - 4, 'text-anchor': 'middle' },
            'r, cells from the seed'),
      drawn('text', { x: 10, y: (height - bottom) / 2, 'text-anchor': 'middle',
                      transform: `rotate(-90 10 ${(height - bottom) / 2})` }, 'N(r)'));
  if (fit.points > 0) {
    // The fit is in natural logarithms: ln N = intercept + D ln r.
    const at = (r) => (fit.intercept + fit.dimension * Math.log(r)) / Math.LN10;
    picture.append(drawn('line', { x1: sx(Math.log10(fit.from)), y1: sy(at(fit.from)),
                                   x2: sx(Math.log10(fit.to)), y2: sy(at(fit.to)),
                                   class: 'fitted' }));
  }
  for (const p of points) {
    picture.append(drawn('circle', { cx: sx(p.x), cy: sy(p.y), r: 3,
                                     class: p.fitted ? 'used' : 'unused' }));
  }
  return picture;
}
