// Progress where the program's own screen shows none: the time the growth has gone on for (at
// whatever speed, pauses left out), and, for a program that has one, a count
// that the page reads off the picture the program drew; the programs know nothing of it. When a
// program waits for a key after its title, with no text on its screen (its growth is over), the
// page says that a key or a tap ends it.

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

// The counts, by program. telvask's free particles are the light-red (12) boxes of its 64 × 92
// grid of 10 × 5 cells, and it ends once it has absorbed 60. The cell its cluster starts on counts
// as a 61st particle that no box shows, and the cluster takes it back early (the edges send it
// to that cell), so the end leaves one box on the screen: the particles still to absorb are the
// boxes but one.
const counts = {
  telvask: {
    what: (n) => `${n} ${n === 1 ? 'particle' : 'particles'} to absorb`,
    count: (colours) => Math.max(cellsOfColour(colours, { columns: 64, rows: 92, width: 10,
                                                          height: 5, colour: 12 }) - 1, 0),
  },
};

const everyMs = 250;

function clockText(ms) {
  const seconds = Math.floor(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

export function showProgress(runner, { time, count, hint }) {
  const counted = counts[runner.name.replace(/-2$/, '')];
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
