#pragma once
// What orvane-convert says about each problem of a header's plan, in the
// process's language; the texts are rows of the message catalog.

#include "core/header/header_plan.h"

#include <string>

namespace cli {

// The line for `problem` of `plan`, without the "orvane-convert: " prefix.
std::string ProblemText(const core::HeaderPlan& plan, const core::PlanProblem& problem);

}  // namespace cli
