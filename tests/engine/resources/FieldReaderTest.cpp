/*
 * Reads short JSON texts held in memory and checks both the values they fill in and the exact
 * error messages they cause. A text goes through JsonAsset::Parse, and a FieldReader over the
 * resulting asset fills plain variables, while a LogCapture collects what is logged on the way.
 * The name "mem.json" given to Parse comes back at the head of each message, followed by line,
 * column and, for a named field, its path.
 */
#include "engine/resources/FieldReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// A nested object for the cases below: the reader fills it through its ReadFields, which is how a
// path such as "v[1].x" comes about.
struct Point {
    int x = 0;
    void ReadFields(const FieldReader& fields) { fields.Get("x", x); }
};

enum class Prize { None, Gold, Diamond };

// `read` makes one read from `text`, and `message` is the whole error expected. Texts that do not
// parse have an empty `read`, as it is never called.
struct Case {
    std::string text;
    std::function<void(const FieldReader&)> read;
    std::string message;
};

// One bad value per case, and the one message it gives: wrong kinds, numbers out of their range, long values cut, nesting
// too deep.
TEST(FieldReader, ReportsEachKindOfBadValueWithItsPositionAndPath) {
    const std::vector<Case> cases = {
        {R"({"v": 3000000000})",
         [](const FieldReader& r) {
             int v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected an integer from -2147483648 to 2147483647, found 3000000000)"},
        {R"({"v": -1})",
         [](const FieldReader& r) {
             // The range in the message follows from the type of the variable: 0 to 255 here, the
             // 32-bit limits for the int above.
             uint8_t v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected an integer from 0 to 255, found -1)"},
        {R"({"v": 1})",
         [](const FieldReader& r) {
             bool v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected true or false, found 1)"},
        {R"({"v": 5})",
         [](const FieldReader& r) {
             // The default does not stand in for a value that is present but of the wrong kind;
             // that is still an error.
             std::string v;
             r.Optional("v", v, "none");
         },
         R"(mem.json:1:7: field "v": expected a string, found 5)"},
        {R"({"v": [1, 2]})",
         [](const FieldReader& r) {
             // Two elements are too few for a Vector3; the next case has the right length but a
             // string among the numbers, and both are reported as a whole array.
             Vector3 v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected [x, y, z], found an array)"},
        {R"({"v": [1, "2"]})",
         [](const FieldReader& r) {
             Vector2 v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected [x, y], found an array)"},
        {R"({"v": [{"x": 1}, {"x": null}]})",
         [](const FieldReader& r) {
             // The position is that of the null itself, at column 24, not that of the array at
             // column 7.
             std::vector<Point> v;
             r.Get("v", v);
         },
         R"(mem.json:1:24: field "v[1].x": expected an integer, found null)"},
        {"[1]",
         [](const FieldReader& r) {
             // The root value has no path, so the message names no field.
             Point v;
             r.Read(v);
         },
         R"(mem.json:1:1: expected an object, found an array)"},
        {"{\n  \"a/b~\": {\n    \"c\": \"x\"}}",
         [](const FieldReader& r) {
             // The slash and the tilde are the characters JSON Pointer escapes; the path must show
             // the key as written in the file.
             int v;
             r.Field("a/b~").Get("c", v);
         },
         R"(mem.json:3:10: field "a/b~.c": expected an integer, found "x")"},
        {R"({"v": "Panel/btnClose"})",
         [](const FieldReader& r) {
             Ref<Node> v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": node references are read only in templates)"},
        {R"({"v": -2.5})",
         [](const FieldReader& r) {
             float v;
             r.Get("v", v, 0.0f, 10.0f);
         },
         R"(mem.json:1:7: field "v": expected a number from 0 to 10, found -2.5)"},
        {R"({"v": 1e39})",
         [](const FieldReader& r) {
             // 1e39 lies beyond the largest float, about 3.4e38, and that is reported rather than
             // the bounds of 0 to 10.
             float v;
             r.Get("v", v, 0.0f, 10.0f);
         },
         R"(mem.json:1:7: field "v": expected a finite number within the range of a float, found 1e+39)"},
        {R"({"v": 9})",
         [](const FieldReader& r) {
             // The bounds are given as enumerators but reported as numbers, Diamond being 2.
             Prize v;
             r.Optional("v", v, Prize::None, Prize::None, Prize::Diamond);
         },
         R"(mem.json:1:7: field "v": expected a number from 0 to 2, found 9)"},
        {R"({"v": [1, 1e39]})",
         [](const FieldReader& r) {
             Vector2 v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected [x, y], found an array)"},
        {R"({"v": ")" + std::string(5000, 'w') + R"("})",
         [](const FieldReader& r) {
             // The length in the message counts the quotes too: 5000 letters and 2 quotes make
             // 5002.
             int v;
             r.Get("v", v);
         },
         R"(mem.json:1:7: field "v": expected an integer, found "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww... (5002 characters))"},
        {std::string(100000, '['), [](const FieldReader&) {},
         "mem.json:1:257: arrays and objects are nested deeper than 256 levels; no asset of the game needs that many, "
         "so the file is damaged"},
        {"{\n  \"名字\": [1,, 2]\n}", [](const FieldReader&) {},
         "mem.json:2:12: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        // The capture must exist before Parse, since the last two cases fail there and log their
        // message without a reader. In the last one the column counts characters, not bytes: the
        // second comma is the 12th character of its line, though each of the two Chinese
        // characters takes three bytes in UTF-8.
        LogCapture capture;
        if (const auto asset = JsonAsset::Parse("mem", "mem.json", c.text)) {
            const FieldReader reader(*asset);
            c.read(reader);
            EXPECT_EQ(reader.ErrorCount(), 1) << c.text;
        }
        EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{c.message}) << c.text;
    }
}

TEST(FieldReader, OptionalFieldsTakeTheirDefaultOnlyWhenAbsent) {
    LogCapture capture;
    const auto asset = JsonAsset::Parse("mem", "mem.json", R"({"speed": 2, "tags": ["a", "b"], "flags": [true]})");
    const FieldReader reader(*asset);
    float speed = 0;
    float scale = 0;
    std::vector<std::string> tags;
    // Filled beforehand to show that an empty default replaces old contents instead of leaving
    // them.
    std::vector<std::string> names{"stale"};
    // std::vector<bool> packs its elements and cannot hand out a bool& to one, so it is worth a
    // read of its own.
    std::vector<bool> flags;
    EXPECT_TRUE(reader.Optional("speed", speed, 1.0f));
    // Taking the default counts as success: the call returns true and, as checked at the end,
    // nothing is logged.
    EXPECT_TRUE(reader.Optional("scale", scale, 1.0f));
    EXPECT_TRUE(reader.Optional("tags", tags, {}));
    EXPECT_TRUE(reader.Optional("names", names, {}));
    EXPECT_TRUE(reader.Get("flags", flags));
    EXPECT_EQ(speed, 2.0f);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_FALSE(reader.HasErrors());
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace engine
