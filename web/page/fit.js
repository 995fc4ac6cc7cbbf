// The screen's size: the 640 x 480 canvas fills the room its stage has, at any size and
// orientation, the whole of it in view. Where the visitor wants sharp pixels, it takes the
// largest whole number of the display's pixels per screen pixel that fits; otherwise, or where
// not even one fits (a phone), the largest scale that fits. The choice is remembered. Full
// screen gives the stage the whole screen; a key or tap that leaves it never reaches the
// program, and the focus moving to a control outside it leaves it too.
import { remembered, remember } from './settings.js';

// The focus ring's room about the screen, across (style.css: 3 px and 1 px off, each side).
const ringRoom = 8;

export function fitScreen({ stage, canvas, sharp, fullScreen, play }) {
  function fit() {
    const room = Math.max(0, Math.min((stage.clientWidth - ringRoom) / canvas.width,
                                      (stage.clientHeight - ringRoom) / canvas.height));
    const pixels = room * devicePixelRatio;  // display pixels a screen pixel may take
    const scale = sharp.checked && pixels >= 1 ? Math.floor(pixels) / devicePixelRatio : room;
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
    canvas.dataset.scale = scale.toFixed(4);
  }
  new ResizeObserver(fit).observe(stage);
  addEventListener('resize', fit);  // a new device pixel ratio (zoom) resizes nothing
  sharp.checked = remembered('sharp', false);
  sharp.addEventListener('change', () => {
    remember('sharp', sharp.checked);
    fit();
  });
  fit();

  if (!play.requestFullscreen || !document.fullscreenEnabled) {
    // iPhones have no full screen for a page's element, nor has a frame not allowed it
    fullScreen.hidden = true;
    return;
  }
  fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      play.requestFullscreen().then(() => canvas.focus(), () => {});
    }
  });
  document.addEventListener('fullscreenchange', () => {
    fullScreen.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });
  document.addEventListener('focusin', (event) => {
    const full = document.fullscreenElement;
    if (full && !full.contains(event.target)) document.exitFullscreen();
  });
}
