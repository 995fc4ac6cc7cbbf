// For screen readers: the screen is named with the program and what it is doing, and the rows
// of its text layer (the title's words, the questions, the error reports) are offered as text
// that changes as they do, one element a row, in a polite live region. A row that only draws a
// line (of asterisks) is left out of what is read; the titles' Dutch, a whole row or the part of
// one before its English after a "/", is marked as Dutch, for a voice that speaks it.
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
      if (rows[i].textContent !== line) write(rows[i], line);
    });
    for (let i = text.length; i < rows.length; i++) write(rows[i], '');
  }
  runner.addEventListener('text', ({ detail }) => show(detail));
}

// A row of one character drawn again and again, as a line.
const drawnLine = /^\s*([^\w\s])\1{2,}\s*$/;
// Words that only the titles' and questions' Dutch has.
const dutchWords = new RegExp('(^|[^\\w])(afgeleid|afmeting|bezet|bovenaan|door|druk|hokjes|' +
                              'indien|met|toets|trage|van|volgende|\\w*groei\\w*)($|[^\\w])', 'i');

function write(row, line) {
  row.replaceChildren();
  row.removeAttribute('lang');
  row.removeAttribute('aria-hidden');
  if (drawnLine.test(line)) {
    row.setAttribute('aria-hidden', 'true');
    row.textContent = line;
    return;
  }
  const parts = line.split('/');
  if (parts.length === 1) {
    row.textContent = line;
    if (dutchWords.test(line)) row.lang = 'nl';
    return;
  }
  parts.forEach((part, i) => {
    if (i > 0) row.append('/');
    if (!dutchWords.test(part)) {
      row.append(part);
      return;
    }
    const dutch = document.createElement('span');
    dutch.lang = 'nl';
    dutch.textContent = part;
    row.append(dutch);
  });
}
