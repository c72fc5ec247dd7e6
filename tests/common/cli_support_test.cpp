/*
 * Checks that runReportingMemory turns a std::bad_alloc thrown by the command's body into exit
 * code 1 and a one-line message naming the tool, the command and any quoted input. A body that
 * returns normally passes its code through and writes nothing.
 */
#include "common/cli_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CliSupportTest, RunningOutOfMemoryNamesTheCommandAndItsInput) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"unpack", "big.asz", "out"}, "tool: not enough memory for unpack of \"big.asz\": the input is too large to handle\n"},
        {{"list"}, "tool: not enough memory for list: the input is too large to handle\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(common::runReportingMemory("tool", c.args, err, []() -> int { throw std::bad_alloc(); }), 1);
        EXPECT_EQ(err.str(), c.message);
    }
    std::ostringstream err;
    EXPECT_EQ(common::runReportingMemory("tool", {"info"}, err, [] { return 0; }), 0);
    EXPECT_EQ(err.str(), "");
}

} // namespace
