// The app-store rate prompt stand-in: counts how often the game asked to show it.
#pragma once

namespace engine {

class RatePrompt {
public:
    static void ShowRate() { ++shown; }
    static int ShownCount() { return shown; }

private:
    static inline int shown = 0;
};

}  // namespace engine
