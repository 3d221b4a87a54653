#include <algorithm>
#include <optional>
#include <vector>

#include "platform/graphics/GraphicsImpl.h"
#include "platform/graphics/Windows.h"

namespace vcl {

namespace {

// One laid-out line: a piece of the text without its line break.
struct TLine {
  qsizetype Start;
  qsizetype Length;
};

bool IsBlank(QChar C) { return C == u' ' || C == u'\t'; }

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

// Breaks the paragraph [Start, End) into lines no wider than Width: at the last blank
// before a word that would cross the edge; a word wider than the line by itself is cut
// before the code point that crosses (each line keeps at least one code point). Blanks at
// a break belong to neither line.
void WrapParagraph(const QString& S, qsizetype Start, qsizetype End, int Width,
                   const QFontMetrics& M, std::vector<TLine>& Lines) {
  qsizetype pos = Start;
  if (pos == End) {
    Lines.push_back({pos, 0});
    return;
  }
  while (pos < End) {
    qsizetype lineEnd = -1;  // end of the last word that fits
    qsizetype next = End;
    qsizetype i = pos;
    while (true) {
      qsizetype j = i;
      while (j < End && IsBlank(S[j])) ++j;
      qsizetype k = j;
      while (k < End && !IsBlank(S[k])) ++k;
      if (k == j) {  // only blanks remain
        if (lineEnd < 0) lineEnd = End;
        next = End;
        break;
      }
      if (Advance(M, S, pos, k - pos) <= Width) {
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
        while (next < End && IsBlank(S[next])) ++next;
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
  size_t bytes = Count < 0 ? Text.size() : std::min(Text.size(), static_cast<size_t>(Count));
  // Never split a UTF-8 sequence: a cut inside one keeps the text before it.
  while (bytes > 0 && bytes < Text.size() &&
         (static_cast<unsigned char>(Text[bytes]) & 0xC0) == 0x80)
    --bytes;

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

  const int width = R.Right - R.Left;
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
      if (wordBreak)
        WrapParagraph(s, start, i, width, metrics, lines);
      else
        lines.push_back({start, i - start});
      if (i >= n) break;
      if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
      start = i + 1;
      if (start >= n) break;  // a break at the very end starts no further line
    }
  }

  const int lineHeight = font.LineHeight;
  const int height = static_cast<int>(lines.size()) * lineHeight;
  const uint32_t hAlign = Format & (DT_CENTER | DT_RIGHT);

  if ((Format & DT_CALCRECT) != 0) {
    if (!wordBreak) {
      int widest = 0;
      for (const TLine& l : lines) widest = std::max(widest, Advance(metrics, s, l.Start, l.Length));
      R.Right = R.Left + widest;
    }
    R.Bottom = R.Top + height;
    return height;
  }

  QPainter* P = Dc->RequirePainter();
  if (P == nullptr) return height;

  int y = R.Top;
  if ((Format & DT_SINGLELINE) != 0) {
    if ((Format & DT_VCENTER) != 0)
      y = R.Top + (R.Bottom - R.Top - lineHeight) / 2;
    else if ((Format & DT_BOTTOM) != 0)
      y = R.Bottom - lineHeight;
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
      int x = R.Left;
      if (hAlign != DT_LEFT) {
        const int w = metrics.horizontalAdvance(line);
        x = (hAlign & DT_RIGHT) != 0 ? R.Right - w : R.Left + (width - w) / 2;
      }
      P->drawText(QPoint(x, y + font.Ascent), line);
      for (qsizetype u : underlined) {
        if (u < l.Start || u >= l.Start + l.Length) continue;
        const qsizetype at = u - l.Start;
        const int x0 = x + metrics.horizontalAdvance(line, static_cast<int>(at));
        const int x1 = x + metrics.horizontalAdvance(line, static_cast<int>(NextPoint(line, at, line.size())));
        const int uy = y + font.Ascent + std::max(1, metrics.underlinePos());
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
