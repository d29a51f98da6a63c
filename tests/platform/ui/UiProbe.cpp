/*
 * Keeps the one log that probes append to, and registers the probe so that scenes can set its
 * label.
 */
#include "tests/platform/ui/UiProbe.h"

namespace wb::test {

std::vector<std::string>& UiLog() {
    static std::vector<std::string> log;
    return log;
}

void UiProbe::OnPress(bool down) {
    UiLog().push_back(label + (down ? ".press" : ".release"));
    // Called after logging, so the log shows the event ahead of whatever the hook sets off.
    if (onPress) onPress(down);
}

}  // namespace wb::test

using wb::test::UiProbe;

WB_COMPONENT(UiProbe) {
    type.Field("label", &UiProbe::label).Op("OnLocalize", &UiProbe::OnLocalize);
}
