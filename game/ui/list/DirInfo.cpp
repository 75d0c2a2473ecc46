// Ready-made directions and the grid counts for an item count.
#include "game/ui/list/DirInfo.h"

#include <algorithm>
#include <cmath>

namespace ringmerge {

// Builds direction settings for lists and grids and works out how many rows and columns a set of
// items fills. A list passes its one alignment for both axes and has no priority. A grid fixes the
// count along its priority and leaves the other at 0, for GetLineLieCount to derive.
DirInfo DirInfo::HorizontalDir(float gap_x, AlignmentType h) {
    return {ViewDir::Horizontal, gap_x, 0.0f, 0, 0, h, h, ViewDir::None};
}

DirInfo DirInfo::VerticalDir(float gap_y, AlignmentType v) {
    return {ViewDir::Vertical, 0.0f, gap_y, 0, 0, v, v, ViewDir::None};
}

DirInfo DirInfo::GridHorizontalDir(float gap_x, float gap_y, AlignmentType h, AlignmentType v, int lieCount) {
    return {kGridDir, gap_x, gap_y, lieCount, 0, h, v, ViewDir::Horizontal};
}

DirInfo DirInfo::GridVerticalDir(float gap_x, float gap_y, AlignmentType h, AlignmentType v, int lineCount) {
    return {kGridDir, gap_x, gap_y, 0, lineCount, h, v, ViewDir::Vertical};
}

void DirInfo::GetLineLieCount(int allCount, int& rows, int& columns) const {
    if (allCount < 3) return;
    const auto count = static_cast<float>(allCount);
    if (priorityDir == ViewDir::Vertical) {
        // With 4 rows, 10 items need ceil(10 / 4) = 3 columns; 3 items need one column and cut the
        // rows to 3.
        columns = static_cast<int>(std::ceil(count / static_cast<float>(rows)));
        rows = std::min(rows, allCount);
    } else if (priorityDir == ViewDir::Horizontal) {
        columns = std::min(columns, allCount);
        rows = static_cast<int>(std::ceil(count / static_cast<float>(columns)));
    }
}

}  // namespace ringmerge
