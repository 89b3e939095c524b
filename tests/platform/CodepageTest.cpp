#include "platform/Codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTripsExceptTheHole) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string back = ToCp1251(FromCp1251(one));
    // 0x98 has no character: it reads as U+FFFD and writes back as '?'.
    EXPECT_EQ(back, b == 0x98 ? std::string("?") : one) << "byte " << b;
  }
}

TEST(Codepage, Utf8LiteralsBecomeCp1251) {
  EXPECT_EQ(Utf8ToCp1251("Ёж ёж №"), std::string("\xA8\xE6 \xB8\xE6 \xB9"));
  EXPECT_EQ(Cp1251ToUtf8("\xC0\xFF"), std::string("Ая"));
  EXPECT_EQ(Utf8ToCp1251("日"), "?");
}
