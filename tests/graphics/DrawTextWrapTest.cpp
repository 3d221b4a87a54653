// Word breaking against a reference layout: the straightforward algorithm that measures
// every candidate line from its start. DrawText must give the same lines for every text,
// width and font: the same heights, and the same pixels as drawing the reference lines
// one by one.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <string>
#include <vector>

#include "platform/graphics/private/GraphicsImpl.h"
#include "platform/graphics/Windows.h"
#include "tests/graphics/Paint.h"

using namespace vcl;

namespace {

bool IsBlank(QChar C) { return C == u' ' || C == u'\t'; }

qsizetype NextPoint(const QString& S, qsizetype I, qsizetype End) {
  if (S[I].isHighSurrogate() && I + 1 < End && S[I + 1].isLowSurrogate()) return I + 2;
  return I + 1;
}

// The reference: a word joins the line while the line's text, measured from its start,
// is no wider than Width; a word too wide by itself is cut before the code point that
// crosses the edge; blanks at a break belong to neither line.
void ReferenceParagraph(const QString& S, qsizetype Start, qsizetype End, int Width,
                        const QFontMetrics& M, std::vector<QString>& Lines) {
  qsizetype pos = Start;
  if (pos == End) {
    Lines.push_back(QString());
    return;
  }
  while (pos < End) {
    qsizetype lineEnd = -1;
    qsizetype next = End;
    qsizetype i = pos;
    while (true) {
      qsizetype j = i;
      while (j < End && IsBlank(S[j])) ++j;
      qsizetype k = j;
      while (k < End && !IsBlank(S[k])) ++k;
      if (k == j) {
        if (lineEnd < 0) lineEnd = End;
        next = End;
        break;
      }
      if (M.horizontalAdvance(S.mid(pos, k - pos)) <= Width) {
        lineEnd = k;
        i = k;
        if (k == End) break;
        continue;
      }
      if (lineEnd >= 0) {
        next = lineEnd;
        while (next < End && IsBlank(S[next])) ++next;
        break;
      }
      const QString piece = S.mid(pos, k - pos);
      qsizetype cut = NextPoint(S, pos, End) - pos;
      while (cut < piece.size()) {
        qsizetype further = NextPoint(S, pos + cut, End) - pos;
        if (M.horizontalAdvance(piece, static_cast<int>(further)) > Width) break;
        cut = further;
      }
      lineEnd = pos + cut;
      next = lineEnd;
      break;
    }
    Lines.push_back(S.mid(pos, lineEnd - pos));
    pos = next;
  }
}

std::vector<QString> ReferenceLines(const std::string& Text, int Width, const QFontMetrics& M) {
  const QString s = QString::fromStdString(Text);
  std::vector<QString> lines;
  qsizetype start = 0;
  const qsizetype n = s.size();
  while (true) {
    qsizetype i = start;
    while (i < n && s[i] != u'\r' && s[i] != u'\n') ++i;
    ReferenceParagraph(s, start, i, Width, M, lines);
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
    "M\xC3\xBCller Stra\xC3\x9F" "e \xC3\xA9t\xC3\xA9 \xC3\x84\xC3\x96\xC3\x9C \xC3\xA6\xC3\xB8",
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80 \xCE\xB1\xCE\xB2\xCE\xB3 "
    "\xCE\xA9\xCE\xB4",
    "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 dash \xE2\x80\x94 \xE2\x82\xAC" "5 \xE2\x80\xA6",
    "cafe\xCC\x81 e\xCC\x81 \xCC\x81x combining",
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 abc "
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
    "\xF0\x9F\x98\x80 ab \xF0\x9F\x98\x80\xF0\x9F\x98\x80 c \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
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
    for (int x = 0; x < w; ++x) ASSERT_EQ(wrapped->Pixel(x, y), reference->Pixel(x, y)) << x << ',' << y;
}
