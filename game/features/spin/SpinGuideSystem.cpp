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

// Finishing the free spin moves the wheel's tutorial to its last step, whose hint is none; the completion flag is
// left false, as the wheel has always stored it.
void SpinGuideSystem::CompleteGuide(SpinGuideType type) {
    if (type != SpinGuideType::StartTurn) return;
    guideModule.IsComplete.SetValue(false);
    guideModule.GuideType.SetValue(SpinGuideType::End);
}

std::string SpinGuideSystem::MissingStepMessage(SpinGuideType type) const {
    return engine::Format("guideDict spinGuideType:{0} is not init", EnumName(type));
}

}  // namespace ringmerge
