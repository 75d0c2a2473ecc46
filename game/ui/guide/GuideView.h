// The finger hint of one guide: it follows the guide's step, its completion flag and the refresh event of its key,
// asks the step's hosting screen whether and where to show the hint, and animates the finger (a press at a screen
// or world point, a repeated slide, or a slide back and forth) on the shared routine runner.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/App.h"
#include "game/core/CoDelegator.h"
#include "game/core/IController.h"
#include "game/core/LogTool.h"
#include "game/core/UnRegisterHandle.h"
#include "game/features/guide/GuideData.h"
#include "game/features/guide/GuideInterfaces.h"
#include "game/features/guide/GuideRefreshView.h"
#include "game/features/guide/GuideSystem.h"
#include "game/pool/NodePoolManager.h"
#include "game/types/PoolType.h"
#include "game/ui/UI.h"

namespace ringmerge {

// The model and the step table must outlive the view; the view releases its listeners and stops its animation when
// it goes.
template <typename T>
requires std::is_enum_v<T>
class GuideView : public Controller<App>, public ILogInterface {
public:
    // Screen points are placed in this rectangle's local space; none for a view of world-point hints only.
    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::Node> finger;
    // The running hint animation.
    engine::RoutineHandle coDelegators;
    GuideData<T>& guideData;
    GuideSystem<T>& guideSystem;

    // Takes a finger from the finger pool, placed under `parent` at its centre at half size.
    GuideView(engine::RectTransform* parentRect, GuideData<T>& data, GuideSystem<T>& system)
        : parent(parentRect), finger(TakeFinger(parentRect)), guideData(data), guideSystem(system) {
        Listen();
    }
    // Uses the given finger; without a parent it serves world-point hints only.
    GuideView(GuideData<T>& data, GuideSystem<T>& system, engine::Node& fingerNode)
        : finger(&fingerNode), guideData(data), guideSystem(system) {
        Listen();
    }
    GuideView(const GuideView&) = delete;
    GuideView& operator=(const GuideView&) = delete;
    ~GuideView() override {
        for (UnRegisterHandle& handle : handles)
            handle.UnRegister();
        StopAnimation();
    }

    // Shows the current step's hint, or hides the finger when the guide is complete, the step has no host, its host
    // says no, or its hint is none.
    void UpdateView() {
        const T step = guideData.GuideType.Value();
        const GuideInfo<T>* info = guideSystem.GetGuideInfo(step);
        IGuideInterface<T>* host = info ? info->GuideInterface : nullptr;
        if (guideData.IsComplete.Value() || !host || !host->CanShowGuide(step) ||
            info->GuideMethod == FingerGuideMethod::None) {
            HideFinger();
            return;
        }
        StopAnimation();
        switch (info->GuideMethod) {
            case FingerGuideMethod::GuidePress:
                if (auto* press = dynamic_cast<IGuidePressInterface<T>*>(host)) Run(PressFollowing(*press, step));
                break;
            case FingerGuideMethod::GuideMove:
            case FingerGuideMethod::GuideMoveRepeating:
                if (auto* move = dynamic_cast<IGuideMoveInterface<T>*>(host))
                    Slide(move->GetMoveInfo(step), info->GuideMethod == FingerGuideMethod::GuideMoveRepeating);
                break;
            case FingerGuideMethod::GuidePressWithoutUI:
                if (auto* press = dynamic_cast<IGuidePressInterface<T>*>(host))
                    PressAtWorldPoint(press->GetStartPos(step));
                break;
            case FingerGuideMethod::None:
                break;
        }
    }

    void HideFinger() {
        StopAnimation();
        if (engine::Node* node = finger.Get()) node->SetActive(false);
    }

private:
    // Squared local distance under which the finger counts as arrived.
    static constexpr float ArrivedSqrDistance = 1e-10f;

    static engine::Node* TakeFinger(engine::RectTransform* area) {
        if (!area) return nullptr;
        engine::Node* taken =
            BufferPool::NodePoolManager::Instance().GetNode(BufferPool::PoolType::Finger, &area->GetNode());
        if (taken) {
            taken->SetLocalPosition({});
            taken->SetLocalScale(engine::Vector3::One() * 0.5f);
        }
        return taken;
    }

