// The page around the module: the chooser, or the executable that ?run= names, with the gate
// that starts it (browsers play sound only after a click, a tap or a key), its run on the
// canvas and its end. Each of the page's parts is a module of its own in page/, listening to
// the runner's events. &seed=N fixes the seed the clock would give (a link to the same growth),
// and &keys=... the keys of a run to replay (a link to the same run; the module reads and checks
// the link); for tests only, &unpaced draws as fast as it can instead of at the display's pace.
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
import { showReplay } from './page/replay.js';
import { savePictures } from './page/picture.js';
import { saveGifs } from './page/gif.js';
import { recordRuns } from './page/record.js';
import { controlPace } from './page/pace.js';
import { showProgress } from './page/progress.js';
import { showFigures } from './page/stats_panel.js';
import { guardGestures } from './page/guard.js';
import { showEnd } from './page/end.js';
import { foldSettings } from './page/menu.js';
import { showEmbedded } from './page/embed.js';
import { speakTheVisitorsLanguage } from './page/words.js';
import { playWithGamepads } from './page/gamepad.js';
import { onPageState, setPageState } from './page/state.js';

const element = (id) => document.getElementById(id);

speakTheVisitorsLanguage(element('language'));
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

  const seedText = params.get('seed');
  const sound = new Sound(element('sound'));
  const runner = new Runner({
    name, canvas, seed: seedText === null ? undefined : Number(seedText),
    link: location.search.slice(1), paced: !params.has('unpaced'), sound,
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
  playWithGamepads(runner);
  keepAwake(runner);
  keepPicture(runner, { canvas });
  shareGrowth(runner, { seed: element('seed'), link: element('link'), copy: element('copy-link'),
                        share: element('share-link'), embed: element('copy-embed') });
  showReplay(runner, { note: element('replay'), takeOver: element('take-over') });
  savePictures(runner, { button: element('save-picture') });
  saveGifs(runner, { button: element('save-gif'), speed: element('speed') });
  recordRuns(runner, { canvas, sound, button: element('record'), offer: element('recording') });
  controlPace(runner, { speed: element('speed'), pause: element('pause'), step: element('step') });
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
  onPageState((state) => {
    if (state !== 'gate') {
      removeEventListener('keydown', startByKey);
      gate.removeEventListener('click', start);
    }
  });
  showEnd(runner, { again: element('again'), text: element('end-text'),
                   failure: element('failure'), failureText: element('failure-text'),
                   failureDetail: element('failure-detail') });

  setPageState('gate');
  // A link the runner's --link would refuse is refused here too, before anything runs, rather
  // than run otherwise.
  runner.ready().then(() => runner.linkFault()).then((fault) => {
    if (fault) {
      element('gate-text').textContent = fault;
      return;
    }
    element('gate-text').textContent = 'click or press a key to start';
    runner.setState('gate');
    addEventListener('keydown', startByKey);
    gate.addEventListener('click', start);
  }, (error) => {
    element('gate-text').textContent = `cannot load the program: ${error}`;
  });
}
