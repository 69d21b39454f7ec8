#pragma once

#include <chrono>
#include <functional>

#include "forms/test_host.h"

namespace test_support {

// Moves the test host's clock on, a request's look at a time, while real time passes, until the
// condition holds (a request running on in the background has ended, say); whether it did within
// the time-out.
bool AdvanceUntil(forms::TestHost& host, const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace test_support
