// The contents that all three painters show.

#include <string>

#include "bench/paint/PaintBench.h"

namespace paintbench {

namespace {
const char* const Words[] = {"alpha",  "bravo", "charlie", "delta",  "echo",    "foxtrot",
                             "golf",   "hotel", "india",   "juliet", "kilo",    "lima",
                             "meadow", "north", "granite", "copper", "harbour", "linen"};
// Deterministic, so every painter gets the same words: Seed 1 and Count 2 pick entries 7 and 12,
// "hotel meadow". The step 5 shares no factor with 18, so a phrase repeats no word within 18. Seed
// must not be negative, as it leads to an index.
std::string Phrase(int Seed, int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) {
    if (i) s += ' ';
    s += Words[(Seed * 7 + i * 5) % 18];
  }
  return s;
}
}  // namespace

Clip ColumnClip(int Col) {
  if (Col >= 3 && Col <= 5) return ClipEllipsis;
  if (Col == 6 || Col == 7) return ClipWrap;
  return ClipPlain;
}

// Row counts body rows from 0. In column 2, row 123 gives 123 * 37 = 4551 and 123 % 100 = 23,
// hence "4551.23".
std::string CellText(int Col, int Row) {
  switch (Col) {
    case 0: return std::to_string(Row);
    case 1: return Phrase(Row, 2);
    case 2: return std::to_string(Row * 37 % 100000) + "." + std::to_string(Row % 100);
    case 3:
    case 4:
    // Three to six words, varying with row and column.
    case 5: return Phrase(Row + Col, 3 + (Row + Col) % 4);  // often too wide
    case 6:
    case 7: return Phrase(Row * 3 + Col, 6);  // wraps
    case CheckColumn: return " ";
    default: return HasPicture(Row) ? Phrase(Row, 1) : Phrase(Row + 1, 2);
  }
}

std::string Title(int Col) { return "Column " + std::to_string(Col); }

bool HasPicture(int Row) { return Row % PictureEvery == 0; }
bool IsChecked(int Row) { return Row % 3 == 0; }

}  // namespace paintbench
