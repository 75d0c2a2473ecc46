// A flag set from the handler, read by the frame loops.
#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace ringmerge {
namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void Stop(int signal) {
    caught = signal;
}

}  // namespace

void CatchStopSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, Stop);
}

int StopSignal() {
    return caught;
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace ringmerge
