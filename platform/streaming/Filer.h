#pragma once
// Form files: the filer (TFiler, TWriter, TReader), component writing and reading, and
// the conversion between the binary and the text encoding.
//
// Format note — binary encoding (all integers little-endian):
//   file      = "OGF1" object
//   object    = name(class) name(component, may be empty) { property } 0 { object } 0
//   property  = name(dotted, "Columns.PropertyVersion") value
//   name      = length byte (1..255) + bytes of an identifier; a 0 length byte ends the
//               property list or the child list
//   value     = 'b' int8 | 'h' int16 | 'i' int32 | 'q' int64   (smallest that holds it)
//             | 'd' IEEE double (finite)
//             | 's' length byte + UTF-8 bytes | 'S' uint32 length + UTF-8 bytes
//               (strings under 256 bytes always take 's')
//             | 'I' length byte + identifier   | 'T' True | 'F' False | 'N' nil
//             | 'L' { value } 0                 (list; lists nest)
//             | '[' { name } 0                  (set of member names)
//             | 'B' uint32 length + bytes       (binary data)
//             | '<' { 'L' { property } 0 } 0    (collection of items)
// Text encoding: "object Name: TClass" (or "object TClass" without a name), then lines
// "Name = value", nested objects, "end". Values: integers (-5, $1F), floating-point
// numbers (always with '.' or an exponent), strings in single quotes ('' for a quote;
// control characters as #nn, decimal code points; other characters, non-ASCII included,
// kept as they are; long strings split into pieces joined by +), identifiers, True,
// False, nil, lists "( v v )", sets "[a, b]", binary "{ 0A1B }", collections
// "< item Name = v end >". Each encoding converts into the other without loss: binary
// written by TWriter -> text -> binary gives the same bytes.
//
// Reading is safe on hostile input: every length is checked against the bytes left
// before anything is allocated, lists and objects nest at most MaxFormNesting deep, and
// any malformed or truncated form raises EReadError (binary) or EParserError (text,
// with line and column); what reading created is freed again. A string or binary value
// longer than MaxFormStringLength is refused before it is allocated, whatever the stream
// holds. A value a property cannot hold (a row count beyond the grid's limit, a font
// beyond the canvas's) is refused by the property's own setter, and the EReadError names
// the property, the setter's message (with the value) and the position. An allocation
// that fails anywhere in a read raises EOutOfMemory (platform/core/SysUtils.h), naming the
// property or object being read; what the reading created is freed as for any error.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

class TReader;
class TWriter;
struct TPropInfo;

// At design time the methods that a form's events name belong to a program the designer
// does not run. A designer hands the reader and the writer a table that keeps those names
// per object and event instead: the reader stores each name there and binds nothing (nil
// stores ""), and the writer writes the name the table holds, where the event would stand.
class TDesignEvents {
public:
  virtual ~TDesignEvents() = default;
  virtual void SetEventName(TPersistent* Instance, const TPropInfo& Prop,
                            const std::string& MethodName) = 0;
  // "" when Instance's event Prop names no method.
  virtual std::string EventName(TPersistent* Instance, const TPropInfo& Prop) const = 0;
};

enum TValueType : uint8_t {
  vaNull = 0,  // end of a list, set, property list or child list
  vaList = 'L',
  vaInt8 = 'b',
  vaInt16 = 'h',
  vaInt32 = 'i',
  vaInt64 = 'q',
  vaDouble = 'd',
  vaString = 's',
  vaLString = 'S',
  vaIdent = 'I',
  vaFalse = 'F',
  vaTrue = 'T',
  vaBinary = 'B',
  vaSet = '[',
  vaNil = 'N',
  vaCollection = '<',
};

// The four bytes that open a binary form.
inline constexpr char FilerSignature[4] = {'O', 'G', 'F', '1'};
// The deepest nesting of lists (values) and of objects (components) a reader accepts.
constexpr int MaxFormNesting = 64;
// The longest string or binary value a reader accepts: what the platform's int-counted
// text and list interfaces can hold (2^31 - 1 bytes). The binary encoding could state up
// to 4 GiB - 1.
constexpr int64_t MaxFormStringLength = INT32_MAX;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

