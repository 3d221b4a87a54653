#pragma once
// The data-file line parser: splits a line into fields and stores them in one row of a
// TOrvikGrid, attaching the pictures that the line refers to. The grid holds one parser
// for its whole life; the parser keeps its buffers from line to line and from load to load.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls/grids/store/CellStore.h"

namespace vcl {
class TPicture;
}

namespace orvik {

class TOrvikGrid;

// What one load remembers of the picture files it has met: whether a path names a regular
// file and which file that is (device and inode), which folders are missing, and each
// picture it has decoded, so that a file that many cells name, under any spelling of its
// path (pics/x.png, pics/./x.png, a link to it), is read and decoded once per load, and the
// files of a missing folder cost one look-up of the folder. Every cell still gets a picture
// of its own; the pictures of one file share its decoded image.
//
// The decoded pictures of one load hold at most Budget pixels together (MaxLoadPixels by
// default: 2^27, 512 MiB at four bytes a pixel, two pictures of the platform's largest
// size). A picture that would take the load past it is refused from its header, before it
// is decoded, with EInvalidGraphic naming the file and the budget; each picture is also
// held to the platform's own limit (MaxPicturePixels, platform/graphics/Graphics.h).
class TPictureFiles {
public:
  static constexpr int64_t MaxLoadPixels = int64_t{1} << 27;

  explicit TPictureFiles(int64_t Budget = MaxLoadPixels);
  ~TPictureFiles();
  bool IsPictureFile(const std::string& Path);
  // Loads the picture at Path into Picture, decoding the file only the first time (a path
  // that IsPictureFile has not seen is looked up here).
  void LoadPicture(vcl::TPicture* Picture, const std::string& Path);
  // Pixels of the pictures decoded so far in this load.
  int64_t DecodedPixels() const { return FDecodedPixels; }

private:
  // A file by its identity on the system.
  struct TFileId {
    uint64_t Device = 0, Inode = 0;
    bool operator==(const TFileId&) const = default;
  };
  struct TFileIdHash {
    size_t operator()(const TFileId& F) const {
      return std::hash<uint64_t>()(F.Device * 0x9E3779B97F4A7C15ull ^ F.Inode);
    }
  };
  struct TFileLookup {
    bool Regular = false;
    TFileId Id;
  };
  bool IsMissingFolder(const std::string& Folder);
  const TFileLookup& Lookup(const std::string& Path);
  std::unordered_map<std::string, TFileLookup> FFiles;
  std::unordered_map<std::string, bool> FMissingFolders;
  std::unordered_map<TFileId, std::unique_ptr<vcl::TPicture>, TFileIdHash> FPictures;
  int64_t FBudget;
  int64_t FDecodedPixels = 0;
};

// How a load shares a large file out among threads: a file of at least ParallelFrom bytes
// is parsed on up to MaxThreads threads (0: one per processor that the process may run
// on, and none but the calling thread when it may run on fewer than three), each given
// BytesPerThread bytes at least; a smaller file, or one that would get a single thread, is
// loaded on the calling thread alone.
struct TLoadPlan {
  size_t ParallelFrom = size_t{2} << 20;
  size_t BytesPerThread = size_t{256} << 10;
  unsigned MaxThreads = 0;
};

// A picture that a helper's line asks for: the cell, the path, and the line, whose row
// the helper has already written with the text the cell has once the picture is attached.
struct TPictureRef {
  int Row;
  int Col;
  std::string Path;
  const char* Line;
};

// One parser works on one thread. The grid's own parser writes rows through the grid and
// attaches pictures as it meets them. A helper's parser (SetHelper) runs on a helper
// thread during a parallel load: it only reads the grid, writes its rows through a store
// writer of its own, and hands each picture to attach to the loading thread as a
// TPictureRef, in line order.
class TDataFileParser {
public:
  explicit TDataFileParser(TOrvikGrid& Grid) : FGrid(Grid) {}

  // Makes this a helper's parser: rows go through Writer, the picture files are looked
  // at through Files (the helper's own), and pictures to attach are added to Refs.
  void SetHelper(vcl::TCellStore::TRowWriter* Writer, TPictureFiles* Files,
                 std::vector<TPictureRef>* Refs) {
    FWriter = Writer;
    FPictureFiles = Files;
    FRefs = Refs;
  }

  // How the grid's loads use threads (the grid's own parser's plan counts).
  TLoadPlan Plan;

  // Parses the line at Line into row ARow and returns where parsing stopped (a line end,
  // a zero character, or the comma after the last column's field). The line must end in a
  // CR, LF or zero character with at least 63 readable bytes after it.
  const char* ParseRow(const char* Line, int ARow);
  // Parses the Length bytes at Line (a line without its end) into row ARow; a row outside
  // the grid is left alone.
  void ParseLine(const char* Line, size_t Length, int ARow);
  // The picture files of the load that is running, or null outside a load (then each
  // reference looks at its file afresh). The parser does not own them.
  void SetPictureFiles(TPictureFiles* Files) { FPictureFiles = Files; }

private:
  // ParseRow in each build of the byte scanner (TScanPath, DataFileScan.h).
  template <class TScan>
  const char* ParseRowWith(const char* Line, int ARow);
  const char* ParseRowPlain(const char* Line, int ARow);
  const char* ParseRowSse2(const char* Line, int ARow);
  const char* ParseRowAvx2(const char* Line, int ARow);

  // A picture reference of field text Field in cell (ACol, ARow) while ParseRow runs; Old
  // views the row's texts before the line and is moved if the row's texts move.
  void AttachPicture(int ACol, int ARow, std::string_view Field, const std::string_view*& Old);
  // Writes columns 0..Count-1 of the parsed row and returns Stop.
  const char* Finish(int ARow, const char* Stop, int Count);

  // A helper's picture reference: the row's text for the cell, if it is to change, and
  // the picture for the loading thread.
  void HandOverPicture(int ACol, int ARow, std::string Path, const std::string_view*& Old);

  TOrvikGrid& FGrid;
  TPictureFiles* FPictureFiles = nullptr;
  // A helper's store writer and picture list (both null for the grid's own parser); the
  // column of the line that has been given a picture (-1: none yet), and the columns that
  // the row write must cover because a picture cell got its " ".
  vcl::TCellStore::TRowWriter* FWriter = nullptr;
  std::vector<TPictureRef>* FRefs = nullptr;
  const char* FLine = nullptr;
  int FPictureCol = -1;
  int FMinCount = 0;
  // The row being parsed: the text each cell will get, written to the row in one step; the
  // row's texts before the line; and empty texts for a row that has none.
  std::vector<std::string_view> FRowTexts;
  std::vector<std::string_view> FOldTexts;
  std::vector<std::string_view> FNoTexts;
  // Fields broken by quotes are gathered here, one string each; they stay put until the
  // row is written (a deque never moves its elements), and are reused line after line.
  std::deque<std::string> FAssembled;
  size_t FAssembledUsed = 0;
  // ParseLine's copy of a line, ended as ParseRow needs.
  std::string FLineCopy;
};

}  // namespace orvik
