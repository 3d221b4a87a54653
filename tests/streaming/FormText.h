#pragma once
// A form's two encodings for the filer tests: converting between the text and the binary
// form, and writing a component into a string in either.

#include <string>

#include "platform/streaming/Filer.h"

namespace streamtest {

inline std::string ToBinary(const std::string& Text) {
  vcl::TStringStream In(Text), Out;
  vcl::ObjectTextToBinary(&In, &Out);
  return Out.DataString();
}

inline std::string ToText(const std::string& Bin) {
  vcl::TStringStream In(Bin), Out;
  vcl::ObjectBinaryToText(&In, &Out);
  return Out.DataString();
}

inline std::string Write(vcl::TComponent* Root, vcl::TStreamOriginalFormat Format) {
  vcl::TStringStream S;
  vcl::WriteComponentToStream(&S, Root, Format);
  return S.DataString();
}

}  // namespace streamtest
