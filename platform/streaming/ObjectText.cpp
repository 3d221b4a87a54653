// The text encoding of form files: conversion from and to the binary encoding, and the
// reading and writing of whole forms in either encoding.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/core/Utf8.h"
#include "platform/streaming/Filer.h"
#include "platform/streaming/private/FilerInternal.h"

namespace vcl {

using filer_detail::EFormError;
using filer_detail::IsIdent;

namespace {

// ---- Binary to text -----------------------------------------------------------------------

constexpr size_t StringPiece = 64;  // bytes of a string per text line before a '+'
// Each byte becomes two hex digits, so a full line holds 64 digits after its indent.
constexpr size_t BinaryLine = 32;   // bytes of binary data per text line

// One piece of a string: quoted runs, control characters as #nn.
void AppendQuoted(std::string& Out, const std::string& S, size_t From, size_t To) {
  // True while a quoted run is open. A control character closes the run first, so a, line feed, b
  // becomes 'a'#10'b'. A digit after a control character is set off the same way: line feed, 5
  // gives #10'5', and the 5 cannot be read as part of the code.
  bool Open = false;
  for (size_t I = From; I < To; ++I) {
    // Without the unsigned cast, bytes of non-ASCII characters could be negative where char is
    // signed and would pass the C < 32 test.
    unsigned char C = static_cast<unsigned char>(S[I]);
    if (C < 32 || C == 127) {
      if (Open) {
        Out += '\'';
        Open = false;
      }
      Out += '#';
      Out += std::to_string(C);
    } else {
      if (!Open) {
        Out += '\'';
        Open = true;
      }
      if (C == '\'') Out += '\'';
      Out += static_cast<char>(C);
    }
  }
  if (Open) Out += '\'';
}

// Seventeen significant digits are enough for a finite IEEE double to come back from strtod as the
// same value.
std::string FormatFloat(double D) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.17g", D);
  std::string S = Buf;
  // Keeps a whole number a float: 5 prints as "5", which NumberToken would read as an integer and
  // TextToBinary would write as an integer kind. "5.0" comes back as a float; 1e+20 already has
  // its exponent and stays as it is.
  if (S.find_first_of(".eE") == std::string::npos) S += ".0";
  return S;
}

// Walks the binary form once by recursion, pulling values from FReader and appending text to FOut.
// Each method consumes exactly its own part of the encoding, end mark included, so the next one
// starts at the right byte.
class TBinaryToText {
public:
  TBinaryToText(TStream* Input, std::string& Out) : FReader(Input), FOut(Out) {}

  void Run() {
    FReader.ReadSignature();
    Object(0, 0);
  }

private:
  void Indent(int N) { FOut.append(static_cast<size_t>(N), ' '); }

  void Object(int Ind, int Depth) {
    // The root is at depth 0, so depth 64 still passes and 65 throws. The check stands before
    // anything is read, which bounds the recursion whatever the stream holds.
    if (Depth > MaxFormNesting) throw EReadError("Objects nest too deeply");
    std::string Class = FReader.ReadStr();
    std::string Name = FReader.ReadStr();
    // Names go into the text unquoted, so one that is no identifier would change how the text
    // parses. Only the component's name may be empty.
    if (!IsIdent(Class, false)) throw EReadError("Invalid class name in stream");
    if (!Name.empty() && !IsIdent(Name, false))
      throw EReadError("Invalid component name in stream");
    Indent(Ind);
    FOut += "object ";
    // The binary encoding stores the class first, the text shows the name first;
    // TTextParser::Object swaps them back.
    FOut += Name.empty() ? Class : Name + ": " + Class;
    FOut += '\n';
    Properties(Ind + 2, Depth);
    while (!FReader.EndOfList()) Object(Ind + 2, Depth + 1);
    // EndOfList only looks at the end mark. This reads the one that closes the child list;
    // Properties has already read the one that closes the property list.
    FReader.ReadValue();
    Indent(Ind);
    FOut += "end\n";
  }

