/*
 * Pins down the free functions that convert integers, query files, split path names and trim text,
 * and what the exception classes carry. Many of the tests are tables whose rows pair an input with
 * the wanted result and stream the input into the failure message. Only the existence test touches
 * the disk, in a directory of its own that it removes at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/SysUtils.h"

// Decimal text must fit the signed range, while hexadecimal text may fill all 32 bits and is taken
// as a bit pattern, so "$FFFFFFFF" gives -1. A sign may stand before the prefix, and leading zeros
// do not mean octal.
TEST(StrToInt, AcceptedForms) {
  struct Case {
    const char* text;
    int32_t want;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-42", -42},
      {"+7", 7},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$80000005", static_cast<int32_t>(0x80000005u)},
      {"007", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::StrToInt(c.text), c.want) << c.text;
    int32_t v = 0;
    EXPECT_TRUE(vcl::TryStrToInt(c.text, v)) << c.text;
    EXPECT_EQ(v, c.want);
  }
}

// Surrounding blanks are refused, not trimmed. The long numbers lie one past each end of the
// decimal range, and "$100000000" needs a 33rd bit.
TEST(StrToInt, RejectedFormsNameTheText) {
  const char* bad[] = {"",   "abc", " 1",         "1 ",          "1.5",        "-",   "$",
                       "0x", "$G",  "2147483648", "-2147483649", "$100000000", "12a", "--1"};
  for (const char* text : bad) {
    int32_t v = 1234;
    EXPECT_FALSE(vcl::TryStrToInt(text, v)) << text;
    EXPECT_EQ(v, 1234) << "a failed conversion leaves the value alone: " << text;
    EXPECT_EQ(vcl::StrToIntDef(text, -5), -5);
    try {
      vcl::StrToInt(text);
      // ADD_FAILURE lets the loop go on to the remaining texts, whereas FAIL would return from the
      // test.
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const vcl::EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(IntToText, DecimalAndHex) {
  EXPECT_EQ(vcl::IntToStr(-12), "-12");
  EXPECT_EQ(vcl::IntToStr(INT64_MAX), "9223372036854775807");
  // The second argument is a least width: 255 is padded to four digits, but 0x12345 is not cut to
  // two. Negative values show their 64-bit pattern, hence sixteen digits for -1.
  EXPECT_EQ(vcl::IntToHex(255, 4), "00FF");
  EXPECT_EQ(vcl::IntToHex(0x12345, 2), "12345");
  EXPECT_EQ(vcl::IntToHex(0, 0), "0");
  EXPECT_EQ(vcl::IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(Files, ExistsOnlyForFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("orvik_core_files_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "a.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the checks.
  std::ofstream(file) << "x";
  EXPECT_TRUE(vcl::FileExists(file.string()));
  EXPECT_FALSE(vcl::FileExists(dir.string()));
  EXPECT_FALSE(vcl::FileExists(""));
  EXPECT_FALSE(vcl::FileExists((dir / "missing").string()));
  EXPECT_TRUE(vcl::DirectoryExists(dir.string()));
  EXPECT_FALSE(vcl::DirectoryExists(file.string()));
  EXPECT_FALSE(vcl::DirectoryExists(""));
  fs::remove_all(dir);
}

TEST(Files, NameParts) {
  EXPECT_EQ(vcl::ExtractFileExt("/a/b.c/pic.bmp"), ".bmp");
  // Only a dot in the last path component starts an extension; the one in the folder "b.c" does
  // not count.
  EXPECT_EQ(vcl::ExtractFileExt("/a/b.c/pic"), "");
  EXPECT_EQ(vcl::ExtractFileName("/a/b/pic.bmp"), "pic.bmp");
  EXPECT_EQ(vcl::ExtractFileName("pic.bmp"), "pic.bmp");
  // The path keeps its final slash, so path and name joined give the whole text again.
  EXPECT_EQ(vcl::ExtractFilePath("/a/b/pic.bmp"), "/a/b/");
  EXPECT_EQ(vcl::ExtractFilePath("pic.bmp"), "");
}

TEST(Text, AsciiCaseAndTrim) {
  EXPECT_EQ(vcl::UpperCase("abZ1\xc3\xa4"), "ABZ1\xc3\xa4");  // bytes of a UTF-8 sequence untouched
  EXPECT_EQ(vcl::LowerCase("ABz"), "abz");
  EXPECT_TRUE(vcl::SameText("clBtnFace", "CLBTNFACE"));
  EXPECT_FALSE(vcl::SameText("ab", "abc"));
  EXPECT_EQ(vcl::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(vcl::Trim("   "), "");
}

// Blanks are spaces and tabs only: line breaks, other control characters and a no-break
// space stay.
TEST(Text, StripBlanks) {
  // The row with a zero byte passes explicit lengths, because a string built from a bare literal
  // would end at that byte.
  struct {
    std::string In, Leading, Trailing, Both;
  } Cases[] = {
      {"", "", "", ""},
      {" \t ", "", "", ""},
      {" a b ", "a b ", " a b", "a b"},
      {"\ta\t", "a\t", "\ta", "a"},
      {"x", "x", "x", "x"},
      {"\n x \n", "\n x \n", "\n x \n", "\n x \n"},
      {"\r\v\f", "\r\v\f", "\r\v\f", "\r\v\f"},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
      {std::string(" \0 ", 3), std::string("\0 ", 2), std::string(" \0", 2), std::string(1, '\0')},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(vcl::StripLeadingBlanks(C.In), C.Leading) << C.In;
    EXPECT_EQ(vcl::StripTrailingBlanks(C.In), C.Trailing) << C.In;
    EXPECT_EQ(vcl::StripBlanks(C.In), C.Both) << C.In;
    // The result views the text it was given.
    const std::string_view Both = vcl::StripBlanks(C.In);
    // This holds for empty results too: a text of blanks only must give an empty view inside the
    // input, not a default view with a null pointer.
    EXPECT_TRUE(Both.data() >= C.In.data() &&
                Both.data() + Both.size() <= C.In.data() + C.In.size());
  }
  for (char32_t C : {U' ', U'\t'}) EXPECT_TRUE(vcl::IsBlank(C));
  for (char32_t C : {U'\n', U'\r', U'\0', U'x', U'\u00A0', U'\u3000'})
    EXPECT_FALSE(vcl::IsBlank(C));
}

TEST(Exceptions, MessageAndCodes) {
  vcl::EInOutError e("File not found", 2);
  EXPECT_EQ(e.Message(), "File not found");
  EXPECT_STREQ(e.what(), "File not found");
  EXPECT_EQ(e.ErrorCode(), 2);
  vcl::EParserError p("bad", 3, 4);
  EXPECT_EQ(p.Line(), 3);
  EXPECT_EQ(p.Column(), 4);
  // EXPECT_THROW also accepts derived classes, so these two lines check which base class a handler
  // can catch.
  EXPECT_THROW(throw vcl::EStringListError("x"), vcl::EListError);
  EXPECT_THROW(throw vcl::EReadError("x"), vcl::EStreamError);
}
