/*
 * Sets the frame rate and the sleep setting once, at start; nothing here sets them again.
 */
#include "game/services/AndroidSystemControl.h"

namespace wb {

void AndroidSystemControl::OnStart() {
    engine().device().targetFrameRate = 60;
    engine().device().sleepTimeout = DeviceSettings::kNeverSleep;
}

}  // namespace wb

using wb::AndroidSystemControl;

WB_COMPONENT(AndroidSystemControl) {}
