/*
 * Redraws a status line on standard error from a thread of its own while the run goes on. The
 * thread waits out a quiet start, then draws at intervals until the destructor sets the stop flag,
 * wakes it and joins it. Erasing comes after the join, so drawn_ is never used by two threads at
 * once.
 */
#include "cli/progress_line.h"

#include "cli/messages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace cli {

namespace {

// Runs shorter than this are over before a person would wonder.
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(200);

std::string Mebibytes(std::uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

bool ShowsProgress(bool quiet)
{
#ifdef _WIN32
    return !quiet && ::_isatty(::_fileno(stderr));
#else
    return !quiet && ::isatty(STDERR_FILENO);
#endif
}

ProgressLine::ProgressLine(const core::RunProgress& progress, const core::HeaderPlan& plan, bool shown)
    : progress_(progress)
    , plan_(plan)
{
    // An empty plan gets no thread: Follow computes sources.size() - 1, which would wrap at zero.
    if (shown && !plan.sources.empty())
        thread_ = std::thread(&ProgressLine::Follow, this);
}

ProgressLine::~ProgressLine()
{
    if (!thread_.joinable())
        return;
    {
        // Set under the mutex so that the wake-up cannot fall between Follow's test of the flag
        // and its wait.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
    if (drawn_ > 0)
        Draw("");
}

void ProgressLine::Follow()
{
    std::unique_lock lock(mutex_);
    if (stop_.wait_for(lock, kQuietStart, [this] { return stopping_; }))
        return;
    do {
        const std::size_t current = std::min(progress_.current.load(), plan_.sources.size() - 1);
        Draw("orvane-convert: "
             + Text(Message::progress,
                    {std::to_string(progress_.files.load()), std::to_string(plan_.sources.size()),
                     Mebibytes(progress_.bytes.load()), Mebibytes(progress_.totalBytes.load()),
                     plan_.sources[current].stored}));
    } while (!stop_.wait_for(lock, kRedraw, [this] { return stopping_; }));
}

void ProgressLine::Draw(const std::string& text)
{
    // Spaces cover what a longer line left; the cursor goes back to its start.
    std::string line = '\r' + text;
    // After a 40-byte line, a 30-byte text is followed by 10 spaces and then written again,
    // leaving the cursor at its end.
    if (text.size() < drawn_)
        line += std::string(drawn_ - text.size(), ' ') + '\r' + text;
    drawn_ = text.size();
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace cli
