// A run replayed from its link: while the link's keys are typed for the visitor, the page says
// so and offers to take over; a key of the visitor's takes over too.
export function showReplay(runner, { note, takeOver }) {
  const update = () => { note.hidden = !(runner.replaying && runner.state === 'running'); };
  runner.addEventListener('replay', update);
  runner.addEventListener('state', update);
  takeOver.addEventListener('click', () => runner.takeOver());
  update();
}