    void Listen() {
        HideFinger();
        handles.push_back(guideData.GuideType.Register([this](T) { UpdateView(); }));
        handles.push_back(guideData.IsComplete.Register([this](bool) { UpdateView(); }));
        handles.push_back(RegisterEvent<GuideRefreshView>([this](const GuideRefreshView& refresh) {
            if (refresh.key == guideData.key) UpdateView();
        }));
    }

    void Run(engine::Routine&& routine) {
        CoDelegator& delegator = CoDelegator::Instance();
        runner = &delegator;
        coDelegators = delegator.Component::StartRoutine(std::move(routine));
    }
    void StopAnimation() {
        if (!coDelegators) return;
        if (CoDelegator* delegator = runner.Get()) delegator->Component::StopRoutine(coDelegators);
        coDelegators = {};
    }

    // The host is asked every frame, so the finger follows the point as the screen moves.
    engine::Routine PressFollowing(IGuidePressInterface<T>& host, T step) {
        while (true) {
            PressAtScreenPoint(host.GetStartPos(step));
            co_await engine::NextFrame{};
        }
    }

    bool ToLocal(engine::Vector3 screenPoint, engine::Vector2& local) const {
        const engine::RectTransform* area = parent.Get();
        if (!area) return false;
        const UI* ui = UI::Existing();
        return engine::RectTransform::ScreenPointToLocalPoint(*area, {screenPoint.x, screenPoint.y},
                                                              ui ? ui->UICamera() : nullptr, local);
    }

    void PressAtScreenPoint(engine::Vector3 screenPoint) {
        engine::Node* node = finger.Get();
        if (!node) return;
        node->SetActive(true);
        node->SetLocalPosition({});
        engine::Vector2 local{};
        if (ToLocal(screenPoint, local)) node->SetLocalPosition({local.x, local.y, 0.0f});
    }

    void PressAtWorldPoint(engine::Vector3 worldPoint) {
        engine::Node* node = finger.Get();
        if (!node) return;
        node->SetActive(true);
        node->SetPosition(worldPoint);
        if (const engine::Camera* camera = engine::Camera::Main())
            node->SetRotation(engine::Quaternion::LookRotation(-camera->GetNode().Forward()));
    }

    void Slide(const GuideMoveInfo& move, bool backAndForth) {
        StopAnimation();
        engine::Node* node = finger.Get();
        if (!node) return;
        node->SetActive(true);
        node->SetLocalPosition({});
        engine::Vector2 a{};
        engine::Vector2 b{};
        if (!ToLocal(move.start, a) || !ToLocal(move.end, b)) return;
        const engine::Vector3 from{a.x, a.y, 0.0f};
        const engine::Vector3 to{b.x, b.y, 0.0f};
        node->SetLocalPosition(from);
        if (move.time <= 0.0f) {
            LogTool::WarnLog(this, "guide slide time must be positive");
            return;
        }
        const float speed = engine::Vector3::Distance(from, to) / move.time;
        Run(Sliding(from, to, speed, backAndForth));
    }

    engine::Routine Sliding(engine::Vector3 from, engine::Vector3 to, float speed, bool backAndForth) {
        engine::Vector3 target = to;
        while (engine::Node* node = finger.Get()) {
            const engine::Vector3 moved =
                engine::Vector3::MoveTowards(node->LocalPosition(), target, speed * engine::Time::DeltaTime());
            node->SetLocalPosition(moved);
            if ((moved - target).SqrMagnitude() < ArrivedSqrDistance) {
                if (backAndForth)
                    target = target == to ? from : to;
                else
                    node->SetLocalPosition(from);
            }
            co_await engine::NextFrame{};
        }
    }

    std::vector<UnRegisterHandle> handles;
    // The runner of the current animation; gone with its scene.
    engine::Ref<CoDelegator> runner;
};

}  // namespace ringmerge
