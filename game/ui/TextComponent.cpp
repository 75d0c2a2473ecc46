// The floating text's placement and its pop-and-drift routine.
#include "game/ui/TextComponent.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/LogTool.h"
#include "game/util/ComTool.h"
#include "game/pool/NodePoolManager.h"
#include "game/util/BuiltInCurve.h"

namespace ringmerge {
namespace {

// Plays one showing of a pooled text. ShowMove places the node, turns it with the camera, resets
// the moving part and starts a routine that scales the part up, then lifts it one unit while
// fading, and finally recycles the node. Both a new showing and RecycleNode stop the running
// routine, so two never drive the same part.
bool NearlyEqual(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace

void TextComponent::ReadFields(const engine::FieldReader& fields) {
    AbstractPool::ReadFields(fields);
    fields.Optional("MoveNode", MoveNode, engine::Ref<engine::Node>{});
}

void TextComponent::Awake() {
    AbstractPool::Awake();
    lb = GetNode().GetComponentInChildren<engine::Text>(true);
    if (MoveNode) return;
    // A text on the node itself cannot serve, because the moving part must be separate from the
    // node that ShowMove positions.
    MoveNode = lb && &lb->GetNode() != &GetNode() ? &lb->GetNode() : GetNode().GetChild(0);
    if (!MoveNode) LogTool::ErrLog(this, "MoveNode is null!");
}

void TextComponent::ShowMove(engine::Vector3 endPos) {
    engine::Node& node = GetNode();
    if (!MoveNode) {
        BufferPool::NodePoolManager::Instance().RecycleNode(node);
        return;
    }
    node.SetPosition(endPos);
    // The previous showing ended fully transparent, so a reused text would stay invisible without
    // this.
    SetAlpha(1.0f);
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Node& cameraNode = camera->GetNode();
        // The target is offset from the node along the camera's forward direction, so the text
        // faces the way the camera looks wherever it stands on screen.
        node.SetRotation(ComTool::GetLookTarget(node, node.Position() + cameraNode.Forward()));
        engine::Vector3 euler = node.EulerAngles();
        // Taking the camera's roll keeps the text level on screen.
        euler.z = cameraNode.EulerAngles().z;
        node.SetEulerAngles(euler);
    }
    MoveNode->SetLocalScale(engine::Vector3::Zero());
    MoveNode->SetLocalPosition(engine::Vector3::Zero());
    StopRoutine(floating);
    floating = StartRoutine(Floating());
}

void TextComponent::RecycleNode() {
    StopRoutine(floating);
}

engine::Routine TextComponent::Floating() {
    const ICurve& pop = BuiltInCurve::GetCurve(EaseCurve::Linear);
    float t = 0.0f;
    for (;;) {
        t += engine::Time::DeltaTime();
        const float e = pop.Evaluate(engine::Mathf::Clamp01(t / PopTime));
        MoveNode->SetLocalScale(engine::Vector3{e, e, e});
        co_await engine::NextFrame{};
        // Tested after the wait, so the full size is on screen for a frame before the drift
        // begins. The loop ends only if the curve reaches one at its end.
        if (NearlyEqual(MoveNode->LocalScale(), engine::Vector3::One())) break;
    }
    const ICurve& drift = BuiltInCurve::GetCurve(EaseCurve::OutSine);
    const engine::Vector3 top = engine::Vector3::Up();
    t = 0.0f;
    for (;;) {
        t += engine::Time::DeltaTime();
        // At an eased value of 0.25 the part is a quarter unit up and alpha is 0.75; the outer
        // clamp keeps both in range if the curve overshoots.
        const float e = engine::Mathf::Clamp01(drift.Evaluate(engine::Mathf::Clamp01(t / DriftTime)));
        MoveNode->SetLocalPosition(top * e);
        SetAlpha(1.0f - e);
        co_await engine::NextFrame{};
        if (NearlyEqual(MoveNode->LocalPosition(), top)) break;
    }
    // Kept last, since the node belongs to the pool from here on.
    BufferPool::NodePoolManager::Instance().RecycleNode(GetNode());
}

void TextComponent::SetAlpha(float alpha) {
    if (!lb) return;
    engine::Color color = lb->GetColor();
    color.a = alpha;
    lb->SetColor(color);
}

}  // namespace ringmerge
