/*
 * Exercises the ComTool helpers one group at a time: chance and shuffling, weighted picks, number
 * and colour parsing, angles, facing, the daily reset and box layout. Several of them read state
 * shared by the whole process, namely the Random generator, the wall clock and the screen size.
 * The fixture therefore seeds the generator before each test, and tests that need a given time or
 * screen set it themselves. Where randomness matters, a test either counts over many draws or
 * replays a seed to predict one.
 */
#include "game/util/ComTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/render/Screen.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "tests/engine/math/ExpectVector.h"

namespace ringmerge {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;

// Puts the shared generator, the wall clock and the screen back the way the other tests expect them.
class ComToolTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(42); }
    void TearDown() override {
        engine::WallClock::UseSystem();
        engine::Screen::SetSize(750, 1334);
    }
};

TEST_F(ComToolTest, IsSuccessIsCertainAtTheEndsAndFollowsTheProbabilityBetween) {
    int hits = 0;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_TRUE(ComTool::IsSuccess(1.0f));
        EXPECT_TRUE(ComTool::IsSuccess(2.0f));
        EXPECT_FALSE(ComTool::IsSuccess(0.0f));
        EXPECT_FALSE(ComTool::IsSuccess(-1.0f));
        hits += ComTool::IsSuccess(0.2f) ? 1 : 0;
    }
    // The standard deviation of the hit rate over 10000 draws at 0.2 is 0.004, so 0.02 leaves five
    // of them either way.
    EXPECT_NEAR(static_cast<double>(hits) / kDraws, 0.2, 0.02);
}

// Every ordering of three elements must be reachable; an off-by-one draw only ever produces the cyclic ones.
template <typename Shuffle>
std::set<std::vector<int>> OrderingsSeen(Shuffle shuffle) {
    std::set<std::vector<int>> seen;
    // Each of the six orderings has a chance of one in six, so missing one in 300 fair shuffles is
    // practically impossible. Sorting a copy checks that no element is lost or doubled.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> result = shuffle();
        std::vector<int> sorted = result;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        seen.insert(result);
    }
    return seen;
}

TEST_F(ComToolTest, ShuffleListReturnsAShuffledCopy) {
    const std::vector<int> list = {1, 2, 3};
    EXPECT_EQ(OrderingsSeen([&] { return ComTool::ShuffleList(list); }).size(), 6u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ComTool::ShuffleList(std::vector<int>{}).empty());
}

TEST_F(ComToolTest, RandomArrShufflesInPlaceWithAGeneratorOfItsOwn) {
    // With the clock held still, a generator seeded anew from the time alone would repeat one
    // ordering; all six must still appear.
    engine::WallClock::Set(engine::DateTime::FromCivil(2024, 5, 1));
    const auto seen = OrderingsSeen([] {
        std::vector<int> arr = {1, 2, 3};
        std::vector<int>& result = ComTool::RandomArr(arr);
        EXPECT_EQ(&result, &arr);
        return arr;
    });
    EXPECT_EQ(seen.size(), 6u);
    // The shared generator is not drawn from.
    Random::InitState(7);
    // The first draw after seed 7 is noted and must come again after reseeding and shuffling; a
    // single draw taken by RandomArr would shift it.
    const float expected = Random::Value();
    Random::InitState(7);
    std::vector<int> arr = {1, 2, 3, 4};
    ComTool::RandomArr(arr);
    EXPECT_EQ(Random::Value(), expected);
}

// r is drawn from [0, total); the first element whose running weight sum exceeds r wins.
TEST_F(ComToolTest, RandomListPicksByRunningWeightSum) {
    const std::vector<std::string> arr = {"first", "second"};
    const std::vector<int> weights = {1, 5};
    std::set<int> drawsSeen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        // Drawing with the same seed tells in advance which r RandomList will get. With running
        // sums of 1 and 6, r = 0 gives the first element, while r = 1 is not exceeded by the sum
        // of 1 and goes to the second, as do 2 to 5.
        const int r = Random::Range(0, 6);
        drawsSeen.insert(r);
        Random::InitState(seed);
        EXPECT_EQ(ComTool::RandomList(arr, weights), r == 0 ? "first" : "second") << "r = " << r;
    }
    EXPECT_EQ(drawsSeen.size(), 6u);

    // A total of 0 leaves no running sum above r, and the first element is the fallback.
    const std::vector<int> zeroWeights = {0, 0};
    EXPECT_EQ(ComTool::RandomList(arr, zeroWeights), "first");
    EXPECT_EQ(ComTool::RandomList(std::vector<std::string>{}, std::vector<int>{}), "");
}

