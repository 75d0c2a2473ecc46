// Pool tables whose nodes receive a data value with their row.
#include "game/config/BasePoolDataConfigurationTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "ConfigFixture.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigDataPool.h"

namespace ringmerge::test {
namespace {

// Ties a row type and an `int` data value to one pooled node, so that a single take can fill both
// `data` and `ConfigInfo()`.
class DataUnit : public BufferPool::BaseConfigDataPool<ItemConfigInfo, int> {
public:
    ENGINE_COPYABLE(DataUnit)
};

class DataItems : public BasePoolDataConfigurationTable<ItemConfigInfo, DataUnit, int> {};

using PoolDataTableTest = ConfigFixture;

TEST_F(PoolDataTableTest, ANodeIsHandedItsDataAndItsRow) {
    engine::ComponentRegistry::Register<DataUnit>("DataUnit");
    DataItems table;
    // This table is built by hand instead of coming from `config`, so the test itself has to read
    // the rows and then call InitDict and InitPool before a node can be taken.
    ASSERT_TRUE(engine::FieldReader(*engine::Resources::LoadJson("Data/DataItems")).Read(table));
    table.InitDict();
    table.InitPool(1);
    engine::Node& field = scene.CreateNode("Field");
    log.Clear();

    // The one-element list {3} names the same row as the text key "3".
    DataUnit* unit = table.GetInfoNode(&field, 42, std::vector<int>{3});
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->data, 42);
    ASSERT_NE(unit->ConfigInfo(), nullptr);
    EXPECT_EQ(unit->ConfigInfo()->Attack, 7.0f);
    EXPECT_EQ(unit->GetNode().Parent(), &field);
    // Key 4 has no pool, so the data value 1 reaches no node and the caller gets null.
    EXPECT_EQ(table.GetInfoNode(&field, 1, "4"), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"not find key:4 Pool"});
}

}  // namespace
}  // namespace ringmerge::test
