// The plain settings of list layouts: directions, alignments, the container size rule, padding and node sizes.
// Coordinates are in the container's frame with the origin at its top-left corner, x right and y up.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class FieldReader;
}

namespace ringmerge {

// Vertical and Horizontal are bits; both together make a grid.
enum class ViewDir { None = 0, Vertical = 1, Horizontal = 2 };
inline constexpr ViewDir kGridDir = static_cast<ViewDir>(3);
constexpr bool HasVertical(ViewDir dir) {
    return (static_cast<int>(dir) & static_cast<int>(ViewDir::Vertical)) != 0;
}
constexpr bool HasHorizontal(ViewDir dir) {
    return (static_cast<int>(dir) & static_cast<int>(ViewDir::Horizontal)) != 0;
}

// On the vertical axis LeftToRight runs from the top down and RightToLeft from the bottom up.
enum class AlignmentType { Mid = 0, LeftToRight = 1, RightToLeft = 2 };
// The cross-axis placement of a single-direction list; for a vertical list Top is the left edge.
enum class OtherDirType { Mid = 0, Top = 1, Down = 2 };
enum class ParentControlType { None = 0, ControlParentSize = 1, AutoSpacingByParentSize = 2 };

struct PaddingInfo {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static constexpr PaddingInfo Zero() { return {}; }
    void ReadFields(const engine::FieldReader& fields);
};

// A node's size and pivot (0..1 within the node).
struct LayoutNode {
    float width = 0.0f;
    float heigh = 0.0f;
    engine::Vector2 pivot{0.5f, 0.5f};

    // The pivot's offset from the node's top-left corner.
    constexpr engine::Vector2 Offset() const { return {width * pivot.x, -heigh * (1.0f - pivot.y)}; }
};

}  // namespace ringmerge
