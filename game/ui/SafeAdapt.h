// The cut-out adapter, on the nodes of the windows that lie along a screen edge. Where the host reports the screen's
// safe area (a browser page, from its insets) it keeps the node inside it, and follows it when it changes: a node
// anchored to the bottom edge moves up by the room the safe area leaves at the bottom, any other node down by the
// room at the top. For Android versions without a safe-area query: on a tall screen of API level 27 or lower with
// nothing reported at the top it moves its node down by `AdaptMoveY`, once, when created.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"

namespace engine {
class RectTransform;
}

namespace ringmerge {

enum class Device { Phone = 0, PhoneX = 1, Ipad = 2 };

class SafeAdapt : public AutoBindComponent {
public:
    // Above this API level the platform's own safe area takes care of cut-outs.
    static constexpr int LastUnsafeLevel = 27;

    int _sdkVersion = -1;  // read from the operating-system description on first need
    Device device = Device::Phone;
    float AdaptMoveY = -88.0f;

    ENGINE_COPYABLE(SafeAdapt)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void LateUpdate() override;

    // The API level written after the first "-" of an operating-system description ("Android OS 8.1.0 / API-27
    // (…)"): up to three characters, blanks around allowed; nothing when they are no number.
    static std::optional<int> ReadApiLevel(std::string_view description);
    // The screen class of a width-to-height aspect.
    static Device ClassOf(float aspect);

private:
    // The node's rectangle; a node without one is reported.
    engine::RectTransform* Rectangle();
    void ApplyOldAndroidShift();
    // Places the node at its position when created, shifted by the safe area's room as the screen has it now.
    void FollowSafeArea();

    engine::RectTransform* rect = nullptr;
    engine::Vector2 origin{};
    float appliedShift = 0.0f;  // canvas units
};

}  // namespace ringmerge
