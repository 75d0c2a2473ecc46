// Reading back the bound framebuffer as a top-down RGBA picture (screenshots, pixel tests).
#pragma once

#include "engine/render/PngFile.h"

namespace engine {

RgbaImage ReadBoundFramebuffer(int width, int height);

}  // namespace engine
