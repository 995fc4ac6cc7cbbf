// The page around the module: the chooser, or the executable that ?run= names, with the gate
// that starts it (browsers play sound only after a click or a key), its run on the canvas and
// its end. For tests only: &seed=N fixes the seed the clock would give, and &unpaced draws as
// fast as it can instead of at the display's pace.
'use strict';

(function () {
  // The programs, each in two forms: NAME and NAME-2.
  const programs = [
    ['murvane', 'Slow growth: one random walker at a time wanders until it touches the cluster ' +
                'and stays.'],
    ['ostrel', 'Quick growth: a grid is swept ring by ring, and a cell next to the cluster grows ' +
               'one time in four.'],
    ['daskir', 'Impact growth: particles fly in straight lines from the edge of a box until they ' +
               'hit the cluster.'],
    ['telvask', 'Mass growth: a cluster wanders over the screen and absorbs the 60 particles it ' +
                'runs into.'],
    ['growth', 'Random growth: type a cell size, and rows of cells grow down the screen; 0 ends ' +
               'it.'],
  ];
  const executables = programs.flatMap(([program]) => [program, `${program}-2`]);

  const params = new URLSearchParams(location.search);
  const name = params.get('run');
  if (!executables.includes(name)) {
    showChooser();
    return;
  }

  document.title = name;
  document.getElementById('name').textContent = name;
  for (const e of document.querySelectorAll('.name')) e.textContent = name;
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const paced = !params.has('unpaced');
  // A seed the runner's --seed would refuse is refused here too, before anything runs, rather
  // than run on the clock's.
  const seed = params.has('seed') ? Number(params.get('seed')) : undefined;
  if (params.has('seed') && !(/^[0-9]+$/.test(params.get('seed')) && seed <= 0xffffffff)) {
    document.getElementById('gate-text').textContent =
        `the seed must be a whole number from 0 to 4294967295, not "${params.get('seed')}"`;
    document.body.dataset.state = 'gate';
    return;
  }

  // The module is fetched and compiled once; each run gets an instance of its own, with memory
  // of its own, as a program gets a process of its own.
  const compiled = WebAssembly.compileStreaming(fetch('fractals.wasm')).catch(
      () => fetch('fractals.wasm').then((r) => r.arrayBuffer()).then(WebAssembly.compile));
  function instantiate() {
    return createFractals({
      canvas,
      seed,
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
    });
  }
  let next = instantiate();  // ready before the click that starts it

  // The largest whole scale of the 640 x 480 screen that fits, at least 1.
  function fit() {
    const box = stage.getBoundingClientRect();
    const room = document.fullscreenElement ? { width: innerWidth, height: innerHeight } : {
      width: document.documentElement.clientWidth - 2 * box.left,
      height: innerHeight - box.top - 8,
    };
    const scale = Math.max(1, Math.floor(Math.min(room.width / canvas.width,
                                                  room.height / canvas.height)));
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
  }
  addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();
  document.getElementById('full-screen').addEventListener('click', (event) => {
    event.currentTarget.blur();  // Space and Enter go to the program, not to this button
    stage.requestFullscreen();
  });

  let running = false;
  async function run(audio) {
    if (running) return;  // one run at a time, however often it is asked for
    running = true;
    const instance = await next;
    instance.audio = audio;
    document.body.dataset.state = 'running';
    await instance.ccall('fractals_run', 'number', ['string', 'number'], [name, paced ? 1 : 0],
                         { async: true });
    next = instantiate();
    running = false;
    document.body.dataset.state = 'ended';
  }

  // The click or key that starts the program is the page's, not the program's.
  let audio = null;
  function start(event) {
    event.preventDefault();
    removeEventListener('keydown', start);
    stage.removeEventListener('click', start);
    audio = audio || new AudioContext();
    audio.resume();
    run(audio);
  }
  document.getElementById('again').addEventListener('click', (event) => {
    event.currentTarget.blur();
    run(audio);
  });

  document.body.dataset.state = 'gate';
  next.then(() => {
    document.getElementById('gate-text').textContent = 'click or press a key to start';
  });
  compiled.catch((error) => {
    document.getElementById('gate-text').textContent = `cannot load the program: ${error}`;
  });
  addEventListener('keydown', start);
  stage.addEventListener('click', start);

  // The list of the programs with their pictures, a line each and links to both forms.
  function showChooser() {
    const list = document.getElementById('programs');
    for (const [program, line] of programs) {
      const item = document.createElement('li');
      const picture = Object.assign(document.createElement('img'), {
        src: `pictures/${program}.png`, alt: `A finished ${program}`, width: 320, height: 240,
      });
      const heading = Object.assign(document.createElement('h2'), { textContent: program });
      const text = Object.assign(document.createElement('p'), { textContent: line });
      item.append(picture, heading, text);
      for (const exe of [program, `${program}-2`]) {
        item.append(Object.assign(document.createElement('a'), { href: `?run=${exe}`,
                                                                  textContent: exe }), ' ');
      }
      list.append(item);
    }
    document.body.dataset.state = 'choosing';
  }
})();
