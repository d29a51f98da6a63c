#pragma once

namespace wb {

// Initialises libsodium on first use; safe to call from any thread, any number of
// times. False when the library cannot run (no usable randomness source).
bool SodiumReady();

}  // namespace wb