  // Properties up to and including the end mark.
  void Properties(int Ind, int Depth) {
    while (!FReader.EndOfList()) {
      std::string Name = FReader.ReadStr();
      if (!IsIdent(Name, true)) throw EReadError("Invalid property name in stream");
      Indent(Ind);
      FOut += Name;
      FOut += " = ";
      // Values start counting at the depth of their object, so lists inside a deeply nested object
      // have fewer levels left. TTextParser::Property counts the same way, which keeps both
      // directions at one limit.
      Value(Ind, Depth);
      FOut += '\n';
    }
    FReader.ReadValue();
  }

  void Value(int Ind, int Depth) {
    if (Depth > MaxFormNesting) throw EReadError("Lists nest too deeply");
    // The kind is only peeked at, because the typed read methods take the kind byte themselves.
    // The list and collection cases have no such method for their contents and read the byte
    // explicitly.
    TValueType K = FReader.NextValue();
    switch (K) {
      case vaInt8:
      case vaInt16:
      case vaInt32:
      case vaInt64: FOut += IntToStr(FReader.ReadInt64()); return;
      case vaDouble: FOut += FormatFloat(FReader.ReadFloat()); return;
      case vaString:
      case vaLString: String(FReader.ReadString(), Ind); return;
      case vaIdent:
      case vaTrue:
      case vaFalse:
      case vaNil: FOut += FReader.ReadIdent(); return;
      case vaSet: {
        FOut += '[';
        bool First = true;
        for (const std::string& M : FReader.ReadSet()) {
          if (!First) FOut += ", ";
          FOut += M;
          First = false;
        }
        FOut += ']';
        return;
      }
      case vaBinary: {
        std::string B = FReader.ReadBinary();
        static const char Hex[] = "0123456789ABCDEF";
        FOut += '{';
        for (size_t I = 0; I < B.size(); ++I) {
          // The line break comes before each group of 32 bytes, not after it: empty data gives
          // "{}", and 33 bytes give two lines.
          if (I % BinaryLine == 0) {
            FOut += '\n';
            Indent(Ind + 2);
          }
          unsigned char C = static_cast<unsigned char>(B[I]);
          FOut += Hex[C >> 4];
          FOut += Hex[C & 15];
        }
        FOut += '}';
        return;
      }
      case vaList:
        FReader.ReadValue();
        FOut += '(';
        while (!FReader.EndOfList()) {
          FOut += '\n';
          Indent(Ind + 2);
          Value(Ind + 2, Depth + 1);
        }
        FReader.ReadValue();
        FOut += ')';
        return;
      case vaCollection:
        FReader.ReadValue();
        FOut += '<';
        while (!FReader.EndOfList()) {
          // Each item is a property list opened by a list mark. Properties reads up to and
          // including the 0 that closes it, so the loop then stands at the next item or at the
          // collection's own end mark.
          TValueType Item = FReader.ReadValue();
          if (Item != vaList) throw EReadError("Invalid collection item in stream");
          FOut += '\n';
          Indent(Ind + 2);
          FOut += "item\n";
          Properties(Ind + 4, Depth + 1);
          Indent(Ind + 2);
          FOut += "end";
        }
        FReader.ReadValue();
        FOut += '>';
        return;
      // An end mark where a value should stand, such as a property name followed by 0, leaves the
      // switch and is reported below.
      case vaNull: break;
    }
    throw EReadError("Invalid property value (" + std::string(filer_detail::KindName(K)) +
                     " is no value)");
  }

  void String(const std::string& S, int Ind) {
    // The loop below writes nothing for an empty string, which would leave "Name = " without a
    // value.
    if (S.empty()) {
      FOut += "''";
      return;
    }
    size_t From = 0;
    while (From < S.size()) {
      // The cut moves back to the start of a character so that no UTF-8 sequence is split between
      // lines: if a two-byte character fills bytes 63 and 64, the first piece ends at 63. The max
      // with From + 1 makes the loop advance even when the bytes are not valid UTF-8.
      const size_t To =
          std::max(From + 1, Utf8CharStart(S, std::min(S.size(), From + StringPiece)));
      if (From > 0) {
        FOut += " +\n";
        Indent(Ind + 2);
      }
      AppendQuoted(FOut, S, From, To);
      From = To;
    }
  }

