#pragma once
// The exception family, number conversions, file tests and text helpers.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace vcl {

// The base of every error the platform and the library raise. Message() is the text
// shown to the user.
class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
  const std::string& Message() const { return FMessage; }
  void SetMessage(std::string Message) { FMessage = std::move(Message); }
  const char* what() const noexcept override { return FMessage.c_str(); }
  // The class name of the dynamic type, without namespace ("EConvertError").
  std::string ClassName() const;

private:
  std::string FMessage;
};

// A value that cannot be converted or assigned.
class EConvertError : public Exception {
  using Exception::Exception;
};
// An index outside a list, or another misuse of a list.
class EListError : public Exception {
  using Exception::Exception;
};
// A string list operation that its settings forbid (duplicates in a sorted list).
class EStringListError : public EListError {
  using EListError::EListError;
};
// A failed file operation; ErrorCode() is the operating system's error number.
class EInOutError : public Exception {
public:
  EInOutError(std::string Message, int ErrorCode)
      : Exception(std::move(Message)), FErrorCode(ErrorCode) {}
  int ErrorCode() const { return FErrorCode; }

private:
  int FErrorCode;
};
// Streams and form files.
class EStreamError : public Exception {
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFilerError : public EStreamError {
  using EStreamError::EStreamError;
};
class EReadError : public EFilerError {
  using EFilerError::EFilerError;
};
class EClassNotFound : public EFilerError {
  using EFilerError::EFilerError;
};
class EMethodNotFound : public EFilerError {
  using EFilerError::EFilerError;
};
class EInvalidImage : public EFilerError {
  using EFilerError::EFilerError;
};
// A text form file that does not parse; the message names line and column.
class EParserError : public Exception {
public:
  EParserError(std::string Message, int Line, int Column)
      : Exception(std::move(Message)), FLine(Line), FColumn(Column) {}
  int Line() const { return FLine; }
  int Column() const { return FColumn; }

private:
  int FLine;
  int FColumn;
};
// A picture file of an unknown kind or that cannot be decoded.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
// A grid operation on a row, column or cell that does not allow it.
class EInvalidGridOperation : public Exception {
  using Exception::Exception;
};
// A component name that is not a valid identifier or is taken.
class EComponentError : public Exception {
  using Exception::Exception;
};
// A window-system resource that cannot be had.
class EOutOfResources : public Exception {
  using Exception::Exception;
};
// Memory that cannot be had: what the platform raises where an allocation fails (a form
// read, a data-file load, a picture decode) instead of letting std::bad_alloc through.
// The message is a sentence that says what could not be done.
class EOutOfMemory : public Exception {
  using Exception::Exception;
};

// Decimal text of a number.
std::string IntToStr(int64_t Value);
// Hexadecimal text, upper case, at least Digits digits.
std::string IntToHex(int64_t Value, int Digits);
// Decimal, or hexadecimal with a leading '$' or "0x"; optional sign; surrounding blanks
// are not allowed. Raises EConvertError "'abc' is not a valid integer value".
int32_t StrToInt(const std::string& S);
bool TryStrToInt(const std::string& S, int32_t& Value);
int32_t StrToIntDef(const std::string& S, int32_t Default);

// True when Name names an existing file that is not a directory. An empty name is no file.
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Name);
std::string ExtractFileExt(const std::string& FileName);  // ".bmp", with the dot
std::string ExtractFileName(const std::string& FileName);
std::string ExtractFilePath(const std::string& FileName);  // with the trailing '/'

std::string UpperCase(const std::string& S);  // ASCII letters only
std::string LowerCase(const std::string& S);
bool SameText(const std::string& A, const std::string& B);  // ASCII case-insensitive
// S without the control characters and spaces at either end.
std::string Trim(const std::string& S);

// A blank is a space or a tab; line breaks and other control characters are not blanks.
constexpr bool IsBlank(char32_t C) { return C == U' ' || C == U'\t'; }
// S without its leading blanks, without its trailing blanks, and without either: a view
// of S.
std::string_view StripLeadingBlanks(std::string_view S);
std::string_view StripTrailingBlanks(std::string_view S);
std::string_view StripBlanks(std::string_view S);

}  // namespace vcl
