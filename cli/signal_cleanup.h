#pragma once
// Removes a write's named temporary file when a signal ends the converter.

namespace cli {

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGPIPE that remove the
// named temporary files of writes in progress, then end the process by the
// same signal. Only a filesystem without O_TMPFILE needs them.
void RemoveTemporaryFilesOnSignals();

}  // namespace cli
