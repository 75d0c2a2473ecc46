// The floating gain text of the TextAnimation pool: shown at a world point facing the camera, it pops up, drifts up
// while fading and goes back to its pool by itself.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/pool/AbstractPool.h"

namespace ringmerge {

class TextComponent : public BufferPool::AbstractPool {
public:
    static constexpr float PopTime = 0.2f;
    static constexpr float DriftTime = 0.7f;

    engine::Ref<engine::Text> lb;  // the first text among the node and its children, found at creation
    // The part that scales and drifts, below the node: when not authored, the text's node if it is a child, else the
    // first child. Without one a shown text goes straight back to its pool.
    engine::Ref<engine::Node> MoveNode;

    TextComponent() = default;
    // A copy carries the authored parts, not the original's routine.
    TextComponent(const TextComponent& other) : AbstractPool(other), lb(other.lb), MoveNode(other.MoveNode) {}
    ENGINE_COPYABLE(TextComponent)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    // Shows the text, as set by the caller, at world position `endPos`.
    void ShowMove(engine::Vector3 endPos);
    void RecycleNode() override;

private:
    engine::Routine Floating();
    void SetAlpha(float alpha);

    engine::RoutineHandle floating;
};

}  // namespace ringmerge
