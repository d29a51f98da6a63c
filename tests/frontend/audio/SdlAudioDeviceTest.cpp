#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "frontend/audio/SdlAudioDevice.h"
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

// What the process writes to its stderr while `action` runs, libraries' prints included.
std::string StderrOf(const std::function<void()>& action) {
    std::fflush(stderr);
    char path[] = "/tmp/wakeblade-stderr-XXXXXX";
    const int capture = mkstemp(path);
    const int saved = dup(2);
    dup2(capture, 2);
    action();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    lseek(capture, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(capture, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(capture);
    unlink(path);
    return text;
}

TEST(SdlAudioDevice, SaysOnlyInItsOwnWordsWhatItPlaysOn) {
    Console console;
    console.SetEcho(false);
    Mixer mixer;
    SdlAudioDevice device(&console);
    const std::string printed = StderrOf([&] { device.Start(mixer); });
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    device.Stop();
}

}  // namespace
}  // namespace wb
