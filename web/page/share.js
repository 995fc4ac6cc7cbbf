// A link to the same run: every run has a seed, the clock's or the link's, and the same seed
// with the same keys, each taken at the same moment of the program's own count, replays the
// same run at any pace. The page shows a link to this run (?run=NAME&seed=N&keys=..., its keys
// so far), which it copies to the clipboard and offers to the system's share sheet where the
// browser has one.
import { say } from './status.js';

export function shareGrowth(runner, { seed, link, copy, share }) {
  const canShare = typeof navigator.share === 'function';
  const address = () => {
    const url = new URL(location.href);
    url.search = `?${runner.link() ?? `run=${encodeURIComponent(runner.name)}`}`;
    url.hash = '';
    return url.href;
  };
  const update = () => {
    const known = runner.runSeed !== null;
    seed.textContent = known ? `Seed ${runner.runSeed}` : 'Seed: the clock\'s, once it grows';
    link.hidden = !known;
    copy.disabled = !known;
    share.hidden = !canShare;
    share.disabled = !known;
    if (known) link.href = address();
  };
  for (const change of ['seed', 'state', 'link']) runner.addEventListener(change, update);
  update();

  copy.addEventListener('click', async () => {
    const copied = address();
    try {
      await navigator.clipboard.writeText(copied);
      say(`The link to this run is copied: ${copied}`);
    } catch {
      say(`The browser did not let the page copy; the link is ${copied}`);
    }
  });
  share.addEventListener('click', () => {
    navigator.share({ title: `${runner.name}, seed ${runner.runSeed}`, url: address() })
        .catch(() => {});  // the visitor closed the share sheet
  });
}
