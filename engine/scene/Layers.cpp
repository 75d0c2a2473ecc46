// The table of layer names.
#include "engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {

// Keeps one table of 32 layer names, filled on first use, where an empty string marks a free
// layer; lookups scan it from index 0, Define writes into it, and masks come from the indices
// found.
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[static_cast<size_t>(layer)] : none;
}

int Layers::Define(std::string_view name) {
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    // The search starts at 8, so the unnamed layers 3, 6 and 7 are not handed out here.
    for (int i = 8; i < Count; ++i)
        if (names[static_cast<size_t>(i)].empty()) {
            names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    return -1;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0 and so adds no bit; "Water" and "UI"
    // give 0x10 | 0x20 = 0x30.
    for (std::string_view n : names)
        mask |= MaskOf(NameToLayer(n));
    return mask;
}

}  // namespace engine
