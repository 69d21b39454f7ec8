/*
 * Each poll moves the host's clock on by one HTTP wait tick and then tests the condition;
 * WaitUntil repeats this every millisecond until the time-out.
 */
#include "support/background_requests.h"

#include "platform/http.h"
#include "support/wait_until.h"

namespace test_support {

bool AdvanceUntil(forms::TestHost& host, const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            host.Advance(platform::kHttpWaitTick);
            return condition();
        },
        timeout, std::chrono::milliseconds(1));
}

}  // namespace test_support
