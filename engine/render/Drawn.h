// Whether anything draws the scenes now: the renderer holds a Drawn::Scope while it lives, and so does a headless run
// that writes its last frame. What is only seen (particles, effects, floating texts) is left undone while none is held.
#pragma once

namespace engine {

class Drawn {
public:
    class Scope {
    public:
        Scope() { ++scopes; }
        ~Scope() { --scopes; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool Any() { return scopes > 0; }

private:
    static inline int scopes = 0;
};

}  // namespace engine
