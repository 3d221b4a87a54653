// Word breaking checked two ways. With a fixed-width font every line break is written
// out by hand for a table of texts and widths. With proportional fonts DrawText is held
// against a brute-force layout that tries every word end and every code point as a line
// end: the same heights, and the same pixels as drawing the reference lines one by one.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/Windows.h"
#include "platform/graphics/private/GraphicsImpl.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

bool Blank(QChar C) { return C == u' ' || C == u'\t'; }

// The brute-force layout of one paragraph, from the rule as the header states it: a line
// ends at the last word end such that the line up to every word end so far fits in Width;
// when not even the first word fits, the line ends after the last code point such that
// every shorter cut of that word fits, keeping at least one code point. Blanks at a break
// belong to neither line; the rest of a cut word starts the next line.
void BruteForceParagraph(const QString& P, int Width, const QFontMetrics& M,
                         std::vector<QString>& Lines) {
  const qsizetype n = P.size();
  if (n == 0) {
    Lines.push_back(QString());
    return;
  }
  std::vector<qsizetype> wordEnds, points;
  for (qsizetype k = 1; k <= n; ++k)
    if (!Blank(P[k - 1]) && (k == n || Blank(P[k]))) wordEnds.push_back(k);
  for (qsizetype i = 1; i <= n; ++i)
    if (i == n || !P[i].isLowSurrogate() || !P[i - 1].isHighSurrogate()) points.push_back(i);
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = -1, firstWordEnd = -1;
    for (qsizetype e : wordEnds) {
      if (e <= start) continue;
      if (firstWordEnd < 0) firstWordEnd = e;
      if (M.horizontalAdvance(P.mid(start, e - start)) > Width) break;
      end = e;
    }
    if (firstWordEnd < 0) {  // only blanks are left: they make the line
      Lines.push_back(P.mid(start));
      return;
    }
    if (end >= 0) {
      Lines.push_back(P.mid(start, end - start));
      start = end;
      while (start < n && Blank(P[start])) ++start;
      continue;
    }
    const QString word = P.mid(start, firstWordEnd - start);
    qsizetype cut = -1;
    for (qsizetype p : points) {
      if (p <= start) continue;
      if (cut >= 0 &&
          (p > firstWordEnd || M.horizontalAdvance(word, static_cast<int>(p - start)) > Width))
        break;
      cut = p;
    }
    Lines.push_back(P.mid(start, cut - start));
    start = cut;
  }
}

// Paragraphs end at CR, LF or CR LF; a break at the very end starts no further line.
std::vector<QString> ReferenceLines(const std::string& Text, int Width, const QFontMetrics& M) {
  const QString s = QString::fromStdString(Text);
  std::vector<QString> lines;
  qsizetype start = 0;
  const qsizetype n = s.size();
  while (true) {
    qsizetype i = start;
    while (i < n && s[i] != u'\r' && s[i] != u'\n') ++i;
    BruteForceParagraph(s.mid(start, i - start), Width, M, lines);
    if (i >= n) break;
    if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
    start = i + 1;
    if (start >= n) break;
  }
  return lines;
}

// "&x" shows x, "&&" one ampersand, a lone "&" at the end nothing.
std::string WithoutPrefixes(const std::string& S) {
  std::string out;
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '&') {
      out += S[i];
    } else if (i + 1 < S.size()) {
      out += S[++i];
    }
  }
  return out;
}

const char* const Texts[] = {
    "",
    "a",
    "word",
    "alpha bravo",
    "alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima",
    "AVAWAY To Ty Te Yo LT AV WA. Tokyo Wave Yard P. F. T, Vo",
    "Supercalifragilisticexpialidocious and antidisestablishmentarianism",
    "WWWWWWWWWWWWWWWWWWWWWWWW",
    "a    b     c      dd  e",
    "   lead and trail   ",
    "      ",
    "tab\tseparated\t\twords and more\twords",
    "one two\r\nthree four\rfive six\nseven\r\n\r\neight",
    "M\xC3\xBCller Stra\xC3\x9F"
    "e \xC3\xA9t\xC3\xA9 \xC3\x84\xC3\x96\xC3\x9C \xC3\xA6\xC3\xB8",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80 "
    "\xCE\xB1\xCE\xB2\xCE\xB3 "
    "\xCE\xA9\xCE\xB4",
    "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 dash \xE2\x80\x94 \xE2\x82\xAC"
    "5 \xE2\x80\xA6",
    "cafe\xCC\x81 e\xCC\x81 \xCC\x81x combining",
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
    "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 abc "
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
    "\xF0\x9F\x98\x80 ab \xF0\x9F\x98\x80\xF0\x9F\x98\x80 c "
    "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
    "office affluent fifty flow waffle",
    "12345 678.90 1,234,567 -42 3.14159265358979",
    "soft\xC2\xADhyphen and\xC2\xA0no-break space",
    "&File &&Edit menu &x trailing &",
};

