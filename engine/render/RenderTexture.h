// An off-screen colour target that cameras render into and materials sample. Nothing is drawn; it holds its size and
// sampling settings. The creator owns it; cameras and materials refer to it with checked references.
#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Depth };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class RenderTexture final : public Object {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format)
        : width(width), height(height), depth(depth), format(format) {}

    int width;
    int height;
    int depth;  // bits of the depth buffer; 0 for none
    RenderTextureFormat format;
    std::string name;
    int antiAliasing = 1;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

}  // namespace engine
