// Where a build site stands relative to the expansion level: still ahead, under construction, or completed.
#pragma once

namespace ringmerge {

enum class BuildHouseState { Init = 0, BuildIng = 1, BuildEnd = 2 };

}  // namespace ringmerge
