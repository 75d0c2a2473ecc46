// The signals that end a run as its own end does (SIGTERM, SIGINT, SIGHUP): caught, so that the run stops at its next
// frame, commits its save, prints its summary and exits with 128 plus the signal's number.
#pragma once

namespace ringmerge {

// Installs the handlers; SDL, started later, leaves them in place.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
const char* StopSignalName(int signal);

}  // namespace ringmerge
