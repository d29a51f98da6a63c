#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb::test {

// Receives animation events and keeps them in order: "SlashBegin(true)", "Step".
// "Finish" answers by setting its animator's "Done" parameter.
class EventRecorder : public Component {
  public:
    std::vector<std::string> log;

    void SlashBegin(bool on) { log.push_back(on ? "SlashBegin(true)" : "SlashBegin(false)"); }
    void Step() { log.push_back("Step"); }
    void Opened() { log.push_back("Opened"); }
    void Finish();
};

}  // namespace wb::test
