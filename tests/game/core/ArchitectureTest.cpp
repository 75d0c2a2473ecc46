/*
 * Checks how an architecture creates, initialises and looks up its models, systems and utilities.
 * The first access runs the `registrations` callback, then initialises the registered models, and
 * after them the systems; whatever is registered later is initialised on the spot. The test types
 * append their names to a shared list, which makes the order visible. Lookups go by the type given
 * at registration, and Reset drops the instance so that the next access starts over.
 */
#include "game/core/Architecture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestArchitecture.h"
#include "engine/log/LogCapture.h"
#include "engine/text/Format.h"
#include "game/core/IModel.h"
#include "game/core/ISystem.h"
#include "game/core/IUtility.h"
#include "game/storage/IStorage.h"

namespace ringmerge::test {
namespace {

// Cleared by `ArchitectureInit::SetUp`. The `ArchitectureRegistry` tests do not clear it and must
// not rely on its content.
std::vector<std::string> initLog;

// Each model and system logs its name at OnInit; a system also records whether the models were ready.
class NamedModel : public AbstractModel {
public:
    explicit NamedModel(std::string name) : name(std::move(name)) {}
    bool ready = false;

protected:
    void OnInit() override {
        initLog.push_back(name);
        ready = true;
    }

private:
    std::string name;
};
// ModelA and ModelB differ in type only, which is enough to be registered side by side. Their
// common base also serves to show that a lookup by base type finds nothing.
class ModelA : public NamedModel {
public:
    ModelA() : NamedModel("ModelA") {}
};
class ModelB : public NamedModel {
public:
    ModelB() : NamedModel("ModelB") {}
};

class SystemA : public AbstractSystem {
public:
    // Stored at OnInit because checking the models later would not tell whether they were ready at
    // that moment.
    bool modelsReadyAtInit = false;

protected:
    void OnInit() override {
        initLog.push_back("SystemA");
        // Dereferences both models without a check, so a test that registers this system must
        // register ModelA and ModelB too.
        modelsReadyAtInit = GetModel<ModelA>()->ready && GetModel<ModelB>()->ready;
    }
};
class SystemB : public AbstractSystem {
protected:
    void OnInit() override { initLog.push_back("SystemB"); }
};

// Stores nothing and answers with the given default; it is there to be registered under its
// interface.
class IntStorage : public IStorage<int> {
public:
    void SetLocalValue(std::string_view, int) override {}
    int GetLocalValue(std::string_view, int defaultValue) override { return defaultValue; }
};

class ArchitectureInit : public ArchitectureFixture {
protected:
    void SetUp() override { initLog.clear(); }
};

// Systems and models are registered alternately on purpose: the models must still come first, and
// within each group the order of registration holds.
TEST_F(ArchitectureInit, FirstAccessInitialisesEveryModelInOrderBeforeAnySystem) {
    TestArchitecture::registrations = [](TestArchitecture& arch) {
        arch.RegisterSystem(std::make_unique<SystemA>());
        arch.RegisterModel(std::make_unique<ModelA>());
        arch.RegisterSystem(std::make_unique<SystemB>());
        arch.RegisterModel(std::make_unique<ModelB>());
        // Runs inside the callback, where registering merely collects the instances.
        EXPECT_TRUE(initLog.empty()) << "nothing initialises during the registrations";
        EXPECT_FALSE(arch.IsInitialised());
    };
    TestArchitecture& arch = Arch();
    // Registered as SystemA, ModelA, SystemB, ModelB; initialised as ModelA, ModelB, SystemA,
    // SystemB.
    EXPECT_EQ(initLog, (std::vector<std::string>{"ModelA", "ModelB", "SystemA", "SystemB"}));
    EXPECT_TRUE(arch.GetSystem<SystemA>()->modelsReadyAtInit);
    EXPECT_TRUE(arch.IsInitialised());
    EXPECT_EQ(arch.GetModel<ModelA>()->GetArchitecture(), &arch);
    EXPECT_EQ(arch.GetSystem<SystemB>()->GetArchitecture(), &arch);

    // A further access returns the same object and must not run the callback or OnInit a second
    // time.
    EXPECT_EQ(&Arch(), &arch);
    EXPECT_EQ(TestArchitecture::initCount, 1);
    EXPECT_EQ(initLog.size(), 4u) << "a second access must not initialise again";
}

// The first access happens with nothing registered, so the architecture is already initialised
// when the model arrives. There is no later step to wait for, and OnInit runs within the Register
// call.
TEST_F(ArchitectureInit, RegistrationAfterInitialisationInitialisesAtOnce) {
    TestArchitecture& arch = Arch();
    arch.RegisterModel(std::make_unique<ModelA>());
    EXPECT_EQ(initLog, std::vector<std::string>{"ModelA"});
    arch.RegisterSystem(std::make_unique<SystemB>());
    EXPECT_EQ(initLog, (std::vector<std::string>{"ModelA", "SystemB"}));
}

// A system that registers a model from its own OnInit.
class SystemRegisteringAModel : public AbstractSystem {
protected:
    void OnInit() override { GetArchitecture()->RegisterModel(std::make_unique<ModelB>()); }
};

// ModelA goes first as the one model known at the start. The first system then registers ModelB,
// which has to wait: SystemB is initialised before it, as the pass over the systems is finished
// first. ModelB follows before the access returns.
TEST_F(ArchitectureInit, RegistrationsMadeWhileInitialisingAreInitialisedBeforeTheArchitectureIsReady) {
    TestArchitecture::registrations = [](TestArchitecture& arch) {
        arch.RegisterSystem(std::make_unique<SystemRegisteringAModel>());
        arch.RegisterSystem(std::make_unique<SystemB>());
        arch.RegisterModel(std::make_unique<ModelA>());
    };
    Arch();
    EXPECT_EQ(initLog, (std::vector<std::string>{"ModelA", "SystemB", "ModelB"}));
}

TEST_F(ArchitectureInit, ResetStartsAFreshInstance) {
    TestArchitecture::registrations = [](TestArchitecture& arch) { arch.RegisterModel(std::make_unique<ModelA>()); };
    Arch();
    TestArchitecture::Reset();
    // The model must point at the new instance and not at the one that was dropped.
    EXPECT_EQ(Arch().GetModel<ModelA>()->GetArchitecture(), &Arch());
    // The callback survives as the same function, so the new instance registers and initialises a
    // ModelA of its own, giving two entries in the list.
    EXPECT_EQ(TestArchitecture::initCount, 2);
    EXPECT_EQ(initLog, (std::vector<std::string>{"ModelA", "ModelA"}));
}

using ArchitectureRegistry = ArchitectureFixture;

// The type named at registration is the key. Neither a base nor a derived type of it leads to the
// instance.
TEST_F(ArchitectureRegistry, LooksUpExactlyTheRegisteredType) {
    TestArchitecture& arch = Arch();
    // Asking for something unregistered gives null without creating it.
    EXPECT_EQ(arch.GetModel<ModelA>(), nullptr);
    EXPECT_EQ(arch.GetUtility<IStorage<int>>(), nullptr);

    // The interface has to be named explicitly here; the argument alone would not select it as the
    // key.
    arch.RegisterUtility<IStorage<int>>(std::make_unique<IntStorage>());
    arch.RegisterModel(std::make_unique<ModelA>());
    ASSERT_NE(arch.GetUtility<IStorage<int>>(), nullptr);
    EXPECT_EQ(arch.GetUtility<IntStorage>(), nullptr) << "filed under the interface it was registered as";
    EXPECT_EQ(arch.GetUtility<IStorage<int>>()->GetArchitecture(), &arch);
    EXPECT_NE(arch.GetModel<ModelA>(), nullptr);
    EXPECT_EQ(arch.GetModel<NamedModel>(), nullptr) << "a base of the registered type is another key";
    EXPECT_EQ(arch.GetModel<ModelB>(), nullptr);
}

// The instance registered first stays in place, since others may already hold pointers to it. Both
// refusals are warnings and leave the registry as it was.
TEST_F(ArchitectureRegistry, SecondOrEmptyRegistrationIsLoggedAndDropped) {
    TestArchitecture& arch = Arch();
    arch.RegisterModel(std::make_unique<ModelA>());
    ModelA* first = arch.GetModel<ModelA>();
    // Capturing starts after the valid registration, so the list below contains the two refusals
    // alone.
    engine::LogCapture log;
    arch.RegisterModel(std::make_unique<ModelA>());
    // An empty pointer still carries its static type, which is how the warning can name ModelB.
    arch.RegisterModel(std::unique_ptr<ModelB>());
    EXPECT_EQ(arch.GetModel<ModelA>(), first);
    EXPECT_EQ(arch.GetModel<ModelB>(), nullptr);
    // The expected texts are built with `TypeName`, so they follow however that function spells
    // the types.
    EXPECT_EQ(
        log.Messages(engine::LogLevel::Warning),
        (std::vector<std::string>{
            engine::Format("[test.TestArchitecture]:{0} is already registered; the new instance is dropped",
                           TypeName<ModelA>()),
            engine::Format("[test.TestArchitecture]:{0} was registered without an instance", TypeName<ModelB>())}));
}

// A controller reaching the architecture may be its first access.
class ModelReader : public TestController {
public:
    // Dereferences the model directly, so ModelA has to be among the registrations before this is
    // called.
    bool Ready() const { return GetModel<ModelA>()->ready; }
};

TEST_F(ArchitectureInit, FirstAccessFromAControllerCreatesAndInitialisesTheArchitecture) {
    TestArchitecture::registrations = [](TestArchitecture& arch) { arch.RegisterModel(std::make_unique<ModelA>()); };
    ModelReader reader;
    // Nothing has touched the architecture up to here. The model is ready because the lookup
    // itself triggers the initialisation and returns after it.
    EXPECT_TRUE(reader.Ready());
    // Both routes lead to one instance, and the count below confirms that it was initialised once.
    EXPECT_EQ(reader.GetArchitecture(), &Arch());
    EXPECT_EQ(TestArchitecture::initCount, 1);
}

}  // namespace
}  // namespace ringmerge::test
