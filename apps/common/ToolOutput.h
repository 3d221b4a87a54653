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

#include "platform/core/Utf8.h"

namespace tool {

// Text with every non-printable byte written as \xNN (upper-case hex): C0 controls, DEL,
// C1 controls (U+0080 to U+009F, escaped byte by byte) and every byte that is no part of
// a well-formed UTF-8 code point (as vcl::Utf8CharLength walks them). Well-formed
// printable UTF-8 passes unchanged.
inline std::string Printable(std::string_view Text) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out;
  Out.reserve(Text.size());
  auto Byte = [&](size_t i) { return static_cast<unsigned char>(Text[i]); };
  size_t i = 0;
  while (i < Text.size()) {
    const unsigned char Lead = Byte(i);
    const size_t Length = vcl::Utf8CharLength(Text, i);
    const bool Control =
        Lead < 0x20 || Lead == 0x7F || (Length == 2 && Lead == 0xC2 && Byte(i + 1) <= 0x9F);
    const bool Broken = Length == 1 && Lead >= 0x80;
    if (Control || Broken) {
      for (size_t k = i; k < i + Length; ++k) {
        Out += "\\x";
        Out += Hex[Byte(k) >> 4];
        Out += Hex[Byte(k) & 0xF];
      }
    } else {
      Out.append(Text.substr(i, Length));
    }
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
