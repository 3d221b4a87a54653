// TWriter, TReader and the reading and writing of components.

#include "platform/streaming/Filer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/streaming/private/FilerInternal.h"

namespace vcl {

using filer_detail::EFormError;
using filer_detail::IsIdent;
using filer_detail::KindName;

namespace filer_detail {

// Start is true while a part of the name still needs its first character. It is set again after
// each accepted dot, so "A.B" passes, while "", "A.", "A..B" and "A.1" fail. Letters are compared
// as ASCII codes, so neither the locale nor bytes above 127 can widen the set.
bool IsIdent(const std::string& S, bool Dotted) {
  bool Start = true;
  for (char Ch : S) {
    unsigned char C = static_cast<unsigned char>(Ch);
    bool Letter = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    bool Digit = C >= '0' && C <= '9';
    if (Start) {
      if (!Letter) return false;
      Start = false;
    } else if (C == '.' && Dotted) {
      Start = true;
    } else if (!Letter && !Digit) {
      return false;
    }
  }
  return !Start;
}

// The texts complete the "expected ..., found ..." messages. Kinds come from stream bytes by a
// plain cast, so a byte that matches no enumerator is possible and falls through to the last
// return.
const char* KindName(TValueType Kind) {
  switch (Kind) {
    case vaNull: return "the end of a list";
    case vaList: return "a list";
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: return "an integer";
    case vaDouble: return "a floating-point number";
    case vaString:
    case vaLString: return "a string";
    case vaIdent: return "an identifier";
    case vaFalse:
    case vaTrue: return "a Boolean";
    case vaBinary: return "binary data";
    case vaSet: return "a set";
    case vaNil: return "nil";
    case vaCollection: return "a collection";
  }
  return "an unknown value kind";
}

}  // namespace filer_detail

namespace {

// Sets a component state flag for a scope.
class TStateScope {
public:
  TStateScope(TComponent* C, TComponentStateFlag F)
      : FC(C), FF(F), FHad(C->ComponentState().Contains(F)) {
    C->IncludeState(F);
  }
  ~TStateScope() {
    // A flag that was set before the scope stays set after it, so nested scopes with the same flag
    // do not clear it early.
    if (!FHad) FC->ExcludeState(FF);
  }
  TStateScope(const TStateScope&) = delete;
  TStateScope& operator=(const TStateScope&) = delete;

private:
  TComponent* FC;
  TComponentStateFlag FF;
  bool FHad;
};

// Counts one nesting level for as long as it lives, also when an exception leaves the scope. It
// holds a reference, so the counter must outlive it.
struct DepthScope {
  explicit DepthScope(int& D) : FD(D) { ++FD; }
  ~DepthScope() { --FD; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
  int& FD;
};

// Appends the bytes of Value as they lie in memory, so the low byte comes first on a little-endian
// machine: 258 as a 16-bit value gives 02 01. The reader copies them back the same way, so both
// sides must agree on the width as well.
template <class T>
void PutLE(std::string& Out, T Value) {
  char B[sizeof(T)];
  std::memcpy(B, &Value, sizeof(T));
  Out.append(B, sizeof(T));
}

// Gives the name used in error messages: a component's own name, its class name when it has none,
// the class name for other objects, and an empty string for null.
std::string PathOf(TPersistent* Instance) {
  if (auto* C = dynamic_cast<TComponent*>(Instance))
    return C->Name().empty() ? C->ClassName() : C->Name();
  return Instance ? Instance->ClassName() : std::string();
}

}  // namespace

// ---- TWriter ------------------------------------------------------------------------------

TWriter::TWriter(TStream* Stream) : TFiler(Stream) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A failed last flush cannot be reported from a destructor; WriteRootComponent and
    // callers that care flush explicitly first.
  }
}

// The buffer is cleared and FFlushed raised only after the write has succeeded. The two change by
// the same amount, so Position gives the same result before and after a flush.
void TWriter::FlushBuffer() {
  if (FBuffer.empty()) return;
  FStream->WriteBuffer(FBuffer.data(), static_cast<int64_t>(FBuffer.size()));
  FFlushed += static_cast<int64_t>(FBuffer.size());
  FBuffer.clear();
}

// Counts bytes from where this writer began, not from the start of the stream: flushed bytes plus
// those still waiting.
int64_t TWriter::Position() const { return FFlushed + static_cast<int64_t>(FBuffer.size()); }

void TWriter::WriteBytes(const void* Data, size_t Count) {
  FBuffer.append(static_cast<const char*>(Data), Count);
  // A large block is first appended whole and then goes out in one write, so the buffer can grow
  // past 65536 bytes for a moment.
  if (FBuffer.size() >= 65536) FlushBuffer();
}

void TWriter::WriteSignature() { WriteBytes(FilerSignature, sizeof FilerSignature); }

void TWriter::WriteValue(TValueType Value) {
  char C = static_cast<char>(Value);
  WriteBytes(&C, 1);
}

// Writes one length byte and then the text, with no kind byte in front, which is why 255 is the
// limit. An empty name is a single zero byte; WriteComponent relies on that for components without
// a name.
void TWriter::WriteStr(const std::string& Name) {
  if (Name.size() > 255) throw EWriteError("Name too long: " + Name.substr(0, 40) + "...");
  char Len = static_cast<char>(static_cast<unsigned char>(Name.size()));
  WriteBytes(&Len, 1);
  WriteBytes(Name.data(), Name.size());
}

// FPropPath is the dotted path of the object whose DefineProperties is running. With the path
// "Font." and the name "Data", the stream gets "Font.Data". The check covers the joined name, so a
// bad prefix is caught too.
void TWriter::WritePropName(const std::string& Name) {
  std::string Full = FPropPath + Name;
  if (!IsIdent(Full, true)) throw EWriteError("Invalid property name '" + Full + "'");
  WriteStr(Full);
}

