// Base of clickable scene components: its creation step binds the authored buttons so that each click reports the
// button's node name to OnClick. Templates author the buttons as paths ("addBtnListenerList": ["btnMerge"]).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/core/ControlViewComponent.h"

namespace ringmerge {

class BaseViewComponent : public ControlViewComponent {
public:
    // Authored with the component; an entry may be missing when the layout lost its button.
    std::vector<engine::Ref<engine::Button>> addBtnListenerList;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    virtual void OnClick(const std::string& name);
};

}  // namespace ringmerge
