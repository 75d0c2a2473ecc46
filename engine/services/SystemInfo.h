// What the host tells about the device: the operating system's description text, empty when the host gives none.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    static const std::string& OperatingSystem() { return operatingSystem; }
    static void SetOperatingSystem(std::string_view description) { operatingSystem.assign(description); }

private:
    static inline std::string operatingSystem;
};

}  // namespace engine
