#include "platform/Codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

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

// glibc's own CP1251 table is an independent reader: a wrong entry that still round-trips shows here.
TEST(Codepage, EveryByteAgreesWithTheSystemTable) {
  iconv_t cd = ::iconv_open("UTF-32LE", "CP1251");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4] = {0, 0, 0, 0};
    char* ip = &in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 1, ol = sizeof out;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool known = ::iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 0;
    const char32_t sys = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    if (!known) {
      EXPECT_EQ(b, 0x98) << "only 0x98 has no character";
      continue;
    }
    EXPECT_EQ(static_cast<char32_t>(Cp1251ToUnicode(static_cast<unsigned char>(b))), sys) << "byte " << b;
    EXPECT_EQ(UnicodeToCp1251(sys), b) << "byte " << b;
  }
  ::iconv_close(cd);
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeAQuestionMark) {
  for (char32_t c : {char32_t{0x0400}, char32_t{0x0450}, char32_t{0x00E9}, char32_t{0xFFFD}, char32_t{0x1F600}})
    EXPECT_EQ(UnicodeToCp1251(c), '?') << static_cast<uint32_t>(c);
  EXPECT_EQ(ToCp1251(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), "a?b") << "a surrogate pair is one character";
}
