#pragma once
// Helpers shared by the TOrvikGrid test programs: a grid that opens its protected steps and
// counts its repaints, cell objects that count how many of them are alive, temporary
// folders and whole-file reads and writes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "grid/OrvikGrd.h"
#include "tests/common/FileTestUtil.h"

namespace orvik_test {

// The grid with its protected steps opened for tests, and a count of its repaints.
class TTestGrid : public orvik::TOrvikGrid {
public:
  explicit TTestGrid(vcl::TComponent* AOwner = nullptr) : orvik::TOrvikGrid(AOwner) {}
  using orvik::TOrvikGrid::ColumnMoved;
  using orvik::TOrvikGrid::ParseLine;
  using orvik::TOrvikGrid::SizeChanged;
  using orvik::TOrvikGrid::SizeChanging;
  void Repaint() override {
    ++Repaints;
    orvik::TOrvikGrid::Repaint();
  }
  int Repaints = 0;
};

// Cell objects that count their live instances.
class TCountedPicture : public vcl::TPicture {
public:
  TCountedPicture() { ++Live; }
  ~TCountedPicture() override { --Live; }
  static inline int Live = 0;
};
class TCountedState : public orvik::TOrvikCheckBoxState {
public:
  TCountedState() { ++Live; }
  ~TCountedState() override { --Live; }
  static inline int Live = 0;
};
class TCountedObject : public vcl::TObject {
public:
  TCountedObject() { ++Live; }
  ~TCountedObject() override { --Live; }
  static inline int Live = 0;
};

using testcommon::TTempDir;

inline void WriteFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) throw std::runtime_error("cannot write " + Path);
}

inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A column definition with the given control type and default check state.
inline std::unique_ptr<orvik::TColumn> MakeColumn(orvik::TControlType Type = orvik::ctNone,
                                                  bool Checked = false) {
  auto Column = std::make_unique<orvik::TColumn>();
  Column->SetControlType(Type);
  Column->SetChecked(Checked);
  return Column;
}

// Adds definitions to the grid's own list: one per entry of Types, checked as given.
inline void AddColumns(orvik::TOrvikGrid& Grid,
                       std::initializer_list<std::pair<orvik::TControlType, bool>> Types) {
  for (const auto& [Type, Checked] : Types) {
    auto Column = MakeColumn(Type, Checked);
    Grid.Columns()->Add(Column.get());
  }
}

inline orvik::TOrvikCheckBoxState* StateAt(const orvik::TOrvikGrid& Grid, int ACol, int ARow) {
  return dynamic_cast<orvik::TOrvikCheckBoxState*>(Grid.Objects(ACol, ARow));
}

inline vcl::TPicture* PictureAt(const orvik::TOrvikGrid& Grid, int ACol, int ARow) {
  return dynamic_cast<vcl::TPicture*>(Grid.Objects(ACol, ARow));
}

// Writes a small real PNG picture of the given size.
inline void MakePicture(const std::string& Path, int Width = 4, int Height = 3) {
  vcl::TBitmap Bitmap;
  Bitmap.SetSize(Width, Height);
  Bitmap.SaveToFile(Path);
}

}  // namespace orvik_test
