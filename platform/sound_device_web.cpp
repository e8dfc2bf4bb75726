#include "platform/sound_device.h"

#include <QTimer>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace {

using emscripten::val;

// A stretch of sound is taken each 10 ms of the page's clock and queued on the browser's audio
// clock; a few stretches stay queued ahead of what sounds, more than on the desktop's devices,
// since the page's one thread also draws, and a frame late by more than the queue is a click.
constexpr int kStretchMs = 10;
constexpr double kQueuedSeconds = 0.08;
// Where the queue ran dry (the page was busy, or its audio just began), it starts again this
// far ahead of the audio clock, so that its first stretch is not already late.
constexpr double kRestartSeconds = 0.02;

// The gestures after which a browser lets a page sound: until the first, a context opened
// without one (the sound remembered on, or asked for by the address) waits, suspended.
const char* const kGestures[] = { "pointerdown", "keydown", "touchend" };

// The browser's Web Audio: the page's thread takes the stretches, each played as a buffer of
// its own at its place on the audio clock. No thread of its own: the page has one.
class WebAudioDevice : public SoundDevice {
public:
    WebAudioDevice(val context, int sampleRate, SoundSource source)
        : context_(std::move(context))
        , resume_(context_["resume"].call<val>("bind", context_))
        , sampleRate_(sampleRate)
        , source_(std::move(source))
        , frames_(sampleRate * kStretchMs / 1000)
        , samples_(2 * static_cast<std::size_t>(frames_))
        , channel_(static_cast<std::size_t>(frames_)) {
        val document = val::global("document");
        for (const char* gesture : kGestures)
            document.call<void>("addEventListener", std::string(gesture), resume_);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Queue(); });
        timer_.start(kStretchMs);
    }

    ~WebAudioDevice() override {
        val document = val::global("document");
        for (const char* gesture : kGestures)
            document.call<void>("removeEventListener", std::string(gesture), resume_);
        context_.call<val>("close");
    }

private:
    void Queue() {
        // Until the browser lets the page sound, the motion is made and dropped, as a device
        // playing to nowhere would: what sounds from the first gesture on is that moment's.
        if (context_["state"].as<std::string>() != "running") {
            source_(samples_);
            return;
        }
        const double now = context_["currentTime"].as<double>();
        if (next_ < now)
            next_ = now + kRestartSeconds;
        while (next_ < now + kQueuedSeconds) {
            source_(samples_);
            val buffer = context_.call<val>("createBuffer", 2, frames_, sampleRate_);
            for (int channel = 0; channel < 2; ++channel) {
                for (int i = 0; i < frames_; ++i)
                    channel_[i] = samples_[2 * static_cast<std::size_t>(i) + channel] / 32768.0F;
                buffer.call<void>("copyToChannel",
                    val(emscripten::typed_memory_view(channel_.size(), channel_.data())), channel);
            }
            val node = context_.call<val>("createBufferSource");
            node.set("buffer", buffer);
            node.call<val>("connect", context_["destination"]);
            node.call<void>("start", next_);
            next_ += static_cast<double>(frames_) / sampleRate_;
        }
    }

    val context_;
    val resume_; // the context's resume, as a gesture's listener
    int sampleRate_;
    SoundSource source_;
    int frames_; // a stretch's
    std::vector<std::int16_t> samples_;
    std::vector<float> channel_;
    double next_ = 0; // where the next stretch sounds, on the audio clock, seconds
    QTimer timer_;
};

} // namespace

SoundOpening OpenSystemSoundDevice(int sampleRate, SoundSource source, SoundFailure) {
    val type = val::global("AudioContext");
    if (!type.as<bool>())
        type = val::global("webkitAudioContext");
    if (!type.as<bool>())
        return { nullptr, "im Browser nicht verfügbar" };
    val options = val::object();
    options.set("sampleRate", sampleRate);
    return { std::make_unique<WebAudioDevice>(type.new_(options), sampleRate, std::move(source)),
        {} };
}
