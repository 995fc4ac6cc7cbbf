// A link to the same growth: every run has a seed, the clock's or the link's, and the same seed
// with the same keys grows the same cluster. The page shows it with a link to this growth
// (?run=NAME&seed=N), which it copies to the clipboard and offers to the system's share sheet
// where the browser has one.
import { say } from './status.js';

export function shareGrowth(runner, { seed, link, copy, share }) {
  const canShare = typeof navigator.share === 'function';
  const address = () => {
    const url = new URL(location.href);
    url.search = `?run=${encodeURIComponent(runner.name)}&seed=${runner.runSeed}`;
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
  runner.addEventListener('seed', update);
  runner.addEventListener('state', update);
  update();

  copy.addEventListener('click', async () => {
    try {
      await navigator.clipboard.writeText(address());
      say(`The link to this growth is copied: ${address()}`);
    } catch {
      say(`The browser did not let the page copy; the link is ${address()}`);
    }
  });
  share.addEventListener('click', () => {
    navigator.share({ title: `${runner.name}, seed ${runner.runSeed}`, url: address() })
        .catch(() => {});  // the visitor closed the share sheet
  });
}
