// Parameter storage, the choice of clip each frame and the walk over the clip time that raises events.
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationEventListener.h"
#include "engine/log/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

void AnimationEvent::ReadFields(const FieldReader& fields) {
    fields.Get("time", time);
    fields.Optional("name", name, std::string("ModelAnimationEvent"));
    fields.Optional("argument", argument, std::string());
}

void AnimationClip::ReadFields(const FieldReader& fields) {
    fields.Get("name", name);
    fields.Optional("length", length, 1.0f);
    fields.Optional("events", events, std::vector<AnimationEvent>{});
}

namespace {

struct AuthoredRule {
    std::string parameter;
    int value = 1;
    std::string clip;
};

}  // namespace

Animator::Animator(const Animator& other)
    : Component(other),
      clips(other.clips),
      parameters(other.parameters),
      stateRules(other.stateRules),
      triggerRules(other.triggerRules),
      defaultClip(other.defaultClip),
      speed(other.speed) {
    // The copy's rules point at these slots; unset, they read as a parameter never set does.
    for (Parameter& p : parameters)
        p.value = 0;
}

void Animator::ReadFields(const FieldReader& fields) {
    std::vector<AnimationClip> authored;
    fields.Optional("clips", authored, std::vector<AnimationClip>{});
    for (AnimationClip& clip : authored)
        AddClip(std::move(clip));
    const auto clipAt = [this](const FieldReader& at, std::string_view name) {
        const size_t index = ClipIndex(name);
        if (index == kNoClip) at.Error("names no clip of this animator");
        return index;
    };
    if (const FieldReader name = fields.Field("defaultClip"); name.Exists()) {
        std::string clip;
        if (name.Read(clip)) defaultClip = clipAt(name, clip);
        rulesToCheck = true;
    }
    fields.ForEach("stateRules", [&](const FieldReader& rule) {
        AuthoredRule read;
        if (!rule.Get("parameter", read.parameter) || !rule.Get("value", read.value) || !rule.Get("clip", read.clip))
            return;
        if (const size_t clip = clipAt(rule.Field("clip"), read.clip); clip != kNoClip)
            stateRules.push_back({ParameterIndex(read.parameter), read.value, clip});
        rulesToCheck = true;
    });
    fields.ForEach("triggerRules", [&](const FieldReader& rule) {
        AuthoredRule read;
        if (!rule.Get("trigger", read.parameter) || !rule.Get("clip", read.clip)) return;
        if (const size_t clip = clipAt(rule.Field("clip"), read.clip); clip != kNoClip)
            triggerRules.push_back({ParameterIndex(read.parameter), 1, clip});
    });
}

void Animator::AddClip(AnimationClip clip) {
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const size_t existing = ClipIndex(clip.name);
    if (existing == kNoClip)
        clips.push_back(std::move(clip));
    else {
        clips[existing] = std::move(clip);
        if (existing == current) CueCurrent();
    }
}

void Animator::SetDefaultClip(std::string_view clip) {
    if (const size_t index = KnownClip(clip); index != kNoClip) defaultClip = index;
    rulesToCheck = true;
}

void Animator::AddStateRule(std::string parameter, int value, std::string_view clip) {
    if (const size_t index = KnownClip(clip); index != kNoClip)
        stateRules.push_back({ParameterIndex(parameter), value, index});
    rulesToCheck = true;
}

void Animator::AddTriggerRule(std::string trigger, std::string_view clip) {
    if (const size_t index = KnownClip(clip); index != kNoClip)
        triggerRules.push_back({ParameterIndex(trigger), 1, index});
}

StateMachineBehaviour* Animator::AddBehaviour(std::string_view clip, std::unique_ptr<StateMachineBehaviour> behaviour) {
    const size_t index = KnownClip(clip);
    if (index == kNoClip) return nullptr;
    return behaviours.emplace_back(Behaviour{index, std::move(behaviour)}).behaviour.get();
}

int Animator::GetInteger(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return p.value;
    return 0;
}

std::string_view Animator::CurrentClip() const {
    return current == kNoClip ? std::string_view{} : std::string_view(clips[current].name);
}

size_t Animator::ParameterIndex(std::string_view name) {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    parameters.push_back(Parameter{std::string(name), 0});
    return parameters.size() - 1;
}

