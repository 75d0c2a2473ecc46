// The step table of the prize wheel's tutorial and the command that completes a step.
#pragma once

#include <string>

#include "game/core/AbstractParameterCommand.h"
#include "game/features/guide/GuideSystem.h"
#include "game/features/spin/SpinGuideModule.h"

namespace ringmerge {

// Owned by SpinSystem. StartTurn presses the free-spin button; Init and End show no hint. No step has a host until
// the wheel window registers itself for StartTurn.
class SpinGuideSystem : public GuideSystem<SpinGuideType> {
public:
    explicit SpinGuideSystem(SpinGuideModule& module);

    void InitGuideDict() override;
    // Taking the free spin (StartTurn) finishes the guide and moves it to End; other steps change nothing.
    void CompleteGuide(SpinGuideType type) override;

protected:
    std::string MissingStepMessage(SpinGuideType type) const override;
};

struct SpinGuideStruc {
    SpinGuideType type = SpinGuideType::Init;
    SpinGuideSystem& guideSystem;
};

class CompleteSpinGuideCommand : public AbstractParameterCommand<SpinGuideStruc> {
protected:
    void OnExecute(SpinGuideStruc parameter) override { parameter.guideSystem.CompleteGuide(parameter.type); }
};

}  // namespace ringmerge
