#include "engine/scene/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

struct Hears {
    virtual ~Hears() = default;
    int heard = 0;
};
struct Plain : Component {};
struct Base : Component {};
struct Derived : Base {};
// The interface sits after the component part, so a right answer needs the right offset.
struct Listener : Base, Hears {};

// A remembered answer must be the answer of a full cast, for every pairing of object and target and on every ask.
TEST(ComponentCastTest, RememberedAnswersMatchTheFullCastForClassesAndInterfaces) {
    std::vector<std::unique_ptr<Component>> objects;
    objects.push_back(std::make_unique<Plain>());
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Derived>());
    objects.push_back(std::make_unique<Listener>());
    objects.push_back(std::make_unique<Derived>());
    for (int ask = 0; ask < 3; ++ask)
        for (const auto& object : objects) {
            Component* c = object.get();
            EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c)) << "ask " << ask;
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c)) << "ask " << ask;
            EXPECT_EQ(ComponentCast<Listener>(c), dynamic_cast<Listener*>(c)) << "ask " << ask;
            EXPECT_EQ(ComponentCast<Hears>(c), dynamic_cast<Hears*>(c)) << "ask " << ask;
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c)) << "ask " << ask;
        }
}

}  // namespace
}  // namespace engine
