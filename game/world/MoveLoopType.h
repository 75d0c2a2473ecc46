// What a mover does at the end of its path: stop there, start again from the first point, or walk it back.
#pragma once

namespace ringmerge {

enum class MoveLoopType : int { Once = 0, Loop = 1, Reverse = 2 };

}  // namespace ringmerge
