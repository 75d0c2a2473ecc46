// Reading the API level and the screen class, and the shift for tall screens.
#include "game/ui/SafeAdapt.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Screen.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/services/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LogTool.h"

namespace ringmerge {
namespace {

// Moves a node away from a screen edge by the room that lies outside the safe area. Awake first
// applies the one-time shift for old API levels, if the safe area leaves no room at the top, and
// only then records the position as the origin. Each later frame works from that origin, so
// recording it earlier would lose the one-time shift at the next move.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void SafeAdapt::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("AdaptMoveY", AdaptMoveY, -88.0f);
}

std::optional<int> SafeAdapt::ReadApiLevel(std::string_view description) {
    const size_t hyphen = description.find('-');
    if (hyphen == std::string_view::npos) return std::nullopt;
    // From "API-27 (" this takes "27 ", which trims to "27". The parse must consume all that
    // remains, so "API-9 (" yields nothing: its three characters are "9 (".
    std::string_view digits = description.substr(hyphen + 1, 3);
    while (!digits.empty() && IsBlank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && IsBlank(digits.back()))
        digits.remove_suffix(1);
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return level;
}

// 3:4 is 0.75 and gives Ipad, 9:16 is 0.5625 and gives Phone, 1080x2400 is 0.45 and gives PhoneX.
// Both bounds are exclusive, so exactly 0.5 counts as PhoneX.
Device SafeAdapt::ClassOf(float aspect) {
    if (aspect > 0.7f) return Device::Ipad;
    if (aspect > 0.5f) return Device::Phone;
    return Device::PhoneX;
}

void SafeAdapt::Awake() {
    rect = Rectangle();
    const float topRoom = static_cast<float>(engine::Screen::Height()) - engine::Screen::SafeArea().YMax();
    if (topRoom <= 0.0f) ApplyOldAndroidShift();
    if (!rect) return;
    origin = rect->AnchoredPosition();
    appliedShift = 0.0f;
    FollowSafeArea();
}

void SafeAdapt::LateUpdate() {
    if (rect) FollowSafeArea();
}

void SafeAdapt::ApplyOldAndroidShift() {
    // -1 stands for not read yet; a description that cannot be parsed leaves it so and skips the
    // shift.
    if (_sdkVersion == -1) {
        const std::optional<int> level = ReadApiLevel(engine::SystemInfo::OperatingSystem());
        if (!level) return;
        _sdkVersion = *level;
    }
    if (_sdkVersion > LastUnsafeLevel) return;
    device = ClassOf(static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()));
    if (rect && device == Device::PhoneX)
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{0.0f, AdaptMoveY});
}

void SafeAdapt::FollowSafeArea() {
    const engine::Rect safe = engine::Screen::SafeArea();
    const bool bottom = rect->AnchorMin().y == 0.0f && rect->AnchorMax().y == 0.0f;
    const float room = bottom ? safe.y : static_cast<float>(engine::Screen::Height()) - safe.YMax();
    const engine::Canvas* canvas = GetNode().GetComponentInParent<engine::Canvas>();
    // Dividing by the scale factor turns screen pixels into canvas units: 88 pixels at scale 2
    // become 44, positive (up) at the bottom edge and negative (down) elsewhere.
    const float shift = std::max(room, 0.0f) / (canvas ? canvas->ScaleFactor() : 1.0f) * (bottom ? 1.0f : -1.0f);
    // The position is written only when the shift changes, and then from the origin, so shifts
    // never add up over frames.
    if (shift == appliedShift) return;
    appliedShift = shift;
    rect->SetAnchoredPosition(origin + engine::Vector2{0.0f, shift});
}

engine::RectTransform* SafeAdapt::Rectangle() {
    engine::RectTransform* rect = GetNode().GetComponent<engine::RectTransform>();
    if (!rect) LogTool::ErrLog(this, "RectTransfrom is null!");
    return rect;
}

}  // namespace ringmerge
