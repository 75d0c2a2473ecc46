// A window bound to the art view on its own node: the art class holds the layout's node references, the window
// reads them as UIart.
#pragma once

#include "engine/scene/Node.h"
#include "game/core/LogTool.h"
#include "game/core/TypeName.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

template <typename T>
class UIBindArt : public BaseUI {
public:
    // The art view of this window's node; set by the creation step, never null afterwards.
    T* UIart = nullptr;

    void Awake() override {
        BaseUI::Awake();
        UIart = GetNode().template GetComponent<T>();
        if (UIart) return;
        // A layout without its art view shows nothing, but the window still works.
        LogTool::ErrLog(this, "art view missing: " + std::string(TypeName<T>()));
        UIart = &GetNode().template AddComponent<T>();
    }
};

}  // namespace ringmerge
