// The finished picture stays: when a run ends, the screen shows the picture that the run left
// (the last one the program showed before its end sequence cleared it, or before the key that
// ended it was taken), under the end panel. The program's end is unchanged; this is the page's
// own view of what was on its screen.
export function keepPicture(runner, { canvas }) {
  runner.addEventListener('kept', ({ detail }) => {
    // A canvas given its size anew starts afresh, which a recording of it may miss.
    if (canvas.width !== detail.width) canvas.width = detail.width;
    if (canvas.height !== detail.height) canvas.height = detail.height;
    canvas.getContext('2d').putImageData(detail, 0, 0);
  });
}
