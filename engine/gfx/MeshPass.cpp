// Instanced drawing of primitives, bands and particles for one camera.
#include "engine/gfx/MeshPass.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/scene/Node.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

// Turns a gathered draw list into instanced GL calls for one camera. The constructor uploads the
// fixed geometry and ties each vertex array to one of two shared instance buffers, whose attribute
// locations must match those in the shaders here. Draw then culls and groups the parts on the CPU,
// streams each group just before its call, and runs opaque parts, bands, blended parts and
// particles in that order, since each stage relies on the GL state and program left by the one
// before.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vFromEye;
out vec4 vColor;
void main() {
    vec4 fromEye = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vFromEye = fromEye.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * fromEye;
}
)";

// `vFromEye` points from the eye to the surface, so a normal with a positive dot product faces
// away and is flipped. Placements are shifted but not rotated, so the light direction stays in
// world axes. Brightness runs from 0.6 for a face turned from the light to 1.0 for one square to
// it; at 60 degrees it is 0.6 + 0.4 * 0.5 = 0.8.
const char* kMeshFragment = R"(#version 300 es
precision highp float;
uniform vec3 uLightDirection;
in vec3 vFromEye;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // The face's normal from how the surface slopes across the screen, turned towards the eye.
    vec3 normal = normalize(cross(dFdx(vFromEye), dFdy(vFromEye)));
    if (dot(normal, vFromEye) > 0.0) normal = -normal;
    float lit = 0.6 + 0.4 * max(dot(normal, uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * lit, vColor.a);
}
)";

const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The centre arrives already relative to the eye, despite the name `world`. A corner at 0.5 with
// size 2 lands 1 unit from the centre along the camera's right or up.
const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec4 aCentreSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.z) * aCentreSize.w;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Towards the light: from above, a little right and in front of the default view.
constexpr Vector3 kLight{0.3f, 0.85f, -0.42f};

// A band has one more row of points than this, the last repeating the first. With four points a
// row for the rims that is 129 * 4 = 516 vertices, well inside 16-bit indices.
constexpr int kBandSamples = 128;
constexpr size_t kParticleRoom = 4096;

// A camera's view volume, worked out once per camera and frame.
struct Frustum {
    explicit Frustum(const Camera& camera)
        : view(camera.ViewMatrix()),
          nearPlane(camera.nearClipPlane),
          farPlane(camera.farClipPlane),
          aspect(camera.Aspect()),
          orthographic(camera.orthographic),
          // Half the height: at unit distance for a perspective camera, everywhere for an orthographic one.
          halfHeight(orthographic ? camera.orthographicSize
                                  : std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f)) {}

    // Whether a sphere lies at least partly inside it.
    bool Sees(Vector3 centre, float radius) const {
        const Vector3 p = view.MultiplyPoint(centre);
        // View space looks along positive z. The radius widens both ends, so a sphere that only
        // touches the near or far plane is kept.
        if (p.z < nearPlane - radius || p.z > farPlane + radius) return false;
        const float height = orthographic ? halfHeight : halfHeight * p.z;
        // The slack covers the slant of the side planes of a perspective frustum.
        const float slack = orthographic ? radius : radius * 2.0f;
        // With a 60 degree field of view, half the height at depth 10 is about 5.77, so a sphere
        // of radius 1 is kept up to 7.77 from the axis vertically. The exact slack would be the
        // radius over the cosine of the side plane's half angle, which twice the radius covers up
        // to 60 degrees.
        return std::abs(p.x) <= height * aspect + slack && std::abs(p.y) <= height + slack;
    }

    Matrix4x4 view;
    float nearPlane, farPlane, aspect;
    bool orthographic;
    // Must stay declared after `orthographic`: members initialise in declaration order, and this
    // one's initialiser reads it.
    float halfHeight;
};

// A world placement moved so that the eye is at the origin.
Matrix4x4 FromEye(Matrix4x4 model, Vector3 eye) {
    // Column 3 holds the translation. `model` is a copy, so the list's own placement stays as it
    // was for the next camera.
    model.At(0, 3) -= eye.x;
    model.At(1, 3) -= eye.y;
    model.At(2, 3) -= eye.z;
    return model;
}

}  // namespace

