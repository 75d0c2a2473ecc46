// The direction settings of a layout, with ready-made values for lists and grids, and the row and column counts a
// grid takes for a number of items.
#pragma once

#include "game/ui/list/LayoutTypes.h"

namespace ringmerge {

struct DirInfo {
    ViewDir orientation = ViewDir::None;
    float gap_x = 0.0f;
    float gap_y = 0.0f;
    int lieCount = 0;   // columns
    int lineCount = 0;  // rows
    AlignmentType horizontalAlignmentType = AlignmentType::Mid;
    AlignmentType verticalAlignmentType = AlignmentType::Mid;
    // Horizontal fills a row before the next, Vertical a column; None advances both axes per item.
    ViewDir priorityDir = ViewDir::None;

    static DirInfo HorizontalDir(float gap_x, AlignmentType h);
    static DirInfo VerticalDir(float gap_y, AlignmentType v);
    static DirInfo GridHorizontalDir(float gap_x, float gap_y, AlignmentType h, AlignmentType v, int lieCount);
    static DirInfo GridVerticalDir(float gap_x, float gap_y, AlignmentType h, AlignmentType v, int lineCount);

    // Fits the counts to `allCount` items along the priority; fewer than 3 items leave them as they are.
    void GetLineLieCount(int allCount, int& lineCount, int& lieCount) const;
};

}  // namespace ringmerge
