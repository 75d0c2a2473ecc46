// The tween pool, the per-frame step and how each kind of tween writes its value.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Every live manager, to find a scene's own.
std::vector<Tweens*>& Registry() {
    static std::vector<Tweens*> registry;
    return registry;
}

}  // namespace

Tweens::Tweens(Scene& owner) : scene(&owner) {
    Registry().push_back(this);
}

Tweens::~Tweens() {
    auto& registry = Registry();
    registry.erase(std::find(registry.begin(), registry.end(), this));
}

// Looks among the live managers first, so a later request gets the same one and adds no second
// hook, which would step its tweens twice a frame.
Tweens& Tweens::Attach(Scene& scene) {
    for (Tweens* tweens : Registry())
        if (tweens->scene == &scene) return *tweens;
    // The scene's hook holds the manager, so it goes when the scene does.
    std::shared_ptr<Tweens> created(new Tweens(scene));
    scene.AddFrameHook(FramePhase::Tweens, [created](float deltaTime) { created->Step(deltaTime); });
    return *created;
}

Tweens& Tweens::Of(const Node& node) {
    return Attach(node.GetScene());
}

// Takes the slot at the back of the free list, or grows the pool by one entry. The fields all
// kinds share are reset here; from, to, height and the like keep old values until the caller or
// Begin writes them. The generation stays as Retire raised it, since resetting it would revive old
// handles.
Tweens::Entry& Tweens::Create(Kind kind, Node* target, float duration) {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(entries.size());
        entries.push_back(std::make_unique<Entry>());
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Entry& e = *entries[index];
    e.index = index;
    e.state = State::Active;
    e.kind = kind;
    e.space = Space::World;
    e.started = false;
    e.owned = false;
    e.hasTarget = target != nullptr;
    e.target = target;
    e.ease = EaseFunctionOf(kDefaultEase);
    e.duration = std::max(duration, 0.0f);
    e.delay = e.waited = e.elapsed = 0.0f;
    e.lastStart = 0.0f;
    active.push_back(index);
    return e;
}

Tween Tweens::HandleOf(const Entry& e) {
    return Tween(*this, e.index, e.generation);
}

Tweens::Entry* Tweens::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= entries.size()) return nullptr;
    Entry& e = *entries[index];
    return e.state == State::Active && e.generation == generation ? &e : nullptr;
}

Tweens::Entry* Tweens::Find(const Tween& handle) {
    const Tweens* tweens = handle.owner.Get();
    return tweens ? tweens->Resolve(handle.index, handle.generation) : nullptr;
}

bool Tweens::TargetLost(const Entry& e) const {
    return e.hasTarget && !e.target;
}

Tween Tweens::Move(Node& node, Vector3 to, float duration, Space space) {
    Entry& e = Create(Kind::Move, &node, duration);
    e.to = to;
    e.space = space;
    return HandleOf(e);
}

Tween Tweens::Jump(Node& node, Vector3 to, float height, int jumps, float duration, Space space) {
    Entry& e = Create(Kind::Jump, &node, duration);
    e.to = to;
    e.space = space;
    e.height = height;
    e.jumps = std::max(jumps, 1);
    return HandleOf(e);
}

Tween Tweens::Scale(Node& node, Vector3 to, float duration) {
    Entry& e = Create(Kind::Scale, &node, duration);
    e.to = to;
    return HandleOf(e);
}

Tween Tweens::RotateBy(Node& node, Vector3 eulerDegrees, float duration) {
    Entry& e = Create(Kind::RotateBy, &node, duration);
    e.to = eulerDegrees;
    return HandleOf(e);
}

Tween Tweens::Path(Node& node, std::span<const Vector3> points, float duration, Space space, int samplesPerSegment) {
    Entry& e = Create(Kind::Path, &node, duration);
    e.space = space;
    e.samplesPerSegment = samplesPerSegment;
    // Room for the start position too, so that taking it allocates nothing.
    e.points.reserve(points.size() + 1);
    e.points.assign(points.begin(), points.end());
    return HandleOf(e);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    Entry& e = Create(Kind::Value, nullptr, duration);
    e.from.x = from;
    e.to.x = to;
    e.onUpdate = std::move(onUpdate);
    return HandleOf(e);
}

Sequence Tweens::NewSequence() {
    Entry& e = Create(Kind::Sequence, nullptr, 0.0f);
    return Sequence(*this, e.index, e.generation);
}

int Tweens::Kill(const Node& target, bool complete) {
    int killed = 0;
    // Tweens made by completions here are left alone.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[active[i]];
        // Dead entries stay listed until Compact, and a completion earlier in this loop may have
        // ended a later tween.
        if (e.state != State::Active || e.owned || !e.hasTarget || e.target.Get() != &target) continue;
        KillEntry(e, complete);
        ++killed;
    }
    return killed;
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        active.begin(), active.end(), [this](uint32_t index) { return entries[index]->state == State::Active; }));
}

