#include "apps/orvik-columns/FormDocument.h"

#include <algorithm>
#include <exception>

#include "platform/controls/Forms.h"
#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

namespace orvik_columns {

namespace {

// Only the part after the last dot counts, and a capital must follow "On": "OnClick" and
// "Font.OnChange" pass, "Online" and a bare "On" do not.
bool IsEventName(const std::string& Name) {
  const size_t Dot = Name.rfind('.');
  const std::string Last = Dot == std::string::npos ? Name : Name.substr(Dot + 1);
  return Last.size() > 2 && Last[0] == 'O' && Last[1] == 'n' && Last[2] >= 'A' && Last[2] <= 'Z';
}

// Writing leaves the position at the end, so the stream is rewound for the reader that gets it.
std::unique_ptr<vcl::TMemoryStream> StreamOf(const std::string& Bytes) {
  auto S = std::make_unique<vcl::TMemoryStream>();
  S->Write(Bytes.data(), static_cast<int64_t>(Bytes.size()));
  S->Seek(0, vcl::soBeginning);
  return S;
}

}  // namespace

TFormDocument::TFormDocument(const std::string& FileName) : FFileName(FileName) {
  vcl::TMemoryStream File;
  try {
    File.Adopt(vcl::ReadFileToString(FileName, "the form file"));
  } catch (const std::exception& E) {
    throw vcl::Exception("cannot read " + FileName + ": " + E.what());
  }
  FFormat = vcl::TestStreamFormat(&File);
  try {
    switch (FFormat) {
      case vcl::sofBinary: break;
      case vcl::sofText: {
        vcl::TMemoryStream Binary;
        vcl::TTextFormPositions Positions;
        vcl::ObjectTextToBinary(&File, &Binary, Positions);
        FPlaces.SetText(std::move(Positions));
        File.Adopt(Binary.Release());
        break;
      }
      case vcl::sofUnknown: throw vcl::Exception("neither a binary nor a text form");
    }
    Index(File.Release());
  } catch (const std::exception& E) {
    throw vcl::Exception(FileName + " is no form file that can be read: " + E.what());
  }
}

TFormDocument::~TFormDocument() = default;

void TFormDocument::Index(std::string Binary) {
  FBinary = std::move(Binary);
  FStripped.clear();
  FObjects.clear();
  FPlaces.ClearPieces();
  auto Source = StreamOf(FBinary);
  vcl::TReader Reader(Source.get());
  Reader.SetPositionDescriber([this](int64_t Offset) { return FPlaces.Describe(Offset); });
  Reader.ReadSignature();
  FStripped.assign(FBinary, 0, static_cast<size_t>(Reader.Position()));
  Scan(Reader, 0);
}

// Copies one object to FStripped without its event bindings (an "On..." property whose
// value is an identifier) and records where it stands in FBinary.
void TFormDocument::Scan(vcl::TReader& Reader, int Depth) {
  if (Depth > vcl::MaxFormNesting) throw vcl::EReadError("Objects nested too deeply");
  const size_t Index = FObjects.size();
  FObjects.push_back({});
  const int64_t Start = Reader.Position();
  std::string Class = Reader.ReadStr();
  std::string Name = Reader.ReadStr();
  FPlaces.Piece(static_cast<int64_t>(FStripped.size()), Start);
  FStripped.append(FBinary, static_cast<size_t>(Start),
                   static_cast<size_t>(Reader.Position() - Start));
  std::vector<TEventBinding> Events;
  std::vector<std::string> Written;  // the other properties so far, nearest first
  while (!Reader.EndOfList()) {
    const int64_t PropStart = Reader.Position();
    std::string Prop = Reader.ReadStr();
    const vcl::TValueType Kind = Reader.NextValue();
    Reader.SkipValue();
    std::string Bytes(FBinary, static_cast<size_t>(PropStart),
                      static_cast<size_t>(Reader.Position() - PropStart));
    if (Kind == vcl::vaIdent && IsEventName(Prop)) {
      Events.push_back({std::move(Bytes), Written});
    } else {
      FPlaces.Piece(static_cast<int64_t>(FStripped.size()), PropStart);
      FStripped += Bytes;
      Written.insert(Written.begin(), std::move(Prop));
    }
  }
  FPlaces.Piece(static_cast<int64_t>(FStripped.size()), Reader.Position());
  Reader.ReadValue();
  FStripped.push_back('\0');
  while (!Reader.EndOfList()) Scan(Reader, Depth + 1);
  FPlaces.Piece(static_cast<int64_t>(FStripped.size()), Reader.Position());
  Reader.ReadValue();
  FStripped.push_back('\0');
  TObjectSpan& Span = FObjects[Index];
  Span.ClassName = std::move(Class);
  Span.Name = std::move(Name);
  Span.Begin = static_cast<size_t>(Start);
  Span.End = static_cast<size_t>(Reader.Position());
  Span.Events = std::move(Events);
}

vcl::TComponent* TFormDocument::ReadRoot() {
  if (FRoot) return FRoot.get();
  // A root of a class the registry can make is made as that class, a form of a program's
  // own form class as a plain form; either way it is made here, so that it and every
  // component read into it are in the designer's state before Loaded runs.
  const vcl::TClassInfo* Info = vcl::GetClass(FObjects.front().ClassName);
  std::unique_ptr<vcl::TComponent> Root;
  if (Info && Info->IsComponentClass()) Root.reset(Info->CreateComponent(nullptr));
  else Root = std::make_unique<vcl::TForm>(nullptr);
  Root->SetDesigning(true);
  auto Stream = StreamOf(FStripped);
  try {
    // An error names its place in the file read, as for a form read straight from it.
    vcl::TReader Reader(Stream.get());
    Reader.SetPositionDescriber([this](int64_t Offset) { return FPlaces.Describe(Offset); });
    Reader.ReadRootComponent(Root.get());
  } catch (const std::exception& E) {
    throw vcl::Exception("cannot read the form " + FFileName + ": " + E.what());
  }
  FRoot = std::move(Root);
  return FRoot.get();
}

const TFormDocument::TObjectSpan& TFormDocument::SpanOf(vcl::TComponent* Component) const {
  if (Component == FRoot.get()) return FObjects.front();
  // The reader creates the root's components in reading order, so component i of the root
  // is object i + 1 of the form; a name settles it where that does not hold.
  for (int i = 0; i < FRoot->ComponentCount(); ++i) {
    if (FRoot->Components(i) != Component) continue;
    const size_t At = static_cast<size_t>(i) + 1;
    if (At < FObjects.size() && FObjects[At].Name == Component->Name() &&
        FObjects[At].ClassName == Component->ClassName())
      return FObjects[At];
  }
  // A component without a name can be matched by position only. The search starts at 1 because the
  // root was settled by pointer above.
  if (!Component->Name().empty())
    for (size_t i = 1; i < FObjects.size(); ++i)
      if (vcl::SameText(FObjects[i].Name, Component->Name())) return FObjects[i];
  throw vcl::Exception("the component " + Component->ClassName() + " '" + Component->Name() +
                       "' is not one of the form " + FFileName);
}

std::string TFormDocument::WithEvents(const std::string& Object, const TObjectSpan& Span) {
  auto Source = StreamOf(Object);
  vcl::TReader Reader(Source.get());
  Reader.ReadStr();
  Reader.ReadStr();
  struct TProp {
    std::string Name;
    size_t End;
  };
  // Class and object name end here and the properties begin. Each property then runs from the
  // previous End to its own.
  const size_t Head = static_cast<size_t>(Reader.Position());
  std::vector<TProp> Props;
  while (!Reader.EndOfList()) {
    std::string Name = Reader.ReadStr();
    Reader.SkipValue();
    Props.push_back({std::move(Name), static_cast<size_t>(Reader.Position())});
  }
  // Each binding's place: after the nearest property that stood before it and is written
  // again (Props.size() stands for "before every property").
  std::vector<std::vector<const std::string*>> At(Props.size() + 1);
  // Say the form had Left, Top, OnClick and the writer now leaves Top out: Top is not found, Left
  // is at index 0, so OnClick goes behind Left. Bindings that share a place keep their order from
  // the form.
  for (const TEventBinding& E : Span.Events) {
    size_t Place = Props.size();
    for (const std::string& Name : E.After) {
      auto It = std::find_if(Props.begin(), Props.end(),
                             [&](const TProp& P) { return vcl::SameText(P.Name, Name); });
      if (It != Props.end()) {
        Place = static_cast<size_t>(It - Props.begin());
        break;
      }
    }
    At[Place].push_back(&E.Bytes);
  }
  std::string Out(Object, 0, Head);
  for (const std::string* B : At[Props.size()]) Out += *B;
  size_t From = Head;
  for (size_t i = 0; i < Props.size(); ++i) {
    Out.append(Object, From, Props[i].End - From);
    From = Props[i].End;
    for (const std::string* B : At[i]) Out += *B;
  }
  // The rest is the end mark of the properties and the child list.
  Out.append(Object, From, std::string::npos);
  return Out;
}

void TFormDocument::SaveComponent(vcl::TComponent* Component) {
  const TObjectSpan& Span = SpanOf(Component);
  for (const TObjectSpan& Other : FObjects)
    if (&Other != &Span && Other.Begin > Span.Begin && Other.End <= Span.End)
      throw vcl::Exception("the component '" + Span.Name +
                           "' holds other components; only "
                           "a component without children is written back");

  vcl::TMemoryStream Written;
  {
    vcl::TWriter Writer(&Written);
    Writer.SetRoot(FRoot.get());
    Writer.WriteComponent(Component);
    Writer.FlushBuffer();
  }
  const std::string Object = WithEvents(Written.Data(), Span);
  std::string Binary = FBinary;
  Binary.replace(Span.Begin, Span.End - Span.Begin, Object);

  std::string Out;
  if (FFormat == vcl::sofText) {
    auto In = StreamOf(Binary);
    vcl::TMemoryStream Text;
    vcl::ObjectBinaryToText(In.get(), &Text);
    Out = Text.Data();
  } else {
    Out = Binary;
  }
  vcl::SaveFileSafely(FFileName, Out, "the form file");

  // What was saved is what the next save starts from: a binary form of its own, whose
  // places are bytes.
  FPlaces.Clear();
  Index(std::move(Binary));
}

}  // namespace orvik_columns