MeshPass::MeshPass()
    : meshProgram("mesh", kMeshVertex, kMeshFragment), particleProgram("particle", kParticleVertex, kColorFragment) {
    viewProjection = meshProgram.Uniform("uViewProjection");
    lightDirection = meshProgram.Uniform("uLightDirection");
    particleViewProjection = particleProgram.Uniform("uViewProjection");
    cameraRight = particleProgram.Uniform("uRight");
    cameraUp = particleProgram.Uniform("uUp");
    // The instance buffers need their names before the first Upload, which records them in each
    // vertex array.
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &particleBuffer);
    // Room for a busy sky of effects, so that a new largest burst does not reallocate mid-game.
    particleInstances.reserve(kParticleRoom);
    for (int s = 0; s < kPrimitiveShapeCount; ++s)
        Upload(primitives[static_cast<size_t>(s)], BuildPrimitive(static_cast<PrimitiveShape>(s)), instanceBuffer,
               false);
    // The particle square lies in x and z from -0.5 to 0.5; the shader turns it to face the camera.
    Upload(particleQuad, BuildPrimitive(PrimitiveShape::Quad), particleBuffer, true);
    glBindVertexArray(0);
}

void MeshPass::Upload(Primitive& primitive, const PrimitiveMesh& mesh, GLuint instances, bool particles) {
    if (!primitive.vao) {
        glGenVertexArrays(1, &primitive.vao);
        glGenBuffers(1, &primitive.vertices);
        glGenBuffers(1, &primitive.indices);
    }
    // The vertex array is bound first because it records the index buffer and attribute settings
    // made below. A band that is rebuilt comes through here again and keeps its names, with only
    // the data replaced.
    glBindVertexArray(primitive.vao);
    glBindBuffer(GL_ARRAY_BUFFER, primitive.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vector3)),
                 mesh.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, primitive.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    primitive.count = static_cast<GLsizei>(mesh.indices.size());
    // glVertexAttribPointer captures the buffer bound at that moment, so the instance buffer has
    // to replace the vertex buffer before the per-instance attributes are set. Streaming later
    // refills the same name, so the layout needs no second setup.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto perInstance = [](GLuint index, GLsizei stride, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(index, 1);
    };
    if (particles) {
        perInstance(2, sizeof(ParticleInstance), 0);
        perInstance(3, sizeof(ParticleInstance), offsetof(ParticleInstance, color));
        return;
    }
    // A mat4 attribute takes four locations, one per column: 2 to 5, at byte offsets 0, 16, 32 and
    // 48.
    for (GLuint column = 0; column < 4; ++column)
        perInstance(2 + column, sizeof(Instance), column * 4 * sizeof(float));
    perInstance(6, sizeof(Instance), offsetof(Instance, color));
}

MeshPass::~MeshPass() {
    const auto release = [](Primitive& primitive) {
        glDeleteVertexArrays(1, &primitive.vao);
        glDeleteBuffers(1, &primitive.vertices);
        glDeleteBuffers(1, &primitive.indices);
    };
    for (Primitive& primitive : primitives)
        release(primitive);
    release(particleQuad);
    for (Band& band : bands)
        for (Primitive& mesh : band.mesh)
            release(mesh);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &particleBuffer);
}

namespace {

// Streams one draw's instances into `buffer` in one call: fresh storage of their size, so the driver need not wait
// for the last draw's data (through WebGL, each call is a trip through the browser's command buffer).
template <typename T>
void Stream(GLuint buffer, std::span<const T> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
}

}  // namespace

void MeshPass::DrawElements(const Primitive& primitive, size_t instances) {
    glBindVertexArray(primitive.vao);
    glDrawElementsInstanced(GL_TRIANGLES, primitive.count, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances));
}

int MeshPass::DrawInstances(const Primitive& primitive, std::span<const Instance> instances) {
    // The return value counts draw calls, so an empty group adds 0 and skips the upload too.
    if (instances.empty() || primitive.count == 0) return 0;
    Stream(instanceBuffer, instances);
    DrawElements(primitive, instances.size());
    return 1;
}