void Tweens::Reserve(size_t count) {
    active.reserve(count);
    freeSlots.reserve(count);
    entries.reserve(count);
    // Pushed so that the lowest slots are handed out first.
    for (size_t i = count; i-- > entries.size();)
        freeSlots.push_back(static_cast<uint32_t>(i));
    // With one entry and a count of 4, slots 3, 2 and 1 were pushed above and are built here, so
    // Create takes slot 1 next.
    while (entries.size() < count)
        entries.push_back(std::make_unique<Entry>());
}

void Tweens::Step(float deltaTime) {
    // Tweens made during the walk wait for the next frame.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[active[i]];
        // An owned tween is moved by its sequence's Seek; advancing it here as well would play it
        // twice.
        if (e.state == State::Active && !e.owned) Advance(e, deltaTime);
    }
    Compact();
}

void Tweens::Advance(Entry& e, float deltaTime) {
    if (TargetLost(e)) return Retire(e);
    if (e.waited < e.delay) {
        e.waited += deltaTime;
        if (e.waited < e.delay) return;
        // The part of the step past the delay goes into motion: with a delay of 0.5 and steps of
        // 0.2, the third step brings waited to 0.6 and plays 0.1 at once.
        deltaTime = e.waited - e.delay;
        e.waited = e.delay;
    }
    Seek(e, e.elapsed + deltaTime);
    // A value callback or a sequence's action may have ended the tween during Seek; its completion
    // must not run then.
    if (e.state == State::Active && e.elapsed >= e.duration) Finish(e);
}

void Tweens::Goto(Entry& e, float time) {
    if (TargetLost(e)) return Retire(e);
    e.waited = e.delay;
    Seek(e, time);
    if (e.state == State::Active && e.elapsed >= e.duration) Finish(e);
}

void Tweens::KillEntry(Entry& e, bool complete) {
    // Completing goes through Goto, so a sequence first runs the callbacks and completions it has
    // not reached yet, in time order.
    if (complete)
        Goto(e, e.duration);
    else
        Retire(e);
}

// Start values are taken on the first seek, not at creation, so a delayed tween starts from where
// its node is by then. A sequence moves in stops: with a 1 second tween, a callback and another 1
// second tween, a seek to 1.5 first stops at 1, where the first tween ends, the callback runs and
// the second tween takes its start values, then goes on to 1.5.
void Tweens::Seek(Entry& e, float time) {
    if (!e.started) Begin(e);
    time = Mathf::Clamp(time, 0.0f, e.duration);
    if (e.kind != Kind::Sequence) {
        e.elapsed = time;
        return Apply(e);
    }
    // Stops at each item end on the way, so that actions run in time order however far the playhead goes.
    for (;;) {
        float stop = time;
        for (const Item& item : e.items)
            if (!item.done) stop = std::min(stop, item.end);
        e.elapsed = stop;
        SeekItems(e);
        if (stop >= time || e.state != State::Active) return;
    }
}

void Tweens::SeekItems(Entry& e) {
    // Items run in the order they were added; an action that ends the sequence stops the walk.
    for (size_t i = 0; i < e.items.size() && e.state == State::Active; ++i) {
        Item& item = e.items[i];
        const bool reached = e.elapsed >= item.end;
        const std::function<void()>* action = &item.callback;
        if (item.tween != kNoTween) {
            Entry* child = Resolve(item.tween, item.generation);
            // Losing a child's node ends that child only; the sequence plays on and the slot
            // passes as a pause.
            if (child && TargetLost(*child)) Retire(*child);
            if (!child || child->state != State::Active) {
                item.done = true;
                continue;
            }
            const float local = e.elapsed - item.start - child->delay;
            // At the slot's end the child goes to its full duration whatever `local` says, as its
            // delay may have been lengthened after it was added. Before its own start it is not
            // touched.
            if (local >= 0.0f || reached) Seek(*child, reached ? child->duration : local);
            action = &child->onComplete;
        }
        const bool passed = reached && !item.done;
        // Marked before the action runs, so an action that moves the sequence further on does not
        // set itself off again. Reaching its end does not retire the child; retiring the sequence
        // does.
        item.done = reached;
        if (passed && *action) (*action)();
    }
}

void Tweens::Begin(Entry& e) {
    e.started = true;
    Node* node = e.target.Get();
    if (!node) return;
    const Vector3 position = e.space == Space::World ? node->Position() : node->LocalPosition();
    switch (e.kind) {
        case Kind::Move:
        case Kind::Jump:
            e.from = position;
            break;
        case Kind::Scale:
            e.from = node->LocalScale();
            break;
        case Kind::RotateBy:
            e.startRotation = node->LocalRotation();
            break;
        case Kind::Path:
            // The node's position becomes the first point, so the curve can only be built now.
            // Begin must run once per tween, as a second insert would lengthen the path.
            e.points.insert(e.points.begin(), position);
            e.curve.Build(e.points, false, CurveShape::CatmullRom, e.samplesPerSegment);
            break;
        case Kind::Value:
        case Kind::Sequence:
            break;
    }
}