// Picks the narrowest kind that holds the value: 127 takes vaInt8 and two bytes in total, 128
// takes vaInt16 and three, 40000 takes vaInt32 and five. The reader accepts each width wherever an
// integer is expected.
void TWriter::WriteInteger(int64_t Value) {
  std::string B;
  if (Value >= INT8_MIN && Value <= INT8_MAX) {
    B += static_cast<char>(vaInt8);
    PutLE(B, static_cast<int8_t>(Value));
  } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
    B += static_cast<char>(vaInt16);
    PutLE(B, static_cast<int16_t>(Value));
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    B += static_cast<char>(vaInt32);
    PutLE(B, static_cast<int32_t>(Value));
  } else {
    B += static_cast<char>(vaInt64);
    PutLE(B, Value);
  }
  WriteBytes(B.data(), B.size());
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

// Up to 255 bytes the length fits in one byte; from 256 on, the long form with a 32-bit length is
// used. Lengths count bytes, not characters.
void TWriter::WriteString(const std::string& Value) {
  std::string B;
  if (Value.size() < 256) {
    B += static_cast<char>(vaString);
    B += static_cast<char>(static_cast<unsigned char>(Value.size()));
  } else {
    if (Value.size() > UINT32_MAX) throw EWriteError("String too long to write");
    B += static_cast<char>(vaLString);
    PutLE(B, static_cast<uint32_t>(Value.size()));
  }
  WriteBytes(B.data(), B.size());
  WriteBytes(Value.data(), Value.size());
}

void TWriter::WriteIdent(const std::string& Value) {
  // These three words have kinds of their own and are matched without regard to case, so "true" is
  // written as vaTrue and not as an identifier.
  if (SameText(Value, "True")) return WriteValue(vaTrue);
  if (SameText(Value, "False")) return WriteValue(vaFalse);
  if (SameText(Value, "nil")) return WriteValue(vaNil);
  if (!IsIdent(Value, true) || Value.size() > 255)
    throw EWriteError("Invalid identifier '" + Value + "'");
  WriteValue(vaIdent);
  WriteStr(Value);
}

void TWriter::WriteFloat(double Value) {
  // Infinities and NaN are refused here because ReadFloat refuses them too; a stream holding one
  // could not be read back.
  if (!std::isfinite(Value)) throw EWriteError("Invalid floating-point value");
  std::string B(1, static_cast<char>(vaDouble));
  PutLE(B, Value);
  WriteBytes(B.data(), B.size());
}

void TWriter::WriteListBegin() { WriteValue(vaList); }
void TWriter::WriteListEnd() { WriteValue(vaNull); }

// The members follow as bare names without kind bytes. The closing vaNull is what ReadSet takes as
// a name of length zero, so an empty member must not be written; IsIdent rejects it.
void TWriter::WriteSet(const std::vector<std::string>& Members) {
  WriteValue(vaSet);
  for (const std::string& M : Members) {
    if (!IsIdent(M, false) || M.size() > 255) throw EWriteError("Invalid set member '" + M + "'");
    WriteStr(M);
  }
  WriteValue(vaNull);
}

void TWriter::WriteBinary(const void* Data, int64_t Count) {
  if (Count < 0 || static_cast<uint64_t>(Count) > UINT32_MAX)
    throw EWriteError("Binary data too long to write");
  std::string B(1, static_cast<char>(vaBinary));
  PutLE(B, static_cast<uint32_t>(Count));
  WriteBytes(B.data(), B.size());
  WriteBytes(Data, static_cast<size_t>(Count));
}

void TWriter::WriteNil() { WriteValue(vaNil); }
void TWriter::WriteCollectionBegin() { WriteValue(vaCollection); }
void TWriter::WriteCollectionEnd() { WriteValue(vaNull); }

// Called from an object's DefineProperties. WriteData must write exactly one complete value, since
// the reader looks for the next property name right after it. Without data nothing is written, not
// even the name.
void TWriter::DefineProperty(const std::string& Name, TReaderProc /*ReadData*/,
                             TWriterProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, TStreamProc /*ReadData*/,
                                   TStreamProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  // The length stands before the bytes in the stream, so the data is collected in memory first and
  // its size taken from there.
  TMemoryStream M;
  WriteData(&M);
  WriteBinary(M.Memory(), M.Size());
}