int MeshPass::Draw(const DrawList& list, const Camera& camera) {
    const uint32_t mask = camera.cullingMask;
    const Frustum frustum(camera);
    const Vector3 eye = camera.GetNode().Position();
    // The view part is rotation only, with the eye at zero, because the instances have the eye's
    // position subtracted already. Using the full view matrix would subtract it twice.
    const Matrix4x4 clip = camera.ProjectionMatrix() * Matrix4x4::InverseRigid(Vector3::Zero(), camera.GetNode().Rotation());
    // A counting sort of the seen parts into their groups.
    const size_t partCount = list.PartCount();
    // Both arrays only grow, and by half again, so that cameras seeing few and many parts in turn reallocate nothing.
    if (bucketOf.size() < partCount) bucketOf.resize(partCount + partCount / 2);
    std::array<size_t, kPrimitiveShapeCount * 2> counts{};
    size_t i = 0;
    // The first walk picks each part's group and counts it: opaque shape s goes to group s,
    // blended to kPrimitiveShapeCount + s. Group numbers must stay below kCulled.
    list.ForEachPart([&](const PartDraw& part) {
        uint8_t& bucket = bucketOf[i++];
        if ((mask & Layers::MaskOf(part.layer)) == 0 || !frustum.Sees(part.centre, part.radius)) {
            bucket = kCulled;
            return;
        }
        const auto shape = static_cast<uint8_t>(part.shape);
        bucket = part.transparent ? static_cast<uint8_t>(kPrimitiveShapeCount + shape) : shape;
        ++counts[bucket];
    });
    // Running sums turn counts into offsets: counts of 3, 0, 2 give starts 0, 3, 3, 5. The extra
    // last entry is the number of parts seen.
    bucketStart[0] = 0;
    for (size_t b = 0; b < counts.size(); ++b)
        bucketStart[b + 1] = bucketStart[b] + counts[b];
    if (instances.size() < bucketStart.back()) instances.resize(bucketStart.back() + bucketStart.back() / 2);
    // Write positions advance in a copy, since `group` still needs the untouched starts.
    std::array<size_t, kPrimitiveShapeCount * 2> next{};
    std::copy_n(bucketStart.begin(), next.size(), next.begin());
    i = 0;
    // The second walk must meet the parts in the same order as the first, as `i` is all that links
    // a part to its group. Each group therefore keeps walk order.
    list.ForEachPart([&](const PartDraw& part) {
        if (const uint8_t bucket = bucketOf[i++]; bucket != kCulled)
            instances[next[bucket]++] = {FromEye(part.model, eye), part.color};
    });
    const auto group = [this](size_t b) {
        return std::span<const Instance>(instances).subspan(bucketStart[b], bucketStart[b + 1] - bucketStart[b]);
    };
    // Has to come before the early return below, which tests whether this camera has particles.
    GatherParticles(list, mask, eye);
    // A camera that sees nothing here (the UI's, between windows with models) makes no GL call.
    const bool bands = std::any_of(list.Ribbons().begin(), list.Ribbons().end(),
                                   [mask](const RibbonDraw& draw) { return (mask & Layers::MaskOf(draw.layer)) != 0; });
    if (bucketStart.back() == 0 && !bands && particleInstances.empty()) return 0;
    meshProgram.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, clip.m.data());
    const Vector3 light = kLight.Normalized();
    glUniform3f(lightDirection, light.x, light.y, light.z);
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (size_t s = 0; s < primitives.size(); ++s)
        calls += DrawInstances(primitives[s], group(s));
    calls += DrawBands(list, mask, eye);
    // Blended parts still test against the opaque depth but write none, so they do not hide one
    // another. The mesh program is still in use here; DrawParticles switches programs and so comes
    // last.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t s = 0; s < primitives.size(); ++s)
        calls += DrawInstances(primitives[s], group(kPrimitiveShapeCount + s));
    calls += DrawParticles(camera, clip);
    // Depth writes go back on because the mask also governs depth clears, which would otherwise do
    // nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

MeshPass::Band& MeshPass::BandFor(const RibbonDraw& draw) {
    for (Band& band : bands)
        if (band.ribbon.Get() == draw.ribbon) return band;
    std::erase_if(bands, [](const Band& band) { return !band.ribbon; });
    // The reference points into `bands` and can dangle once another band is added, so DrawBands
    // finishes with one before asking for the next.
    Band& band = bands.emplace_back();
    band.ribbon = const_cast<RibbonRenderer*>(draw.ribbon);
    return band;
}

