// The prize wheel's tutorial steps and how the free spin finishes the tutorial.
#include "game/features/spin/SpinGuideSystem.h"

namespace ringmerge {

SpinGuideSystem::SpinGuideSystem(SpinGuideModule& module) : GuideSystem(module) {
    InitGuideDict();
}

void SpinGuideSystem::InitGuideDict() {
    SetGuideInfo(SpinGuideType::Init, FingerGuideMethod::None, nullptr);
    SetGuideInfo(SpinGuideType::StartTurn, FingerGuideMethod::GuidePress, nullptr);
    SetGuideInfo(SpinGuideType::End, FingerGuideMethod::None, nullptr);
}

// The guide has one real step, so completing it completes the guide: the flag is set before the step moves, so a
// listener of the step already sees the guide finished.
void SpinGuideSystem::CompleteGuide(SpinGuideType type) {
    if (type != SpinGuideType::StartTurn) return;
    guideModule.IsComplete.SetValue(true);
    guideModule.GuideType.SetValue(SpinGuideType::End);
}

std::string SpinGuideSystem::MissingStepMessage(SpinGuideType type) const {
    return engine::Format("guideDict spinGuideType:{0} is not init", EnumName(type));
}

}  // namespace ringmerge