  TReader FReader;
  std::string& FOut;
};

// ---- Text to binary -----------------------------------------------------------------------

enum TTokenKind : uint8_t { tkEOF, tkSymbol, tkIdentTok, tkIntTok, tkFloatTok, tkStringTok };

// Line and Column are where the token starts, which is the place Error reports. Which of Symbol,
// Text, Int and Float holds the value depends on Kind.
struct TToken {
  TTokenKind Kind = tkEOF;
  char Symbol = 0;
  std::string Text;  // identifier or string value
  int64_t Int = 0;
  double Float = 0;
  int Line = 1;
  int Column = 1;
};

// A recursive-descent parser with one token of lookahead: FTok is the current token and FPos
// stands just past it. The binary form is written while the text is parsed, so a text that fails
// late may already have put bytes into the output.
class TTextParser {
public:
  TTextParser(std::string_view Text, TStream* Output, TTextFormPositions* Map)
      : FText(Text), FWriter(Output), FMap(Map) {}

  void Run() {
    // Loads the first token; the parsing methods below expect FTok to be filled when they are
    // called.
    Advance();
    // A byte-order mark is no part of the form.
    FWriter.WriteSignature();
    Object(0);
    if (FTok.Kind != tkEOF) Error("End of file expected");
    FWriter.FlushBuffer();
  }

private:
  // For errors inside a token, such as a bad character in a string, where the token's own start
  // would be misleading. Error uses the start of the current token.
  [[noreturn]] void ErrorAt(const std::string& Message, int Line, int Column) {
    throw EParserError(
        Message + " on line " + std::to_string(Line) + ", column " + std::to_string(Column), Line,
        Column);
  }
  [[noreturn]] void Error(const std::string& Message) { ErrorAt(Message, FTok.Line, FTok.Column); }

  std::string Describe(const TToken& T) const {
    switch (T.Kind) {
      case tkEOF: return "end of file";
      case tkSymbol: return std::string("'") + T.Symbol + "'";
      case tkIdentTok: return "identifier " + T.Text;
      case tkIntTok:
      case tkFloatTok: return "number";
      case tkStringTok: return "string";
    }
    return "token";
  }
  [[noreturn]] void Expected(const std::string& What) {
    Error(What + " expected but " + Describe(FTok) + " found");
  }

  // Character access with line and column (columns count characters, not bytes).
  int Peek(size_t Ahead = 0) const {
    size_t I = FPos + Ahead;
    // The end of the text is -1. The unsigned cast keeps a byte 0xFF at 255, so it cannot be taken
    // for the end.
    return I < FText.size() ? static_cast<unsigned char>(FText[I]) : -1;
  }
  // Needs FPos to be inside the text, so callers Peek first. A continuation byte moves FPos but
  // not the column: a two-byte character counts as one column.
  void Skip() {
    if (FText[FPos] == '\n') {
      ++FLine;
      FColumn = 1;
    } else if (Utf8CharStart(FText, FPos) == FPos) {
      ++FColumn;
    }
    ++FPos;
  }

  static bool IsLetter(int C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
  }
  static bool IsDigit(int C) { return C >= '0' && C <= '9'; }
  static int HexValue(int C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
  }

  void SkipBlanks() {
    while (true) {
      int C = Peek();
      if (C == ' ' || C == '\t' || C == '\r' || C == '\n') {
        Skip();
      } else if (FPos == 0 && C == 0xEF && Peek(1) == 0xBB && Peek(2) == 0xBF) {
        // FPos moves directly rather than through Skip, so the first visible character is still at
        // column 1. The test on FPos == 0 means the mark is accepted only at the very start.
        FPos += 3;
      } else {
        break;
      }
    }
  }

