// A scene with its tween manager and a node to animate, stepped in frames of 0.1 s, and a journal of what the
// tweens' actions did, stamped with the frame they ran in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kFrame);
            ++frame;
        }
    }
    // An action that writes "<frame> <what>" into the journal.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { journal.push_back(std::to_string(frame + 1) + " " + what); };
    }

    Scene scene;
    Tweens& tweens = Tweens::Attach(scene);
    Node& node = scene.CreateNode("node");
    int frame = 0;  // frames ticked so far; an action run during a tick belongs to frame + 1
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace engine::test
