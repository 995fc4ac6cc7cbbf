// Record the run: the screen at its pace with its sound, by the browser's own recorder (WebM in
// Chromium and Firefox, MP4 where WebM is refused), into a video named like the picture, offered
// for download when the recording stops or the run ends. A paused run pauses the recording with
// it, and a hidden page too. A recorder that wrote nothing is taken away.
import { fileName } from './picture.js';
import { say } from './status.js';

const types = ['video/webm;codecs=vp8,opus', 'video/webm', 'video/mp4'];
// Enough for the screen's single pixels to stay sharp; a still screen costs next to nothing.
const videoBitsPerSecond = 8e6;

export function recordRuns(runner, { canvas, sound, button, offer }) {
  const type = typeof MediaRecorder === 'function' &&
      types.find((t) => MediaRecorder.isTypeSupported(t));
  if (!type || !canvas.captureStream) {
    button.hidden = true;
    return;
  }
  let recorder = null;

  function start() {
    // A frame at every frame of the display, still screens included, as the run goes on.
    const video = canvas.captureStream(0);
    const frames = video.getVideoTracks()[0];
    // Asked of the track, or in Firefox of the stream.
    const requestFrame = frames.requestFrame ? () => frames.requestFrame()
                                             : () => video.requestFrame();
    const tracks = [frames, ...sound.stream().getAudioTracks()];
    recorder = new MediaRecorder(new MediaStream(tracks), { mimeType: type, videoBitsPerSecond });
    const name = fileName(runner, type.includes('mp4') ? 'mp4' : 'webm');
    const chunks = [];
    recorder.ondataavailable = (event) => chunks.push(event.data);
    recorder.onstop = () => {
      video.getTracks().forEach((track) => track.stop());
      const blob = new Blob(chunks, { type });
      if (blob.size === 0) {
        // A recorder that writes nothing (WebKitGTK's here) is not offered again.
        button.hidden = true;
        say('This browser recorded nothing: recording is turned off.');
        return;
      }
      URL.revokeObjectURL(offer.href);
      offer.href = URL.createObjectURL(blob);
      offer.download = name;
      offer.textContent = `Download the recording, ${name} (${(blob.size / 1e6).toFixed(1)} MB)`;
      offer.hidden = false;
      say(`The recording is ready: ${name}.`);
    };
    recorder.start(1000);
    if (runner.paused || document.hidden) recorder.pause();
    const taking = recorder;
    const frame = () => {
      if (taking.state === 'inactive') return;
      if (taking.state === 'recording') requestFrame();
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    update();
  }

  function stop() {
    if (!recorder) return;
    if (recorder.state !== 'inactive') recorder.stop();
    recorder = null;
    update();
  }

  function update() {
    button.disabled = runner.state !== 'running' && !recorder;
    button.textContent = recorder ? 'Stop recording' : 'Record';
    button.setAttribute('aria-pressed', String(!!recorder));
  }

  function follow() {
    if (!recorder) return;
    const held = runner.paused || document.hidden;
    if (held && recorder.state === 'recording') recorder.pause();
    if (!held && recorder.state === 'paused') recorder.resume();
  }

  button.addEventListener('click', () => (recorder ? stop() : start()));
  runner.addEventListener('pace', follow);
  document.addEventListener('visibilitychange', follow);
  runner.addEventListener('state', ({ detail }) => {
    if (detail === 'running') offer.hidden = true;
    // The run's last picture is on the screen: it is the recording's last frame.
    if ((detail === 'ended' || detail === 'failed') && recorder) {
      requestAnimationFrame(() => requestAnimationFrame(stop));
    }
    update();
  });
  update();
}
