// UI texts: a plain text element, and a rich one whose content may carry markup tags. Both hold their content; the
// canvas UI measures and draws them. Templates author the content as "text".
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class Text : public Component {
public:
    ENGINE_COPYABLE(Text)
    void ReadFields(const FieldReader& fields) override;

    const std::string& GetText() const { return text; }
    // Writes only when the content changes, so an unchanged refresh allocates nothing.
    void SetText(std::string_view value) {
        if (text != value) text.assign(value);
    }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    std::string text;
    Color color = Color::White();
};

class RichText : public Text {
public:
    ENGINE_COPYABLE(RichText)
};

}  // namespace engine
