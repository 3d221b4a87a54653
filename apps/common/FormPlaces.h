#pragma once
// Where the bytes of a form that a tool reads came from, for its error messages.
//
// orvik-render and orvik-columns read a form as a binary copy without its event bindings:
// a text form converted first, then copied piece by piece with the bindings left out. An
// error found while the copy is read is at a byte of the copy; TFormPlaces turns it into
// the place in the file the user has: "line 3, column 5" in a text form, "at byte 120" in
// a binary one.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/streaming/Filer.h"

namespace tool {

class TFormPlaces {
public:
  // The form was a text form, converted with these positions.
  void SetText(vcl::TTextFormPositions Positions) {
    FText = true;
    FPositions = std::move(Positions);
  }
  // The copy's bytes from CopyOffset on came from the binary form's SourceOffset on (until
  // the next piece).
  void Piece(int64_t CopyOffset, int64_t SourceOffset) {
    FPieces.push_back({CopyOffset, SourceOffset});
  }
  // Forgets the pieces; a text form's positions stay.
  void ClearPieces() { FPieces.clear(); }
  // Forgets everything: the form is a binary one from now on.
  void Clear() {
    ClearPieces();
    FText = false;
    FPositions = vcl::TTextFormPositions();
  }

  std::string Describe(int64_t CopyOffset) const {
    int64_t Source = CopyOffset;
    auto It = std::upper_bound(
        FPieces.begin(), FPieces.end(), CopyOffset,
        [](int64_t O, const std::pair<int64_t, int64_t>& P) { return O < P.first; });
    if (It != FPieces.begin()) {
      --It;
      Source = It->second + (CopyOffset - It->first);
    }
    return FText ? FPositions.Describe(Source) : "at byte " + std::to_string(Source);
  }

private:
  bool FText = false;
  vcl::TTextFormPositions FPositions;
  std::vector<std::pair<int64_t, int64_t>> FPieces;  // (copy offset, source offset), rising
};

}  // namespace tool