  // One string literal: quoted runs and #nn characters, without blanks between them.
  void StringToken() {
    // Gathers adjacent runs and codes into one value: 'a'#10'b' gives three characters in a single
    // token. The first character that is neither a quote nor # ends it.
    std::string S;
    while (true) {
      int C = Peek();
      if (C == '\'') {
        Skip();
        while (true) {
          int D = Peek();
          // A literal cannot run across a line end, so a missing quote is reported on its own
          // line; a line feed inside a string has to be written as #10.
          if (D < 0 || D == '\n' || D == '\r') ErrorAt("Unterminated string", FLine, FColumn);
          Skip();
          if (D == '\'') {
            // Two quotes in a row are one quote character and the run goes on: 'it''s' gives it's.
            // A single one closes the run.
            if (Peek() == '\'') {
              Skip();
              S += '\'';
              continue;
            }
            break;
          }
          S += static_cast<char>(D);
        }
      } else if (C == '#') {
        int L = FLine, Col = FColumn;
        Skip();
        uint64_t V = 0;
        int Digits = 0;
        if (Peek() == '$') {
          Skip();
          while (HexValue(Peek()) >= 0) {
            V = V * 16 + static_cast<uint64_t>(HexValue(Peek()));
            Skip();
            // Stopping at the ninth digit keeps V far from overflowing 64 bits; the test below
            // then rejects the code by its digit count.
            if (++Digits > 8) break;
          }
        } else {
          while (IsDigit(Peek())) {
            V = V * 10 + static_cast<uint64_t>(Peek() - '0');
            Skip();
            if (++Digits > 8) break;
          }
        }
        // Surrogates (D800 to DFFF) and values above 10FFFF are no Unicode characters and have no
        // valid UTF-8 form. The error points at the # that opened the code.
        if (Digits == 0 || Digits > 8 || V > 0x10FFFF || (V >= 0xD800 && V <= 0xDFFF))
          ErrorAt("Invalid character code", L, Col);
        AppendUtf8(S, static_cast<char32_t>(V));
      } else {
        break;
      }
    }
    FTok.Kind = tkStringTok;
    FTok.Text = std::move(S);
  }

