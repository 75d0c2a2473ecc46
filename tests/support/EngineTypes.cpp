// Every test binary runs on a started engine: its template classes are named before the first test, as a host does.
#include <gtest/gtest.h>

#include "engine/wiring/EngineTypes.h"

namespace {

class EngineTypes : public ::testing::Environment {
public:
    void SetUp() override { engine::RegisterEngineTypes(); }
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new EngineTypes);

}  // namespace
