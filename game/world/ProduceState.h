// Whether a producer stands or waits to come back.
#pragma once

namespace ringmerge {

enum class ProduceState : int {
    Init = 0,      // standing
    Reviving = 1,  // destroyed, waiting to come back
};

}  // namespace ringmerge
