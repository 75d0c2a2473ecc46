// The event screens send when the conditions of a guide's hint may have changed (opened, closed, moved).
#pragma once

#include <string>

namespace ringmerge {

struct GuideRefreshView {
    // The key of the guide whose hint must be evaluated again; views of other guides ignore it.
    std::string key;
};

}  // namespace ringmerge
