// Press delivery to the button's listeners, and the button's authored fields.
#include "engine/ui/Button.h"

#include "engine/resources/FieldReader.h"

namespace engine {

void Button::ReadFields(const FieldReader& fields) {
    fields.Optional("interactable", interactable, true);
}

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const size_t count = listeners.size();
    for (size_t i = 0; i < count && i < listeners.size(); ++i)
        listeners[i]();
    return true;
}

}  // namespace engine
