#include <gtest/gtest.h>

#include "frontend/SdlAudioDevice.h"
#include "platform/Console.h"
#include "platform/audio/Mixer.h"

namespace wb {
namespace {

// Machines without a sound card (this one, most likely) play on SDL's silent driver: the
// game must run there just the same.
TEST(SdlAudioDevice, OpensSomeDeviceEvenWithoutASoundCardAndClosesCleanly) {
    Console console;
    console.SetEcho(false);
    Mixer mixer;
    SdlAudioDevice device(&console);
    device.Start(mixer);
    ASSERT_TRUE(device.running()) << "no device at all, not even SDL's silent one";
    EXPECT_FALSE(device.driver().empty());
    device.Start(mixer);  // again: the old device is closed first
    EXPECT_TRUE(device.running());
    device.Stop();
    EXPECT_FALSE(device.running());
    device.Stop();
}

}  // namespace
}  // namespace wb