int MeshPass::DrawBands(const DrawList& list, uint32_t mask, Vector3 eye) {
    int calls = 0;
    for (const RibbonDraw& draw : list.Ribbons()) {
        if ((mask & Layers::MaskOf(draw.layer)) == 0) continue;
        Band& band = BandFor(draw);
        const float length = draw.spline->Length();
        // A new band starts at length -1, so its first draw builds it.
        if (band.length != length) {
            // Rebuilt only when the track changes: the band, and a rim on each side of it.
            band.length = length;
            const float half = draw.ribbon->width * 0.5f;
            const float rim = draw.ribbon->width * 0.1f;
            // For a width of 10 the band runs from -4 to 4 and the rims from -5 to -4 and from 4
            // to 5, sharing edges without overlap.
            const float spans[3][2] = {{-half + rim, half - rim}, {-half, -half + rim}, {half - rim, half}};
            for (int m = 0; m < 2; ++m) {
                PrimitiveMesh strip;
                const float y = draw.ribbon->lift + 0.001f * static_cast<float>(m);
                for (int i = 0; i <= kBandSamples; ++i) {
                    Vector3 at, along;
                    // The modulo sends the last sample back to distance 0, so the strip closes
                    // exactly on its first row.
                    draw.spline->PoseAt(length * static_cast<float>(i % kBandSamples) / kBandSamples, at, along);
                    // Crossing with up keeps `side` horizontal, so both edges of a row lie at the
                    // same height however the track climbs.
                    const Vector3 side = Vector3::Cross(Vector3::Up(), along).Normalized();
                    for (int s = m == 0 ? 0 : 1; s < (m == 0 ? 1 : 3); ++s)
                        for (const float offset : spans[s])
                            strip.positions.push_back({at.x + side.x * offset, at.y + y, at.z + side.z * offset});
                }
                // Each sample adds two points per strip; consecutive samples make a quad per strip, facing up.
                const int perSample = m == 0 ? 2 : 4;
                for (int i = 0; i < kBandSamples; ++i)
                    for (int k = 0; k < perSample; k += 2) {
                        // `a` and `b` are neighbours in one row, `d` and `c` the same points in
                        // the next. For the rims, i = 2 and k = 2 give a = 10, b = 11, c = 15, d =
                        // 14.
                        const auto a = static_cast<uint16_t>(i * perSample + k), b = static_cast<uint16_t>(a + 1);
                        const auto c = static_cast<uint16_t>(b + perSample), d = static_cast<uint16_t>(a + perSample);
                        const Vector3 pa = strip.positions[a], pb = strip.positions[b], pd = strip.positions[d];
                        // Counter-clockwise seen from above in the left-handed world.
                        if (Vector3::Cross(pb - pa, pd - pa).y < 0.0f)
                            strip.indices.insert(strip.indices.end(), {a, b, c, a, c, d});
                        else
                            strip.indices.insert(strip.indices.end(), {a, c, b, a, d, c});
                    }
                Upload(band.mesh[m], strip, instanceBuffer, false);
            }
        }
        for (int m = 0; m < 2; ++m) {
            // Strip points are already in world space, so the placement is only the shift to the
            // eye. That shift changes with the camera while the uploaded strip stays.
            const Instance one{FromEye(Matrix4x4::Identity(), eye), m == 0 ? draw.ribbon->color : draw.ribbon->edgeColor};
            calls += DrawInstances(band.mesh[m], {&one, 1});
        }
    }
    return calls;
}

void MeshPass::GatherParticles(const DrawList& list, uint32_t mask, Vector3 eye) {
    // Cleared for each camera, since layers and eye differ; the capacity is kept.
    particleInstances.clear();
    for (const ParticleDraw& draw : list.Particles()) {
        if ((mask & Layers::MaskOf(draw.layer)) == 0) continue;
        const float size = draw.emitter->size;
        draw.emitter->ForEachLive([&](const Vector3& position, const Color& color) {
            const Vector3 at = position - eye;
            particleInstances.push_back({at.x, at.y, at.z, size, color});
        });
    }
}

int MeshPass::DrawParticles(const Camera& camera, const Matrix4x4& clip) {
    if (particleInstances.empty()) return 0;
    // All emitters share this one upload and draw, in list order, with each particle carrying its
    // emitter's size.
    Stream(particleBuffer, std::span<const ParticleInstance>(particleInstances));
    particleProgram.Use();
    glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, clip.m.data());
    const Vector3 right = camera.GetNode().Right();
    const Vector3 up = camera.GetNode().Up();
    glUniform3f(cameraRight, right.x, right.y, right.z);
    glUniform3f(cameraUp, up.x, up.y, up.z);
    DrawElements(particleQuad, particleInstances.size());
    return 1;
}

}  // namespace engine
