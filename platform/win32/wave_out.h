#pragma once
#include <windows.h>
// after windows.h, whose types it uses
#include <mmsystem.h>

#include <cstdint>
#include <vector>

// Sound through waveOut: 16-bit mono samples played one buffer at a time. Without a device it
// plays nothing and says it is done at once.
class WaveOut {
 public:
  static constexpr int rate = 44100;  // samples a second

  WaveOut();  // opens the default device, if there is one
  ~WaveOut();
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  bool open() const { return device_ != nullptr; }
  // Starts playing the samples, after stopping what still plays.
  void play(std::vector<std::int16_t> samples);
  // Whether the samples given last are still being played.
  bool playing() const;
  // Stops the sound and lets the device go.
  void close();

 private:
  void stop();

  HWAVEOUT device_ = nullptr;
  WAVEHDR header_{};
  bool prepared_ = false;
  std::vector<std::int16_t> samples_;  // the device reads them until they are done
};
