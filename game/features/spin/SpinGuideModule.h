// The prize wheel's one-step tutorial state, saved under "SpinGuide": a new player starts at StartTurn, where only
// the free spin is offered.
#pragma once

#include "game/features/guide/GuideData.h"

namespace ringmerge {

enum class SpinGuideType { Init = 0, StartTurn = 1, End = 2 };

class SpinGuideModule : public GuideData<SpinGuideType> {
public:
    SpinGuideModule() : GuideData("SpinGuide", SpinGuideType::StartTurn) {}
};

}  // namespace ringmerge
