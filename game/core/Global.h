#pragma once

#include <string>

namespace wb {

// The one process-wide registry: carries the name of the level the loading scene is
// to load across scene changes. Created on first use, never destroyed.
class Global {
  public:
    static Global& GetInstance();

    std::string nowScene;

  private:
    Global() = default;
    static Global* instance;
};

}  // namespace wb
