// The data folder of the web build: the page's preloaded package mounts assets/ and fonts/ here.
#include "engine/resources/DataDir.h"

namespace engine {

std::filesystem::path DataDir() {
    return "/ringmerge";
}

}  // namespace engine
