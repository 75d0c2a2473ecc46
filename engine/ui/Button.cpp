// Press delivery to the button's listeners.
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const size_t count = listeners.size();
    for (size_t i = 0; i < count && i < listeners.size(); ++i)
        listeners[i]();
    return true;
}

}  // namespace engine
