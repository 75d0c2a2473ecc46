// The assets root of the tests: this folder of the source tree.
#pragma once

#include <filesystem>

inline std::filesystem::path TestAssetRoot() {
    return std::filesystem::path(__FILE__).parent_path();
}
