#include "platform/sound_device.h"

#include <array>
#include <atomic>
#include <thread>
#include <vector>
// windows.h first: mmsystem.h takes its types from it.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

namespace {

constexpr int kChannels = 2;
constexpr int kPieceMs = 10;
// Pieces queued at the device: 40 ms, enough to ride out a busy moment.
constexpr int kPieces = 4;

// Why not, in the program's own words where a user can meet it, the system's in brackets where
// the program has none.
std::string WaveOutError(MMRESULT result) {
    switch (result) {
    case MMSYSERR_NODRIVER:
        return "kein Tontreiber";
    case MMSYSERR_BADDEVICEID:
        return "kein Ausgabegerät";
    case MMSYSERR_ALLOCATED:
        return "das Ausgabegerät ist belegt";
    case MMSYSERR_NOMEM:
        return "kein Speicher für den Ton";
    default:
        break;
    }
    std::array<char, MAXERRORLENGTH> text {};
    if (waveOutGetErrorTextA(result, text.data(), static_cast<UINT>(text.size()))
        != MMSYSERR_NOERROR)
        return "das Ausgabegerät meldet den Fehler " + std::to_string(result);
    return std::string("das Ausgabegerät meldet einen Fehler (") + text.data() + ")";
}

class WaveOutDevice final : public SoundDevice {
public:
    WaveOutDevice(
        HWAVEOUT device, HANDLE done, int sampleRate, SoundSource source, SoundFailure failed)
        : device_(device)
        , done_(done)
        , thread_([this, sampleRate, source = std::move(source), failed = std::move(failed)] {
            Play(sampleRate, source, failed);
        }) { }
    ~WaveOutDevice() override {
        stopping_ = true;
        SetEvent(done_);
        thread_.join();
        waveOutReset(device_);
        for (Piece& piece : pieces_)
            if (piece.header.dwFlags & WHDR_PREPARED)
                waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
        waveOutClose(device_);
        CloseHandle(done_);
    }

private:
    struct Piece {
        std::vector<std::int16_t> samples;
        WAVEHDR header {};
    };

    void Play(int sampleRate, const SoundSource& source, const SoundFailure& failed) {
        for (Piece& piece : pieces_) {
            piece.samples.resize(
                static_cast<std::size_t>(sampleRate / (1000 / kPieceMs) * kChannels));
            piece.header.lpData = reinterpret_cast<LPSTR>(piece.samples.data());
            piece.header.dwBufferLength
                = static_cast<DWORD>(piece.samples.size() * sizeof(std::int16_t));
            piece.header.dwFlags = WHDR_DONE; // free to fill
        }
        while (!stopping_) {
            for (Piece& piece : pieces_) {
                if (stopping_ || !(piece.header.dwFlags & WHDR_DONE))
                    continue;
                if (piece.header.dwFlags & WHDR_PREPARED)
                    waveOutUnprepareHeader(device_, &piece.header, sizeof piece.header);
                source(piece.samples);
                piece.header.dwFlags = 0;
                MMRESULT result = waveOutPrepareHeader(device_, &piece.header, sizeof piece.header);
                if (result == MMSYSERR_NOERROR)
                    result = waveOutWrite(device_, &piece.header, sizeof piece.header);
                if (result != MMSYSERR_NOERROR) {
                    failed(WaveOutError(result));
                    return;
                }
            }
            // The device signals each piece it has played.
            WaitForSingleObject(done_, 100);
        }
    }

    HWAVEOUT device_;
    HANDLE done_;
    std::array<Piece, kPieces> pieces_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace

SoundOpening OpenSystemSoundDevice(int sampleRate, SoundSource source, SoundFailure failed) {
    WAVEFORMATEX format {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kChannels;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(kChannels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (done == nullptr)
        return { nullptr, "CreateEvent " + std::to_string(GetLastError()) };
    HWAVEOUT device = nullptr;
    const MMRESULT result = waveOutOpen(
        &device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        CloseHandle(done);
        return { nullptr, WaveOutError(result) };
    }
    return { std::make_unique<WaveOutDevice>(
                 device, done, sampleRate, std::move(source), std::move(failed)),
        {} };
}
