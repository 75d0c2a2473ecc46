// The animation controller: named int, bool and trigger parameters, authored clips, a small state rule, and the
// delivery of clip events to listeners on its node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class AnimationEventListener;

// A trigger rule plays its clip once and then falls back to the resting clip; the resting clip is the one of the
// first state rule whose parameter holds its value, else the default clip, and it loops. Clips advance in
// LateUpdate at the playback speed, so parameters set during the frame's updates take effect that frame, and each
// event is handed to the live AnimationEventListener components on the animator's node as its time is passed.
//
// Templates author "clips", "defaultClip", "stateRules" ([{"parameter", "value", "clip"}]) and "triggerRules"
// ([{"trigger", "clip"}]); a rule or default naming an unknown clip is reported at its field.
class Animator final : public Component {
public:
    Animator() = default;
    // A copy has the clips and rules, with its parameters unset and nothing playing; behaviours stay with the
    // original, which they may point back at.
    Animator(const Animator& other);
    ENGINE_COPYABLE(Animator)
    void ReadFields(const FieldReader& fields) override;

    // A clip under a name already taken replaces that clip. Its events are kept in time order.
    void AddClip(AnimationClip clip);
    // Rules name clips that have been added; a rule naming an unknown clip is refused with an error.
    void SetDefaultClip(std::string_view clip);
    // While the parameter holds `value` (a bool holds 1 when true), `clip` is the resting clip.
    void AddStateRule(std::string parameter, int value, std::string_view clip);
    // Setting the trigger plays `clip` once from its start (again from its start if it is playing) and uses the
    // trigger up.
    void AddTriggerRule(std::string trigger, std::string_view clip);
    // Attaches a behaviour to the state that plays `clip`: it hears each entry into that clip and each exit from it
    // (a clip played again from its start is left and entered again). Returns it; null for an unknown clip.
    StateMachineBehaviour* AddBehaviour(std::string_view clip, std::unique_ptr<StateMachineBehaviour> behaviour);

    // Parameters come into being when first set; an unknown one reads 0 or false.
    void SetInteger(std::string_view name, int value) { Slot(name) = value; }
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { Slot(name) = value ? 1 : 0; }
    bool GetBool(std::string_view name) const { return GetInteger(name) != 0; }
    // A trigger stays set until a trigger rule uses it up or it is reset.
    void SetTrigger(std::string_view name) { Slot(name) = 1; }
    void ResetTrigger(std::string_view name) { Slot(name) = 0; }

    // Playback speed, a factor on the scaled frame time; 0 holds the clip still.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value < 0.0f ? 0.0f : value; }
    // The playing clip's name (empty when none) and its time in seconds.
    std::string_view CurrentClip() const;
    float ClipTime() const { return time; }

    void LateUpdate() override;

private:
    static constexpr size_t kNoClip = static_cast<size_t>(-1);

    struct Parameter {
        std::string name;
        int value = 0;
    };
    struct Behaviour {
        size_t clip = kNoClip;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    // Rules hold their parameter by index: the parameter comes into being with the rule, and the per-frame choice of
    // clip reads it without a name lookup.
    struct Rule {
        size_t parameter = 0;
        int value = 0;
        size_t clip = kNoClip;
    };
    // A component of the node that hears events, by its index among the node's components.
    struct Listener {
        size_t index = 0;
        Component* component = nullptr;
        AnimationEventListener* listener = nullptr;
    };

    int& Slot(std::string_view name) {
        rulesToCheck = true;
        return parameters[ParameterIndex(name)].value;
    }
    size_t ParameterIndex(std::string_view name);
    size_t ClipIndex(std::string_view name) const;
    size_t KnownClip(std::string_view name) const;
    size_t RestingClip() const;
    void Enter(size_t clip, bool playOnce);
    void CueCurrent();
    void Advance(float seconds);
    void Raise(float from, float to, bool throughEnd);
    void Tell(size_t clip, size_t event);
    const std::vector<Listener>& Listeners();
    void Notify(size_t clip, bool entering);

    std::vector<AnimationClip> clips;
    std::vector<Parameter> parameters;
    std::vector<Rule> stateRules;
    std::vector<Rule> triggerRules;
    std::vector<Behaviour> behaviours;
    // The node's listeners as of `listenersVersion` of its components (0: never looked for; a node that holds this
    // animator has counted at least its arrival).
    std::vector<Listener> listeners;
    uint64_t listenersVersion = 0;
    size_t defaultClip = kNoClip;
    // The rules are looked at again only once a parameter, rule or the default has changed since they last were;
    // in between, the resting clip they chose stands.
    bool rulesToCheck = true;
    size_t restingClip = kNoClip;
    size_t current = kNoClip;
    // The playing clip's length and whether it raises events, kept beside `current`: a frame of a clip without
    // events reads nothing else.
    float currentLength = 0.0f;
    bool currentHasEvents = false;
    bool once = false;
    float time = 0.0f;
    float speed = 1.0f;
};

}  // namespace engine
