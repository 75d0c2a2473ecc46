// Instanced drawing of primitives, bands and particles for one camera.
#include "engine/gfx/MeshPass.h"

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

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    // For a model of rotation and scale, the normal's transform is the model's divided by the squared scales.
    vec3 squares = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                        dot(model[2].xyz, model[2].xyz));
    vec3 normal = normalize(mat3(model) * (aNormal / max(squares, vec3(1e-12))));
    float lit = 0.6 + 0.4 * max(dot(normal, uLightDirection), 0.0);
    vColor = vec4(aColor.rgb * lit, aColor.a);
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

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

constexpr int kBandSamples = 128;

GLuint Upload(const std::vector<MeshVertex>& vertices, GLuint vao) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    return buffer;
}

// Whether a sphere lies at least partly inside the camera's frustum.
bool Sees(const Camera& camera, const Matrix4x4& view, Vector3 centre, float radius) {
    const Vector3 p = view.MultiplyPoint(centre);
    if (p.z < camera.nearClipPlane - radius || p.z > camera.farClipPlane + radius) return false;
    const float halfHeight = camera.orthographic ? camera.orthographicSize
                                                 : std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f) * p.z;
    const float halfWidth = halfHeight * camera.Aspect();
    // The slack covers the slant of the side planes of a perspective frustum.
    const float slack = camera.orthographic ? radius : radius * 2.0f;
    return std::abs(p.x) <= halfWidth + slack && std::abs(p.y) <= halfHeight + slack;
}

}  // namespace

MeshPass::MeshPass()
    : meshProgram("mesh", kMeshVertex, kColorFragment), particleProgram("particle", kParticleVertex, kColorFragment) {
    viewProjection = meshProgram.Uniform("uViewProjection");
    lightDirection = meshProgram.Uniform("uLightDirection");
    particleViewProjection = particleProgram.Uniform("uViewProjection");
    cameraRight = particleProgram.Uniform("uRight");
    cameraUp = particleProgram.Uniform("uUp");
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &particleBuffer);
    for (int s = 0; s < kPrimitiveShapeCount; ++s) {
        Primitive& primitive = primitives[static_cast<size_t>(s)];
        const std::vector<MeshVertex> vertices = BuildPrimitive(static_cast<PrimitiveShape>(s));
        glGenVertexArrays(1, &primitive.vao);
        primitive.vertices = Upload(vertices, primitive.vao);
        primitive.count = static_cast<GLsizei>(vertices.size());
        BindInstanceLayout(primitive.vao);
    }
    // The particle square: two triangles in x and z from -0.5 to 0.5, turned to face the camera by the shader.
    const std::vector<MeshVertex> square = BuildPrimitive(PrimitiveShape::Quad);
    glGenVertexArrays(1, &particleQuad.vao);
    particleQuad.vertices = Upload(square, particleQuad.vao);
    particleQuad.count = static_cast<GLsizei>(square.size());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    const auto release = [](Primitive& primitive) {
        glDeleteVertexArrays(1, &primitive.vao);
        glDeleteBuffers(1, &primitive.vertices);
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

void MeshPass::BindInstanceLayout(GLuint vao) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
}

int MeshPass::DrawInstances(const Primitive& primitive, const std::vector<Instance>& instances) {
    if (instances.empty() || primitive.count == 0) return 0;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Orphans last draw's data: the driver need not wait for it.
    if (bytes > instanceCapacity) instanceCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(primitive.vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, primitive.count, static_cast<GLsizei>(instances.size()));
    return 1;
}

int MeshPass::Draw(const DrawList& list, const Camera& camera) {
    const uint32_t mask = camera.cullingMask;
    const Matrix4x4 view = camera.ViewMatrix();
    const Matrix4x4 clip = camera.ProjectionMatrix() * view;
    for (auto& bucket : buckets)
        bucket.clear();
    for (const PartDraw& part : list.Parts()) {
        if ((mask & Layers::MaskOf(part.layer)) == 0 || !Sees(camera, view, part.centre, part.radius)) continue;
        const size_t shape = static_cast<size_t>(part.shape);
        buckets[part.transparent ? kPrimitiveShapeCount + shape : shape].push_back({part.model, part.color});
    }
    meshProgram.Use();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, clip.m.data());
    const Vector3 light = kLight.Normalized();
    glUniform3f(lightDirection, light.x, light.y, light.z);
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (size_t s = 0; s < primitives.size(); ++s)
        calls += DrawInstances(primitives[s], buckets[s]);
    calls += DrawBands(list, mask);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t s = 0; s < primitives.size(); ++s)
        calls += DrawInstances(primitives[s], buckets[kPrimitiveShapeCount + s]);
    calls += DrawParticles(list, camera, mask);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

