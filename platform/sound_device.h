#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// Sound played as it is made: the device asks its source for the next stretch of samples
// (16 bits, left and right interleaved, at the rate it was opened with) on a thread of its own
// (on a web page, on the page's one thread), about every 10 ms, and keeps only a few tens of
// milliseconds queued, so that a step of the animation is heard at once. Closing it
// (destroying it) stops the thread.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
};

using SoundSource = std::function<void(std::span<std::int16_t> frames)>;
// Called once, on the device's thread, where playing fails after it began; the device then
// plays nothing more.
using SoundFailure = std::function<void(const std::string& reason)>;

struct SoundOpening {
    std::unique_ptr<SoundDevice> device; // none where it could not be opened
    std::string failure; // then why, in German: the program's words, the system's in brackets
};

using SoundDeviceOpener
    = std::function<SoundOpening(int sampleRate, SoundSource source, SoundFailure failed)>;

// The system's own: PulseAudio's (or PipeWire's in its place) on Linux, the wave-out device on
// Windows, the browser's Web Audio on a web page (which sounds after the user's first gesture,
// a key or a tap, where the page opened it before one).
SoundOpening OpenSystemSoundDevice(int sampleRate, SoundSource source, SoundFailure failed);
