// UTF-8 encoding of a code point.

#include "platform/core/Utf8.h"

namespace vcl {

void AppendUtf8(std::string& Text, char32_t CodePoint) {
  char32_t Cp = CodePoint;
  // The replacement happens before the length is chosen, so an invalid value is written as the
  // three bytes of U+FFFD.
  if ((Cp >= 0xD800 && Cp <= 0xDFFF) || Cp > 0x10FFFF) Cp = 0xFFFD;
  if (Cp < 0x80) {
    Text += static_cast<char>(Cp);
  } else if (Cp < 0x800) {
    Text += static_cast<char>(0xC0 | (Cp >> 6));
    Text += static_cast<char>(0x80 | (Cp & 0x3F));
  } else if (Cp < 0x10000) {
    // Four bits go into the lead byte and six into each continuation byte: U+20AC becomes E2 82
    // AC.
    Text += static_cast<char>(0xE0 | (Cp >> 12));
    Text += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Text += static_cast<char>(0x80 | (Cp & 0x3F));
  } else {
    Text += static_cast<char>(0xF0 | (Cp >> 18));
    Text += static_cast<char>(0x80 | ((Cp >> 12) & 0x3F));
    Text += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Text += static_cast<char>(0x80 | (Cp & 0x3F));
  }
}

// Shares AppendUtf8's replacement rule, so the result is never empty, even for code point 0.
std::string Utf8Encode(char32_t CodePoint) {
  std::string Text;
  AppendUtf8(Text, CodePoint);
  return Text;
}

}  // namespace vcl
