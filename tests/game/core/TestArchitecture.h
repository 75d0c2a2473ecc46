// A test architecture whose registrations each test chooses, and the fixture that drops it after every test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "game/core/Architecture.h"
#include "game/core/IController.h"

namespace ringmerge::test {

class TestArchitecture : public Architecture<TestArchitecture> {
public:
    static inline std::function<void(TestArchitecture&)> registrations;
    static inline int initCount = 0;

protected:
    void Init() override {
        ++initCount;
        if (registrations) registrations(*this);
    }
};

using TestController = Controller<TestArchitecture>;

class ArchitectureFixture : public ::testing::Test {
protected:
    void TearDown() override {
        TestArchitecture::Reset();
        TestArchitecture::registrations = nullptr;
        TestArchitecture::initCount = 0;
    }

    static TestArchitecture& Arch() { return TestArchitecture::Instance(); }
};

}  // namespace ringmerge::test