void Tweens::Apply(Entry& e) {
    // A zero duration counts as finished, which avoids dividing by zero and gives the end value.
    const float linear = e.duration > 0.0f ? e.elapsed / e.duration : 1.0f;
    const float p = e.ease(linear);
    switch (e.kind) {
        case Kind::Move:
            Place(e, Vector3::LerpUnclamped(e.from, e.to, p));
            break;
        case Kind::Jump: {
            const float hops = linear * static_cast<float>(e.jumps);
            const float hop = hops - std::floor(hops);
            // A parabola, 0 at both ends of a hop and `height` in its middle. With 2 jumps at
            // linear 0.25, hops is 0.5 and the lift is height * 4 * 0.5 * 0.5 = height. At linear
            // 1 hop wraps to 0, so the node lands without lift.
            const float lift = e.height * 4.0f * hop * (1.0f - hop);
            Place(e, Vector3::LerpUnclamped(e.from, e.to, p) + Vector3::Up() * lift);
            break;
        }
        case Kind::Scale:
            if (Node* node = e.target.Get()) node->SetLocalScale(Vector3::LerpUnclamped(e.from, e.to, p));
            break;
        case Kind::RotateBy:
            // Scaling the angles rather than blending two rotations keeps whole turns: 720 degrees
            // at p = 0.25 is half a turn, though start and end look alike.
            if (Node* node = e.target.Get()) node->SetLocalRotation(e.startRotation * Quaternion::Euler(e.to * p));
            break;
        case Kind::Path:
            Place(e, e.curve.PositionAt(p * e.curve.Length()));
            break;
        case Kind::Value:
            if (e.onUpdate) e.onUpdate(Mathf::LerpUnclamped(e.from.x, e.to.x, p));
            break;
        case Kind::Sequence:
            break;
    }
}

void Tweens::Place(Entry& e, Vector3 position) {
    Node* node = e.target.Get();
    if (!node) return;
    if (e.space == Space::World)
        node->SetPosition(position);
    else
        node->SetLocalPosition(position);
}

void Tweens::Finish(Entry& e) {
    // Retiring first makes the handle inactive, so an action that kills or seeks this same tween
    // does nothing.
    Retire(e);
    // The entry keeps its storage until the next compaction, so the action may run in place and start tweens.
    if (e.onComplete) e.onComplete();
}

// Marks the entry dead and raises its generation, which cuts off its handles at once. Compact
// frees the slot later, so a callback that is running keeps its storage. A sequence takes its
// tweens with it, nested sequences included.
void Tweens::Retire(Entry& e) {
    if (e.state != State::Active) return;
    e.state = State::Dead;
    ++e.generation;
    for (const Item& item : e.items)
        if (Entry* child = Resolve(item.tween, item.generation)) Retire(*child);
}

Tweens::Entry* Tweens::Unstarted(const Sequence& sequence) {
    Entry* s = Find(sequence);
    if (s && s->started) {
        Log::Warning("A sequence takes no more items once it has started");
        return nullptr;
    }
    return s;
}

void Tweens::AddItem(const Sequence& sequence, const Tween& tween, bool join) {
    Entry* s = Unstarted(sequence);
    if (!s) return;
    Entry* t = Find(tween);
    if (!t || t == s || t->started || t->owned) {
        Log::Warning("A sequence takes only live tweens that have not started and belong to no sequence");
        return;
    }
    t->owned = true;
    const float start = join ? s->lastStart : s->duration;
    // With lastStart 1, duration 2 and a joined tween of delay 0.5 and duration 1, the slot runs
    // from 1 to 2.5 and the sequence grows to 2.5.
    const float end = start + t->delay + t->duration;
    s->items.push_back({start, end, tween.index, tween.generation, {}, false});
    s->lastStart = start;
    s->duration = std::max(s->duration, end);
}

// Must wait until the walk in Step is over, since it destroys callbacks and shifts the active
// list.
void Tweens::Compact() {
    size_t kept = 0;
    for (const uint32_t index : active) {
        Entry& e = *entries[index];
        if (e.state == State::Active) {
            // The write position never passes the one being read, so survivors move forward in
            // place and keep their creation order.
            active[kept++] = index;
            continue;
        }
        e.state = State::Free;
        e.target.Reset();
        e.onUpdate = nullptr;
        e.onComplete = nullptr;
        e.points.clear();
        e.items.clear();
        freeSlots.push_back(index);
    }
    active.resize(kept);
}

}  // namespace engine