struct TFontCase {
  const char* Name;
  int Size;
  bool Bold;
};
const TFontCase Fonts[] = {
    {"DejaVu Sans", 9, false},
    {"DejaVu Serif", 12, true},
    {"DejaVu Sans", 20, false},
    {"DejaVu Sans Mono", 10, false},
};

void UseFont(TCanvas& C, const TFontCase& F) {
  C.Font()->SetName(F.Name);
  C.Font()->SetSize(F.Size);
  C.Font()->SetStyle(F.Bold ? TFontStyles{fsBold} : TFontStyles{});
}

std::string Show(const QString& S) { return S.toStdString(); }

}  // namespace

TEST(DrawTextWrap, HeightsMatchTheReferenceAtEveryWidth) {
  paint::WhiteBitmap(1, 1);  // starts the application
  for (const TFontCase& f : Fonts) {
    TCanvas c;
    UseFont(c, f);
    const TFontEntry* e = FontEntryFor(*c.Font());
    auto b = paint::WhiteBitmap(4, 4);
    UseFont(*b->Canvas(), f);
    for (const char* text : Texts) {
      for (int w = 1; w <= 200; ++w) {
        const size_t lines = ReferenceLines(text, w, e->Metrics).size();
        TRect r = Rect(3, 5, 3 + w, 6);
        const int h = DrawText(c.Handle(), text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        ASSERT_EQ(h, static_cast<int>(lines) * e->LineHeight)
            << f.Name << ' ' << f.Size << " width " << w << " \"" << text << '"';
        ASSERT_EQ(r.Bottom, 5 + h);
        // Drawing returns the same height as measuring, visible lines or not.
        TRect d = Rect(3, 5, 3 + w, 6);
        ASSERT_EQ(DrawText(b->Canvas()->Handle(), text, d, DT_WORDBREAK | DT_NOPREFIX), h);
        if (std::string(text).find('&') == std::string::npos) continue;
        const std::string plain = WithoutPrefixes(text);
        TRect p = Rect(3, 5, 3 + w, 6);
        ASSERT_EQ(DrawText(c.Handle(), text, p, DT_CALCRECT | DT_WORDBREAK),
                  static_cast<int>(ReferenceLines(plain, w, e->Metrics).size()) * e->LineHeight)
            << "width " << w << " \"" << text << '"';
      }
    }
  }
}

// Same lines, not only as many: the wrapped text draws exactly the pixels of its
// reference lines drawn one below the other.
TEST(DrawTextWrap, PixelsMatchTheReferenceLines) {
  const int widths[] = {1, 6, 17, 33, 48, 64, 75, 90, 111, 128, 150, 177, 200};
  for (const TFontCase& f : Fonts) {
    for (const char* text : Texts) {
      for (int w : widths) {
        auto probe = paint::WhiteBitmap(1, 1);
        UseFont(*probe->Canvas(), f);
        const TFontEntry* e = FontEntryFor(*probe->Canvas()->Font());
        const std::vector<QString> lines = ReferenceLines(text, w, e->Metrics);
        const int lh = e->LineHeight;
        const int width = w + 8, height = static_cast<int>(lines.size()) * lh + 8;
        auto wrapped = paint::WhiteBitmap(width, height);
        auto reference = paint::WhiteBitmap(width, height);
        UseFont(*wrapped->Canvas(), f);
        UseFont(*reference->Canvas(), f);
        TRect r = Rect(4, 4, 4 + w, height - 4);
        DrawText(wrapped->Canvas()->Handle(), text, r, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
        for (size_t i = 0; i < lines.size(); ++i) {
          TRect l = Rect(4, 4 + static_cast<int>(i) * lh, 4 + w, height - 4);
          DrawText(reference->Canvas()->Handle(), lines[i].toStdString(), l,
                   DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
        int differ = 0;
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) differ += wrapped->Pixel(x, y) != reference->Pixel(x, y);
        ASSERT_EQ(differ, 0) << f.Name << ' ' << f.Size << " width " << w << " \"" << text
                             << "\" first line \"" << Show(lines.front()) << '"';
      }
    }
  }
}

// Clipped drawing shows the first lines of the layout, however many lie below.
TEST(DrawTextWrap, ClippedDrawingShowsTheTopLines) {
  auto probe = paint::WhiteBitmap(1, 1);
  const TFontEntry* e = FontEntryFor(*probe->Canvas()->Font());
  const std::string text = "alpha bravo charlie delta echo foxtrot golf hotel india juliet";
  const int w = 60, lh = e->LineHeight;
  const std::vector<QString> lines = ReferenceLines(text, w, e->Metrics);
  ASSERT_GT(lines.size(), 3u);
  auto wrapped = paint::WhiteBitmap(w, 2 * lh);
  auto reference = paint::WhiteBitmap(w, 2 * lh);
  TRect r = Rect(0, 0, w, 2 * lh);
  EXPECT_EQ(DrawText(wrapped->Canvas()->Handle(), text, r, DT_WORDBREAK | DT_NOPREFIX),
            static_cast<int>(lines.size()) * lh);
  for (int i = 0; i < 2; ++i) {
    TRect l = Rect(0, i * lh, w, 2 * lh);
    DrawText(reference->Canvas()->Handle(), lines[static_cast<size_t>(i)].toStdString(), l,
             DT_SINGLELINE | DT_NOPREFIX);
  }
  for (int y = 0; y < 2 * lh; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(wrapped->Pixel(x, y), reference->Pixel(x, y)) << x << ',' << y;
}

// ---- Line breaks written out, in a fixed-width font ----------------------------------

namespace {

struct TWrapCase {
  const char* Name;
  std::string Text;
  int Cells;  // the line width in character cells
  std::vector<std::string> Lines;
  bool Prefix = false;  // ampersands underline; the lines are given with their prefixes
};

void PrintTo(const TWrapCase& Case, std::ostream* Out) { *Out << Case.Name; }

const TWrapCase WrapCases[] = {
    {"Empty", "", 5, {""}},
    {"OneWordFits", "alpha", 5, {"alpha"}},
    {"AllFits", "alpha bravo charlie", 19, {"alpha bravo charlie"}},
    {"TwoWordsThenOne", "alpha bravo charlie", 11, {"alpha bravo", "charlie"}},
    {"OneCellShortOfTwoWords", "alpha bravo charlie", 10, {"alpha", "bravo", "charlie"}},
    {"LongWordCutAtTheEdge", "alpha bravo charlie", 5, {"alpha", "bravo", "charl", "ie"}},
    {"BlanksAtABreakVanish", "a    b     c", 3, {"a", "b", "c"}},
    {"BlanksInsideALineStay", "a    b     c", 6, {"a    b", "c"}},
    {"LeadingBlanksBelongToTheFirstLine", "   lead and trail   ", 8, {"   lead", "and", "trail"}},
    {"TrailingBlanksDoNotBreak", "   lead and trail   ", 17, {"   lead and trail"}},
    {"OnlyBlanksAreOneLine", "      ", 3, {"      "}},
    {"WordLongerThanTwoLines", "WWWWWWWWWW", 4, {"WWWW", "WWWW", "WW"}},
    {"CutWordAfterABreak", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
    {"RestOfACutWordJoinsTheNextWord", "abcdefg h", 5, {"abcde", "fg h"}},
    {"NarrowerThanOneCell", "abc", 0, {"a", "b", "c"}},
    {"TabIsABreak", "tab\tsep", 3, {"tab", "sep"}},
    {"LineBreaksStartParagraphs",
     "one two\r\nthree four\rfive six\nseven\r\n\r\neight",
     8,
     {"one two", "three", "four", "five six", "seven", "", "eight"}},
    {"BreakAtTheEndAddsNoLine", "a b\n", 1, {"a", "b"}},
    {"TwoBreaksAtTheEndAddOne", "a\n\n", 1, {"a", ""}},
    {"CutsCountCodePointsNotBytes",
     "M\xC3\xBCller Stra\xC3\x9F"
     "e",
     4,
     {"M\xC3\xBCll", "er", "Stra",
      "\xC3\x9F"
      "e"}},
    {"CodePointsFillTheLine",
     "M\xC3\xBCller Stra\xC3\x9F"
     "e",
     6,
     {"M\xC3\xBCller",
      "Stra\xC3\x9F"
      "e"}},
    {"PrefixesTakeNoCell", "&File &&Edit", 4, {"&File", "&&Edi", "t"}, true},
};

// The width of N cells: N characters of the font side by side.
int CellsWidth(const QFontMetrics& M, int N) { return M.horizontalAdvance(QString(N, u'M')); }

// Every run of N of the characters the cases use measures N cells. (A fixed-width font
// whose advance is no whole number of pixels passes too: what counts is that equally long
// runs measure the same.)
void ExpectFixedWidth(const QFontMetrics& M) {
  const QString sample = QString::fromUtf8("abcdefghijklmnopqrstuvwxyz AEFMSTW&\xC3\xBC\xC3\x9F");
  for (qsizetype n = 1; n <= sample.size(); ++n)
    for (qsizetype from = 0; from + n <= sample.size(); from += 3)
      ASSERT_EQ(M.horizontalAdvance(sample.mid(from, n)), CellsWidth(M, static_cast<int>(n)))
          << sample.mid(from, n).toStdString();
}

class FixedWidthWrap : public ::testing::TestWithParam<TWrapCase> {};

}  // namespace

TEST_P(FixedWidthWrap, BreaksWhereWrittenOut) {
  const TWrapCase& k = GetParam();
  const TFontCase mono{"DejaVu Sans Mono", 10, false};
  auto probe = paint::WhiteBitmap(1, 1);
  UseFont(*probe->Canvas(), mono);
  const TFontEntry* e = FontEntryFor(*probe->Canvas()->Font());
  ExpectFixedWidth(e->Metrics);
  ASSERT_FALSE(HasFatalFailure()) << "DejaVu Sans Mono is no fixed-width font here";
  const int lh = e->LineHeight;
  const uint32_t prefix = k.Prefix ? 0 : DT_NOPREFIX;
  const int lines = static_cast<int>(k.Lines.size());
  // A line holds Cells characters whether the width is just enough or a pixel short of
  // one more.
  const int widths[] = {CellsWidth(e->Metrics, k.Cells), CellsWidth(e->Metrics, k.Cells + 1) - 1};
  for (int w : widths) {
    TRect m = Rect(3, 5, 3 + w, 6);
    EXPECT_EQ(DrawText(probe->Canvas()->Handle(), k.Text, m, DT_CALCRECT | DT_WORDBREAK | prefix),
              lines * lh)
        << "width " << w;
    // The wrapped text draws exactly the pixels of the written-out lines drawn one below
    // the other.
    const int width = CellsWidth(e->Metrics, 40), height = lines * lh + 8;
    auto wrapped = paint::WhiteBitmap(width, height);
    auto reference = paint::WhiteBitmap(width, height);
    UseFont(*wrapped->Canvas(), mono);
    UseFont(*reference->Canvas(), mono);
    TRect r = Rect(4, 4, 4 + w, height - 4);
    DrawText(wrapped->Canvas()->Handle(), k.Text, r, DT_WORDBREAK | DT_NOCLIP | prefix);
    for (int i = 0; i < lines; ++i) {
      TRect l = Rect(4, 4 + i * lh, 4 + w, height - 4);
      DrawText(reference->Canvas()->Handle(), k.Lines[static_cast<size_t>(i)], l,
               DT_SINGLELINE | DT_NOCLIP | prefix);
    }
    int differ = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) differ += wrapped->Pixel(x, y) != reference->Pixel(x, y);
    EXPECT_EQ(differ, 0) << "width " << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedWidthWrap, ::testing::ValuesIn(WrapCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
