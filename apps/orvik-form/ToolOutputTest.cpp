// What the tools print for the bytes of a file name or a value: printable UTF-8 passes,
// every other byte becomes \xNN, and a broken sequence never swallows the byte after it.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "apps/common/ToolOutput.h"

namespace {

// What is shown when a case fails. In and Out are std::string so that they can hold a zero byte.
struct TCase {
  const char* What;
  std::string In, Out;
};

// A case prints as what it is about, in failure messages and test lists.
void PrintTo(const TCase& C, std::ostream* Os) { *Os << C.What; }

class Printable : public ::testing::TestWithParam<TCase> {};

// The call is qualified because the fixture bears the same name as the function under test.
TEST_P(Printable, EscapesEveryByteThatIsNoPrintableCharacter) {
  EXPECT_EQ(tool::Printable(GetParam().In), GetParam().Out) << GetParam().What;
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Bytes, Printable,
    ::testing::Values(
        TCase{"plain text", "form.frm: line 2", "form.frm: line 2"},
        TCase{"NUL, controls, DEL", "a\0b\x01\x1f\x7f"s, "a\\x00b\\x01\\x1F\\x7F"},
        TCase{"line ends and tabs", "a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
        TCase{"0xFF and 0xFE", "\xff\xfe", "\\xFF\\xFE"},
        TCase{"two-, three- and four-byte characters", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
              "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        TCase{"C1 control U+0085", "a\xc2\x85z", "a\\xC2\\x85z"},
        TCase{"U+00A0 is printable", "\xc2\xa0", "\xc2\xa0"},
        TCase{"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        TCase{"overlong three-byte form", "\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        TCase{"surrogate U+D800", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        TCase{"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        TCase{"a cut sequence keeps the next character",
              "\xe2\x82"
              "a",
              "\\xE2\\x82a"},
        TCase{"a cut sequence at the end", "x\xf0\x9f\x98", "x\\xF0\\x9F\\x98"},
        TCase{"a lone C2 at the end", "x\xc2", "x\\xC2"},
        TCase{"a lone continuation byte",
              "\x80"
              "b",
              "\\x80b"},
        TCase{"a broken sequence before a good one", "\xc3\xc3\xa9", "\\xC3\xc3\xa9"}),
    // A test's name: what it is about, in letters, digits and underscores.
    [](const ::testing::TestParamInfo<TCase>& Info) {
      std::string Name;
      for (const char* C = Info.param.What; *C; ++C)
        Name += std::isalnum(static_cast<unsigned char>(*C)) ? *C : '_';
      return Name;
    });

}  // namespace
