// The one way game rules show a short message to the player ("Not much cash"). The message window takes it over
// when the UI is built; until then, and whenever no window is set, the text goes to the information log.
#pragma once

#include <functional>
#include <string_view>

namespace ringmerge {

class MessageHost {
public:
    using Shower = std::function<void(std::string_view)>;

    static void ShowMessage(std::string_view text);
    // Replaces the shower and returns the previous one; an empty shower restores the information log.
    static Shower SetShower(Shower shower);
};

}  // namespace ringmerge
