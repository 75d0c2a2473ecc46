// A camera on a node: perspective or orthographic projection onto its viewport of the screen or of its render texture,
// the layers it sees, its depth, how it clears, and the conversions between world points and screen points (pixels
// from the lower-left corner; z is the distance in front of the camera along its forward axis).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Layers.h"

namespace engine {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera() : Component(DrawnKind::Camera) {}
    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    uint32_t cullingMask = Layers::Everything;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor = Color::Black();
    // The part of the screen it draws into, in fractions of the screen from the lower-left corner.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // The scene's main camera is the first live camera marked main.
    bool isMain = false;
    // Where it renders: the screen when null.
    Ref<RenderTexture> targetTexture;
    // Drawn with instead of each object's own shader, matched by the named tag, when the shader has a name.
    Shader replacementShader;
    std::string replacementTag;

    void SetReplacementShader(Shader shader, std::string tag) {
        replacementShader = std::move(shader);
        replacementTag = std::move(tag);
    }

    ENGINE_COPYABLE(Camera)
    // Templates author "isMain", "orthographic", "fieldOfView", "orthographicSize", "nearClipPlane",
    // "farClipPlane", "depth", "clearFlags" ("skybox", "solidColor", "depth", "nothing"), "backgroundColor" and
    // "rect" ([x, y, width, height]).
    void ReadFields(const FieldReader& fields) override;

    static Camera* Main();

    // The pixels of what it draws into: its render texture's, or the screen's.
    Vector2 TargetSize() const;
    float Aspect() const;
    // The viewport in pixels of its target.
    Rect PixelRect() const;
    // World to the camera's view (z forward), and view to clip space; what the GPU draws with.
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    bool Sees(int layer) const { return (cullingMask & Layers::MaskOf(layer)) != 0; }
};

}  // namespace engine
