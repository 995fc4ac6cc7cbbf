// Progress where the program's own screen shows none: the time the growth has gone on for (at
// whatever speed, pauses left out), and, for a program that has one, a count
// that the page reads off the picture the program drew; the programs know nothing of it. When a
// program waits for a key after its title, with no text on its screen (its growth is over), the
// page says that a key or a tap ends it.
import { programOf } from './programs.js';

// How many cells of a grid (`columns` × `rows` cells of `width` × `height` pixels from the top
// left) show `colour` at their centre, on a screen of colour numbers 640 pixels wide.
function cellsOfColour(colours, { columns, rows, width, height, colour }) {
  let count = 0;
  for (let v = 0; v < rows; v++) {
    const y = v * height + (height >> 1);
    for (let u = 0; u < columns; u++) {
      if (colours[y * 640 + u * width + (width >> 1)] === colour) count++;
    }
  }
  return count;
}

// The count of a program whose NAME.json has one: the cells of its grid that show a colour, less
// those it says no particle stands for ("about" says why), in its words for one and for more.
function countOf(program) {
  const count = program?.count;
  if (!count) return null;
  return {
    what: (n) => `${n} ${n === 1 ? count.one : count.many}`,
    count: (colours) => Math.max(cellsOfColour(colours, count.grid) - count.uncounted, 0),
  };
}

const everyMs = 250;

function clockText(ms) {
  const seconds = Math.floor(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

export function showProgress(runner, { time, count, hint }) {
  const counted = countOf(programOf(runner.name));
  let timer = null, waits = 0, text = [], counting = false;
  let grown = 0, since = null;  // the run's time while it grew, in ms; when it last went on
  const set = (element, value) => {
    if (element.textContent !== value) element.textContent = value;
  };
  function update() {
    const now = runner.runTime();
    const ms = grown + (since !== null && now !== null ? now - since : 0);
    if (waits) set(time, `Time grown ${clockText(ms)}`);
    const colours = counted && runner.colours();
    const n = colours ? counted.count(colours) : 0;
    counting ||= n > 0;  // not before the program has drawn what it counts
    if (colours && counting) set(count, counted.what(n));
  }
  // The time counts from the key that ends the title to the end, waits for keys left out;
  // nothing is read while the program waits, so a wait costs no CPU.
  function going(on) {
    const now = runner.runTime();
    if (since !== null && now !== null) grown += now - since;  // going on already counts
    since = on ? now : null;
    clearInterval(timer);
    timer = on ? setInterval(update, everyMs) : null;
    update();
  }
  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') {
      waits = grown = 0;
      counting = false;
      set(time, '');
      set(count, '');
      set(hint, '');
    }
    going(false);
  });
  runner.addEventListener('text', ({ detail }) => { text = detail; });
  runner.addEventListener('waiting', ({ detail }) => {
    if (detail) waits++;
    if (waits) going(!detail);
    const over = detail && waits > 1 && text.every((row) => row === '');
    set(hint, over ? 'The growth is over: press a key, or tap, to end.' : '');
  });
}