// Writes one published property, or nothing when it need not be stored. The tests run in a fixed
// order: the property's own IsStored, then objects, then events under a designer, and last the
// general test for writable and stored values. The name goes out after these tests, so a skipped
// property leaves no trace.
void TWriter::WritePublished(TPersistent* Instance, const TPropInfo& Prop,
                             const std::string& Prefix, TPersistent* ReadStart) {
  if (Prop.IsStored && !Prop.IsStored(Instance)) return;
  const std::string Name = Prefix + Prop.Name;
  if (Prop.Kind == tkClass) {
    TPersistent* Obj = Prop.GetObject(Instance);
    // Only plain objects are written in place. A component found in such a property is left out
    // here; references to components go through tkComponent.
    if (Obj == nullptr || dynamic_cast<TComponent*>(Obj) != nullptr) return;
    if (auto* S = dynamic_cast<TStrings*>(Obj)) {
      // An empty list writes nothing, so reading the form back leaves the strings the object
      // already holds.
      if (S->Count() == 0) return;
      // Name already carries its full path, and WritePropName would put FPropPath in front of it,
      // so the path is emptied for this call.
      std::string Saved = FPropPath;
      FPropPath.clear();
      WritePropName(Name + ".Strings");
      FPropPath = Saved;
      WriteListBegin();
      for (int I = 0; I < S->Count(); ++I) WriteString(S->Strings(I));
      WriteListEnd();
      return;
    }
    // A nested object gets no block of its own. Its properties are written into the same list
    // under longer names, such as "Font.Size", and ReadProperty walks the dots to find the object
    // again.
    WriteProperties(Obj, Name + ".", Prop.GetReadStart ? Prop.GetReadStart(Instance) : nullptr);
    return;
  }
  // With a designer attached, the event's name comes from the designer, and the method name stored
  // in the property is the fallback. This branch returns before the writable and stored tests, so
  // they do not apply to it.
  if (Prop.Kind == tkMethod && FDesignEvents) {
    std::string Method = FDesignEvents->EventName(Instance, Prop);
    if (Method.empty()) Method = Prop.GetMethodName(Instance);
    if (Method.empty()) return;
    if (!IsIdent(Name, true)) throw EWriteError("Invalid property name '" + Name + "'");
    WriteStr(Name);
    WriteIdent(Method);
    return;
  }
  if (!Prop.Writable() || !IsStoredProp(Instance, Prop, ReadStart)) return;
  std::string Ref;
  if (Prop.Kind == tkComponent) {
    // A component without a name cannot be referred to; the reference stays nil.
    Ref = ComponentReference(Prop.GetComponent(Instance), FRoot);
    if (Ref.empty()) return;
  }
  if (!IsIdent(Name, true)) throw EWriteError("Invalid property name '" + Name + "'");
  WriteStr(Name);
  switch (Prop.Kind) {
    case tkInteger: WriteInteger(Prop.GetOrd(Instance)); break;
    case tkBoolean: WriteBoolean(Prop.GetOrd(Instance) != 0); break;
    case tkString: WriteString(Prop.GetStr(Instance)); break;
    case tkEnumeration: {
      int64_t V = Prop.GetOrd(Instance);
      // A value without a name is written as a number. With three names, 1 gives the second name
      // and 5 gives the integer 5; ReadPublished accepts both forms.
      if (V >= 0 && V < static_cast<int64_t>(Prop.Names.size()))
        WriteIdent(Prop.Names[static_cast<size_t>(V)]);
      else WriteInteger(V);
      break;
    }
    case tkSet: {
      uint64_t Bits = static_cast<uint64_t>(Prop.GetOrd(Instance));
      std::vector<std::string> Members;
      for (size_t I = 0; I < Prop.Names.size() && I < 64; ++I)
        if (Bits & (uint64_t{1} << I)) Members.push_back(Prop.Names[I]);
      WriteSet(Members);
      break;
    }
    case tkColor: {
      std::string Ident;
      TColor C = static_cast<TColor>(Prop.GetOrd(Instance));
      if (ColorToIdent(C, Ident)) WriteIdent(Ident);
      else WriteInteger(C);
      break;
    }
    case tkMethod: WriteIdent(Prop.GetMethodName(Instance)); break;
    case tkComponent: WriteIdent(Ref); break;
    case tkClass: break;
  }
}

// Published properties come first, then those the object defines itself. FPropPath is set for the
// second part alone, because WritePublished builds full names from Prefix. DefineProperties may
// write further objects through this writer, so the old path is put back on both the normal and
// the failing way out.
void TWriter::WriteProperties(TPersistent* Instance, const std::string& Prefix,
                              TPersistent* ReadStart) {
  DepthScope D(FDepth);
  if (FDepth > MaxFormNesting) throw EWriteError("Objects nest too deeply to write");
  for (const TPropInfo* P : GetPropList(Instance)) WritePublished(Instance, *P, Prefix, ReadStart);
  std::string Saved = FPropPath;
  FPropPath = Prefix;
  try {
    Instance->DefineProperties(this);
  } catch (...) {
    FPropPath = Saved;
    throw;
  }
  FPropPath = Saved;
}

// Writes the class name, the component name, the properties with an end mark, then the children
// with a second end mark. ReadObjectBody depends on both marks, even when a component has no
// properties or no children. Children recurse through the callback, and FDepth limits how deep
// that goes.
void TWriter::WriteComponent(TComponent* Component) {
  DepthScope D(FDepth);
  if (FDepth > MaxFormNesting) throw EWriteError("Components nest too deeply to write");
  TStateScope Writing(Component, csWriting);
  std::string Class = Component->ClassName();
  // The root may be written under another class name than its own; children keep theirs.
  if (Component == FRoot && !FRootClassName.empty()) Class = FRootClassName;
  if (!IsIdent(Class, false)) throw EWriteError("Invalid class name '" + Class + "'");
  WriteStr(Class);
  WriteStr(Component->Name());
  WriteProperties(Component, "");
  WriteListEnd();
  Component->GetChildren([this](TComponent* Child) { WriteComponent(Child); },
                         FRoot ? FRoot : Component);
  WriteListEnd();
}

void TWriter::WriteRootComponent(TComponent* Root) {
  // The root is set before anything is written, because component references and the list of
  // children are worked out relative to it.
  SetRoot(Root);
  WriteSignature();
  WriteComponent(Root);
  FlushBuffer();
}

// ---- TReader ------------------------------------------------------------------------------

TReader::TReader(TStream* Stream) : TFiler(Stream) {
  // FPos is the logical position, the next byte to hand out. The stream itself is usually further
  // on, since Fill reads ahead in blocks. The end is taken once here, so bytes appended to the
  // stream later are not seen.
  FStreamStart = Stream->Position();
  FStreamEnd = Stream->Size();
  FPos = FStreamStart;
}

