#pragma once

#include <cstdint>
#include <string>

#include "update/update_package.h"

namespace test_support {

// An update package parsed, planned and applied as the definitions check applies it: the number of
// changes, or 0 when it could not be applied (every file as it was).
std::int32_t ApplyUpdatePackage(const std::string& package, const UpdateStatus& showStatus);

}  // namespace test_support
