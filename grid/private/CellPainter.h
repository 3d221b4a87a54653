#pragma once
// What TOrvikGrid's cell painting keeps from cell to cell and from frame to frame
// (grid/Paint.cpp): reused text buffers, so that painting a cell allocates nothing once
// they have grown, and the ellipsis cuts found so far. Each grid has its own, so that a
// grid's painting never depends on what another grid painted before it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Graphics.h"

namespace orvik {

// The ellipsis cut of a text depends only on the text, the width available and the
// font's metrics, and finding it measures the text several times. A repaint shows the same
// texts again, so each result is remembered: the number of bytes kept, or -1 for a text
// that fits. Colour does not change a width and is not part of the key.
class TEllipsisCache {
public:
  // The remembered result for Text in Font at Avail, or nullptr.
  const int* Find(const vcl::TFont& Font, int Avail, const std::string& Text) {
    MakeKey(Font, Avail, Text);
    const auto It = FEntries.find(FKey);
    return It == FEntries.end() ? nullptr : &It->second;
  }
  // Remembers the result for the key of the last Find.
  void Store(int Kept) {
    if (FEntries.size() >= MaxEntries) FEntries.clear();
    FEntries.emplace(FKey, Kept);
  }

private:
  static constexpr size_t MaxEntries = 8192;

  template <class T>
  void Append(T Value) {
    FKey.append(reinterpret_cast<const char*>(&Value), sizeof Value);
  }
  void MakeKey(const vcl::TFont& Font, int Avail, const std::string& Text) {
    FKey.clear();
    Append(static_cast<int32_t>(Avail));
    Append(static_cast<int32_t>(Font.Height()));
    Append(static_cast<int32_t>(Font.PixelsPerInch()));
    Append(Font.Style().ToBits());
    Append(static_cast<uint8_t>(Font.Pitch()));
    Append(static_cast<uint32_t>(Font.Name().size()));
    FKey += Font.Name();
    FKey += Text;
  }

  std::string FKey;  // reused, so that a lookup allocates nothing
  std::unordered_map<std::string, int> FEntries;
};

// The buffers of one cell's painting. A cell painted from inside another one's painting
// (by a handler of the canvas) takes a set of its own (TCellPainter::Take).
struct TCellPaintBuffers {
  std::string Text;                 // the part of the cell's text that can show
  std::string Showable;             // where TextThatCanShow builds a cut text
  std::string Cut;                  // a text cut for the ellipsis, with its "..."
  std::string Prefix;               // the prefix that the ellipsis search measures
  std::vector<uint32_t> CutPoints;  // where the code points of a text start, and its end
};

// A grid's painting state: the ellipsis cuts and the buffers of the cell being painted.
class TCellPainter {
public:
  TEllipsisCache& Ellipsis() { return FEllipsis; }
  // The buffers for one cell, lent until the returned guard ends.
  class TLease {
  public:
    explicit TLease(TCellPainter& Owner) : FOwner(Owner) {
      if (FOwner.FInUse) {
        FOwn = true;  // a nested cell: buffers of its own, freed when it ends
      } else {
        FOwner.FInUse = true;
      }
    }
    ~TLease() {
      if (!FOwn) FOwner.FInUse = false;
    }
    TLease(const TLease&) = delete;
    TLease& operator=(const TLease&) = delete;
    TCellPaintBuffers& Buffers() { return FOwn ? FNested : FOwner.FBuffers; }

  private:
    TCellPainter& FOwner;
    bool FOwn = false;
    TCellPaintBuffers FNested;
  };

private:
  TEllipsisCache FEllipsis;
  TCellPaintBuffers FBuffers;
  bool FInUse = false;
};

}  // namespace orvik
