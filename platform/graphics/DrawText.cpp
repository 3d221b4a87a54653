#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/Utf8.h"
#include "platform/graphics/Windows.h"
#include "platform/graphics/private/GraphicsImpl.h"

namespace vcl {

namespace {

// One laid-out line: a piece of the text without its line break.
struct TLine {
  qsizetype Start;
  qsizetype Length;
};

// The index just after the code point at I (a surrogate pair is one code point).
qsizetype NextPoint(const QString& S, qsizetype I, qsizetype End) {
  if (S[I].isHighSurrogate() && I + 1 < End && S[I + 1].isLowSurrogate()) return I + 2;
  return I + 1;
}

int Advance(const QFontMetrics& M, const QString& S, qsizetype Start, qsizetype Length) {
  if (Length <= 0) return 0;
  if (Start == 0 && Length == S.size()) return M.horizontalAdvance(S);
  return M.horizontalAdvance(S.mid(Start, Length));
}

// Widths of the words and blank runs that word breaking has measured, per font, so that a
// line's width is a sum of pieces measured once instead of a measurement of the line from
// its start for every word. Shaping never reaches across a blank, so the sum equals the
// measured width of the joined text; a sum close to the line width is measured exactly
// all the same (see TLineMeasure). Font entries live for the program, and so do these.
struct TPieceWidths {
  explicit TPieceWidths(const QFont& F) : Metrics(F) {}
  QFontMetricsF Metrics;
  QHash<QString, qreal> Widths;
  // Lines measured whole near the edge (in the font's integer metrics): a repaint breaks
  // the same texts again and asks for the same lines.
  QHash<QString, int> LineWidths;
};

constexpr qsizetype CachedPieceLength = 48;  // longer pieces are measured but not kept
constexpr qsizetype CachedPieces = 4096;     // the table starts afresh when it is full
constexpr qsizetype CachedLineLength = 256;
constexpr qsizetype CachedLines = 4096;

TPieceWidths& PieceWidthsFor(const TFontEntry& F) {
  static std::unordered_map<const TFontEntry*, std::unique_ptr<TPieceWidths>> all;
  std::unique_ptr<TPieceWidths>& p = all[&F];
  if (!p) p = std::make_unique<TPieceWidths>(F.Font);
  return *p;
}

// Advance of [Start, Start + Length) as measured whole, remembered per font.
int LineWidth(TPieceWidths& P, const QFontMetrics& M, const QString& S, qsizetype Start,
              qsizetype Length) {
  if (Length <= 0) return 0;
  if (Length > CachedLineLength) return Advance(M, S, Start, Length);
  const QString line = S.mid(Start, Length);
  auto it = P.LineWidths.constFind(line);
  if (it != P.LineWidths.constEnd()) return *it;
  if (P.LineWidths.size() >= CachedLines) P.LineWidths.clear();
  const int w = M.horizontalAdvance(line);
  P.LineWidths.insert(line, w);
  return w;
}

qreal PieceWidth(TPieceWidths& P, const QString& S, qsizetype Start, qsizetype Length) {
  if (Length <= 0) return 0;
  const QString piece = S.mid(Start, Length);
  if (Length > CachedPieceLength) return P.Metrics.horizontalAdvance(piece);
  auto it = P.Widths.constFind(piece);
  if (it != P.Widths.constEnd()) return *it;
  if (P.Widths.size() >= CachedPieces) P.Widths.clear();
  const qreal w = P.Metrics.horizontalAdvance(piece);
  P.Widths.insert(piece, w);
  return w;
}

// True when the width of a run of words equals the sum of its words and blanks: no tab
// (its width depends on where it starts), nothing that shapes together with a neighbour
// across a blank (combining marks, joining and right-to-left scripts, format characters),
// no surrogates. Other text is measured from the line start, word by word.
bool Summable(const QString& S, qsizetype Start, qsizetype End) {
  for (qsizetype i = Start; i < End; ++i) {
    const char16_t c = S[i].unicode();
    if (c >= 0x20 && c < 0x7F) continue;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD) return false;
    if (c < 0x300 || (c >= 0x370 && c < 0x483) || (c >= 0x48A && c < 0x590)) continue;
    if ((c >= 0x2010 && c < 0x2028) || (c >= 0x2030 && c < 0x205F) || (c >= 0x20A0 && c < 0x20D0))
      continue;
    return false;
  }
  return true;
}

// Answers "is the line [Start, K) no wider than Width?" exactly as measuring the line's
// text would, for lines that grow one word at a time from the same start. Where the
// paragraph is summable it keeps the summed width of the line so far and measures the
// text only when the sum is within a tolerance of Width: one pixel for rounding and, for
// every blank run inside the line, an eighth of the line height against a font that
// kerns across blanks.
class TLineMeasure {
public:
  TLineMeasure(const QString& S, const QFontMetrics& M, TPieceWidths* Pieces, int Width,
               int LineHeight)
      : FText(S),
        FMetrics(M),
        FPieces(Pieces),
        FWidth(Width),
        FSlack(std::max(1, LineHeight / 8)) {}

