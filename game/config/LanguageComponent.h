// A text node's translation: each time it is enabled it puts the English text of its key on the node's plain and
// rich text elements.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace ringmerge {

class LanguageComponent : public engine::Component {
public:
    std::string key;

    ENGINE_COPYABLE(LanguageComponent)
    void ReadFields(const engine::FieldReader& fields) override;
    void OnEnable() override { SetContext(); }

    // Fills the node's texts (those it has) with the text of `key`.
    void SetContext();
};

}  // namespace ringmerge