TReader::~TReader() {
  try {
    // Gives back what was read ahead. If 100 bytes were used from a block of 65536, the stream
    // ends up 100 bytes past the start, ready for whatever follows.
    FStream->Seek(FPos, soBeginning);
  } catch (...) {
    // The position only matters to a caller who goes on reading the stream.
  }
}

int64_t TReader::Remaining() const { return FStreamEnd - FPos; }

// Runs before the string is allocated, so a damaged length cannot ask for a huge block. A length
// beyond the end of the stream is reported as such first, and the size limit is tested after that.
void TReader::NeedString(int64_t Length) {
  Need(Length);
  if (Length > MaxFormStringLength)
    throw EReadError("Invalid property value (a string of " + IntToStr(Length) +
                     " bytes, beyond the limit of " + IntToStr(MaxFormStringLength) + ")");
}

void TReader::Need(int64_t Count) {
  if (Count < 0 || Count > Remaining()) throw EReadError("Unexpected end of stream");
}

// Both callers come here once the buffer is used up, so the erase normally empties it. Loaded is
// the stream offset just after the buffered bytes, where the next block starts. A short read is
// accepted, and ReadBytes comes back for the rest.
void TReader::Fill() {
  FBuffer.erase(0, FBufPos);
  FBufPos = 0;
  int64_t Loaded = FPos + static_cast<int64_t>(FBuffer.size());
  int64_t Want = std::min<int64_t>(65536, FStreamEnd - Loaded);
  if (Want <= 0) throw EReadError("Unexpected end of stream");
  size_t Old = FBuffer.size();
  FBuffer.resize(Old + static_cast<size_t>(Want));
  int64_t N = FStream->Read(FBuffer.data() + Old, Want);
  FBuffer.resize(Old + static_cast<size_t>(std::max<int64_t>(N, 0)));
  if (N <= 0) {
    // The stream delivered less than its size promised. Lowering FStreamEnd makes Remaining and
    // Need agree with what is really there.
    FStreamEnd = Loaded;
    throw EReadError("Unexpected end of stream");
  }
}

// Looks at the next byte without consuming it; ReadByte is this plus the two position steps.
// FBufPos and FPos must advance together, or error positions and the final seek would be off.
uint8_t TReader::PeekByte() {
  Need(1);
  if (FBufPos >= FBuffer.size()) Fill();
  return static_cast<uint8_t>(FBuffer[FBufPos]);
}

uint8_t TReader::ReadByte() {
  uint8_t B = PeekByte();
  ++FBufPos;
  ++FPos;
  return B;
}

// The whole count is checked first, so a request past the known end fails before a byte is
// consumed. The loop then copies piece by piece, since a value may span two or more blocks.
void TReader::ReadBytes(void* Data, int64_t Count) {
  Need(Count);
  char* Out = static_cast<char*>(Data);
  while (Count > 0) {
    if (FBufPos >= FBuffer.size()) Fill();
    size_t N = std::min<size_t>(static_cast<size_t>(Count), FBuffer.size() - FBufPos);
    std::memcpy(Out, FBuffer.data() + FBufPos, N);
    Out += N;
    FBufPos += N;
    FPos += static_cast<int64_t>(N);
    Count -= static_cast<int64_t>(N);
  }
}

// Adds to a running total that lasts as long as the reader. The test subtracts instead of adding,
// so a huge request cannot overflow: with a budget of 100 and 70 used, 30 passes and 31 is
// refused. A refused request leaves the total unchanged.
bool TReader::ChargePixels(int64_t Pixels) {
  if (Pixels < 0 || Pixels > FPixelBudget - FPixelsUsed) return false;
  FPixelsUsed += Pixels;
  return true;
}

void TReader::ReadSignature() {
  char S[4];
  // Checked apart from Need so that a stream too short to hold a signature is reported as a wrong
  // format, not as a sudden end.
  if (Remaining() < 4) throw EReadError("Invalid stream format");
  ReadBytes(S, 4);
  if (std::memcmp(S, FilerSignature, 4) != 0) throw EReadError("Invalid stream format");
}

TValueType TReader::NextValue() { return static_cast<TValueType>(PeekByte()); }
TValueType TReader::ReadValue() { return static_cast<TValueType>(ReadByte()); }
bool TReader::EndOfList() { return PeekByte() == vaNull; }

// Does not return. Several readers end with this call and have no return value after it.
void TReader::ExpectError(const char* Expected, TValueType Found) {
  throw EReadError(std::string("Invalid property value (expected ") + Expected + ", found " +
                   KindName(Found) + ")");
}

// Expects the kind byte to be consumed already. The narrow kinds are read into signed types, so
// the byte FF comes back as -1 and not 255.
int64_t TReader::ReadIntValue(TValueType Kind) {
  switch (Kind) {
    case vaInt8: {
      int8_t V;
      ReadBytes(&V, 1);
      return V;
    }
    case vaInt16: {
      int16_t V;
      ReadBytes(&V, 2);
      return V;
    }
    case vaInt32: {
      int32_t V;
      ReadBytes(&V, 4);
      return V;
    }
    case vaInt64: {
      int64_t V;
      ReadBytes(&V, 8);
      return V;
    }
    default: ExpectError("an integer", Kind);
  }
}

int32_t TReader::ReadInteger() {
  TValueType K = ReadValue();
  int64_t V = ReadIntValue(K);
  // The range is tested on the value and not on its kind, so a small number stored as vaInt64 is
  // still accepted.
  if (V < INT32_MIN || V > INT32_MAX)
    throw EReadError("Invalid property value (integer " + IntToStr(V) + " out of range)");
  return static_cast<int32_t>(V);
}

int64_t TReader::ReadInt64() { return ReadIntValue(ReadValue()); }

