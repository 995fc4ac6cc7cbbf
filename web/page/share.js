// A link to the same run: every run has a seed, the clock's or the link's, and the same seed
// with the same keys, each taken at the same moment of the program's own count, replays the
// same run at any pace. The page shows a link to this run (?run=NAME&seed=N&keys=..., its keys
// so far), which it copies to the clipboard and offers to the system's share sheet where the
// browser has one, and the HTML that shows it in another site's page (?embed).
import { say } from './status.js';
import { permitted } from './permitted.js';

export function shareGrowth(runner, { seed, link, copy, share, embed }) {
  const canShare = typeof navigator.share === 'function' && permitted('web-share');
  const canCopy = !!navigator.clipboard && permitted('clipboard-write');
  // The page's own address, whatever the visitor opened it by (index.html, a query); before the
  // run tells its link (no key taken yet), the seed alone.
  const query = () => runner.link() ??
      `run=${encodeURIComponent(runner.name)}&seed=${runner.runSeed}`;
  const address = () => new URL(`./?${query()}`, location.href).href;
  const update = () => {
    const known = runner.runSeed !== null;
    seed.textContent = known ? `Seed ${runner.runSeed}` : 'Seed: the clock\'s, once it grows';
    link.hidden = !known;
    copy.hidden = embed.hidden = !canCopy;
    copy.disabled = embed.disabled = !known;
    share.hidden = !canShare;
    share.disabled = !known;
    if (known) link.href = address();
  };
  for (const change of ['seed', 'state', 'link']) runner.addEventListener(change, update);
  update();

  const copied = async (text, what) => {
    try {
      await navigator.clipboard.writeText(text);
      say(`${what} is copied: ${text}`);
    } catch {
      say(`The browser did not let the page copy; ${what.toLowerCase()} is ${text}`);
    }
  };
  copy.addEventListener('click', () => copied(address(), 'The link to this run'));
  embed.addEventListener('click', () => copied(embedding(address(), runner), 'The HTML to embed'));
  share.addEventListener('click', () => {
    navigator.share({ title: `${runner.name}, seed ${runner.runSeed}`, url: address() })
        .catch(() => {});  // the visitor closed the share sheet
  });
}

// The HTML that shows the growth at `address` in another site's page.
export function embedding(address, runner) {
  return `<iframe src="${address}&amp;embed" title="${runner.name}, seed ${runner.runSeed}" ` +
      'width="660" height="560" allow="fullscreen" style="border: 0"></iframe>';
}