  void Start(qsizetype Pos) {
    FStart = Pos;
    FEnd = Pos;
    FSum = 0;
    FJunctions = 0;
  }
  // The line [Start, K) where [FEnd, J) is a blank run (empty for the first word) and
  // [J, K) a word.
  bool Fits(qsizetype J, qsizetype K) {
    if (FPieces == nullptr) return Advance(FMetrics, FText, FStart, K - FStart) <= FWidth;
    if (J > FEnd) {
      FSum += PieceWidth(*FPieces, FText, FEnd, J - FEnd);
      ++FJunctions;
    }
    FSum += PieceWidth(*FPieces, FText, J, K - J);
    FEnd = K;
    const qreal tolerance = 1 + static_cast<qreal>(FJunctions) * FSlack;
    if (FSum <= FWidth - tolerance) return true;
    if (FSum > FWidth + tolerance) return false;
    return LineWidth(*FPieces, FMetrics, FText, FStart, K - FStart) <= FWidth;
  }

private:
  const QString& FText;
  const QFontMetrics& FMetrics;
  TPieceWidths* FPieces;
  int FWidth;
  int FSlack;
  qsizetype FStart = 0, FEnd = 0;
  qreal FSum = 0;
  int FJunctions = 0;
};

// Breaks the paragraph [Start, End) into lines no wider than Width: at the last blank
// before a word that would cross the edge; a word wider than the line by itself is cut
// before the code point that crosses (each line keeps at least one code point). Blanks at
// a break belong to neither line.
void WrapParagraph(const QString& S, qsizetype Start, qsizetype End, int Width, const TFontEntry& F,
                   std::vector<TLine>& Lines) {
  const QFontMetrics& M = F.Metrics;
  qsizetype pos = Start;
  if (pos == End) {
    Lines.push_back({pos, 0});
    return;
  }
  const bool summable = Summable(S, Start, End);
  if (!summable) {
    // A paragraph that fits is one line: one measurement settles it.
    qsizetype last = End;
    while (last > pos && IsBlank(S[last - 1].unicode())) --last;
    if (last == pos || Advance(M, S, pos, last - pos) <= Width) {
      Lines.push_back({pos, last == pos ? End - pos : last - pos});
      return;
    }
  }
  TLineMeasure measure(S, M, summable ? &PieceWidthsFor(F) : nullptr, Width, F.LineHeight);
  while (pos < End) {
    qsizetype lineEnd = -1;  // end of the last word that fits
    qsizetype next = End;
    qsizetype i = pos;
    measure.Start(pos);
    while (true) {
      qsizetype j = i;
      while (j < End && IsBlank(S[j].unicode())) ++j;
      qsizetype k = j;
      while (k < End && !IsBlank(S[k].unicode())) ++k;
      if (k == j) {  // only blanks remain
        if (lineEnd < 0) lineEnd = End;
        next = End;
        break;
      }
      if (measure.Fits(j, k)) {
        lineEnd = k;
        i = k;
        if (k == End) {
          next = End;
          break;
        }
        continue;
      }
      if (lineEnd >= 0) {
        next = lineEnd;
        while (next < End && IsBlank(S[next].unicode())) ++next;
        break;
      }
      // The first word alone is too wide: cut it where it crosses the edge.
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
    Lines.push_back({pos, lineEnd - pos});
    pos = next;
  }
}

}  // namespace

int DrawText(HDC Dc, const std::string& Text, int Count, TRect& R, uint32_t Format) {
  if (Dc == nullptr) return 0;
  // Never split a UTF-8 sequence: a cut inside one keeps the text before it.
  const size_t bytes = Utf8CharStart(
      Text, Count < 0 ? Text.size() : std::min(Text.size(), static_cast<size_t>(Count)));

  const TFontEntry& font = Dc->FImpl->CurrentFont(*Dc->Font());
  const QFontMetrics& metrics = font.Metrics;
  QString s = QString::fromUtf8(Text.data(), static_cast<qsizetype>(bytes));

  // Prefix characters: "&x" underlines x, "&&" is one ampersand.
  std::vector<qsizetype> underlined;
  if ((Format & DT_NOPREFIX) == 0 && s.contains(u'&')) {
    QString plain;
    plain.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (s[i] != u'&') {
        plain.append(s[i]);
      } else if (i + 1 < s.size()) {
        ++i;
        if (s[i] != u'&' && s[i] != u'\r' && s[i] != u'\n') underlined.push_back(plain.size());
        plain.append(s[i]);
      }
    }
    s = std::move(plain);
  }

