#pragma once

namespace wb {

// Real time as the device layer measures it, in seconds since start-up.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

}  // namespace wb
