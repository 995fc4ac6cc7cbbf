// A link to the same growth: every run has a seed, the clock's or the link's, and the same seed
// with the same keys grows the same cluster. The page shows it with a link to this growth
// (?run=NAME&seed=N), which it copies to the clipboard and offers to the system's share sheet
// where the browser has one, and the HTML that shows it in another site's page (?embed).
import { say } from './status.js';
import { permitted } from './permitted.js';

export function shareGrowth(runner, { seed, link, copy, share, embed }) {
  const canShare = typeof navigator.share === 'function' && permitted('web-share');
  const canCopy = !!navigator.clipboard && permitted('clipboard-write');
  // The page's own address, whatever the visitor opened it by (index.html, a query).
  const address = () => new URL(`./?run=${encodeURIComponent(runner.name)}&seed=${runner.runSeed}`,
                                location.href).href;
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
  runner.addEventListener('seed', update);
  runner.addEventListener('state', update);
  update();

  const copied = async (text, what) => {
    try {
      await navigator.clipboard.writeText(text);
      say(`${what} is copied: ${text}`);
    } catch {
      say(`The browser did not let the page copy; ${what.toLowerCase()} is ${text}`);
    }
  };
  copy.addEventListener('click', () => copied(address(), 'The link to this growth'));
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
