/*
 * Feeds the default wave device one buffer at a time, which it reads straight out of samples_
 * through header_. While prepared_ is set the device may still use both, so stop() has to run
 * before they are replaced or the device is closed.
 */
#include "wave_out.h"

WaveOut::WaveOut() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = 16;
  // 1 channel * 16 bits / 8 = 2 bytes a block, hence 88200 bytes a second at 44100.
  format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    device_ = nullptr;  // no device: silent
  }
}

WaveOut::~WaveOut() {
  close();
}

void WaveOut::play(std::vector<std::int16_t> samples) {
  if (!device_) return;
  stop();
  samples_ = std::move(samples);
  header_ = WAVEHDR{};
  header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
  header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(std::int16_t));
  if (waveOutPrepareHeader(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) return;
  prepared_ = true;
  waveOutWrite(device_, &header_, sizeof header_);
}

bool WaveOut::playing() const {
  // The device marks the header done from a thread of its own.
  const volatile DWORD& flags = header_.dwFlags;
  return prepared_ && !(flags & WHDR_DONE);
}

void WaveOut::stop() {
  if (!prepared_) return;
  // Unpreparing fails while the buffer is queued; the reset ends it and marks it done first.
  if (playing()) waveOutReset(device_);
  waveOutUnprepareHeader(device_, &header_, sizeof header_);
  prepared_ = false;
}

void WaveOut::close() {
  if (!device_) return;
  stop();
  waveOutClose(device_);
  device_ = nullptr;
}
