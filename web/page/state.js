// The page's state, which the body's data-state shows (the style shows the page's parts by it,
// and the tests read it): "loading" at first, then "choosing" (the list of the programs) or, on a
// program's page, "gate" (before a run: while the module loads, with a link it refuses, or ready
// for the click or key that starts the run), "running", "ended" or "failed". Only this module
// writes it: the others ask it to change the state and listen to its changes.
const states = ['loading', 'choosing', 'gate', 'running', 'ended', 'failed'];
const changes = new EventTarget();

// Every change is told, one to the same state too: the page's parts hear of each.
export function setPageState(state) {
  if (!states.includes(state)) throw new Error(`the page has no state called "${state}"`);
  document.body.dataset.state = state;
  changes.dispatchEvent(new CustomEvent('change', { detail: state }));
}

// Calls `listener` with the state at each change.
export function onPageState(listener) {
  changes.addEventListener('change', ({ detail }) => listener(detail));
}
