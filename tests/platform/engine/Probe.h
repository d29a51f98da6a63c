#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace wb::test {

// Everything the engine did to probes, in order: "<label>.<callback>".
std::vector<std::string>& ProbeLog();

// A component that records its callbacks and carries one field of every kind.
class Probe : public Component {
  public:
    std::string label;
    int32_t count = 0;
    LayerMask layers;
    float speed = 0.0f;
    bool flag = false;
    Vec3 offset{0.0f};
    Vec4 color{1.0f};
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<GameObject>> targets;
    TemplateRef spawn;
    std::string lookupPath;  // looked up in OnCreate

    bool foundInCreate = false;
    int frames = 0;

    void OnCreate() override;
    void OnStart() override { Record("start"); }
    void OnFrame() override;
    void OnEnable() override { Record("enable"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

    void Ping() { Record("ping"); }
    void Toggle(bool on) { Record(on ? "toggle(true)" : "toggle(false)"); }

  private:
    void Record(const std::string& what) { ProbeLog().push_back(label + "." + what); }
};

}  // namespace wb::test