bool TReader::ReadBoolean() {
  TValueType K = ReadValue();
  if (K == vaTrue) return true;
  if (K == vaFalse) return false;
  ExpectError("a Boolean", K);
}

std::string TReader::ReadString() {
  TValueType K = ReadValue();
  int64_t Len;
  if (K == vaString) {
    Len = ReadByte();
  } else if (K == vaLString) {
    uint32_t L;
    ReadBytes(&L, 4);
    Len = L;
  } else {
    ExpectError("a string", K);
  }
  NeedString(Len);
  std::string S(static_cast<size_t>(Len), '\0');
  ReadBytes(S.data(), Len);
  return S;
}

// Reads a bare name: a length byte and the text, with no kind byte. An empty result is legal here
// and carries meaning, as the end of a set or a component without a name, so callers check the
// text themselves.
std::string TReader::ReadStr() {
  int64_t Len = ReadByte();
  Need(Len);
  std::string S(static_cast<size_t>(Len), '\0');
  ReadBytes(S.data(), Len);
  return S;
}

std::string TReader::ReadIdent() {
  TValueType K = ReadValue();
  switch (K) {
    case vaTrue: return "True";
    case vaFalse: return "False";
    case vaNil: return "nil";
    case vaIdent: {
      std::string S = ReadStr();
      if (!IsIdent(S, true)) throw EReadError("Invalid identifier in stream");
      // True, False and nil in any letter case are those values, as the writer takes them.
      for (const char* Word : {"True", "False", "nil"})
        if (SameText(S, Word)) return Word;
      return S;
    }
    default: ExpectError("an identifier", K);
  }
}

double TReader::ReadFloat() {
  TValueType K = ReadValue();
  if (K == vaDouble) {
    double D;
    ReadBytes(&D, 8);
    if (!std::isfinite(D)) throw EReadError("Invalid property value (not a finite number)");
    return D;
  }
  // Integers are accepted as floating-point values, so a whole number may be stored in the shorter
  // form.
  if (K == vaInt8 || K == vaInt16 || K == vaInt32 || K == vaInt64)
    return static_cast<double>(ReadIntValue(K));
  ExpectError("a floating-point number", K);
}

void TReader::ReadListBegin() {
  TValueType K = ReadValue();
  if (K != vaList) ExpectError("a list", K);
  // The count covers lists open at the same time, so callbacks that read lists within lists are
  // stopped at the same limit as nested objects.
  if (FListDepth >= MaxFormNesting) throw EReadError("Lists nest too deeply");
  ++FListDepth;
}

void TReader::ReadListEnd() {
  TValueType K = ReadValue();
  if (K != vaNull) ExpectError("the end of a list", K);
  if (FListDepth > 0) --FListDepth;
}

std::vector<std::string> TReader::ReadSet() {
  TValueType K = ReadValue();
  if (K != vaSet) ExpectError("a set", K);
  std::vector<std::string> Members;
  while (true) {
    std::string M = ReadStr();
    if (M.empty()) break;
    if (!IsIdent(M, false)) throw EReadError("Invalid set member in stream");
    Members.push_back(std::move(M));
  }
  return Members;
}

std::string TReader::ReadBinary() {
  TValueType K = ReadValue();
  if (K != vaBinary) ExpectError("binary data", K);
  uint32_t L;
  ReadBytes(&L, 4);
  // The length comes from the stream and is checked against the remaining bytes and the string
  // limit before memory is taken.
  NeedString(L);
  std::string S(L, '\0');
  ReadBytes(S.data(), L);
  return S;
}

void TReader::SkipValue() { SkipValue(0); }

// Consumes one complete value of whatever kind comes next. It uses the normal readers, so a
// skipped value must be as well formed as one that is used. Depth grows with each list or
// collection item entered, which bounds the recursion on nested input.
void TReader::SkipValue(int Depth) {
  if (Depth > MaxFormNesting) throw EReadError("Lists nest too deeply");
  TValueType K = NextValue();
  switch (K) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64: ReadInt64(); return;
    case vaDouble: ReadFloat(); return;
    case vaString:
    case vaLString: ReadString(); return;
    case vaIdent:
    case vaTrue:
    case vaFalse:
    case vaNil: ReadIdent(); return;
    case vaBinary: ReadBinary(); return;
    case vaSet: ReadSet(); return;
    case vaList:
      ReadValue();
      while (!EndOfList()) SkipValue(Depth + 1);
      ReadValue();
      return;
    case vaCollection:
      ReadValue();
      while (!EndOfList()) {
        // A collection is a row of lists, each holding pairs of a property name and a value, up to
        // the end mark of the item. A second end mark closes the collection itself.
        TValueType Item = ReadValue();
        if (Item != vaList) ExpectError("a collection item", Item);
        while (!EndOfList()) {
          std::string Name = ReadStr();
          if (!IsIdent(Name, true)) throw EReadError("Invalid property name in stream");
          SkipValue(Depth + 1);
        }
        ReadValue();
      }
      ReadValue();
      return;
    case vaNull: break;
  }
  throw EReadError("Invalid property value (" + std::string(KindName(K)) + " is no value)");
}

// ReadProperty puts the wanted name in FPropName and calls the object's DefineProperties, which
// offers its names here one after another. The first match, ignoring case, takes the value; later
// offers return at once.
void TReader::DefineProperty(const std::string& Name, TReaderProc ReadData,
                             TWriterProc /*WriteData*/, bool /*HasData*/) {
  if (FPropFound || FPropName.empty() || !SameText(Name, FPropName)) return;
  FPropFound = true;
  // Cleared before the callback, which may call ReadProperty for nested items and so set the name
  // anew. FPropFound survives that: a nested call either leaves it true or throws.
  FPropName.clear();
  if (ReadData) ReadData(this);
  else SkipValue();
}

