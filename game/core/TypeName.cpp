// Run-time type names, demangled once per type.
#include "game/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace ringmerge {

// Builds the display name on first request and answers later calls from the cache; unordered_map
// keeps its elements in place when it grows, so returned references stay valid.
const std::string& TypeName(std::type_index type) {
    static std::unordered_map<std::type_index, std::string> cache;
    auto found = cache.find(type);
    if (found != cache.end()) return found->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view qualified = status == 0 ? std::string_view(demangled.get()) : std::string_view(type.name());
    // The first pass only measures, the second fills the buffer: "ringmerge::Offline::UIOffline"
    // measures 17 and becomes "Offline.UIOffline".
    std::string display(detail::DisplayName(qualified, nullptr), '\0');
    detail::DisplayName(qualified, display.data());
    return cache.emplace(type, std::move(display)).first->second;
}

}  // namespace ringmerge
