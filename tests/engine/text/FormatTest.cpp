/*
 * Checks Format on finished strings: placeholders may repeat or come out of order, doubled braces
 * give single ones, and a placeholder without its argument or a brace left open stays as written.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Format, ReplacesNumberedPlaceholders) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    const Case cases[] = {
        {"a 1 b 2.5 c", Format("a {0} b {1} c", 1, 2.5)},
        {"2 1 2", Format("{1} {0} {1}", 1, 2)},
        {"{0} kept", Format("{{0}} kept")},
        {"missing {3}", Format("missing {3}", 1)},
        {"True/False", Format("{0}/{1}", true, false)},
        {"0.1 x", Format("{0} {1}", 0.1f, std::string("x"))},
        {"open {", Format("open {")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace engine
