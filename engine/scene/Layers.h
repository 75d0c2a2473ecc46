// Named render and physics layers (0 to 31) and masks over them. The built-in names are fixed; the game adds its own
// ("Bullet", ...) with Define.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Gives a free layer (from 8 up) the name, or returns the layer that already has it; -1 when none is free.
    static int Define(std::string_view name);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }
};

}  // namespace engine
