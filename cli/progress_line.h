#pragma once
// A line on standard error that follows a long run for a person at a
// terminal: files and bytes done of the total and the file at work, redrawn
// in place and erased at the end, so it leaves no trace.

#include "core/header/header_plan.h"
#include "core/header/run_progress.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace cli {

// Whether a run shows its progress: on a terminal, unless --quiet.
bool ShowsProgress(bool quiet);

class ProgressLine {
public:
    // Follows `progress` of the run of `plan`, both outliving the line; from
    // about a second into the run when `shown`, else never.
    ProgressLine(const core::RunProgress& progress, const core::HeaderPlan& plan, bool shown);
    // Erases what it drew.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

private:
    void Follow();
    void Draw(const std::string& text);

    const core::RunProgress& progress_;
    const core::HeaderPlan& plan_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::size_t drawn_ = 0;  // bytes of the line on the terminal
    std::thread thread_;
};

}  // namespace cli
