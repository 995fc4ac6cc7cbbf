// Save the picture: the screen at its own 640 × 480 as a PNG, pixel for pixel what the program
// drew (while it runs, the screen as it is; after, the picture the run left), named after the
// executable and the seed.
import { say } from './status.js';

// The name of a file of this run, such as "murvane-seed-1234.png".
export function fileName(runner, extension) {
  const seed = runner.runSeed === null ? '' : `-seed-${runner.runSeed}`;
  return `${runner.name}${seed}.${extension}`;
}

// Offers `blob` for download under `name`.
export function download(blob, name) {
  const link = Object.assign(document.createElement('a'), {
    href: URL.createObjectURL(blob), download: name,
  });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

export function savePictures(runner, { button }) {
  const update = () => { button.disabled = runner.state !== 'running' && !runner.kept; };
  runner.addEventListener('state', update);
  update();
  button.addEventListener('click', () => {
    const image = runner.picture();
    if (!image) return;
    const canvas = Object.assign(document.createElement('canvas'), {
      width: image.width, height: image.height,
    });
    canvas.getContext('2d').putImageData(image, 0, 0);
    const name = fileName(runner, 'png');
    canvas.toBlob((blob) => {
      download(blob, name);
      say(`The picture is saved as ${name}.`);
    }, 'image/png');
  });
}
