// The tween manager of a scene: it makes tweens from a pool, advances them in the scene's tween phase (after
// routines, before LateUpdate) and ends them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/spline/SplineCurve.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class Scene;

// Which of a node's positions a tween drives.
enum class Space { World, Local };

// Tweens are pooled with their storage, so starting and finishing tweens in a steady state allocates nothing once
// the pool has grown to the busiest frame (or was reserved for it).
class Tweens final : public Object {
public:
    // The scene's manager, made and hooked into the scene's tween phase on the first request; it lives as long as
    // the scene.
    static Tweens& Attach(Scene& scene);
    static Tweens& Of(const Node& node);

    ~Tweens() override;

    // Tweens start from the node's state when their delay is over, play with kDefaultEase, and advance from the
    // tween phase of the frame they are made in (from the next frame when made inside the tween phase).
    // A duration of zero or less ends the tween at its first step.
    Tween Move(Node& node, Vector3 to, float duration, Space space = Space::World);
    // Moves to `to` while hopping `jumps` times up to `height` above the straight line. The ease shapes the travel;
    // the hops keep even time, so each hop peaks at its own middle.
    Tween Jump(Node& node, Vector3 to, float height, int jumps, float duration, Space space = Space::World);
    Tween Scale(Node& node, Vector3 to, float duration);
    // Turns the node's local rotation by `eulerDegrees` (whole turns included), interpolated as Euler angles.
    Tween RotateBy(Node& node, Vector3 eulerDegrees, float duration);
    // Moves along the open centripetal Catmull-Rom path from the node's position through `points`, at even speed
    // along the path; `samplesPerSegment` measures it.
    Tween Path(Node& node, std::span<const Vector3> points, float duration, Space space = Space::World,
               int samplesPerSegment = 10);
    // Calls `onUpdate` with the eased value from `from` to `to` at every step.
    Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    Sequence NewSequence();

    // Kills the tweens and sequences tied to `target` (those inside sequences go with their sequence), completing
    // them first when asked. Returns how many were killed.
    int Kill(const Node& target, bool complete = false);
    size_t ActiveCount() const;
    // Makes room for `count` tweens at once, as start-up fills the other pools. The pool otherwise grows to the
    // busiest frame it meets: live tweens plus those started by completions within one step. A path's or a
    // sequence's storage grows with the first use of its slot.
    void Reserve(size_t count);

    // Advances every tween by `deltaTime` seconds; the scene's tween phase calls it.
    void Step(float deltaTime);

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : uint8_t { Move, Jump, Scale, RotateBy, Path, Value, Sequence };
    enum class State : uint8_t { Free, Active, Dead };

    static constexpr uint32_t kNoTween = UINT32_MAX;

    // A sequence slot: a tween, or a callback when `tween` is kNoTween. The end is fixed when the item is added,
    // with the tween's delay as it was then.
    struct Item {
        float start = 0.0f;
        float end = 0.0f;
        uint32_t tween = kNoTween;
        uint32_t generation = 0;
        std::function<void()> callback;
        bool done = false;
    };

    struct Entry {
        uint32_t index = 0;
        uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Value;
        Space space = Space::World;
        bool started = false;  // start values taken
        bool owned = false;    // driven by a sequence
        bool hasTarget = false;
        Ref<Node> target;
        EaseFunction ease = nullptr;
        float duration = 0.0f;
        float delay = 0.0f;
        float waited = 0.0f;
        float elapsed = 0.0f;
        Vector3 from{};  // start position or scale; a value tween's start in x
        Vector3 to{};    // end position or scale, the Euler turn of a rotation; a value tween's end in x
        Quaternion startRotation{};
        float height = 0.0f;
        int jumps = 1;
        int samplesPerSegment = 10;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        std::vector<Vector3> points;  // a path: the start position, then the points given
        SplineCurve curve;
        std::vector<Item> items;  // a sequence
        float lastStart = 0.0f;
    };

    explicit Tweens(Scene& scene);

    Entry& Create(Kind kind, Node* target, float duration);
    Tween HandleOf(const Entry& entry);
    // The live entry a handle names, through whichever manager made it.
    static Entry* Find(const Tween& handle);
    Entry* Resolve(uint32_t index, uint32_t generation) const;
    bool TargetLost(const Entry& entry) const;

    void Advance(Entry& entry, float deltaTime);
    void Goto(Entry& entry, float time);
    void KillEntry(Entry& entry, bool complete);
    void Seek(Entry& entry, float time);
    void SeekItems(Entry& sequence);
    void Begin(Entry& entry);
    void Apply(Entry& entry);
    void Place(Entry& entry, Vector3 position);
    void Finish(Entry& entry);
    void Retire(Entry& entry);
    // The sequence a handle names while it may still take items; null, with a warning, once it has started.
    static Entry* Unstarted(const Sequence& sequence);
    static void AddItem(const Sequence& sequence, const Tween& tween, bool join);
    void Compact();

    Scene* scene;
    std::vector<std::unique_ptr<Entry>> entries;  // boxed, so entries stay put while callbacks add tweens
    std::vector<uint32_t> active;                 // live and dead-but-not-yet-freed entries, in creation order
    std::vector<uint32_t> freeSlots;
};

}  // namespace engine