  // Sizes and places in 64 bits, clamped to the int range where they are stored: a
  // rectangle may span the whole range (a panel whose bevels are 2^31 - 1 wide leaves one
  // turned inside out at the ends of the range).
  auto Clamped = [](int64_t V) {
    return static_cast<int>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
  };
  const int width = Clamped(int64_t{R.Right} - R.Left);
  const bool wordBreak = (Format & DT_WORDBREAK) != 0;
  static std::vector<TLine> lines;
  lines.clear();
  const qsizetype n = s.size();
  if ((Format & DT_SINGLELINE) != 0) {
    lines.push_back({0, n});
  } else {
    qsizetype start = 0;
    while (true) {
      qsizetype i = start;
      while (i < n && s[i] != u'\r' && s[i] != u'\n') ++i;
      if (wordBreak) WrapParagraph(s, start, i, width, font, lines);
      else lines.push_back({start, i - start});
      if (i >= n) break;
      if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
      start = i + 1;
      if (start >= n) break;  // a break at the very end starts no further line
    }
  }

  const int lineHeight = font.LineHeight;
  const int height = Clamped(static_cast<int64_t>(lines.size()) * lineHeight);
  const uint32_t hAlign = Format & (DT_CENTER | DT_RIGHT);

  if ((Format & DT_CALCRECT) != 0) {
    if (!wordBreak) {
      int widest = 0;
      for (const TLine& l : lines)
        widest = std::max(widest, Advance(metrics, s, l.Start, l.Length));
      R.Right = MovedEdge(R.Left, widest);
    }
    R.Bottom = MovedEdge(R.Top, height);
    return height;
  }

  QPainter* P = RequirePainter(Dc);
  if (P == nullptr) return height;

  int64_t y = R.Top;
  if ((Format & DT_SINGLELINE) != 0) {
    if ((Format & DT_VCENTER) != 0) y = R.Top + (int64_t{R.Bottom} - R.Top - lineHeight) / 2;
    else if ((Format & DT_BOTTOM) != 0) y = int64_t{R.Bottom} - lineHeight;
  }

  const QRect box = ToQRect(R);
  std::optional<TClipScope> clip;
  if ((Format & DT_NOCLIP) == 0) {
    if (box.isEmpty()) return height;
    clip.emplace(P, *Dc->FImpl, box);
  }
  Dc->FImpl->UseFont(P, font);
  const QColor colour = ToQColor(Dc->Font()->Color());
  Dc->FImpl->UsePen(P, colour.rgb());

  for (const TLine& l : lines) {
    if (clip && y >= R.Bottom) break;
    if (l.Length > 0 && !(clip && y + lineHeight <= R.Top)) {
      const QString line = (l.Start == 0 && l.Length == n) ? s : s.mid(l.Start, l.Length);
      int64_t wide = R.Left;
      if (hAlign != DT_LEFT) {
        const int64_t w = metrics.horizontalAdvance(line);
        wide = (hAlign & DT_RIGHT) != 0 ? R.Right - w : R.Left + (width - w) / 2;
      }
      // Places handed to Qt stay within 2^29 pixels, as a canvas rectangle does (ToQRect),
      // so that Qt's own sums on them do not overflow either.
      auto OnDevice = [](int64_t V) {
        constexpr int64_t Far = int64_t{1} << 29;
        return static_cast<int>(std::clamp<int64_t>(V, -Far, Far));
      };
      const int64_t x = wide;
      P->drawText(QPoint(OnDevice(x), OnDevice(y + font.Ascent)), line);
      for (qsizetype u : underlined) {
        if (u < l.Start || u >= l.Start + l.Length) continue;
        const qsizetype at = u - l.Start;
        const int x0 = OnDevice(x + metrics.horizontalAdvance(line, static_cast<int>(at)));
        const int x1 = OnDevice(x + metrics.horizontalAdvance(
                                        line, static_cast<int>(NextPoint(line, at, line.size()))));
        const int uy = OnDevice(y + font.Ascent + std::max(1, metrics.underlinePos()));
        P->fillRect(QRect(x0, uy, std::max(1, x1 - x0), std::max(1, metrics.lineWidth())), colour);
      }
    }
    y += lineHeight;
  }
  clip.reset();
  Dc->DoChange();
  return height;
}

}  // namespace vcl
