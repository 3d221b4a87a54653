// The grid's clipboard: the selected cells as tab-separated text, and a pasted block of
// such text written into the cells from the current one on.

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Grids.h"
#include "platform/controls/grids/private/GridPrivate.h"

namespace vcl {

namespace {

// A field that would not read back as itself is quoted: one holding a tab or a line
// break, or one that starts with a double quote.
bool NeedsQuotes(std::string_view S) {
  return S.find_first_of("\t\r\n") != std::string_view::npos || (!S.empty() && S[0] == '"');
}

void AppendField(std::string& Out, std::string_view S) {
  if (!NeedsQuotes(S)) {
    Out += S;
    return;
  }
  Out += '"';
  for (char Ch : S) {
    if (Ch == '"') Out += '"';
    Out += Ch;
  }
  Out += '"';
}

// Splits clipboard text into rows of fields: a tab ends a field, a line feed (or CR LF,
// or a lone CR) a row; a field that starts with a double quote runs to the matching
// quote, with "" standing for one quote inside. A line break at the very end ends the
// last row and adds no empty one.
std::vector<std::vector<std::string>> SplitBlock(std::string_view Text) {
  std::vector<std::vector<std::string>> Rows;
  if (Text.empty()) return Rows;
  std::vector<std::string> Row;
  std::string Field;
  size_t I = 0;
  const size_t N = Text.size();
  auto EndRow = [&] {
    Row.push_back(std::move(Field));
    Field.clear();
    Rows.push_back(std::move(Row));
    Row.clear();
  };
  while (I < N) {
    if (Field.empty() && Text[I] == '"') {
      // A quoted field, only when its closing quote ends the field; otherwise the quote
      // is an ordinary character.
      std::string Quoted;
      size_t J = I + 1;
      bool Closed = false;
      while (J < N) {
        if (Text[J] == '"') {
          if (J + 1 < N && Text[J + 1] == '"') {
            Quoted += '"';
            J += 2;
            continue;
          }
          Closed = true;
          ++J;
          break;
        }
        Quoted += Text[J++];
      }
      if (Closed && (J == N || Text[J] == '\t' || Text[J] == '\n' || Text[J] == '\r')) {
        Field = std::move(Quoted);
        I = J;
        if (I == N) break;
      } else {
        Field += Text[I++];
        continue;
      }
    }
    const char Ch = Text[I];
    if (Ch == '\t') {
      Row.push_back(std::move(Field));
      Field.clear();
      ++I;
    } else if (Ch == '\n' || Ch == '\r') {
      EndRow();
      I += Ch == '\r' && I + 1 < N && Text[I + 1] == '\n' ? 2 : 1;
    } else {
      Field += Ch;
      ++I;
    }
  }
  const char Last = Text[N - 1];
  if (Last != '\n' && Last != '\r') EndRow();
  return Rows;
}

}  // namespace

void TCustomGridPrivate::CopyToClipboard() {
  const TGridRect S = G.Selection();
  std::string Out;
  for (int R = S.Top; R <= S.Bottom; ++R) {
    if (R > S.Top) Out += '\n';
    for (int C = S.Left; C <= S.Right; ++C) {
      if (C > S.Left) Out += '\t';
      AppendField(Out, G.GetEditText(C, R));
    }
  }
  QApplication::clipboard()->setText(QString::fromStdString(Out));
}

void TCustomGridPrivate::PasteFromClipboard() {
  if (EditorShown) HideEditor(true);
  const std::string Text = QApplication::clipboard()->text().toStdString();
  const std::vector<std::vector<std::string>> Rows = SplitBlock(Text);
  const int Left = G.FCurrent.X, Top = G.FCurrent.Y;
  const int RowsIn = std::min<int>(static_cast<int>(Rows.size()), G.FRowCount - Top);
  for (int R = 0; R < RowsIn; ++R) {
    const std::vector<std::string>& Fields = Rows[static_cast<size_t>(R)];
    const int ColsIn = std::min<int>(static_cast<int>(Fields.size()), G.FColCount - Left);
    for (int C = 0; C < ColsIn; ++C)
      if (G.CanEditCell(Left + C, Top + R))
        G.SetEditText(Left + C, Top + R, Fields[static_cast<size_t>(C)]);
  }
}

}  // namespace vcl
