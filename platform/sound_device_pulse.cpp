#include "platform/sound_device.h"

#include <atomic>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 2;
constexpr int kPieceMs = 10;
// What the server keeps queued: enough to ride out a busy moment, little enough to hear a
// step of the animation when it happens.
constexpr int kQueuedMs = 40;

class PulseDevice final : public SoundDevice {
public:
    PulseDevice(pa_simple* stream, int sampleRate, SoundSource source, SoundFailure failed)
        : stream_(stream)
        , thread_([this, sampleRate, source = std::move(source), failed = std::move(failed)] {
            Play(sampleRate, source, failed);
        }) { }
    ~PulseDevice() override {
        stopping_ = true;
        thread_.join();
        pa_simple_free(stream_);
    }

private:
    void Play(int sampleRate, const SoundSource& source, const SoundFailure& failed) {
        std::vector<std::int16_t> piece(
            static_cast<std::size_t>(sampleRate / (1000 / kPieceMs) * kChannels));
        while (!stopping_) {
            source(piece);
            int error = 0;
            // Blocks while the server's queue is full: the thread's pace is the sound's.
            if (pa_simple_write(stream_, piece.data(), piece.size() * sizeof piece[0], &error)
                < 0) {
                failed(pa_strerror(error));
                return;
            }
        }
    }

    pa_simple* stream_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace

SoundOpening OpenSystemSoundDevice(int sampleRate, SoundSource source, SoundFailure failed) {
    const pa_sample_spec spec { PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate),
        kChannels };
    const auto bytes = [&](int ms) {
        return static_cast<std::uint32_t>(sampleRate * ms / 1000 * kChannels * 2);
    };
    pa_buffer_attr buffer {};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = bytes(kQueuedMs);
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = bytes(kPieceMs);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Keplersche Gesetze", PA_STREAM_PLAYBACK, nullptr,
        "Planetenbewegung", &spec, nullptr, &buffer, &error);
    if (stream == nullptr)
        return { nullptr, pa_strerror(error) };
    return {
        std::make_unique<PulseDevice>(stream, sampleRate, std::move(source), std::move(failed)), {}
    };
}
