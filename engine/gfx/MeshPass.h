// The world's draws for one camera: the mesh pieces it sees, grouped by primitive into one instanced draw each
// (opaque first, then the blended ones over them without writing depth), the track bands, and every live particle
// as a camera-facing square in one instanced draw. One directional light, simple diffuse shading. The primitives are
// uploaded once; instance data streams through buffers that only grow.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Draws what `camera` sees of `list` into the bound framebuffer; returns the draw calls made.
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
        GLsizei count = 0;
    };
    struct Band {
        Ref<RibbonRenderer> ribbon;
        float length = -1.0f;  // of the spline it was built from
        Primitive mesh[2];     // the band and its rims
    };

    int DrawInstances(const Primitive& primitive, const std::vector<Instance>& instances);
    int DrawBands(const DrawList& list, uint32_t mask);
    int DrawParticles(const DrawList& list, const Camera& camera, uint32_t mask);
    Band& BandFor(const RibbonDraw& draw);
    void BindInstanceLayout(GLuint vao);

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
    GLsizeiptr instanceCapacity = 0;
    GLuint particleBuffer = 0;
    GLsizeiptr particleCapacity = 0;
    // Per primitive, opaque then blended: the instances of this camera, kept for their capacity.
    std::array<std::vector<Instance>, kPrimitiveShapeCount * 2> buckets;
    std::vector<ParticleInstance> particleInstances;
    std::vector<Instance> bandInstance;
    std::vector<Band> bands;
    std::vector<float> bandScratch;
};

}  // namespace engine
