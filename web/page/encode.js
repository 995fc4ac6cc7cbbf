// A recorder of the screen by the browser's own encoders (WebCodecs) into a WebM of its own
// making (webm-muxer, bundled with the page): every screen at a steady 60 frames a second from
// the moment it starts, still ones included, at twice the screen's size so that each pixel is a
// block of 2 × 2 that the colour subsampling keeps whole, with the sound; a file with its
// duration and its cues, so players can seek in it. It has the surface of a MediaRecorder that
// record.js uses: state, pause(), resume(), stop(), ondataavailable, onstop and onerror.
import { Muxer, ArrayBufferTarget } from './vendor/webm-muxer.mjs';

const framesASecond = 60;  // the display's usual rate: a frame for each it shows
const scale = 2;
const keyFrameEvery = 2 * framesASecond;  // a place to seek to every 2 s
const videoCodec = { config: 'vp09.00.10.08', webm: 'V_VP9' };

// The rates an AudioContext runs at, as the sound devices have them.
const sampleRates = [44100, 48000];

// Whether this browser has what the recorder needs, asked in a worker (can_encode.js) where
// one can ask, else here.
export async function canEncode(width, height) {
  if (typeof VideoEncoder !== 'function' || typeof AudioEncoder !== 'function' ||
      typeof AudioWorkletNode !== 'function' || typeof OffscreenCanvas !== 'function') {
    return false;
  }
  const configs = { video: videoConfig(width, height), audio: sampleRates.map(audioConfig) };
  const answer = await askWorker(configs);
  if (answer !== null) return answer;
  try {
    const answers = await Promise.all([VideoEncoder.isConfigSupported(configs.video),
                                       ...configs.audio.map((c) => AudioEncoder.isConfigSupported(c))]);
    return answers.every((answer) => answer.supported);
  } catch {
    return false;
  }
}

// The worker's answer, or null where it has none (no worker, or no encoders in it).
function askWorker(configs) {
  return new Promise((resolve) => {
    let worker;
    try {
      worker = new Worker(new URL('./can_encode.js', import.meta.url));
    } catch {
      resolve(null);
      return;
    }
    const answer = (value) => {
      worker.terminate();
      resolve(value);
    };
    worker.onmessage = ({ data }) => answer(data);
    worker.onerror = () => answer(null);
    worker.postMessage(configs);
  });
}

function videoConfig(width, height) {
  return { codec: videoCodec.config, width: width * scale, height: height * scale,
           bitrate: 8e6, framerate: framesASecond };
}

// The programs' sound is one voice: one channel.
function audioConfig(sampleRate) {
  return { codec: 'opus', sampleRate, numberOfChannels: 1, bitrate: 96000 };
}

export class FrameRecorder {
  // `canvas` the screen; `sound` its AudioContext and the node its sound comes out of.
  constructor(canvas, { context, output }) {
    this.state = 'recording';
    this.ondataavailable = null;
    this.onstop = null;
    this.onerror = null;
    this.canvas = canvas;
    const width = canvas.width * scale, height = canvas.height * scale;
    this.scaled = new OffscreenCanvas(width, height);
    this.context = this.scaled.getContext('2d', { alpha: false });
    this.context.imageSmoothingEnabled = false;
    this.muxer = new Muxer({
      target: new ArrayBufferTarget(),
      video: { codec: videoCodec.webm, width, height, frameRate: framesASecond },
      audio: { codec: 'A_OPUS', sampleRate: context.sampleRate, numberOfChannels: 1 },
      firstTimestampBehavior: 'offset',
    });
    this.failed = null;
    const fail = (error) => { this.failed ??= error; };
    this.video = new VideoEncoder({
      output: (chunk, meta) => this.muxer.addVideoChunk(chunk, meta), error: fail,
    });
    this.video.configure(videoConfig(canvas.width, canvas.height));
    this.frames = 0;      // encoded so far
    this.recordedMs = 0;  // the time recorded before the last resume
    this.since = performance.now();
    this.encodeDue();
    this.ticking = requestAnimationFrame(() => this.tick());
    this.takeSound(context, output, fail).catch(fail);
  }

