#pragma once
// Pieces the filer's implementation files share; not part of the platform's interface.

#include <string>

#include "platform/core/SysUtils.h"
#include "platform/streaming/Filer.h"

namespace vcl::filer_detail {

// A read error that already names the property and the position; outer levels pass it on.
class EFormError : public EReadError {
  using EReadError::EReadError;
};

// An identifier: a letter or '_', then letters, digits and '_'; with Dotted, several
// joined by single dots.
bool IsIdent(const std::string& S, bool Dotted);

// The name of a value kind for messages: "an integer", "a string".
const char* KindName(TValueType Kind);

}  // namespace vcl::filer_detail
