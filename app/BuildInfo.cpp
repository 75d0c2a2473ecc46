// The version from the build's project and the commit read at build time.
#include "app/BuildInfo.h"

#include "Commit.h"

namespace ringmerge {

std::string VersionText() {
    return std::string("ringmerge ") + RINGMERGE_VERSION + " (commit " + RINGMERGE_COMMIT + ")";
}

}  // namespace ringmerge
