// The kinds of finger hint a guide step can show, and the interfaces through which a screen hosts a step's hint and
// a guide system takes step records.
#pragma once

#include "engine/math/Vector3.h"

namespace ringmerge {

enum class FingerGuideMethod {
    None = 0,
    GuidePress = 1,           // a finger pressing a screen point
    GuideMove = 2,            // a finger sliding from one screen point to another, again and again
    GuideMoveRepeating = 3,   // a finger sliding back and forth between two screen points
    GuidePressWithoutUI = 4,  // a finger at a point in the world
};

// The hint interfaces derive from it virtually, so one screen can host press and slide steps alike.
template <typename T>
class IGuideInterface {
public:
    virtual ~IGuideInterface() = default;
    // Whether the hint of `type` may be shown now.
    virtual bool CanShowGuide(T type) = 0;
};

template <typename T>
class IGuidePressInterface : public virtual IGuideInterface<T> {
public:
    // The point to press: a screen point for GuidePress, a world point for GuidePressWithoutUI.
    virtual engine::Vector3 GetStartPos(T type) = 0;
};

// One slide of the finger: two screen points and the seconds the slide takes.
struct GuideMoveInfo {
    engine::Vector3 start;
    engine::Vector3 end;
    float time = 0.0f;
};

template <typename T>
class IGuideMoveInterface : public virtual IGuideInterface<T> {
public:
    virtual GuideMoveInfo GetMoveInfo(T type) = 0;
};

template <typename T>
class IGuideSystem {
public:
    virtual ~IGuideSystem() = default;
    virtual void SetGuideInfo(T type, FingerGuideMethod method, IGuideInterface<T>* guideInterface) = 0;
    virtual void SetGuideInterface(T type, IGuideInterface<T>* guideInterface) = 0;
};

}  // namespace ringmerge