// What TPersistent::DefineProperties talks to. When writing, DefineProperty writes the
// property (its name, then what WriteData writes) if HasData is true; when reading, it
// calls ReadData if Name is the property being read. Names of properties of an object
// held in a published property get that property's name and a dot in front
// (Columns.PropertyVersion).
class TFiler : public TObject {
public:
  explicit TFiler(TStream* Stream) : FStream(Stream) {}
  TStream* Stream() const { return FStream; }
  // The component whose form is being written or read.
  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* Value) { FRoot = Value; }

  virtual void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                              bool HasData) = 0;
  // Binary data: WriteData writes bytes into a stream, ReadData reads them from one.
  virtual void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData,
                                    TStreamProc WriteData, bool HasData) = 0;

protected:
  TStream* FStream;
  TComponent* FRoot = nullptr;
};

// Writes the binary encoding to a stream, through a buffer: FlushBuffer (called by
// WriteRootComponent) hands it on; the destructor flushes what is left.
class TWriter : public TFiler {
public:
  explicit TWriter(TStream* Stream);
  ~TWriter() override;

  void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override;

  void FlushBuffer();
  void WriteSignature();
  // Values.
  void WriteInteger(int64_t Value);  // in the smallest encoding that holds it
  void WriteBoolean(bool Value);
  void WriteString(const std::string& Value);
  // An identifier; "True", "False" and "nil" (any letter case) are written as those
  // values. Raises EWriteError when Value is no identifier.
  void WriteIdent(const std::string& Value);
  void WriteFloat(double Value);  // EWriteError for infinities and NaN
  void WriteListBegin();
  void WriteListEnd();
  void WriteSet(const std::vector<std::string>& Members);
  void WriteBinary(const void* Data, int64_t Count);
  void WriteNil();
  // A collection: WriteCollectionBegin, then per item WriteListBegin, property names and
  // values, WriteListEnd; then WriteCollectionEnd.
  void WriteCollectionBegin();
  void WriteCollectionEnd();
  // The pieces of the encoding.
  void WriteValue(TValueType Value);
  void WriteStr(const std::string& Name);       // a name: 1..255 bytes
  void WritePropName(const std::string& Name);  // prefixed by the current object path

  // Components: the signature and the root's object (WriteRootComponent), or one
  // object with its children. Published properties are written where they differ from
  // their defaults, then what DefineProperties defines, then the children that
  // GetChildren lists.
  void WriteRootComponent(TComponent* Root);
  void WriteComponent(TComponent* Component);
  // The published properties and DefineProperties of Instance, names prefixed with
  // Prefix ("Columns."); ReadStart as for IsStoredProp.
  void WriteProperties(TPersistent* Instance, const std::string& Prefix = "",
                       TPersistent* ReadStart = nullptr);

  int64_t Position() const;

  // Design time: event names come from Events (not owned; null: from the events
  // themselves), and the root is written under ClassName ("": its own class name).
  void SetDesignEvents(TDesignEvents* Events) { FDesignEvents = Events; }
  void SetRootClassName(const std::string& ClassName) { FRootClassName = ClassName; }

private:
  void WriteBytes(const void* Data, size_t Count);
  void WritePublished(TPersistent* Instance, const TPropInfo& Prop, const std::string& Prefix,
                      TPersistent* ReadStart);
  std::string FBuffer;
  int64_t FFlushed = 0;
  std::string FPropPath;
  int FDepth = 0;
  TDesignEvents* FDesignEvents = nullptr;
  std::string FRootClassName;
};

// Reads the binary encoding from a stream. After reading, the stream's position is just
// past what was read.
class TReader : public TFiler {
public:
  explicit TReader(TStream* Stream);
  ~TReader() override;

