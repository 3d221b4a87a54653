// Number conversions, file tests and text helpers.

#include "platform/core/SysUtils.h"

#include <sys/stat.h>

#include <limits>

#include "platform/core/System.h"

namespace vcl {

// Supplies the basic conversions and text helpers that the rest of the platform builds on. Integer
// parsing has one core, TryStrToInt, which reports failure by its result; StrToInt turns that into
// an exception and StrToIntDef into a default. Case folding and trimming work byte by byte on
// ASCII, and the path helpers only look at the text, while the two existence tests ask the file
// system.
std::string Exception::ClassName() const { return ClassNameOf(typeid(*this)); }

std::string IntToStr(int64_t Value) { return std::to_string(Value); }

std::string IntToHex(int64_t Value, int Digits) {
  static const char hex[] = "0123456789ABCDEF";
  // The unsigned cast makes the shift bring in zeros, so the loop ends for negative values as
  // well: -1 gives sixteen F digits. The loop body runs at least once, so 0 gives "0"; with Digits
  // 4, 10 gives "000A".
  uint64_t v = static_cast<uint64_t>(Value);
  std::string s;
  do {
    s.insert(s.begin(), hex[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  if (Digits > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(Digits) - s.size(), '0');
  return s;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryStrToInt(const std::string& S, int32_t& Value) {
  size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
    negative = S[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < S.size() && S[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix without digits is no number. Value is left untouched on every failure.
  if (i >= S.size()) return false;
  uint64_t v = 0;
  if (hex) {
    // Hexadecimal text is a 32-bit pattern: "$FFFFFFFF" is -1, as colour values need.
    for (; i < S.size(); ++i) {
      int d = HexDigit(S[i]);
      if (d < 0) return false;
      v = v * 16 + static_cast<uint64_t>(d);
      // Checking after each digit keeps v within 32 bits, so the next multiplication cannot
      // overflow.
      if (v > 0xFFFFFFFFull) return false;
    }
    uint32_t bits = static_cast<uint32_t>(v);
    // The sign negates the pattern modulo 2^32: "-$1" becomes $FFFFFFFF, which is -1.
    if (negative) bits = 0u - bits;
    Value = static_cast<int32_t>(bits);
    return true;
  }
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return false;
    v = v * 10 + static_cast<uint64_t>(S[i] - '0');
    // The bound is 2147483648, one above the largest int32_t, so that "-2147483648" can pass; the
    // check after the loop refuses that number without a minus sign.
    if (v > 0x80000000ull) return false;
  }
  if (!negative && v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  Value = negative ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(const std::string& S) {
  int32_t v = 0;
  if (!TryStrToInt(S, v)) throw EConvertError("'" + S + "' is not a valid integer value");
  return v;
}

int32_t StrToIntDef(const std::string& S, int32_t Default) {
  int32_t v = 0;
  return TryStrToInt(S, v) ? v : Default;
}

bool FileExists(const std::string& FileName) {
  if (FileName.empty()) return false;
  struct stat st {};
  // stat follows symbolic links, so a link to a missing file counts as absent. Devices and pipes
  // count as files.
  return ::stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& Name) {
  if (Name.empty()) return false;
  struct stat st {};
  return ::stat(Name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExtractFileExt(const std::string& FileName) {
  std::string::size_type dot = FileName.rfind('.');
  std::string::size_type slash = FileName.rfind('/');
  // A dot before the last slash belongs to a folder: "/a.b/c" has no extension. A name such as
  // ".profile" is all extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return FileName.substr(dot);
}

std::string ExtractFileName(const std::string& FileName) {
  std::string::size_type slash = FileName.rfind('/');
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& FileName) {
  std::string::size_type slash = FileName.rfind('/');
  // Keeps the slash, so this result followed by that of ExtractFileName gives FileName back.
  return slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
}

std::string UpperCase(const std::string& S) {
  std::string r = S;
  // Bytes outside 'a' to 'z' stay as they are, which leaves multibyte UTF-8 characters intact.
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string LowerCase(const std::string& S) {
  std::string r = S;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool SameText(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  return LowerCase(A) == LowerCase(B);
}

std::string Trim(const std::string& S) {
  // The comparisons below use unsigned bytes; as signed chars, UTF-8 bytes from 128 up would be
  // negative and be trimmed as blanks.
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

std::string_view StripLeadingBlanks(std::string_view S) {
  size_t b = 0;
  while (b < S.size() && IsBlank(static_cast<unsigned char>(S[b]))) ++b;
  return S.substr(b);
}

std::string_view StripTrailingBlanks(std::string_view S) {
  size_t e = S.size();
  while (e > 0 && IsBlank(static_cast<unsigned char>(S[e - 1]))) --e;
  return S.substr(0, e);
}

std::string_view StripBlanks(std::string_view S) {
  // The result points into the caller's characters and must not outlive them. Unlike Trim it stops
  // at line breaks: "\ta\n" gives "a\n".
  return StripTrailingBlanks(StripLeadingBlanks(S));
}

}  // namespace vcl