  void NumberToken() {
    int L = FLine, Col = FColumn;
    bool Negative = false;
    if (Peek() == '-') {
      Negative = true;
      Skip();
    }
    if (Peek() == '$') {
      Skip();
      uint64_t V = 0;
      int Digits = 0;
      while (HexValue(Peek()) >= 0) {
        // Sixteen hex digits fill 64 bits exactly; a seventeenth would shift the top ones out
        // unnoticed. Leading zeros count towards the limit.
        if (++Digits > 16) ErrorAt("Integer out of range", L, Col);
        V = V * 16 + static_cast<uint64_t>(HexValue(Peek()));
        Skip();
      }
      if (Digits == 0) ErrorAt("Invalid number", L, Col);
      // The bound also makes the negation below free of overflow.
      if (V > static_cast<uint64_t>(INT64_MAX)) ErrorAt("Integer out of range", L, Col);
      FTok.Kind = tkIntTok;
      FTok.Int = Negative ? -static_cast<int64_t>(V) : static_cast<int64_t>(V);
      return;
    }
    size_t Start = FPos;
    while (IsDigit(Peek())) Skip();
    bool IsFloat = false;
    // A dot belongs to the number only when a digit follows.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      IsFloat = true;
      Skip();
      while (IsDigit(Peek())) Skip();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      // An e without digits after it is no exponent: in "5end" the scan goes back, giving the
      // number 5 and then the identifier end. The line needs no saving, since no line break can
      // have been passed.
      size_t Save = FPos;
      int SaveCol = FColumn;
      Skip();
      if (Peek() == '+' || Peek() == '-') Skip();
      if (IsDigit(Peek())) {
        IsFloat = true;
        while (IsDigit(Peek())) Skip();
      } else {
        FPos = Save;
        FColumn = SaveCol;
      }
    }
    std::string Digits(FText.substr(Start, FPos - Start));
    if (Digits.empty()) ErrorAt("Invalid number", L, Col);
    if (IsFloat) {
      char* End = nullptr;
      double D = std::strtod(Digits.c_str(), &End);
      // strtod returns infinity for a number too large, such as 1e999, and the binary encoding
      // holds finite doubles only.
      if (!std::isfinite(D)) ErrorAt("Number out of range", L, Col);
      FTok.Kind = tkFloatTok;
      // The sign is applied after the conversion, since Digits starts behind it. This keeps -0.0
      // distinct from 0.0.
      FTok.Float = Negative ? -D : D;
      return;
    }
    uint64_t V = 0;
    for (char Ch : Digits) {
      uint64_t Dig = static_cast<uint64_t>(Ch - '0');
      // Tests before multiplying, so V * 10 + Dig cannot wrap around and pass for a small number.
      if (V > (UINT64_MAX - Dig) / 10) ErrorAt("Integer out of range", L, Col);
      V = V * 10 + Dig;
    }
    // Negative integers reach one further than positive ones: 9223372036854775808 is accepted only
    // with a minus sign.
    uint64_t Limit = Negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX);
    if (V > Limit) ErrorAt("Integer out of range", L, Col);
    FTok.Kind = tkIntTok;
    // The subtraction is unsigned because negating 2^63 as an int64_t would overflow. For V =
    // 2^63, 0 - V is again 2^63, which converts to the lowest int64_t.
    FTok.Int = Negative ? static_cast<int64_t>(0 - V) : static_cast<int64_t>(V);
  }

  void Advance() {
    SkipBlanks();
    // Starting from a fresh token means nothing of the previous one stays behind, and at the end
    // of the text the default kind, tkEOF, is already right.
    FTok = TToken();
    FTok.Line = FLine;
    FTok.Column = FColumn;
    int C = Peek();
    if (C < 0) return;
    if (IsLetter(C)) {
      // A dotted name such as Columns.PropertyVersion is one token; ExpectIdent decides whether
      // dots are allowed at that place. A dot not followed by a letter is left out.
      size_t Start = FPos;
      while (true) {
        int D = Peek();
        if (IsLetter(D) || IsDigit(D)) {
          Skip();
        } else if (D == '.' && IsLetter(Peek(1))) {
          Skip();
        } else {
          break;
        }
      }
      FTok.Kind = tkIdentTok;
      FTok.Text = std::string(FText.substr(Start, FPos - Start));
      // A name's length is a single byte in the binary encoding, so 255 bytes is the most it can
      // hold.
      if (FTok.Text.size() > 255) Error("Identifier too long");
      return;
    }
    if (C == '\'' || C == '#') return StringToken();
    if (IsDigit(C) || C == '$' || (C == '-' && (IsDigit(Peek(1)) || Peek(1) == '$')))
      return NumberToken();
    if (std::strchr("()[]{}<>=:,+", C) != nullptr) {
      Skip();
      FTok.Kind = tkSymbol;
      FTok.Symbol = static_cast<char>(C);
      return;
    }
    Error(C < 32 || C >= 127 ? "Invalid character"
                             : std::string("Invalid character '") + static_cast<char>(C) + "'");
  }

  bool IsSymbol(char S) const { return FTok.Kind == tkSymbol && FTok.Symbol == S; }
  bool IsKeyword(const char* K) const { return FTok.Kind == tkIdentTok && SameText(FTok.Text, K); }
  void ExpectSymbol(char S) {
    if (!IsSymbol(S)) Expected(std::string("'") + S + "'");
    Advance();
  }
  std::string ExpectIdent(bool Dotted) {
    if (FTok.Kind != tkIdentTok || !IsIdent(FTok.Text, Dotted)) Expected("Identifier");
    // Copied before Advance, which replaces FTok.
    std::string S = FTok.Text;
    Advance();
    return S;
  }
  // True when the identifier token is a keyword rather than a property name: a property
  // name is always followed by '='.
  bool KeywordHere(const char* K) {
    if (!IsKeyword(K)) return false;
    // Looks past blanks in the raw text and then goes back, leaving FTok as it was. So "end = 5"
    // sets a property called end, while "end" before anything else closes the object or item.
    size_t SavePos = FPos;
    int SaveLine = FLine, SaveCol = FColumn;
    SkipBlanks();
    bool IsProperty = Peek() == '=';
    FPos = SavePos;
    FLine = SaveLine;
    FColumn = SaveCol;
    return !IsProperty;
  }

  // Must run before the bytes of the object or property are written and before Advance: it ties
  // the offset of the next byte to the token that starts the part. Bytes up to the next mark then
  // belong to this place.
  void Mark() {
    if (FMap) FMap->Add(FWriter.Position(), FTok.Line, FTok.Column);
  }

  void Object(int Depth) {
    if (Depth > MaxFormNesting) Error("Objects nest too deeply");
    if (!IsKeyword("object")) Expected("'object'");
    Mark();
    Advance();
    std::string First = ExpectIdent(false);
    std::string Name, Class;
    if (IsSymbol(':')) {
      Advance();
      Name = First;
      Class = ExpectIdent(false);
    } else {
      Class = First;
    }
    FWriter.WriteStr(Class);
    FWriter.WriteStr(Name);
    while (!KeywordHere("end") && !KeywordHere("object")) Property(Depth);
    FWriter.WriteListEnd();
    while (KeywordHere("object")) Object(Depth + 1);
    // Properties have to stand before nested objects, as in the binary encoding. One that follows
    // a child object arrives here and is refused.
    if (!KeywordHere("end")) Expected("'end'");
    Advance();
    FWriter.WriteListEnd();
  }

  void Property(int Depth) {
    Mark();
    if (FTok.Kind != tkIdentTok) Expected("Property name");
    std::string Name = ExpectIdent(true);
    ExpectSymbol('=');
    // The text already holds the full dotted name, so it is written as it stands, without a prefix
    // from the writer.
    FWriter.WriteStr(Name);
    Value(Depth);
  }

  void Value(int Depth) {
    if (Depth > MaxFormNesting) Error("Lists nest too deeply");
    switch (FTok.Kind) {
      case tkIntTok:
        FWriter.WriteInteger(FTok.Int);
        Advance();
        return;
      case tkFloatTok:
        FWriter.WriteFloat(FTok.Float);
        Advance();
        return;
      case tkStringTok: {
        // The pieces are joined before anything is written, since the binary form has one length
        // in front of the whole string: 'abc' + 'de' is written as a single string of five bytes.
        std::string S = FTok.Text;
        Advance();
        while (IsSymbol('+')) {
          Advance();
          if (FTok.Kind != tkStringTok) Expected("String");
          S += FTok.Text;
          Advance();
        }
        FWriter.WriteString(S);
        return;
      }
      case tkIdentTok:
        FWriter.WriteIdent(FTok.Text);
        Advance();
        return;
      // Expected does not return, so this case cannot fall into the next one.
      case tkEOF: Expected("Value");
      case tkSymbol: break;
    }
    switch (FTok.Symbol) {
      case '(':
        Advance();
        FWriter.WriteListBegin();
        while (!IsSymbol(')')) {
          // Reports the missing bracket; without this test Value would complain about a missing
          // value instead.
          if (FTok.Kind == tkEOF) Expected("')'");
          Value(Depth + 1);
        }
        Advance();
        FWriter.WriteListEnd();
        return;
      case '[': {
        Advance();
        std::vector<std::string> Members;
        if (!IsSymbol(']')) {
          Members.push_back(ExpectIdent(false));
          while (IsSymbol(',')) {
            Advance();
            Members.push_back(ExpectIdent(false));
          }
        }
        ExpectSymbol(']');
        FWriter.WriteSet(Members);
        return;
      }
      case '{': {
        // The token ends at '{'; the hex digits follow as raw text.
        std::string Bytes;
        // The first digit of a pair, or -1 between pairs. For "0A1B", 0 waits for A to give byte
        // 0A, then 1 waits for B to give 1B. Blanks may stand anywhere, even inside a pair.
        int Pending = -1;
        while (true) {
          int C = Peek();
          if (C == ' ' || C == '\t' || C == '\r' || C == '\n') {
            Skip();
            continue;
          }
          if (C == '}') {
            if (Pending >= 0) ErrorAt("Odd number of hexadecimal digits", FLine, FColumn);
            Skip();
            break;
          }
          int H = HexValue(C);
          // The end of the text lands here too, as HexValue(-1) is -1, so data without a closing
          // brace ends in an error.
          if (H < 0) ErrorAt("Hexadecimal digit expected", FLine, FColumn);
          Skip();
          if (Pending < 0) {
            Pending = H;
          } else {
            Bytes += static_cast<char>(Pending * 16 + H);
            Pending = -1;
          }
        }
        // Tokens resume only now: had Advance run at the opening brace, it would have split the
        // digits into numbers and identifiers.
        Advance();
        FWriter.WriteBinary(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        return;
      }
      case '<':
        Advance();
        FWriter.WriteCollectionBegin();
        while (!IsSymbol('>')) {
          if (!IsKeyword("item")) Expected("'item'");
          Advance();
          FWriter.WriteListBegin();
          // Items use the same test as objects, so an item may have a property named end.
          while (!KeywordHere("end")) {
            if (FTok.Kind == tkEOF) Expected("'end'");
            Property(Depth + 1);
          }
          Advance();
          FWriter.WriteListEnd();
        }
        Advance();
        FWriter.WriteCollectionEnd();
        return;
      default: Expected("Value");
    }
  }

  std::string_view FText;  // the caller's bytes, not a copy of them
  size_t FPos = 0;
  int FLine = 1;
  int FColumn = 1;
  TToken FTok;
  TWriter FWriter;
  TTextFormPositions* FMap;
};