MeshPass::Band& MeshPass::BandFor(const RibbonDraw& draw) {
    for (Band& band : bands)
        if (band.ribbon.Get() == draw.ribbon) return band;
    std::erase_if(bands, [](const Band& band) { return !band.ribbon; });
    Band& band = bands.emplace_back();
    band.ribbon = const_cast<RibbonRenderer*>(draw.ribbon);
    for (Primitive& mesh : band.mesh) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        BindInstanceLayout(mesh.vao);
    }
    return band;
}

int MeshPass::DrawBands(const DrawList& list, uint32_t mask) {
    int calls = 0;
    std::vector<Instance>& one = bandInstance;
    for (const RibbonDraw& draw : list.Ribbons()) {
        if ((mask & Layers::MaskOf(draw.layer)) == 0) continue;
        Band& band = BandFor(draw);
        const float length = draw.spline->Length();
        if (band.length != length) {
            // Rebuilt only when the track changes: the band, and a rim on each side of it.
            band.length = length;
            const float half = draw.ribbon->width * 0.5f;
            const float rim = draw.ribbon->width * 0.1f;
            const float spans[3][2] = {{-half + rim, half - rim}, {-half, -half + rim}, {half - rim, half}};
            for (int m = 0; m < 2; ++m) {
                std::vector<MeshVertex> vertices;
                for (int i = 0; i < kBandSamples; ++i) {
                    Vector3 p0, t0, p1, t1;
                    draw.spline->PoseAt(length * static_cast<float>(i) / kBandSamples, p0, t0);
                    draw.spline->PoseAt(length * static_cast<float>(i + 1) / kBandSamples, p1, t1);
                    const Vector3 side0 = Vector3::Cross(Vector3::Up(), t0).Normalized();
                    const Vector3 side1 = Vector3::Cross(Vector3::Up(), t1).Normalized();
                    const Vector3 up{0.0f, draw.ribbon->lift + 0.001f * static_cast<float>(m), 0.0f};
                    for (int s = m == 0 ? 0 : 1; s < (m == 0 ? 1 : 3); ++s) {
                        const Vector3 a = p0 + side0 * spans[s][0] + up, b = p0 + side0 * spans[s][1] + up;
                        const Vector3 c = p1 + side1 * spans[s][1] + up, d = p1 + side1 * spans[s][0] + up;
                        // Facing up, counter-clockwise seen from above in the left-handed world.
                        for (const Vector3& v : {a, c, b, a, d, c})
                            vertices.push_back({v, Vector3::Up()});
                    }
                }
                glBindBuffer(GL_ARRAY_BUFFER, band.mesh[m].vertices);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                             vertices.data(), GL_STATIC_DRAW);
                band.mesh[m].count = static_cast<GLsizei>(vertices.size());
            }
        }
        for (int m = 0; m < 2; ++m) {
            one.clear();
            one.push_back({Matrix4x4::Identity(), m == 0 ? draw.ribbon->color : draw.ribbon->edgeColor});
            calls += DrawInstances(band.mesh[m], one);
        }
    }
    return calls;
}

int MeshPass::DrawParticles(const DrawList& list, const Camera& camera, uint32_t mask) {
    particleInstances.clear();
    for (const ParticleDraw& draw : list.Particles()) {
        if ((mask & Layers::MaskOf(draw.layer)) == 0) continue;
        const float size = draw.emitter->size;
        for (const ParticleSystem::Particle& particle : draw.emitter->Particles())
            particleInstances.push_back({particle.position.x, particle.position.y, particle.position.z, size,
                                         draw.emitter->ColorOf(particle)});
    }
    if (particleInstances.empty()) return 0;
    const auto bytes = static_cast<GLsizeiptr>(particleInstances.size() * sizeof(ParticleInstance));
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    if (bytes > particleCapacity) particleCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, particleCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleInstances.data());
    particleProgram.Use();
    const Matrix4x4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
    glUniformMatrix4fv(particleViewProjection, 1, GL_FALSE, clip.m.data());
    const Vector3 right = camera.GetNode().Right();
    const Vector3 up = camera.GetNode().Up();
    glUniform3f(cameraRight, right.x, right.y, right.z);
    glUniform3f(cameraUp, up.x, up.y, up.z);
    glBindVertexArray(particleQuad.vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, particleQuad.count, static_cast<GLsizei>(particleInstances.size()));
    return 1;
}

}  // namespace engine