  // The time recorded so far, pauses left out, in milliseconds.
  elapsed() {
    return this.recordedMs + (this.state === 'recording' ? performance.now() - this.since : 0);
  }

  // Every frame due by now, each the screen as it is: a late turn repeats it, so the rate stays.
  // The last ends the recording on the screen as it is, due or not.
  encodeDue(last = false) {
    const due = Math.max(Math.floor(this.elapsed() * framesASecond / 1000) + 1,
                         last ? this.frames + 1 : 0);
    if (this.frames >= due) return;
    this.context.drawImage(this.canvas, 0, 0, this.scaled.width, this.scaled.height);
    for (; this.frames < due; this.frames++) {
      const frame = new VideoFrame(this.scaled, {
        timestamp: Math.round(this.frames * 1e6 / framesASecond),
        duration: Math.round(1e6 / framesASecond),
      });
      this.video.encode(frame, { keyFrame: this.frames % keyFrameEvery === 0 });
      frame.close();
    }
  }

  tick() {
    if (this.state === 'inactive') return;
    if (this.state === 'recording') this.encodeDue();
    this.ticking = requestAnimationFrame(() => this.tick());
  }

  // The sound as it is recorded, its time counted in its own samples: a pause leaves none out.
  async takeSound(context, output, fail) {
    this.audio = new AudioEncoder({
      output: (chunk, meta) => this.muxer.addAudioChunk(chunk, meta), error: fail,
    });
    this.audio.configure(audioConfig(context.sampleRate));
    this.samples = 0;
    await context.audioWorklet.addModule(new URL('./sound_tap.js', import.meta.url));
    if (this.state === 'inactive') return;
    // Its output goes to the speakers silent: a node that nothing pulls may not run.
    this.tap = new AudioWorkletNode(context, 'sound-tap', {
      channelCount: 1, channelCountMode: 'explicit', outputChannelCount: [1],
    });
    output.connect(this.tap);
    this.tap.connect(context.destination);
    this.tap.port.onmessage = ({ data }) => {
      if (this.state !== 'recording' || this.audio.state !== 'configured') return;
      const sound = new AudioData({
        format: 'f32', sampleRate: context.sampleRate, numberOfFrames: data.length,
        numberOfChannels: 1, timestamp: Math.round(this.samples * 1e6 / context.sampleRate), data,
      });
      this.samples += data.length;
      this.audio.encode(sound);
      sound.close();
    };
  }

  pause() {
    if (this.state !== 'recording') return;
    this.encodeDue();
    this.recordedMs = this.elapsed();
    this.state = 'paused';
  }

  resume() {
    if (this.state !== 'paused') return;
    this.since = performance.now();
    this.state = 'recording';
  }

  // Ends the recording with the screen as it is now, and hands over the file.
  async stop() {
    if (this.state === 'inactive') return;
    this.encodeDue(true);
    this.state = 'inactive';
    cancelAnimationFrame(this.ticking);
    if (this.tap) {
      this.tap.port.onmessage = null;
      this.tap.disconnect();
    }
    try {
      await this.video.flush();
      if (this.audio && this.audio.state === 'configured') await this.audio.flush();
    } catch (error) {
      this.failed ??= error;
    }
    // An encoder that failed leaves no file to offer: told as MediaRecorder tells of its errors.
    if (this.failed) {
      if (this.onerror) this.onerror({ error: this.failed });
      return;
    }
    this.muxer.finalize();
    const blob = new Blob([this.muxer.target.buffer], { type: 'video/webm' });
    if (this.ondataavailable) this.ondataavailable({ data: blob });
    if (this.onstop) this.onstop();
  }
}
