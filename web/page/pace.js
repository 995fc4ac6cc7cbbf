// The pace of a run: the programs' own (1 ×, the default), slower (½ ×, ¼ ×), faster (2 ×, 4 ×,
// 16 ×) or to the end (as fast as it can), changed at any moment, and pause and resume, and while
// paused a step of one display frame. Only the pace changes: the run's clock goes slower, faster
// or stands still, sound and all, so the same seed and keys grow the same cluster at every
// speed.
import { say } from './status.js';

const speedOf = (value) => (value === 'end' ? Infinity : Number(value));

export function controlPace(runner, { speed, pause, step }) {
  runner.setSpeed(speedOf(speed.value));  // the browser may have kept a choice over a reload
  speed.addEventListener('change', () => {
    runner.setSpeed(speedOf(speed.value));
    say(`${runner.name} runs ${speed.selectedOptions[0].textContent}.`);
  });
  pause.addEventListener('click', () => runner.setPaused(!runner.paused));
  step.addEventListener('click', () => runner.step());
  const update = () => {
    pause.disabled = runner.state !== 'running';
    step.disabled = pause.disabled || !runner.paused;
    pause.textContent = runner.paused ? 'Resume' : 'Pause';
    pause.setAttribute('aria-pressed', String(runner.paused));
  };
  runner.addEventListener('pace', ({ detail }) => {
    update();
    if (runner.state === 'running') {
      say(detail.paused ? `${runner.name} is paused: its time and sound stand still.`
                        : `${runner.name} goes on.`);
    }
  });
  runner.addEventListener('state', update);
  update();
}