void TReader::DefineBinaryProperty(const std::string& Name, TStreamProc ReadData,
                                   TStreamProc /*WriteData*/, bool /*HasData*/) {
  if (FPropFound || FPropName.empty() || !SameText(Name, FPropName)) return;
  FPropFound = true;
  FPropName.clear();
  // The whole value is taken from the stream before the callback sees it. A callback that reads
  // too little of its data therefore cannot shift the reader's position.
  std::string Bytes = ReadBinary();
  if (ReadData) {
    TMemoryStream M;
    M.Write(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    M.SetPosition(0);
    ReadData(&M);
  }
}

// Turns an error into an EFormError with path and position. The handlers above let EFormError
// through unchanged, so the message keeps the innermost place. FDescribe, when set, replaces the
// byte offset with its own text for the location.
void TReader::Fail(const std::string& Path, const std::string& Message, int64_t Start) {
  FErrorPosition = Start;
  std::string Where = FDescribe ? FDescribe(Start) : "at byte " + IntToStr(Start);
  throw EFormError("Error reading " + (Path.empty() ? std::string("form") : Path) + ": " + Message +
                   " (" + Where + ")");
}

void TReader::OutOfMemory(const std::string& Path, int64_t Start) {
  FErrorPosition = Start;
  std::string Where = FDescribe ? FDescribe(Start) : "at byte " + IntToStr(Start);
  throw EOutOfMemory("Not enough memory to read " +
                     (Path.empty() ? std::string("the form") : Path) + " (" + Where + ")");
}

void TReader::ReadPublished(TPersistent* Instance, const TPropInfo& Prop, const std::string& Path,
                            int64_t Start) {
  if (!Prop.Writable()) throw EReadError("Property " + Prop.Name + " is read-only");
  switch (Prop.Kind) {
    case tkInteger: Prop.SetOrd(Instance, ReadInt64()); return;
    case tkBoolean: Prop.SetOrd(Instance, ReadBoolean() ? 1 : 0); return;
    case tkString: Prop.SetStr(Instance, ReadString()); return;
    // An identifier is looked up in Names without regard to case. Anything else must be an
    // integer, the form WritePublished uses for a value that has no name.
    case tkEnumeration:
      if (NextValue() == vaIdent) {
        std::string Id = ReadIdent();
        int64_t V = -1;
        for (size_t I = 0; I < Prop.Names.size(); ++I)
          if (SameText(Prop.Names[I], Id)) V = static_cast<int64_t>(I);
        if (V < 0) throw EReadError("Invalid property value " + Id);
        Prop.SetOrd(Instance, V);
      } else {
        Prop.SetOrd(Instance, ReadInt64());
      }
      return;
    case tkSet: {
      uint64_t Bits = 0;
      for (const std::string& M : ReadSet()) {
        size_t I = 0;
        while (I < Prop.Names.size() && !SameText(Prop.Names[I], M)) ++I;
        // An unknown member fails the whole property, so SetOrd is not reached with part of the
        // set. Index 64 and above has no bit in the mask.
        if (I == Prop.Names.size() || I >= 64) throw EReadError("Invalid property value " + M);
        Bits |= uint64_t{1} << I;
      }
      Prop.SetOrd(Instance, static_cast<int64_t>(Bits));
      return;
    }
    case tkColor:
      if (NextValue() == vaIdent) {
        std::string Id = ReadIdent();
        TColor C;
        if (!IdentToColor(Id, C)) throw EReadError("Invalid property value " + Id);
        Prop.SetOrd(Instance, C);
      } else {
        Prop.SetOrd(Instance, ReadInteger());
      }
      return;
    case tkMethod:
      if (FDesignEvents) {
        std::string Method;
        if (NextValue() == vaNil) ReadValue();
        else Method = ReadIdent();
        // nil spelled as an identifier is nil, as the writer writes it.
        if (SameText(Method, "nil")) Method.clear();
        FDesignEvents->SetEventName(Instance, Prop, Method);
        return;
      }
      if (NextValue() == vaNil) {
        ReadValue();
        // An empty std::any stands for no handler.
        Prop.SetMethod(Instance, std::any());
        return;
      }
      // The handler is looked up by name on the root, not on the component that has the event, and
      // with the event's type.
      Prop.SetMethod(Instance, FindMethodAny(FRoot, ReadIdent(), *Prop.EventType));
      return;
    case tkComponent:
      // nil needs no lookup and is set at once. A name is queued for ResolveFixups together with
      // the addresses of the object and the property description, so both must stay valid until
      // the tree has been read.
      if (NextValue() == vaNil) {
        ReadValue();
        Prop.SetComponent(Instance, nullptr);
        return;
      }
      // The component may come later in the form.
      FFixups.push_back({Instance, &Prop, ReadIdent(), Path, Start});
      return;
    case tkClass: throw EReadError("Invalid property value");
  }
}

// Reads one name and its value. The parts before the last dot are followed through object
// properties: for "A.B.C" the object in A, then the object in B, and C is set there. The last part
// is tried as a published property, then as the lines of a string list, then through
// DefineProperties.
void TReader::ReadProperty(TPersistent* Instance) {
  // Taken before the name is read, so an error points at the start of the property and not at the
  // byte where reading stopped.
  int64_t Start = FPos;
  std::string Name;
  try {
    Name = ReadStr();
    if (!IsIdent(Name, true)) throw EReadError("Invalid property name in stream");
    const std::string Missing = "Property " + Name + " does not exist";
    TPersistent* Obj = Instance;
    size_t From = 0;
    size_t Dot;
    while ((Dot = Name.find('.', From)) != std::string::npos) {
      const TPropInfo* P = GetPropInfo(Obj, Name.substr(From, Dot - From));
      if (P == nullptr || P->Kind != tkClass) throw EReadError(Missing);
      Obj = P->GetObject(Obj);
      if (Obj == nullptr) throw EReadError(Missing);
      From = Dot + 1;
    }
    std::string Last = Name.substr(From);
    if (const TPropInfo* P = GetPropInfo(Obj, Last)) {
      ReadPublished(Obj, *P, PathOf(Instance) + "." + Name, Start);
      return;
    }
    if (auto* S = dynamic_cast<TStrings*>(Obj); S && SameText(Last, "Strings")) {
      ReadListBegin();
      S->BeginUpdate();
      try {
        // The stored lines replace those the list had. EndUpdate must match BeginUpdate on the
        // failing path as well, hence the inner handler.
        S->Clear();
        while (!EndOfList()) S->Add(ReadString());
      } catch (...) {
        S->EndUpdate();
        throw;
      }
      S->EndUpdate();
      ReadListEnd();
      return;
    }
    FPropName = Last;
    FPropFound = false;
    Obj->DefineProperties(this);
    FPropName.clear();
    // A name that no DefineProperties call claimed is an error: its value is still unread, and
    // going on would take that value for the next name.
    if (!FPropFound) throw EReadError(Missing);
  } catch (const EFormError&) {
    // Errors that already carry a path and position pass through here; the handlers below would
    // wrap them a second time.
    throw;
  } catch (const EOutOfMemory&) {
    throw;
  } catch (const Exception& E) {
    FPropName.clear();
    Fail(PathOf(Instance) + (Name.empty() ? std::string() : "." + Name), E.Message(), Start);
  } catch (const std::bad_alloc&) {
    FPropName.clear();
    OutOfMemory(PathOf(Instance) + (Name.empty() ? std::string() : "." + Name), Start);
  } catch (const std::length_error&) {
    // std::string throws length_error for a size it cannot represent, which is reported like a
    // failed allocation.
    FPropName.clear();
    OutOfMemory(PathOf(Instance) + (Name.empty() ? std::string() : "." + Name), Start);
  }
}

void TReader::ReadObjectBody(TComponent* Instance, int Depth) {
  while (!EndOfList()) ReadProperty(Instance);
  ReadValue();
  while (!EndOfList()) ReadChild(Instance, Depth + 1);
  ReadValue();
}

// Reads one child: its class and name, then the component itself, then its body. Depth is 1 for a
// child of the root. Errors up to the body are reported with the child's path and the position
// where it starts.
void TReader::ReadChild(TComponent* Parent, int Depth) {
  int64_t Start = FPos;
  std::string Path = PathOf(Parent);
  TComponent* C = nullptr;
  try {
    if (Depth > MaxFormNesting) throw EReadError("Objects nest too deeply");
    std::string Class = ReadStr();
    std::string Name = ReadStr();
    if (!IsIdent(Class, false)) throw EReadError("Invalid class name in stream");
    if (!Name.empty() && !IsIdent(Name, false))
      throw EReadError("Invalid component name in stream");
    Path += "." + (Name.empty() ? Class : Name);
    // A component the root made itself (a form that creates its controls) is read into.
    if (!Name.empty() && FRoot) {
      TComponent* Existing = FRoot->FindComponent(Name);
      // An existing component is read into once. If the same name comes again, or the class
      // differs, a new component is created instead.
      bool ReadBefore = std::find(FLoaded.begin(), FLoaded.end(), Existing) != FLoaded.end();
      if (Existing && !ReadBefore && SameText(Existing->ClassName(), Class)) C = Existing;
    }
    if (C == nullptr) {
      const TClassInfo* Info = GetClass(Class);
      if (Info == nullptr || !Info->IsComponentClass())
        throw EReadError("Class " + Class + " not found");
      C = Info->CreateComponent(FRoot);
      // Recorded before SetName, which may throw, so Unwind can free the component. Components
      // that existed before are not entered here and are therefore not deleted on failure.
      FCreated.push_back(C);
      if (!Name.empty()) C->SetName(Name);
    }
    C->IncludeState(csLoading);
    C->IncludeState(csReading);
    FLoaded.push_back(C);
    // The field is set and the parent attached before the properties are read, so setters already
    // find both in place.
    SetField(C);
    C->SetParentComponent(Parent);
  } catch (const EFormError&) {
    throw;
  } catch (const EOutOfMemory&) {
    throw;
  } catch (const Exception& E) {
    Fail(Path, E.Message(), Start);
  } catch (const std::bad_alloc&) {
    OutOfMemory(Path, Start);
  } catch (const std::length_error&) {
    OutOfMemory(Path, Start);
  }
  // Outside the handlers above. An end of stream met between two properties is not caught here but
  // in ReadRootComponent, which reports it under the root's name.
  ReadObjectBody(C, Depth);
}

// Connects the component to the root's field found for its name, if there is one. The old value is
// kept so that Unwind can restore it.
void TReader::SetField(TComponent* C) {
  if (C->Owner() != FRoot) return;
  const TFieldInfo* F = FindFieldFor(FRoot, C->Name());
  if (F == nullptr) return;
  TComponent* Previous = F->Get(FRoot);
  F->Set(FRoot, C);
  FFieldsSet.push_back({F, Previous});
}

// The class named in the stream must be the root's own class or one of its ancestors, so a form
// saved as a base class can be read into a derived one. The step limit ends the walk even if the
// parent chain loops.
void TReader::CheckRootClass(TComponent* Root, const std::string& Class) {
  if (SameText(Class, Root->ClassName())) return;
  int Guard = 0;
  for (const TClassInfo* I = GetClassInfo(Root); I != nullptr && Guard++ < 1000; I = I->Parent())
    if (SameText(Class, I->ClassName())) return;
  throw EReadError("The form is a " + Class + ", not a " + Root->ClassName());
}

// Runs after the last component has been read, so a reference to one further on in the form is
// found. The queue is moved out first and is empty even if a lookup fails. Errors name the
// property and position saved with the reference.
void TReader::ResolveFixups() {
  std::vector<TFixup> Fixups;
  Fixups.swap(FFixups);
  for (const TFixup& F : Fixups) {
    try {
      TComponent* C = FindComponentReference(FRoot, F.Ref);
      if (C == nullptr) throw EReadError("Component " + F.Ref + " not found");
      F.Prop->SetComponent(F.Instance, C);
    } catch (const EFormError&) {
      throw;
    } catch (const Exception& E) {
      Fail(F.Path, E.Message(), F.Start);
    }
  }
}

// Undoes a failed read: fields, then state flags, then the created components. Components that
// existed before stay, with the property values they have received so far.
void TReader::Unwind() {
  FFixups.clear();
  // The fields go back first: they must not be left pointing at the freed components.
  for (auto It = FFieldsSet.rbegin(); It != FFieldsSet.rend(); ++It) {
    try {
      It->Field->Set(FRoot, It->Previous);
    } catch (...) {
      It->Field->Set(FRoot, nullptr);
    }
  }
  FFieldsSet.clear();
  for (TComponent* C : FLoaded) {
    // The flags are cleared before the deletes, because FLoaded also holds the created components.
    // Those are freed in reverse order, children before their parents.
    C->ExcludeState(csReading);
    C->ExcludeState(csLoading);
  }
  for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It) delete *It;
  FLoaded.clear();
  FCreated.clear();
}

