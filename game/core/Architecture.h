// The base of a concrete architecture (class App : public Architecture<App>): owns the one instance of T for the run
// and creates and initialises it on first access, from whichever caller comes first.
#pragma once

#include <memory>

#include "game/core/IArchitecture.h"

namespace ringmerge {

template <typename T>
class Architecture : public IArchitecture {
public:
    // The first call creates T, runs its Init (registrations), initialises the pending models and then the pending
    // systems. The instance is reachable during that, so an OnInit that reaches the architecture gets this one.
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            static_cast<Architecture&>(*instance).Boot();
        }
        return *instance;
    }

    // Drops the instance, so that the next access starts from nothing: a run that ends (and each test) does this.
    // Handles into the dropped instance stay safe to call.
    static void Reset() { instance.reset(); }

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace ringmerge