  void DefineProperty(const std::string& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override;

  // EReadError "Invalid stream format" unless the signature is next.
  void ReadSignature();
  // The kind of the next value, without reading it.
  TValueType NextValue();
  TValueType ReadValue();
  // True when the end mark of a list (or property or child list) is next.
  bool EndOfList();
  // Values: a value of another kind raises EReadError "Invalid property value (an
  // integer expected, a string found)"; a truncated stream "Unexpected end of stream".
  int32_t ReadInteger();  // an integer that fits 32 bits
  int64_t ReadInt64();
  bool ReadBoolean();
  std::string ReadString();
  std::string ReadIdent();  // also True, False and nil
  double ReadFloat();       // also integers
  void ReadListBegin();
  void ReadListEnd();
  std::vector<std::string> ReadSet();
  std::string ReadBinary();  // the bytes
  void SkipValue();
  std::string ReadStr();  // a name

  // Reads a form into Root (or, when Root is null, into a new component of the class the
  // form names, created with Owner as its owner). Children are created through the class
  // registry with Root as their owner, and each child gets the component whose object
  // encloses it as parent component; each child stores itself in the root's published
  // field of its name. While reading, every component read has csLoading and csReading;
  // once the whole form is read, the component references are resolved, csReading is
  // cleared and Loaded is called on every component read, in reading order. On failure,
  // the root's fields are set back, the components the reading created are freed again
  // (a Root passed in stays, with what was read so far) and EReadError names the
  // property and the position.
  TComponent* ReadRootComponent(TComponent* Root, TComponent* Owner = nullptr);
  // When set, a form read into a given Root must name Root's class or one of its
  // registered ancestors ("Error reading F: The form is a TOther, not a TMainForm").
  void SetRequireRootClass(bool Value) { FRequireRootClass = Value; }
  // The published properties and DefineProperties of Instance, until the end of the
  // property list (not read).
  void ReadProperty(TPersistent* Instance);

  // The byte offset in the stream of the next byte to read.
  int64_t Position() const { return FPos; }
  // How an error position is told, for text forms read through their binary form.
  void SetPositionDescriber(std::function<std::string(int64_t Offset)> Describe) {
    FDescribe = std::move(Describe);
  }
  // Design time: event names go into Events (not owned) instead of being bound.
  void SetDesignEvents(TDesignEvents* Events) { FDesignEvents = Events; }
  // The offset at which the property or object that failed started; -1 without error.
  int64_t ErrorPosition() const { return FErrorPosition; }

  // The pixels that the pictures stored in one form (glyphs, bitmaps, pictures) may
  // decode together: MaxFormPixels by default, 2^27, 512 MiB at four bytes a pixel, as a
  // grid's data file has for its pictures. Each picture is held to the platform's own
  // limit as well; the budget keeps a small form of many pictures from costing gigabytes
  // (eight glyphs of 8192 x 8192 in a 64 MB form). A picture charges its pixels, from its
  // header, before it is decoded: ChargePixels is false, and charges nothing, when they
  // would take the form past its budget.
  static constexpr int64_t MaxFormPixels = int64_t{1} << 27;
  bool ChargePixels(int64_t Pixels);
  int64_t PixelBudget() const { return FPixelBudget; }
  void SetPixelBudget(int64_t Value) { FPixelBudget = Value; }

private:
  friend struct TReaderAccess;
  uint8_t PeekByte();
  uint8_t ReadByte();
  void ReadBytes(void* Data, int64_t Count);
  void Need(int64_t Count);
  int64_t Remaining() const;
  void Fill();
  int64_t ReadIntValue(TValueType Kind);
  void ReadPublished(TPersistent* Instance, const TPropInfo& Prop, const std::string& Path,
                     int64_t Start);
  void CheckRootClass(TComponent* Root, const std::string& Class);
  void SetField(TComponent* C);
  void ResolveFixups();
  void Unwind();
  void ReadChild(TComponent* Parent, int Depth);
  void ReadObjectBody(TComponent* Instance, int Depth);
  void SkipValue(int Depth);
  [[noreturn]] void ExpectError(const char* Expected, TValueType Found);
  [[noreturn]] void Fail(const std::string& Path, const std::string& Message, int64_t Start);
  [[noreturn]] void OutOfMemory(const std::string& Path, int64_t Start);
  void NeedString(int64_t Length);

  std::string FBuffer;
  size_t FBufPos = 0;
  int64_t FPos = 0;          // logical offset of the next byte
  int64_t FStreamStart = 0;  // stream position at construction
  int64_t FStreamEnd = 0;    // stream size at construction
  int FListDepth = 0;
  std::string FPropName;  // while looking through DefineProperties
  bool FPropFound = false;
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FCreated;
  // A component reference read, resolved once the whole form is read.
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Ref;
    std::string Path;  // of the property, for the error
    int64_t Start;
  };
  std::vector<TFixup> FFixups;
  // A published field of the root set while reading, with what it held before.
  struct TFieldSet {
    const TFieldInfo* Field;
    TComponent* Previous;
  };
  std::vector<TFieldSet> FFieldsSet;
  bool FRequireRootClass = false;
  std::function<std::string(int64_t)> FDescribe;
  int64_t FErrorPosition = -1;
  TDesignEvents* FDesignEvents = nullptr;
  int64_t FPixelBudget = MaxFormPixels;
  int64_t FPixelsUsed = 0;
};

