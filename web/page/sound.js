// The page's sound: one AudioContext, made on the gesture that starts the first run (browsers
// play sound only after one), and a mute control that the visitor's choice is remembered for.
// Muted, the sound still takes its time: the programs wait for their tones as ever.
import { remembered, remember } from './settings.js';

export class Sound {
  constructor(control) {
    this.on = remembered('sound', true);
    this.context = null;
    this.output = null;  // the node the programs' sound goes to
    this.recording = null;  // where a recording takes it from
    control.checked = this.on;
    control.addEventListener('change', () => {
      this.on = control.checked;
      remember('sound', this.on);
      this.apply();
    });
  }

  start() {
    if (!this.context) {
      this.context = new AudioContext();
      this.output = this.context.createGain();
      this.output.connect(this.context.destination);
      this.apply();
    }
    this.context.resume();
    return this;
  }

  // The programs' sound as a stream, for a recording (once a run has started the sound). A
  // silent source keeps it going between the tones: the recorder takes no sound from a stream
  // that nothing plays into, and the recording would be as short as its tones.
  stream() {
    if (!this.recording) {
      this.recording = this.context.createMediaStreamDestination();
      this.output.connect(this.recording);
      const silence = this.context.createConstantSource();
      silence.offset.value = 0;
      silence.connect(this.recording);
      silence.start();
    }
    return this.recording.stream;
  }

  apply() {
    if (this.output) this.output.gain.value = this.on ? 1 : 0;
  }
}
