// An audio worklet that hands the sound it is given to the page, in blocks of 20 ms of one
// channel, silence included: the page's recorder encodes them (encode.js). Every engine with
// WebCodecs has audio worklets; not every one can read a MediaStreamTrack's samples.
const blockFrames = Math.round(sampleRate / 50);

class SoundTap extends AudioWorkletProcessor {
  constructor() {
    super();
    this.block = new Float32Array(blockFrames);
    this.filled = 0;
  }

  process(inputs) {
    // No input while nothing plays: a quantum of silence.
    const samples = inputs[0][0] || new Float32Array(128);
    for (let i = 0; i < samples.length;) {
      const n = Math.min(samples.length - i, blockFrames - this.filled);
      this.block.set(samples.subarray(i, i + n), this.filled);
      this.filled += n;
      i += n;
      if (this.filled === blockFrames) {
        this.port.postMessage(this.block, [this.block.buffer]);
        this.block = new Float32Array(blockFrames);
        this.filled = 0;
      }
    }
    return true;
  }
}

registerProcessor('sound-tap', SoundTap);