std::string ReadAll(TStream* Input) {
  int64_t Left = Input->Size() - Input->Position();
  // The max turns a position beyond the end into an empty text instead of a huge unsigned size.
  std::string S(static_cast<size_t>(std::max<int64_t>(Left, 0)), '\0');
  int64_t N = Input->Read(S.data(), static_cast<int64_t>(S.size()));
  S.resize(static_cast<size_t>(std::max<int64_t>(N, 0)));
  return S;
}

// An allocation that fails while a form is converted is EOutOfMemory, as in the reader.
template <class F>
void Converting(F Convert) {
  try {
    Convert();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Not enough memory to convert the form");
  } catch (const std::length_error&) {
    throw EOutOfMemory("Not enough memory to convert the form");
  }
}

void TextToBinary(TStream* Input, TStream* Output, TTextFormPositions* Map) {
  Converting([&] {
    // A form in memory is parsed where it is: a whole second copy of a big form could
    // need more memory than the form itself.
    std::string Copy;
    // Points into Copy or into the stream's memory, so both must stay unchanged until Run has
    // returned.
    std::string_view Text;
    if (auto* M = dynamic_cast<TMemoryStream*>(Input)) {
      const int64_t From = std::min(M->Position(), M->Size());
      Text = std::string_view(M->Memory() + From, static_cast<size_t>(M->Size() - From));
      // Leaves the stream at its end, since the parser takes everything from the position on as
      // one form. Anything but blanks after the last "end" is an error.
      M->Seek(0, soEnd);
    } else {
      Copy = ReadAll(Input);
      Text = Copy;
    }
    TTextParser P(Text, Output, Map);
    P.Run();
  });
}

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  Converting([&] {
    // The text is collected completely before any of it is written, so a malformed form leaves
    // Output untouched.
    std::string Out;
    {
      TBinaryToText C(Input, Out);
      C.Run();
    }
    Output->WriteBuffer(Out.data(), static_cast<int64_t>(Out.size()));
  });
}

