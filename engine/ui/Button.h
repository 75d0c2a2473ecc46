// A pressable UI button: press listeners that run in order when it is pressed while interactable and active.
// Input delivers presses here (the pointer and raycasting come with the canvas UI).
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class Button : public Component {
public:
    Button() = default;
    // A copy has no listeners: they belong to whoever bound the original.
    Button(const Button& other) : Component(other), interactable(other.interactable) {}
    ENGINE_COPYABLE(Button)

    void ReadFields(const FieldReader& fields) override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // Runs the listeners when the button is interactable and its component live; returns whether it did.
    bool Press();

private:
    bool interactable = true;
    std::vector<std::function<void()>> listeners;
};

}  // namespace engine
