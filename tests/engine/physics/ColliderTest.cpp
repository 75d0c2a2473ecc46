#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ShapesFollowTheWholeChainOfTransforms) {
    // A turned, stretched ring holding a producer, with the collider's center off the producer's origin.
    Node& ring = scene.CreateNode("ring");
    ring.SetPosition({10, 0, 0});
    ring.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // local x becomes world -z
    ring.SetLocalScale({2, 1, 1});
    Node& producer = scene.CreateNode("producer", &ring);
    producer.SetLocalPosition({0, 1, 0});
    BoxCollider& box = producer.AddComponent<BoxCollider>();
    box.SetCenter({1, 0, 0});
    SphereCollider& sphere = producer.AddComponent<SphereCollider>();
    sphere.SetCenter({1, 0, 0});

    const Vector3 center = producer.TransformPoint({1, 0, 0});
    ExpectNear(center, {10, 1, -2}, 1e-5f, "center");
    const Bounds boxBounds = box.GetBounds();
    ExpectNear(boxBounds.Center(), center, 1e-5f, "box bounds center");
    ExpectNear(boxBounds.Size(), {1, 1, 2}, 1e-5f, "the stretched axis now runs along z");
    const WorldShape boxShape = box.ComputeWorldShape();
    ExpectNear(boxShape.axes[0], {0, 0, -1}, 1e-5f, "box x axis");

    ExpectNear(sphere.GetBounds().Size(), {2, 2, 2}, 1e-5f, "radius 0.5 times the largest scale");
    producer.SetLocalScale({1, -3, 1});
    ExpectNear(sphere.GetBounds().Size(), {3, 3, 3}, 1e-5f, "lossy scale (2, -3, 1): the mirrored axis counts");
}

}  // namespace
}  // namespace engine