void ObjectTextToBinary(TStream* Input, TStream* Output) { TextToBinary(Input, Output, nullptr); }

void ObjectTextToBinary(TStream* Input, TStream* Output, TTextFormPositions& Positions) {
  // Clears entries of an earlier conversion; old offsets in front of the new ones would break the
  // rising order that Describe searches by.
  Positions = TTextFormPositions();
  TextToBinary(Input, Output, &Positions);
}

void TTextFormPositions::Add(int64_t Offset, int Line, int Column) {
  FEntries.push_back({Offset, Line, Column});
}

std::string TTextFormPositions::Describe(int64_t Offset) const {
  // Finds the first entry that starts after Offset; the one before it covers the byte. With
  // entries at 4, 20 and 35, offset 25 finds 35 and steps back to 20.
  auto It = std::upper_bound(FEntries.begin(), FEntries.end(), Offset,
                             [](int64_t O, const TEntry& E) { return O < E.Offset; });
  // Offsets before the first entry are those of the signature, which has no counterpart in the
  // text.
  if (It == FEntries.begin()) return "line 1, column 1";
  --It;
  return "line " + std::to_string(It->Line) + ", column " + std::to_string(It->Column);
}

TStreamOriginalFormat TestStreamFormat(TStream* Stream) {
  int64_t Pos = Stream->Position();
  char Buf[64];
  // Only these 64 bytes are examined, so "object" has to lie within them, blanks included.
  int64_t N = Stream->Read(Buf, sizeof Buf);
  Stream->SetPosition(Pos);
  if (N >= 4 && std::memcmp(Buf, FilerSignature, 4) == 0) return sofBinary;
  int64_t I = 0;
  if (N >= 3 && static_cast<unsigned char>(Buf[0]) == 0xEF &&
      static_cast<unsigned char>(Buf[1]) == 0xBB && static_cast<unsigned char>(Buf[2]) == 0xBF)
    I = 3;
  while (I < N && (Buf[I] == ' ' || Buf[I] == '\t' || Buf[I] == '\r' || Buf[I] == '\n')) ++I;
  // Only the six letters are compared, in any letter case; whether a valid form follows is left to
  // the parser.
  if (N - I >= 6 && SameText(std::string(Buf + I, 6), "object")) return sofText;
  return sofUnknown;
}