TEST_F(ComToolTest, RandomListWithMismatchedLengthsLogsAndGivesTheFirst) {
    engine::LogCapture capture;
    const std::vector<int> arr = {7, 8, 9};
    // Weights 0 and 1 would pick 8 if they were used, so 7 shows that the weighted pick was
    // abandoned.
    EXPECT_EQ(ComTool::RandomList(arr, std::vector<int>{0, 1}), 7);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"随机列表数量:3和权重列表数量:2不一"}));
}

TEST_F(ComToolTest, IsNumericAcceptsAsciiDigitsOnly) {
    struct Case {
        std::string_view text;
        bool numeric;
    };
    // Arabic-Indic and full-width digits count as digits in Unicode but are refused here, and so
    // is a trailing newline, which a pattern ending in $ may let through.
    const Case cases[] = {
        {"0", true},   {"0123", true}, {"9876543210", true}, {"", false},     {"-1", false},
        {"+1", false}, {"1.5", false}, {"1 2", false},       {" 12", false},  {"12a", false},
        {"١٢", false}, {"１", false},  {"1\n", false},       {"0x1F", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComTool::IsNumeric(c.text), c.numeric) << "'" << c.text << "'";
}

TEST_F(ComToolTest, AngleConversions) {
    EXPECT_FLOAT_EQ(ComTool::AngleToRadian(180.0f), 3.1415927f);
    EXPECT_FLOAT_EQ(ComTool::RadianToAngle(3.1415927f), 180.0f);
    EXPECT_FLOAT_EQ(ComTool::RadianToAngle(ComTool::AngleToRadian(-37.5f)), -37.5f);

    engine::Screen::SetSize(1000, 1000);
    EXPECT_NEAR(ComTool::FOVChangeV2H(60.0f), 60.0f, 1e-4f);
    // The half angles are related by tan(h / 2) = tan(v / 2) * width / height. At 2:1, 90 vertical
    // gives 2 * atan(2) = 126.87, and 90 horizontal gives 2 * atan(0.5) = 53.13.
    engine::Screen::SetSize(2000, 1000);
    EXPECT_NEAR(ComTool::FOVChangeV2H(90.0f), 126.869896f, 1e-3f);
    EXPECT_NEAR(ComTool::FOVChangeH2V(90.0f), 53.130102f, 1e-3f);
    engine::Screen::SetSize(750, 1334);
    EXPECT_NEAR(ComTool::FOVChangeH2V(ComTool::FOVChangeV2H(60.0f)), 60.0f, 1e-3f);
}

TEST_F(ComToolTest, GetLookTargetIsIdentityWhenThePositionsCoincide) {
    const Vector3 p{3.0f, -2.0f, 5.0f};
    EXPECT_EQ(ComTool::GetLookTarget(p, p, Vector3::Back()), Quaternion::Identity());
    // 1e-45 is a subnormal float whose square underflows to 0, so the distance has no usable
    // direction even though the points differ.
    EXPECT_EQ(ComTool::GetLookTarget(Vector3::Zero(), {1e-45f, 0.0f, 0.0f}, Vector3::Forward()),
              Quaternion::Identity());
}

// Whatever axis the model faces along, that axis ends up pointing at the target.
TEST_F(ComToolTest, GetLookTargetTurnsTheModelsFacingAxisOntoTheTarget) {
    const Vector3 self{1.0f, 2.0f, 3.0f};
    const Vector3 target{4.0f, 6.0f, -9.0f};
    const Vector3 toTarget = (target - self).Normalized();
    const Vector3 facings[] = {Vector3::Forward(), Vector3::Back(), Vector3::Up(),
                               Vector3::Down(),    Vector3::Left(), Vector3::Right()};
    for (Vector3 facing : facings) {
        const Quaternion q = ComTool::GetLookTarget(self, target, facing);
        ExpectNear(q * facing, toTarget, 1e-5f, "facing " + ToString(facing));
    }
    // A facing other than the six axes is taken as forward.
    EXPECT_EQ(ComTool::GetLookTarget(self, target, {0.0f, 0.0f, 2.0f}),
              ComTool::GetLookTarget(self, target, Vector3::Forward()));
}

TEST_F(ComToolTest, GetLookTargetKeepsUpAsCloseToUpwardsAsItCan) {
    const Quaternion q =
        ComTool::GetLookTarget(Vector3::Zero(), {5.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Back());
    ExpectNear(q * Vector3::Forward(), Vector3::Right(), 1e-5f, "forward");
    ExpectNear(q * Vector3::Up(), Vector3::Back(), 1e-5f, "up");
}

TEST_F(ComToolTest, IsNeedResetOncePerLocalDay) {
    using engine::DateTime;
    EXPECT_TRUE(ComTool::IsNeedReset(0));
    engine::WallClock::Set(DateTime::FromCivil(2024, 3, 10, 12, 0, 0));
    EXPECT_TRUE(ComTool::IsNeedReset(0));
    EXPECT_FALSE(ComTool::IsNeedReset(DateTime::FromCivil(2024, 3, 10, 0, 0, 0)));
    // The calendar day counts, not the hours passed: a time later on the same day needs no reset,
    // while 23:59:59 the evening before, about half a day back, does. The same date a year earlier
    // must count as another day too.
    EXPECT_FALSE(ComTool::IsNeedReset(DateTime::FromCivil(2024, 3, 10, 23, 59, 59)));
    EXPECT_TRUE(ComTool::IsNeedReset(DateTime::FromCivil(2024, 3, 9, 23, 59, 59)));
    EXPECT_TRUE(ComTool::IsNeedReset(DateTime::FromCivil(2023, 3, 10, 12, 0, 0)));
    engine::WallClock::Set(DateTime::FromCivil(2024, 3, 11, 0, 0, 0));
    EXPECT_TRUE(ComTool::IsNeedReset(DateTime::FromCivil(2024, 3, 10, 23, 59, 59)));
}

TEST_F(ComToolTest, HexToColorParsesHashFormsAndNames) {
    struct Case {
        std::string_view text;
        Color expected;
    };
    constexpr float k88 = 0x88 / 255.0f;
    // Short forms double each digit, so #0f8 is 00, FF, 88; without alpha digits alpha is 1. Names
    // match regardless of case. A wrong digit count, a bad digit, a missing # or a trailing space
    // gives white.
    const Case cases[] = {
        {"#FF0000", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"#ff000080", {1.0f, 0.0f, 0.0f, 0x80 / 255.0f}},
        {"#11223344", {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f}},
        {"#0f8", {0.0f, 1.0f, k88, 1.0f}},
        {"#0F88", {0.0f, 1.0f, k88, k88}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
        {"darkblue", {0.0f, 0.0f, 0x8B / 255.0f, 1.0f}},
        {"lightblue", {0xAD / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f, 1.0f}},
        {"grey", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f}},
        {"gray", {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1.0f}},
        {"orange", {1.0f, 0xA5 / 255.0f, 0.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
        {"", Color::White()},
        {"#", Color::White()},
        {"#12", Color::White()},
        {"#12345", Color::White()},
        {"#1234567", Color::White()},
        {"#GG0000", Color::White()},
        {"FF0000", Color::White()},
        {"notacolour", Color::White()},
        {"red ", Color::White()},
    };
    for (const Case& c : cases) {
        const Color color = ComTool::HexToColor(c.text);
        EXPECT_EQ(color, c.expected) << "'" << c.text << "' gave " << color.r << "," << color.g << "," << color.b << ","
                                     << color.a;
    }
}

// With 3 per row and 2 rows, a layer holds 6. Index 13 is layer 2 with 1 left over, giving x 1 and
// depth 0.
TEST_F(ComToolTest, GetNodeInBoxFillsRowsThenDepthThenLayers) {
    struct Case {
        int index;
        Vector3 expected;
    };
    const Case unitBox[] = {
        {0, {0.0f, 0.0f, 0.0f}}, {2, {2.0f, 0.0f, 0.0f}}, {3, {0.0f, 0.0f, 1.0f}},  {5, {2.0f, 0.0f, 1.0f}},
        {6, {0.0f, 1.0f, 0.0f}}, {7, {1.0f, 1.0f, 0.0f}}, {13, {1.0f, 2.0f, 0.0f}},
    };
    for (const Case& c : unitBox)
        EXPECT_EQ(ComTool::GetNodeInBox(c.index, 3, 2, 1.0f, 1.0f, 1.0f), c.expected);
    // Index 10 is layer 1, row 1, column 1. The different spacings show the argument order: 0.5
    // across, 2 in depth, 3 in height.
    EXPECT_EQ(ComTool::GetNodeInBox(10, 3, 2, 0.5f, 2.0f, 3.0f), (Vector3{0.5f, 3.0f, 2.0f}));
}

}  // namespace
}  // namespace ringmerge