// Reads a whole form into Root, or into a new component of the stream's class when Root is null.
// The steps are header, body, references, then the Loaded calls. If one of the first three fails,
// the changes are unwound and the exception goes on to the caller.
TComponent* TReader::ReadRootComponent(TComponent* Root, TComponent* Owner) {
  FLoaded.clear();
  FCreated.clear();
  FFixups.clear();
  FFieldsSet.clear();
  FErrorPosition = -1;
  // A failed read can leave lists open, and Unwind does not reset this count, so it starts from
  // zero here.
  FListDepth = 0;
  TComponent* CreatedRoot = nullptr;
  try {
    int64_t Start = FPos;
    std::string Path;
    try {
      ReadSignature();
      std::string Class = ReadStr();
      std::string Name = ReadStr();
      if (!IsIdent(Class, false)) throw EReadError("Invalid class name in stream");
      if (!Name.empty() && !IsIdent(Name, false))
        throw EReadError("Invalid component name in stream");
      Path = Name.empty() ? Class : Name;
      if (Root == nullptr) {
        const TClassInfo* Info = GetClass(Class);
        if (Info == nullptr || !Info->IsComponentClass())
          throw EReadError("Class " + Class + " not found");
        // CreatedRoot marks a root made here, which is deleted on failure. A root passed in by the
        // caller remains the caller's.
        Root = CreatedRoot = Info->CreateComponent(Owner);
      } else if (FRequireRootClass) {
        CheckRootClass(Root, Class);
      }
      SetRoot(Root);
      Root->IncludeState(csLoading);
      Root->IncludeState(csReading);
      // The root is first in FLoaded, so its flags are cleared by Unwind and its Loaded runs
      // before that of its children.
      FLoaded.push_back(Root);
      if (!Name.empty() && Name != Root->Name()) Root->SetName(Name);
    } catch (const EFormError&) {
      throw;
    } catch (const EOutOfMemory&) {
      throw;
    } catch (const Exception& E) {
      Fail(Path, E.Message(), Start);
    } catch (const std::bad_alloc&) {
      OutOfMemory(Path, Start);
    } catch (const std::length_error&) {
      OutOfMemory(Path, Start);
    }
    try {
      ReadObjectBody(Root, 0);
      ResolveFixups();
    } catch (const EFormError&) {
      throw;
    } catch (const EOutOfMemory&) {
      throw;
    } catch (const Exception& E) {
      // Catches what ReadProperty and ReadChild did not place themselves. No start position is
      // known for these errors, so the current one is given.
      Fail(PathOf(Root), E.Message(), FPos);
    } catch (const std::bad_alloc&) {
      OutOfMemory(PathOf(Root), FPos);
    } catch (const std::length_error&) {
      OutOfMemory(PathOf(Root), FPos);
    }
  } catch (...) {
    // Unwind must come before the delete, since it still writes to the root's fields and flags.
    Unwind();
    delete CreatedRoot;
    throw;
  }
  std::vector<TComponent*> Loaded;
  Loaded.swap(FLoaded);
  FCreated.clear();
  FFieldsSet.clear();
  // The flag is taken off the whole tree before the first Loaded call, so that a Loaded that looks
  // at other components finds none still reading. The calls follow stream order: the root, then
  // each component ahead of its own children.
  for (TComponent* C : Loaded) C->ExcludeState(csReading);
  for (TComponent* C : Loaded) C->Loaded();
  return Root;
}

// ---- Streams of components ------------------------------------------------------------------

void TStream::WriteComponent(TComponent* Instance) {
  TWriter W(this);
  W.WriteRootComponent(Instance);
}

TComponent* TStream::ReadComponent(TComponent* Instance) {
  // The reader's destructor puts the stream just after the component, so several written in a row
  // can be read by repeated calls. A null Instance makes the reader create the root from the class
  // name in the stream.
  TReader R(this);
  return R.ReadRootComponent(Instance);
}

}  // namespace vcl
