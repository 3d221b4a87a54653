// The peers of our loader and saver: the floor, a getline-and-split reader, a one-write
// saver, and a QTableWidget holding the same texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "bench/datafile/DataFileBench.h"

namespace dfbench {

// The second number in statm counts resident pages, so it is scaled by the page size: 2560 pages
// of 4096 bytes give 10485760.
size_t ResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) throw std::runtime_error("cannot read /proc/self/statm");
  unsigned long size = 0, resident = 0;
  const int got = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  if (got != 2) throw std::runtime_error("cannot parse /proc/self/statm");
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy, so the caller's order stays. {3,1,2} gives 2, {4,1,3,2} gives 2.5, and an
// empty list gives 0.
double Median(std::vector<double> V) {
  if (V.empty()) return 0;
  std::sort(V.begin(), V.end());
  const size_t n = V.size();
  return n % 2 ? V[n / 2] : (V[n / 2 - 1] + V[n / 2]) / 2;
}

size_t CountLines(const std::string& File) {
  const int fd = ::open(File.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + File);
  // Static, so that only the first call pays for allocating and zeroing the block; calls must not
  // overlap, since they share it.
  static std::vector<char> buf(1 << 20);
  size_t lines = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      ::close(fd);
      throw std::runtime_error("cannot read " + File);
    }
    if (n == 0) break;
    const char* p = buf.data();
    const char* end = p + n;
    // Each search resumes just past the last line feed. When that was the block's last byte, the
    // length is 0 and memchr returns null. A final line without a line feed is not counted.
    while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
      ++lines;
      ++p;
    }
  }
  ::close(fd);
  return lines;
}

// The line a,"b,c",d becomes three fields: a, then b,c, then d. An empty line still gives a row
// with one empty field. Quoted mode starts afresh on each line, so a quoted field cannot span two.
Rows GetlineSplit(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + File);
  Rows rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string>& row = rows.emplace_back();
    std::string field;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        row.push_back(std::move(field));
        // A moved-from string has no specified content, so it is cleared before it is filled
        // again.
        field.clear();
      } else {
        field.push_back(c);
      }
    }
    row.push_back(std::move(field));
  }
  return rows;
}

namespace {

// For a text of blanks only, b reaches e and the result is empty; b never exceeds the size, so
// substr cannot throw.
void StripBlanks(std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && (S[b] == ' ' || S[b] == '\t')) ++b;
  while (e > b && (S[e - 1] == ' ' || S[e - 1] == '\t')) --e;
  S = S.substr(b, e - b);
}

// A relative path is resolved against the current directory; a folder does not count as a file.
bool FileExists(const std::string& Path) {
  struct stat st;
  return ::stat(Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Rows GridTexts(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + File);
  Rows rows;
  std::string line;
  while (std::getline(in, line, '\r')) {
    // Lines end at a carriage return, and a line feed right after it is swallowed here; otherwise
    // it would begin the next row's first field.
    if (in.peek() == '\n') in.get();
    // Cut before splitting, so a field across the limit is shortened and those after it are lost.
    if (line.size() > 2048) line.resize(2048);
    std::vector<std::string>& row = rows.emplace_back(10);
    enum { text, quoted, picture } state = text;
    std::string field;
    size_t col = 0;
    // Moves to the next cell even when the field is blank, but then leaves the cell alone, which
    // keeps a " " set by endPicture.
    auto endField = [&] {
      StripBlanks(field);
      if (!field.empty() && col < row.size()) row[col] = field;
      ++col;
      field.clear();
    };
    // Does not advance col, so text after the brace lands in the same cell: for an existing file,
    // {a.bmp}Cap ends as "Cap", and {a.bmp} alone as " ".
    auto endPicture = [&] {
      StripBlanks(field);
      if (col < row.size() && FileExists(field) && row[col].empty()) row[col] = " ";
      field.clear();
    };
    size_t i = 0;
    for (; i < line.size() && col < row.size(); ++i) {
      const char c = line[i];
      if (c == '\0') break;
      // Tested first, so quotes and commas inside braces belong to the file name.
      if (state == picture) {
        if (c == '}') {
          endPicture();
          state = text;
        } else {
          field.push_back(c);
        }
      } else if (c == '"') {
        state = state == text ? quoted : text;
      } else if (state == quoted) {
        field.push_back(c);
      } else if (c == ',') {
        endField();
      } else if (c == '{') {
        state = picture;
      } else {
        field.push_back(c);
      }
    }
    // The last field has no comma to end it, and an unclosed picture is ended here too. Nothing is
    // left to store once ten cells are done.
    if (col < row.size()) {
      if (state == picture) endPicture();
      else endField();
    }
  }
  return rows;
}

void OneWrite(const std::string& File, const std::string& Bytes, bool Sync) {
  std::FILE* f = std::fopen(File.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + File);
  const size_t n = std::fwrite(Bytes.data(), 1, Bytes.size(), f);
  bool ok = n == Bytes.size();
  // The flush comes first because fsync covers only what has left the stdio buffer; ok stands last
  // so that both run even after a short write.
  if (Sync) ok = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0 && ok;
  // fclose is the first operand, so the file is closed whatever happened before, and an error on
  // its final flush is reported too.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + File);
}

std::string ReadAll(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + File);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t TableWidgetGrowth(int argc, char** argv, const Rows& Texts) {
  QApplication app(argc, argv);
  QTableWidget table(0, 10);
  // Taken once the application and the empty table exist, so neither they nor Texts count as
  // growth; the final reading happens while the items are still alive.
  const size_t before = ResidentBytes();
  table.setRowCount(static_cast<int>(Texts.size()));
  for (size_t r = 0; r < Texts.size(); ++r)
    for (size_t c = 0; c < Texts[r].size() && c < 10; ++c)
      if (!Texts[r][c].empty())
        table.setItem(static_cast<int>(r), static_cast<int>(c),
                      new QTableWidgetItem(QString::fromUtf8(
                          Texts[r][c].data(), static_cast<qsizetype>(Texts[r][c].size()))));
  return ResidentBytes() - before;
}

}  // namespace dfbench
