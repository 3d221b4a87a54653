/*
 * Checks how colours turn into text and back, and how they resolve to plain RGB values. The table
 * of names is walked through a callback, which fixes its order and sends each name through
 * StringToColor and ColorToString. Literal case tables then cover what the walk can't reach:
 * numbers, aliases, unnamed system indexes and bad text. The tests share no state, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"

TEST(Colors, TableOrderIsFixed) {
  std::vector<std::string> names;
  vcl::GetColorValues([&](const std::string& s) { names.push_back(s); });
  // The vectors are compared element by element, so a name added, dropped or moved in the table
  // fails here until this list follows. The aliases clLtGray and clDkGray must stay out of it.
  const std::vector<std::string> want = {
      "clBlack",        "clMaroon",      "clGreen",         "clOlive",
      "clNavy",         "clPurple",      "clTeal",          "clGray",
      "clSilver",       "clRed",         "clLime",          "clYellow",
      "clBlue",         "clFuchsia",     "clAqua",          "clWhite",
      "clMoneyGreen",   "clSkyBlue",     "clCream",         "clMedGray",
      "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
      "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
      "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
      "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
      "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
      "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
      "clInfoBk",       "clNone",        "clDefault"};
  EXPECT_EQ(names, want);
}

TEST(Colors, EveryNameRoundTrips) {
  vcl::GetColorValues([](const std::string& name) {
    vcl::TColor c = vcl::StringToColor(name);
    EXPECT_EQ(vcl::ColorToString(c), name);
  });
}

TEST(Colors, TextForms) {
  struct Case {
    vcl::TColor color;
    const char* text;
  } cases[] = {
      {vcl::clBtnFace, "clBtnFace"},
      {vcl::clWindow, "clWindow"},
      {vcl::clWindowText, "clWindowText"},
      {vcl::clLtGray, "clSilver"},  // aliases print as the table's name
      {vcl::clDkGray, "clGray"},
      {vcl::clNone, "clNone"},
      {0x123456, "$00123456"},
      {0x00ABCDEF, "$00ABCDEF"},
      {vcl::SysColor(30), "$8000001E"},  // a system index the table does not name
      {-2, "$FFFFFFFE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::ColorToString(c.color), c.text);
    // Negative values have to survive the trip: -2 prints as its 32 bits, $FFFFFFFE, and reading
    // that must wrap back to -2 rather than be refused as too large.
    EXPECT_EQ(vcl::StringToColor(vcl::ColorToString(c.color)),
              c.color == vcl::clLtGray ? vcl::clSilver : c.color);
  }
}

TEST(Colors, StringToColorAcceptsIdentifiersAndNumbers) {
  struct Case {
    const char* text;
    vcl::TColor want;
  } cases[] = {
      {"clRed", vcl::clRed},
      {"CLRED", vcl::clRed},
      {"clbtnface", vcl::clBtnFace},
      {"$0000FF", vcl::clRed},
      {"255", vcl::clRed},
      {"0xFF0000", vcl::clBlue},
      {"-1", -1},
      {"$80000005", vcl::clWindow},
  };
  for (const Case& c : cases) EXPECT_EQ(vcl::StringToColor(c.text), c.want) << c.text;
  // 7 is a marker: a failed lookup must leave the caller's variable as it was, as must
  // ColorToIdent with its string below.
  vcl::TColor out = 7;
  EXPECT_FALSE(vcl::IdentToColor("clLtGray", out));  // aliases are no table names
  EXPECT_EQ(out, 7);
  std::string ident = "unchanged";
  EXPECT_FALSE(vcl::ColorToIdent(0x123456, ident));
  EXPECT_EQ(ident, "unchanged");
}

TEST(Colors, StringToColorErrorNamesTheText) {
  for (const char* bad : {"clNotAColour", "", "red", " clRed", "$xyz", "clLtGray"}) {
    try {
      vcl::StringToColor(bad);
      // Reached only when nothing was thrown. It records the failure without ending the loop, so
      // the remaining texts are still tried.
      ADD_FAILURE() << bad;
    } catch (const vcl::EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
    }
  }
}

TEST(Colors, ColorToRGBResolvesSystemColours) {
  struct Case {
    vcl::TColor color, rgb;
  } cases[] = {
      {vcl::clBtnFace, 0xC0C0C0},         {vcl::clWindow, 0xFFFFFF},
      {vcl::clWindowText, 0x000000},      {vcl::clHighlight, 0x800000},
      {vcl::clHighlightText, 0xFFFFFF},   {vcl::clBtnShadow, 0x808080},
      {vcl::clBtnHighlight, 0xFFFFFF},    {vcl::cl3DDkShadow, 0x000000},
      {vcl::cl3DLight, 0xDFDFDF},         {vcl::clInfoBk, 0xE1FFFF},
      {vcl::clInfoText, 0x000000},        {vcl::clGrayText, 0x808080},
      {vcl::clRed, vcl::clRed},           {0x123456, 0x123456},
      {vcl::clNone, vcl::clBlack},        {vcl::clDefault, 0xFFFFFF},
      {vcl::SysColor(200), vcl::clBlack},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vcl::ColorToRGB(c.color), c.rgb) << vcl::ColorToString(c.color);
  // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201. That is why 255 reads as
  // clRed and 0xFF0000 as clBlue above.
  EXPECT_EQ(vcl::RGB(1, 2, 3), 0x030201);
  EXPECT_EQ(vcl::GetRValue(0x030201), 1);
  EXPECT_EQ(vcl::GetGValue(0x030201), 2);
  EXPECT_EQ(vcl::GetBValue(0x030201), 3);
  EXPECT_EQ(vcl::clBtnFace, static_cast<vcl::TColor>(0x8000000Fu));
}
