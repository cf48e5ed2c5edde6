#include <gtest/gtest.h>

#include <cstring>

#include "platform/Cp949.h"

namespace {

TEST(Cp949TextTest, KeptByTheTextNotByWhereItLies) {
    char buffer[16];
    std::strcpy(buffer, "가방");
    const std::string& first = platform::Cp949Text(buffer);
    EXPECT_EQ(first, platform::Utf8ToCp949("가방"));
    // The same address with another text converts that text.
    std::strcpy(buffer, "돈");
    EXPECT_EQ(platform::Cp949Text(buffer), platform::Utf8ToCp949("돈"));
    // The same text elsewhere is the one kept: the reference stays valid.
    EXPECT_EQ(&platform::Cp949Text("가방"), &first);
    EXPECT_EQ(first, platform::Utf8ToCp949("가방"));
}

}  // namespace
