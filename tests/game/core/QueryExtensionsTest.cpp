/*
 * Checks that queries return their own result type, that pooled sends reuse one object while fresh
 * ones do not, and that a command can send a query. Each evaluation adds the object's address and
 * its run count to a shared vector, which SetUp clears. The level price query sends the base price
 * query in turn, so one level price request leaves two entries.
 */
#include "game/core/QueryExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "TestArchitecture.h"
#include "game/core/AbstractQuery.h"
#include "game/core/ICommand.h"
#include "game/core/IModel.h"

namespace ringmerge::test {
namespace {

class PriceModel : public AbstractModel {
public:
    double basePrice = 10.0;

protected:
    void OnInit() override {}
};

// Each evaluation reports the object that ran it and how often that object has run.
struct Evaluation {
    const void* object;
    int evaluations;
};
std::vector<Evaluation> evaluations;

class Query_BasePrice : public AbstractQuery<double> {
    // Belongs to the object, so a fresh query starts from zero and a pooled one carries on
    // counting.
    int count = 0;

protected:
    double OnDo() override {
        evaluations.push_back({this, ++count});
        return GetModel<PriceModel>()->basePrice;
    }
};

// Price of a level, built on the parameterless query to show a query sending another one.
class Query_LevelPrice : public AbstractQuery<double, int> {
    int count = 0;

protected:
    double OnDo(int level) override {
        // Recorded before the nested send, so the entry for a level price comes directly before
        // that of its base price.
        evaluations.push_back({this, ++count});
        return SendQueryFromPool<Query_BasePrice>() * level;
    }
};

class Sender : public TestController {};

class PriceCommand : public AbstractCommand {
public:
    double price = 0;

protected:
    void OnExecute() override { price = SendQuery<Query_LevelPrice>(3); }
};

class QuerySends : public ArchitectureFixture {
protected:
    void SetUp() override {
        evaluations.clear();
        TestArchitecture::registrations = [](TestArchitecture& arch) {
            arch.RegisterModel(std::make_unique<PriceModel>());
        };
    }
    Sender sender;
};

TEST_F(QuerySends, ResultTypesComeFromTheQuery) {
    // The sends inside decltype are not evaluated, so these lines run no query; only the last
    // check does.
    static_assert(std::is_same_v<decltype(sender.SendQueryFromPool<Query_BasePrice>()), double>);
    static_assert(std::is_same_v<decltype(sender.SendQueryFromPool<Query_LevelPrice>(1)), double>);
    static_assert(std::is_same_v<decltype(sender.SendQuery<Query_LevelPrice>(1)), double>);
    EXPECT_EQ(sender.SendQuery(Query_BasePrice()), 10.0);
}

TEST_F(QuerySends, PooledSendsReuseOneObjectAndFreshOnesLeaveItAlone) {
    // The base price of 10 times level 2 gives 20.
    EXPECT_EQ(sender.SendQueryFromPool<Query_LevelPrice>(2), 20.0);
    EXPECT_EQ(sender.SendQuery<Query_LevelPrice>(4), 40.0);
    EXPECT_EQ(sender.SendQueryFromPool<Query_LevelPrice>(5), 50.0);
    // Level price, base price, for each of the three sends.
    ASSERT_EQ(evaluations.size(), 6u);
    // Entries come in pairs, so the even indexes 0, 2 and 4 are the level prices and the odd ones
    // are the base prices.
    const Evaluation pooledFirst = evaluations[0];
    const Evaluation fresh = evaluations[2];
    const Evaluation pooledAgain = evaluations[4];
    EXPECT_EQ(pooledFirst.object, pooledAgain.object);
    EXPECT_EQ(pooledAgain.evaluations, 2);
    EXPECT_NE(fresh.object, pooledFirst.object);
    EXPECT_EQ(fresh.evaluations, 1);
    // The nested base-price query always comes from the pool.
    EXPECT_EQ(evaluations[1].object, evaluations[5].object);
    // The base price object served the fresh level price too, which makes this its third run,
    // while the pooled level price object is at its second.
    EXPECT_EQ(evaluations[5].evaluations, 3);
}

TEST_F(QuerySends, CommandsReachQueriesAndSeeTheCurrentModel) {
    // Changed before the send and read when the query runs, so the command gets 2.5 * 3 = 7.5.
    Arch().GetModel<PriceModel>()->basePrice = 2.5;
    PriceCommand command;
    sender.SendCommand(command);
    EXPECT_EQ(command.price, 7.5);
}

}  // namespace
}  // namespace ringmerge::test
