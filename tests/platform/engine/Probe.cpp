/*
 * Defines the shared callback log and registers Probe's fields and operations by name, so that
 * scene files can set them and messages can reach them.
 */
#include "tests/platform/engine/Probe.h"

namespace wb::test {

std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

void Probe::OnCreate() {
    Record("create");
    if (!lookupPath.empty()) foundInCreate = engine().Find(lookupPath) != nullptr;
}

void Probe::OnFrame() {
    ++frames;
    Record("frame");
}

}  // namespace wb::test

using wb::test::Probe;

WB_COMPONENT(Probe) {
    // Positive() belongs to the field before it, speed: a scene that gives 0 is refused, yet the
    // default 0.0f stands when none is given.
    type.Field("label", &Probe::label)
        .Field("count", &Probe::count)
        .Field("layers", &Probe::layers)
        .Field("speed", &Probe::speed)
        .Positive()
        .Field("flag", &Probe::flag)
        .Field("offset", &Probe::offset)
        .Field("color", &Probe::color)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("targets", &Probe::targets)
        .Field("spawn", &Probe::spawn)
        .Field("lookupPath", &Probe::lookupPath)
        .Op("Ping", &Probe::Ping)
        .Op("Toggle", &Probe::Toggle);
}
