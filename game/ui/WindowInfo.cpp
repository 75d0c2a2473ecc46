// The authored fields of a window's settings; each is optional and keeps its default.
#include "game/ui/WindowInfo.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

void WindowInfo::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mBlockCtrl", mBlockCtrl, true);
    fields.Optional("windowType", windowType, WindowType::Normal);
    fields.Optional("openAnimType", openAnimType, OpenAnimType::None);
    fields.Optional("closeAnimType", closeAnimType, OpenAnimType::None);
    fields.Optional("animTime", animTime, 0.3f);
    fields.Optional("defaultPos", defaultPos, engine::Vector3{});
    fields.Optional("openPos", openPos, engine::Vector3{});
    fields.Optional("group", group, 0);
}

}  // namespace ringmerge
