// The art views of reusable window parts: plain holders of the nodes a template lays out for one purchase button,
// one timer, one timed button and one model turntable. They have no behaviour; the windows drive them.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ringmerge {

// One purchase button: its price, a second line, and the advert offer shown while the price is not affordable.
class FreeBtnArtView : public engine::Component {
public:
    engine::Ref<engine::Button> btnMain;
    engine::Ref<engine::Text> txtSubDesc;
    engine::Ref<engine::Text> txtCost;
    engine::Ref<engine::Node> goADInfo;
    engine::Ref<engine::Text> txtAdDesc;

    void ReadFields(const engine::FieldReader& fields) override;
};

// One buff timer: the time left and a fill that runs down with it.
class TimeProgressArtView : public engine::Component {
public:
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Text> txtLeftTime;

    void ReadFields(const engine::FieldReader& fields) override;
};

class TimeBtnArtView : public engine::Component {
public:
    engine::Ref<engine::Button> btnMain;
    engine::Ref<engine::Text> txtLeftTime;

    void ReadFields(const engine::FieldReader& fields) override;
};

// A turntable for a 3-D model shown in a window; the model goes under mModelRotateContainer.
class ModelShowArtView : public engine::Component {
public:
    engine::Ref<engine::Button> mMainBtn;
    engine::Ref<engine::Node> mModelRotateContainer;
    engine::Ref<engine::Node> mSelectedEffect;
    engine::Ref<engine::Node> mFinalSelectEffect;
    bool mIsRotate = true;
    float mStartAngleY = 0.0f;
    float mEndAngleY = 360.0f;
    float mRotateTime = 5.0f;
    uint32_t mModelLayer = 1;  // a render-layer mask: layer 0 only

    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
