// The presentation settings on the root of every window template: the layer the window lives in, its backdrop, and
// its opening and closing animations.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace ringmerge {

// The window layers, in stacking order.
enum class WindowType { Normal = 0, Modal = 1, Coins = 2, ModalUpCoins = 3, Tips = 4, System = 5 };

enum class OpenAnimType {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
    FromTop = 6,
    FromBottom = 7,
    FromLeft = 8,
    FromRight = 9
};

class WindowInfo : public engine::Component {
public:
    bool mBlockCtrl = true;  // the layer's backdrop shows beneath the window
    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;  // seconds, for both animations
    engine::Vector3 defaultPos{};
    engine::Vector3 openPos{};
    int group = 0;

    ENGINE_COPYABLE(WindowInfo)
    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