void WriteComponentToStream(TStream* Stream, TComponent* Root, TStreamOriginalFormat Format) {
  // sofUnknown is written as binary too.
  if (Format != sofText) {
    Stream->WriteComponent(Root);
    return;
  }
  TMemoryStream Bin;
  Bin.WriteComponent(Root);
  // Writing left the position at the end; the conversion reads from the current position.
  Bin.SetPosition(0);
  ObjectBinaryToText(&Bin, Stream);
}

namespace {

// Both encodings end in the same TReader, so component creation and property checks are the same;
// a text form only takes a detour through memory. A binary form leaves the stream just past the
// form, a text form uses the stream up to its end.
TComponent* ReadForm(TStream* Stream, TComponent* Root, TComponent* Owner, bool RequireClass) {
  switch (TestStreamFormat(Stream)) {
    case sofBinary: {
      TReader R(Stream);
      R.SetRequireRootClass(RequireClass);
      return R.ReadRootComponent(Root, Owner);
    }
    case sofText: {
      // Map and Bin are declared before R and so outlive it: R reads from Bin, and its describer
      // refers to Map.
      TTextFormPositions Map;
      TMemoryStream Bin;
      TextToBinary(Stream, &Bin, &Map);
      Bin.SetPosition(0);
      TReader R(&Bin);
      R.SetRequireRootClass(RequireClass);
      // The reader knows offsets in Bin only, which mean nothing to someone editing the text; this
      // turns them into line and column.
      R.SetPositionDescriber([&Map](int64_t Offset) { return Map.Describe(Offset); });
      return R.ReadRootComponent(Root, Owner);
    }
    case sofUnknown: break;
  }
  throw EReadError("Invalid stream format: neither a binary nor a text form");
}

}  // namespace

TComponent* ReadComponentFromStream(TStream* Stream, TComponent* Root, TComponent* Owner) {
  return ReadForm(Stream, Root, Owner, false);
}

void ReadComponentInto(TStream* Stream, TComponent* Root) {
  // A null Root would make the reader create a new component, which nobody would receive here as
  // the result is dropped.
  if (Root == nullptr) throw EReadError("No component to read the form into");
  ReadForm(Stream, Root, nullptr, true);
}

void WriteComponentToFile(const std::string& FileName, TComponent* Root,
                          TStreamOriginalFormat Format) {
  TMemoryStream M;
  // Conversion errors come out here, before the file is touched.
  WriteComponentToStream(&M, Root, Format);
  SaveFileSafely(FileName, M.Data(), "the form file");
}

TComponent* ReadComponentFromFile(const std::string& FileName, TComponent* Root,
                                  TComponent* Owner) {
  // Holding the file in a memory stream lets TextToBinary parse a text form in place.
  TMemoryStream M;
  M.Adopt(ReadFileToString(FileName, "the form file"));
  return ReadComponentFromStream(&M, Root, Owner);
}

}  // namespace vcl
