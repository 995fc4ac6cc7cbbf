// The end of a run, under or beside its picture (never over it): that it ended, or, when it
// failed, what failed in plain words with the detail a report of the fault needs; then "Run it
// again" and the list. The end is said on the page's line, which screen readers read, and the
// focus goes to "Run it again", the end's first control.
import { say } from './status.js';

export function showEnd(runner, { again, text, failure, failureText, failureDetail }) {
  runner.addEventListener('state', ({ detail }) => {
    if (detail !== 'ended' && detail !== 'failed') return;
    const failed = detail === 'failed';
    text.hidden = failed;
    failure.hidden = !failed;
    if (failed) {
      failureText.textContent = runner.failure.what;
      failureDetail.textContent = runner.failure.detail;
      say(`${runner.name} failed: ${runner.failure.what}`);
    } else {
      say(`${runner.name} has ended.`);
    }
    again.focus({ preventScroll: true });
  });
  again.addEventListener('click', () => runner.run());
}
