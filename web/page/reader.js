// For screen readers: the screen is named with the program and what it is doing, and the rows
// of its text layer (the title's words, the questions, the error reports) are offered as text
// that changes as they do, one element a row, in a polite live region.
export function readAloud(runner, { canvas, region }) {
  const name = runner.name;
  const doing = { gate: 'not started', running: 'running', ended: 'ended', failed: 'failed' };
  const label = (what) => canvas.setAttribute('aria-label', `${name}'s screen: ${what}`);
  label('loading');
  runner.addEventListener('state', ({ detail }) => {
    label(doing[detail]);
    if (detail === 'ended' || detail === 'failed') show([]);
  });
  runner.addEventListener('waiting', ({ detail }) => {
    if (runner.state === 'running') label(detail ? 'waits for a key' : 'running');
  });

  const rows = [];
  function show(text) {
    text.forEach((line, i) => {
      if (!rows[i]) rows[i] = region.appendChild(document.createElement('div'));
      if (rows[i].textContent !== line) rows[i].textContent = line;
    });
    for (let i = text.length; i < rows.length; i++) rows[i].textContent = '';
  }
  runner.addEventListener('text', ({ detail }) => show(detail));
}
