#include "platform/sound_device.h"

#include <pulse/pulseaudio.h>
#include <vector>

namespace {

constexpr int kChannels = 2;
// The server asks for about this much at a time, and keeps this much queued: enough to ride
// out a busy moment, little enough to hear a step of the animation when it happens.
constexpr int kPieceMs = 10;
constexpr int kQueuedMs = 40;

// PulseAudio's asynchronous interface, on its own thread: the server asks for samples when it
// wants them and the source fills them there. (Its simple interface polls the timing and asks
// for the lowest latency, which costs four times the CPU for the same sound.)
class PulseDevice final : public SoundDevice {
public:
    PulseDevice(int sampleRate, SoundSource source, SoundFailure failed)
        : spec_ { PA_SAMPLE_S16LE, static_cast<std::uint32_t>(sampleRate), kChannels }
        , source_(std::move(source))
        , failed_(std::move(failed))
        , loop_(pa_threaded_mainloop_new()) { }

    ~PulseDevice() override {
        pa_threaded_mainloop_stop(loop_);
        // Closing is no failure to tell.
        playing_ = false;
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_ != nullptr) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_free(loop_);
    }

    // Connects to the server and starts playing; why not, where it cannot.
    std::string Open() {
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Keplersche Gesetze");
        pa_context_set_state_callback(context_, &PulseDevice::ContextChanged, this);
        // No server is started for the program: one that is not running is no device.
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return Reason();
        if (pa_threaded_mainloop_start(loop_) < 0)
            return "PulseAudio: kein Thread";
        pa_threaded_mainloop_lock(loop_);
        std::string failure = WaitUntilReady();
        pa_threaded_mainloop_unlock(loop_);
        return failure;
    }

private:
    std::string WaitUntilReady() {
        for (pa_context_state_t state;
             (state = pa_context_get_state(context_)) != PA_CONTEXT_READY;) {
            if (!PA_CONTEXT_IS_GOOD(state))
                return Reason();
            pa_threaded_mainloop_wait(loop_);
        }
        const auto bytes = [this](int ms) {
            return static_cast<std::uint32_t>(spec_.rate * ms / 1000 * kChannels * 2);
        };
        pa_buffer_attr buffer {};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = bytes(kQueuedMs);
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = bytes(kPieceMs);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        stream_ = pa_stream_new(context_, "Planetenbewegung", &spec_, nullptr);
        if (stream_ == nullptr)
            return Reason();
        pa_stream_set_state_callback(stream_, &PulseDevice::StreamChanged, this);
        pa_stream_set_write_callback(stream_, &PulseDevice::Wanted, this);
        if (pa_stream_connect_playback(
                stream_, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr)
            < 0)
            return Reason();
        for (pa_stream_state_t state; (state = pa_stream_get_state(stream_)) != PA_STREAM_READY;) {
            if (!PA_STREAM_IS_GOOD(state))
                return Reason();
            pa_threaded_mainloop_wait(loop_);
        }
        playing_ = true;
        return {};
    }

    // Why not, in the program's own words where a user can meet it, the server's in brackets
    // where the program has none.
    std::string Reason() const {
        const int error = pa_context_errno(context_);
        switch (error) {
        case PA_ERR_CONNECTIONREFUSED:
            return "kein Tonserver läuft (PulseAudio oder PipeWire)";
        case PA_ERR_ACCESS:
            return "der Tonserver lässt das Programm nicht zu";
        case PA_ERR_NOENTITY:
            return "kein Ausgabegerät";
        case PA_ERR_TIMEOUT:
            return "der Tonserver antwortet nicht";
        case PA_ERR_CONNECTIONTERMINATED:
            return "die Verbindung zum Tonserver ist abgebrochen";
        case PA_ERR_INVALIDSERVER:
            return "kein gültiger Tonserver eingestellt";
        default:
            return std::string("der Tonserver meldet einen Fehler (") + pa_strerror(error) + ")";
        }
    }

    // The callbacks run on the device's thread, the stream's while it holds the lock.
    static void ContextChanged(pa_context* context, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            device->Fail();
        pa_threaded_mainloop_signal(device->loop_, 0);
    }
    static void StreamChanged(pa_stream* stream, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            device->Fail();
        pa_threaded_mainloop_signal(device->loop_, 0);
    }
    static void Wanted(pa_stream* stream, std::size_t bytes, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        std::vector<std::int16_t>& piece = device->piece_;
        piece.resize(bytes / sizeof(std::int16_t) / kChannels * kChannels);
        device->source_(piece);
        pa_stream_write(stream, piece.data(), piece.size() * sizeof(std::int16_t), nullptr, 0,
            PA_SEEK_RELATIVE);
    }
    void Fail() {
        if (!playing_)
            return;
        playing_ = false;
        failed_(Reason());
    }

    pa_sample_spec spec_;
    SoundSource source_;
    SoundFailure failed_;
    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::vector<std::int16_t> piece_;
    // Told of a failure only while it plays: not while it opens (Open says why) or closes.
    bool playing_ = false;
};

} // namespace

SoundOpening OpenSystemSoundDevice(int sampleRate, SoundSource source, SoundFailure failed) {
    auto device = std::make_unique<PulseDevice>(sampleRate, std::move(source), std::move(failed));
    std::string failure = device->Open();
    if (!failure.empty())
        return { nullptr, failure };
    return { std::move(device), {} };
}