size_t Animator::ClipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return i;
    return kNoClip;
}

size_t Animator::KnownClip(std::string_view name) const {
    const size_t index = ClipIndex(name);
    if (index == kNoClip)
        Log::Error("Animator on \"" + GetNode().Name() + "\" has no clip \"" + std::string(name) + "\"");
    return index;
}

size_t Animator::RestingClip() const {
    for (const Rule& rule : stateRules)
        if (parameters[rule.parameter].value == rule.value) return rule.clip;
    return defaultClip;
}

void Animator::Enter(size_t clip, bool playOnce) {
    const size_t left = current;
    current = clip;
    CueCurrent();
    once = playOnce && clip != kNoClip;
    time = 0.0f;
    Notify(left, false);
    Notify(clip, true);
}

void Animator::CueCurrent() {
    currentLength = current == kNoClip ? 0.0f : clips[current].length;
    currentHasEvents = current != kNoClip && !clips[current].events.empty();
}

void Animator::Notify(size_t clip, bool entering) {
    if (clip == kNoClip) return;
    // Indexes: a behaviour may attach another while it is told.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (behaviours[i].clip != clip) continue;
        StateMachineBehaviour& behaviour = *behaviours[i].behaviour;
        if (entering)
            behaviour.OnStateEnter(*this);
        else
            behaviour.OnStateExit(*this);
    }
}

void Animator::LateUpdate() {
    if (rulesToCheck) {
        rulesToCheck = false;
        for (const Rule& rule : triggerRules) {
            int& trigger = parameters[rule.parameter].value;
            if (trigger == 0) continue;
            trigger = 0;
            rulesToCheck = true;  // another trigger may be set: it plays in a later frame
            Enter(rule.clip, true);
            break;
        }
        restingClip = RestingClip();
    }
    if (!once && restingClip != current) Enter(restingClip, false);
    Advance(Time::DeltaTime() * speed);
}

void Animator::Advance(float seconds) {
    if (current == kNoClip || seconds <= 0.0f) return;
    const float length = currentLength;
    float to = time + seconds;
    if (once) {
        if (to < length) {
            Raise(time, to, false);
            time = to;
            return;
        }
        // The end of a clip played once is part of it; what is left of the step is dropped.
        Raise(time, length, true);
        Enter(RestingClip(), false);
        return;
    }
    if (length <= 0.0f) return;
    float from = time;
    while (to >= length) {
        Raise(from, length, false);
        from = 0.0f;
        to -= length;
    }
    Raise(from, to, false);
    time = to;
}

// Raises the events of the current clip in [from, to), or [from, to] when `throughEnd`.
void Animator::Raise(float from, float to, bool throughEnd) {
    if (!currentHasEvents) return;
    const size_t clip = current;
    // Indexes, not iterators: a listener may set parameters or add clips while it is told.
    for (size_t e = 0; e < clips[clip].events.size(); ++e) {
        const float at = clips[clip].events[e].time;
        if (at < from || at > to || (at == to && !throughEnd)) continue;
        Tell(clip, e);
    }
}

// Hands an event to the live listeners on the node, in the order of its components. While the frame runs,
// components only join the node (at its end) or are marked destroyed, so a listener keeps its index when the list is
// looked for again after one of them changed the node.
void Animator::Tell(size_t clip, size_t event) {
    size_t next = 0;  // the first component index not yet told
    for (;;) {
        const std::vector<Listener>& found = Listeners();
        const auto it = std::find_if(found.begin(), found.end(), [next](const Listener& l) { return l.index >= next; });
        if (it == found.end()) return;
        const Listener listener = *it;
        next = listener.index + 1;
        if (listener.component->IsActiveAndEnabled())
            listener.listener->OnAnimationEvent(*this, clips[clip].events[event]);
    }
}

const std::vector<Animator::Listener>& Animator::Listeners() {
    const Node& node = GetNode();
    if (listenersVersion == node.ComponentsVersion()) return listeners;
    listeners.clear();
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* component = node.Components()[i].get();
        if (auto* listener = ComponentCast<AnimationEventListener>(component))
            listeners.push_back({i, component, listener});
    }
    listenersVersion = node.ComponentsVersion();
    return listeners;
}

}  // namespace engine
