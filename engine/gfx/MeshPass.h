// The world's draws for one camera: the mesh pieces it sees, grouped by primitive into one instanced draw each
// (opaque first, then the blended ones over them without writing depth), the track bands, and every live particle
// as a camera-facing square in one instanced draw. One directional light, simple diffuse shading, each face flat (its
// normal from the screen-space slopes of the surface, so corners are shared and vertices few). The primitives are
// uploaded once; instance data streams through two buffers, one upload a draw.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <span>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Draws what `camera` sees of `list` into the bound framebuffer; returns the draw calls made. Everything is
    // placed relative to the camera before it reaches the GPU, so that a small model far from the origin (a window's
    // model under the UI camera) keeps the precision its depth and its lit faces need.
    int Draw(const DrawList& list, const Camera& camera);

private:
    struct Instance {
        Matrix4x4 model;
        Color color;
    };
    struct ParticleInstance {
        float x, y, z, size;
        Color color;
    };
    struct Primitive {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei count = 0;  // indices
    };
    struct Band {
        Ref<RibbonRenderer> ribbon;
        float length = -1.0f;  // of the spline it was built from
        Primitive mesh[2];     // the band and its rims
    };

    int DrawInstances(const Primitive& primitive, std::span<const Instance> instances);
    // One instanced draw of the primitive's indexed triangles.
    static void DrawElements(const Primitive& primitive, size_t instances);
    int DrawBands(const DrawList& list, uint32_t mask, Vector3 eye);
    // This camera's live particles, placed relative to its eye, into `particleInstances`.
    void GatherParticles(const DrawList& list, uint32_t mask, Vector3 eye);
    int DrawParticles(const Camera& camera, const Matrix4x4& clip);
    Band& BandFor(const RibbonDraw& draw);
    // Makes `primitive`'s buffers and vertex layout (positions, then the instance data) and uploads `mesh`.
    void Upload(Primitive& primitive, const PrimitiveMesh& mesh, GLuint instances, bool particles);

    GpuProgram meshProgram;
    GpuProgram particleProgram;
    GLint viewProjection = -1;
    GLint lightDirection = -1;
    GLint particleViewProjection = -1;
    GLint cameraRight = -1;
    GLint cameraUp = -1;
    std::array<Primitive, kPrimitiveShapeCount> primitives{};
    Primitive particleQuad;
    GLuint instanceBuffer = 0;
    GLuint particleBuffer = 0;
    // This camera's instances, grouped by primitive, opaque ones first and then blended ones, in one array kept for
    // its capacity: `bucketOf` holds each gathered part's group (kCulled when unseen), `bucketStart` where each group
    // begins.
    static constexpr uint8_t kCulled = 0xFF;
    std::vector<uint8_t> bucketOf;
    std::array<size_t, kPrimitiveShapeCount * 2 + 1> bucketStart{};
    std::vector<Instance> instances;
    std::vector<ParticleInstance> particleInstances;
    std::vector<Band> bands;
};

}  // namespace engine