// The two encodings and their conversion. ObjectBinaryToText raises EReadError for a
// malformed binary form, ObjectTextToBinary EParserError with line and column.
enum TStreamOriginalFormat : uint8_t { sofUnknown, sofBinary, sofText };
void ObjectBinaryToText(TStream* Input, TStream* Output);
void ObjectTextToBinary(TStream* Input, TStream* Output);
// Where each part of a binary form converted from a text form stood in the text, so that
// an error found while the binary form is read names the text's line and column (give
// Describe to TReader::SetPositionDescriber).
class TTextFormPositions {
public:
  // "line 3, column 5": the place of the text that the byte at Offset came from.
  std::string Describe(int64_t Offset) const;
  void Add(int64_t Offset, int Line, int Column);  // offsets in rising order

private:
  struct TEntry {
    int64_t Offset;
    int Line, Column;
  };
  std::vector<TEntry> FEntries;
};
// As above, and fills Positions for the binary form written.
void ObjectTextToBinary(TStream* Input, TStream* Output, TTextFormPositions& Positions);
// Looks at the first bytes from the position (which it keeps): the signature means
// binary, "object" after optional blanks means text.
TStreamOriginalFormat TestStreamFormat(TStream* Stream);

// Reads a form in either encoding into Root, an existing instance that is not created
// again: a form class's constructor reads its own layout this way, after creating its
// own members, so that the events bound by name to Root's methods and the published
// fields find a complete object. The form must name Root's class or one of its
// registered ancestors. Errors as for ReadComponentFromStream; Root keeps what was read.
void ReadComponentInto(TStream* Stream, TComponent* Root);

// Whole forms in either encoding. Reading tells the encodings apart by the signature;
// errors in a text form name the line and column (also errors found after parsing, such
// as an unknown property). Root and Owner as for TReader::ReadRootComponent.
void WriteComponentToStream(TStream* Stream, TComponent* Root,
                            TStreamOriginalFormat Format = sofBinary);
TComponent* ReadComponentFromStream(TStream* Stream, TComponent* Root = nullptr,
                                    TComponent* Owner = nullptr);
// A form file is written whole in memory first and then through the safe writer
// (platform/core/SafeWriter.h): a failed or interrupted save leaves the old file as it was.
// It is read through the platform's file reader (platform/core/FileIO.h), which refuses a
// name that is no regular file. Both raise EInOutError for what the file system refuses.
void WriteComponentToFile(const std::string& FileName, TComponent* Root,
                          TStreamOriginalFormat Format = sofText);
TComponent* ReadComponentFromFile(const std::string& FileName, TComponent* Root = nullptr,
                                  TComponent* Owner = nullptr);

}  // namespace vcl
