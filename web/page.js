// The page around the module: the chooser, or the executable that ?run= names, with the gate
// that starts it (browsers play sound only after a click, a tap or a key), its run on the
// canvas and its end. Each of the page's parts is a module of its own in page/, listening to
// the runner's events. &seed=N fixes the seed the clock would give (a link to the same growth);
// for tests only, &unpaced draws as fast as it can instead of at the display's pace.
import { executables, programOf } from './page/programs.js';
import { showChooser } from './page/chooser.js';
import { Runner } from './page/runner.js';
import { Sound } from './page/sound.js';
import { routeKeys } from './page/keys.js';
import { fitScreen } from './page/fit.js';
import { readAloud } from './page/reader.js';
import { keepAwake } from './page/awake.js';
import { workOffline } from './page/offline.js';
import { keepPicture } from './page/keep.js';
import { shareGrowth } from './page/share.js';
import { savePictures } from './page/picture.js';
import { recordRuns } from './page/record.js';
import { controlPace } from './page/pace.js';
import { showProgress } from './page/progress.js';
import { showFigures } from './page/stats_panel.js';
import { guardGestures } from './page/guard.js';
import { showEnd } from './page/end.js';
import { foldSettings } from './page/menu.js';
import { showEmbedded } from './page/embed.js';

const element = (id) => document.getElementById(id);

const params = new URLSearchParams(location.search);
const name = params.get('run');
if (executables.includes(name)) {
  showProgram();
} else {
  showChooser(params.has('run') ? name : null);
  workOffline();
}

function showProgram() {
  document.title = name;
  element('name').textContent = name;
  for (const e of document.querySelectorAll('.name')) e.textContent = name;
  const guide = element('guide-text');
  for (const line of programOf(name).guide) {
    guide.append(Object.assign(document.createElement('li'), { textContent: line }));
  }
  const canvas = element('screen');
  fitScreen({ stage: element('stage'), canvas, sharp: element('sharp'),
              fullScreen: element('full-screen'), play: element('play') });

  // A seed the runner's --seed would refuse is refused here too, before anything runs, rather
  // than run on the clock's.
  const seedText = params.get('seed');
  if (seedText !== null && !(/^[0-9]+$/.test(seedText) && Number(seedText) <= 0xffffffff)) {
    element('gate-text').textContent =
        `the seed must be a whole number from 0 to 4294967295, not "${seedText}"`;
    document.body.dataset.state = 'gate';
    return;
  }

  const sound = new Sound(element('sound'));
  const runner = new Runner({
    name, canvas, seed: seedText === null ? undefined : Number(seedText),
    paced: !params.has('unpaced'), sound,
  });
  workOffline(runner.ready());
  guardGestures(runner);
  if (params.has('embed')) {
    showEmbedded({ fullPage: element('full-page'), fullScreen: element('full-screen') });
  }
  foldSettings({ button: element('menu') });
  readAloud(runner, { canvas, region: element('screen-text') });
  routeKeys(runner, { canvas, row: element('keys'), showKeys: element('show-keys'),
                      firstControl: element('sound') });
  keepAwake(runner);
  keepPicture(runner, { canvas });
  shareGrowth(runner, { seed: element('seed'), link: element('link'), copy: element('copy-link'),
                        share: element('share-link'), embed: element('copy-embed') });
  savePictures(runner, { button: element('save-picture') });
  recordRuns(runner, { canvas, sound, button: element('record'), offer: element('recording') });
  controlPace(runner, { speed: element('speed'), pause: element('pause') });
  showProgress(runner, { time: element('run-time'), count: element('count'),
                         hint: element('hint') });
  showFigures(runner, { panel: element('figures'), show: element('show-figures') });

  // The click, tap or key that starts the program is the page's, not the program's; a key for
  // the page's controls (Tab) or one pressed on them starts nothing.
  const gate = element('gate');
  function startByKey(event) {
    const onControl = event.target !== document.body && event.target !== gate;
    if (onControl || event.key === 'Tab' || event.key === 'Escape' || runner.state !== 'gate') {
      return;
    }
    event.preventDefault();
    runner.run();
  }
  function start(event) {
    event.preventDefault();
    runner.run();
  }
  runner.addEventListener('state', ({ detail }) => {
    if (detail !== 'gate') {
      removeEventListener('keydown', startByKey);
      gate.removeEventListener('click', start);
    }
  });
  showEnd(runner, { again: element('again'), text: element('end-text'),
                   failure: element('failure'), failureText: element('failure-text'),
                   failureDetail: element('failure-detail') });

  document.body.dataset.state = 'gate';
  runner.ready().then(() => {
    element('gate-text').textContent = 'click or press a key to start';
    runner.setState('gate');
    addEventListener('keydown', startByKey);
    gate.addEventListener('click', start);
  }, (error) => {
    element('gate-text').textContent = `cannot load the program: ${error}`;
  });
}
