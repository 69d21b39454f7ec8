/*
 * Parses the package, plans the update, then applies the plan. It returns the plan's change count
 * only when applying reports Replaced; otherwise, including when no plan is made, it returns 0.
 */
#include "support/update_application.h"

#include <optional>

namespace test_support {

std::int32_t ApplyUpdatePackage(const std::string& package, const UpdateStatus& showStatus) {
    const auto records = ParseDefinitionUpdate(package);
    std::optional<DefinitionUpdatePlan> plan = PlanDefinitionUpdate(records, showStatus);
    return plan && ApplyPlannedUpdate(records, *plan, std::nullopt, showStatus) ==
                       DefinitionSetResult::Replaced
               ? plan->changes()
               : 0;
}

}  // namespace test_support
