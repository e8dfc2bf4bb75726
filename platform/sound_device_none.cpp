#include "platform/sound_device.h"

// A web page has no sound device of the program's: the sound says so when it is turned on.
SoundOpening OpenSystemSoundDevice(int, SoundSource, SoundFailure) {
    return { nullptr, "im Browser nicht verfügbar" };
}
