// An authored animation clip as the animator sees it: a name, a length and the events it raises at set times.
// Nothing is posed; clips exist for their timing and their events.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FieldReader;

// Templates author "time", "name" and "argument".
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string name;   // the function the event names, as authored ("ModelAnimationEvent")
    std::string argument;

    void ReadFields(const FieldReader& fields);
};

// Templates author "name", "length" and "events".
struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    std::vector<AnimationEvent> events;

    void ReadFields(const FieldReader& fields);
};

}  // namespace engine
