// Save GIF: the run that ended as an animated GIF that plays everywhere, byte for byte what the
// headless runner's --link LINK --gif FILE --gif-speed SPEED writes for the run's link, at the
// speed the page runs at (to the end: the runner's fastest recording), made by the same code in
// the module. The visitor's waits for keys keep the runner's length, as in its recordings.
import { fileName, download } from './picture.js';
import { say } from './status.js';

const fastestGif = 10000;

export function saveGifs(runner, { button, speed }) {
  let making = false;
  const update = () => {
    button.disabled = making || runner.state !== 'ended' || !runner.link();
  };
  runner.addEventListener('state', update);
  update();
  button.addEventListener('click', () => {
    const times = speed.value === 'end' ? fastestGif : Number(speed.value);
    const name = fileName(runner, 'gif');
    making = true;
    update();
    say(`Making the GIF of ${runner.name} at ${speed.selectedOptions[0].textContent}…`);
    // A turn first, so that the page shows it is making it.
    setTimeout(async () => {
      try {
        download(await runner.gif(times), name);
        say(`The GIF is saved as ${name}.`);
      } catch (error) {
        say(`The GIF could not be made: ${error.message}`);
      } finally {
        making = false;
        update();
      }
    });
  });
}
