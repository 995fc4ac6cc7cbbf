// Record the run: the screen at its pace with its sound, into a video named like the picture,
// offered for download when the recording stops or the run ends. The page makes the video
// itself (encode.js: every screen at a steady rate, its pixels whole, a file players can seek
// in) where the browser has the whole of WebCodecs, a reader of a track's frames too, whose
// encoders keep up with the screen (Chromium's; Firefox's, without that reader, encode a few
// of its frames a second), and where the browser's own recorder makes no WebM (WebKit's makes
// MP4, which WebKitGTK's leaves empty); elsewhere the browser's own recorder makes it, in WebM
// where it can, else in MP4. A browser with neither has no Record. A paused run pauses the
// recording with it, and a hidden page too.
import { fileName } from './picture.js';
import { say } from './status.js';
import { canEncode, FrameRecorder } from './encode.js';

const types = ['video/webm;codecs=vp8,opus', 'video/webm', 'video/mp4'];
// Enough for the screen's single pixels to stay sharp; a still screen costs next to nothing.
const videoBitsPerSecond = 8e6;

export function recordRuns(runner, { canvas, sound, button, offer }) {
  const type = typeof MediaRecorder === 'function' && !!canvas.captureStream &&
      types.find((t) => MediaRecorder.isTypeSupported(t));
  let recorder = null;
  let encoding = false;
  button.hidden = !type;
  canEncode(canvas.width, canvas.height).then((can) => {
    encoding = can && (typeof MediaStreamTrackProcessor === 'function' ||
                       !(type && type.startsWith('video/webm')));
    button.hidden = !encoding && !type;
  });

  function start() {
    if (encoding) {
      recorder = new FrameRecorder(canvas, sound);
      offerWhenStopped(recorder, fileName(runner, 'webm'), 'video/webm', () => {});
      if (runner.paused || document.hidden) recorder.pause();
      update();
      return;
    }
    // A frame at every frame of the display, still screens included, as the run goes on.
    const video = canvas.captureStream(0);
    const frames = video.getVideoTracks()[0];
    // Chromium and WebKit ask the track for a frame, Firefox the stream.
    const requestFrame = frames.requestFrame ? () => frames.requestFrame()
                                             : () => video.requestFrame();
    const tracks = [frames, ...sound.stream().getAudioTracks()];
    recorder = new MediaRecorder(new MediaStream(tracks), { mimeType: type, videoBitsPerSecond });
    offerWhenStopped(recorder, fileName(runner, type.includes('mp4') ? 'mp4' : 'webm'), type,
                     () => video.getTracks().forEach((track) => track.stop()));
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

  // Offers the recording for download once `taking` stops.
  function offerWhenStopped(taking, name, type, stopped) {
    const chunks = [];
    taking.ondataavailable = (event) => chunks.push(event.data);
    taking.onerror = (event) => {
      stopped();
      say(`The recording failed (${event.error}); there is nothing to download.`);
    };
    taking.onstop = () => {
      stopped();
      const blob = new Blob(chunks, { type });
      // WebKitGTK's recorder, for one, may give nothing at all.
      if (!blob.size) {
        say("The recording failed (the browser's recorder gave an empty file); there is " +
            'nothing to download.');
        return;
      }
      URL.revokeObjectURL(offer.href);
      offer.href = URL.createObjectURL(blob);
      offer.download = name;
      offer.textContent = `Download the recording, ${name} (${(blob.size / 1e6).toFixed(1)} MB)`;
      offer.hidden = false;
      say(`The recording is ready: ${name}.`);
    };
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
    // The run's last picture is on the screen: it is the recording's last frame. The page's
    // encoder, which counts its own time, ends with the run (one frame more, that picture)
    // however late the display's frames come; the browser's recorder takes what they show.
    if ((detail === 'ended' || detail === 'failed') && recorder) {
      if (recorder instanceof FrameRecorder) recorder.pause();
      requestAnimationFrame(() => requestAnimationFrame(stop));
    }
    update();
  });
  update();
}
