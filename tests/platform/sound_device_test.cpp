// The system's sound device, refused in the program's own words.
#include "platform/sound_device.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Found from outside: "Kein Ton: Connection refused", the sound server's English.
TEST(SoundDevice, NoSoundServerIsToldInGerman) {
    const QTemporaryDir nowhere;
    const QByteArray server = "unix:" + nowhere.filePath("no-server").toLocal8Bit();
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server);
    const SoundOpening opening = OpenSystemSoundDevice(
        44100, [](std::span<std::int16_t>) {}, [](const std::string&) {});
    before.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", before);
    EXPECT_FALSE(opening.device);
    EXPECT_EQ(opening.failure, "kein Tonserver läuft (PulseAudio oder PipeWire)");
}

} // namespace
