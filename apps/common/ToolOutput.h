#pragma once
// What the command-line tools (orvik-render, orvik-form) share for what they print.
//
// - Messages name files and quote values read from files; either may hold any byte.
//   Printable() turns every byte that is no printable character into \xNN, so a message
//   never puts a raw NUL, a control character or a broken UTF-8 sequence on a terminal.
// - A tool has done its work only when its standard output has been written:
//   FlushStandardOutput() flushes it and says whether anything written to it was lost
//   (a full disk, a closed descriptor), so the tool can fail instead of exiting 0.

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace tool {

// Text with every non-printable byte written as \xNN (upper-case hex): C0 controls, DEL,
// C1 controls (U+0080 to U+009F, escaped byte by byte) and every byte that does not begin
// a well-formed UTF-8 character (overlong forms, surrogates and code points beyond U+10FFFF
// included). Well-formed printable UTF-8 passes unchanged.
inline std::string Printable(std::string_view Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Text.size());
  auto Escape = [&](unsigned char Byte) {
    Out += "\\x";
    Out += Hex[Byte >> 4];
    Out += Hex[Byte & 0xF];
  };
  auto Byte = [&](size_t i) { return static_cast<unsigned char>(Text[i]); };
  size_t i = 0;
  while (i < Text.size()) {
    const unsigned char Lead = Byte(i);
    if (Lead < 0x80) {
      if (Lead < 0x20 || Lead == 0x7F) Escape(Lead);
      else Out += static_cast<char>(Lead);
      ++i;
      continue;
    }
    // Length and the range the second byte must lie in (which excludes overlong forms,
    // surrogates and values beyond U+10FFFF).
    size_t Length = 0;
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead >= 0xC2 && Lead <= 0xDF) Length = 2;
    else if (Lead == 0xE0) Length = 3, Low = 0xA0;
    else if (Lead >= 0xE1 && Lead <= 0xEC) Length = 3;
    else if (Lead == 0xED) Length = 3, High = 0x9F;
    else if (Lead >= 0xEE && Lead <= 0xEF) Length = 3;
    else if (Lead == 0xF0) Length = 4, Low = 0x90;
    else if (Lead >= 0xF1 && Lead <= 0xF3) Length = 4;
    else if (Lead == 0xF4) Length = 4, High = 0x8F;
    bool Valid = Length != 0 && i + Length <= Text.size() && Byte(i + 1) >= Low &&
                 Byte(i + 1) <= High;
    for (size_t k = 2; Valid && k < Length; ++k)
      Valid = Byte(i + k) >= 0x80 && Byte(i + k) <= 0xBF;
    const bool C1Control = Valid && Lead == 0xC2 && Byte(i + 1) <= 0x9F;
    if (!Valid || C1Control) {
      // An invalid byte alone is escaped; the next byte may begin a character of its own.
      const size_t Count = C1Control ? 2 : 1;
      for (size_t k = 0; k < Count; ++k) Escape(Byte(i + k));
      i += Count;
      continue;
    }
    Out.append(Text.substr(i, Length));
    i += Length;
  }
  return Out;
}

// The reason (an errno value) of the first failed WriteStandardOutput, 0 while none failed.
inline int StandardOutputError = 0;

// Writes Bytes to stdout; false when they could not all be written (the reason is kept
// for FlushStandardOutput: a later flush of a stream in error no longer knows it).
inline bool WriteStandardOutput(std::string_view Bytes) {
  errno = 0;
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) == Bytes.size()) return true;
  if (StandardOutputError == 0) StandardOutputError = errno;
  return false;
}

// Flushes std::cout and stdout. False when anything written to standard output could not
// be written; Error is then the reason (an errno value), or 0 where it is not known.
inline bool FlushStandardOutput(int& Error) {
  errno = 0;
  std::cout.flush();
  int First = errno;
  if (std::fflush(stdout) != 0 && First == 0) First = errno;
  if (!std::cout || std::ferror(stdout)) {
    Error = StandardOutputError != 0 ? StandardOutputError : First;
    return false;
  }
  return true;
}

}  // namespace tool
