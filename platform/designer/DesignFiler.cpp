/*
 * Turns the bytes of a form file into a component tree and back, keeping event bindings as method
 * names rather than code. Reading brings either encoding to binary first, then runs a reader over
 * it; writing builds the binary form in memory and converts it when text is wanted. The event
 * handler passed to the reader decides what becomes of the names: the table stores them per
 * object, while a running copy drops them. Table entries are keyed by object address, so they must
 * be forgotten before the object goes.
 */
#include "platform/designer/DesignFiler.h"

#include <algorithm>

#include "platform/core/SafeWriter.h"
#include "platform/core/SysUtils.h"
#include "platform/streaming/Streams.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// Drops every event name: a running copy has no methods to bind.
class TNoEvents : public TDesignEvents {
public:
  void SetEventName(TPersistent*, const TPropInfo&, const std::string&) override {}
  std::string EventName(TPersistent*, const TPropInfo&) const override { return {}; }
};

// The binary form of Bytes, and which encoding Bytes was in.
std::string BinaryOf(const std::string& Bytes, TStreamOriginalFormat& Format) {
  TStringStream In(Bytes);
  Format = TestStreamFormat(&In);
  // Settling on binary here lets one reader serve both encodings, and lets ReadDesignedForm find
  // the class name at a fixed offset.
  if (Format == sofBinary) return Bytes;
  if (Format != sofText)
    throw EReadError("Invalid stream format: neither a binary nor a text form");
  TMemoryStream Bin;
  ObjectTextToBinary(&In, &Bin);
  return Bin.Data();
}

void ReadInto(const std::string& Binary, TComponent* Root, TDesignEvents* Events) {
  TStringStream Bin(Binary);
  TReader Reader(&Bin);
  // Must precede ReadRootComponent, which meets the event names as it reads.
  Reader.SetDesignEvents(Events);
  Reader.ReadRootComponent(Root);
}

}  // namespace

void TDesignEventTable::SetEventName(TPersistent* Instance, const TPropInfo& Prop,
                                     const std::string& MethodName) {
  SetEventName(static_cast<const TPersistent*>(Instance), Prop.Name, MethodName);
}

std::string TDesignEventTable::EventName(TPersistent* Instance, const TPropInfo& Prop) const {
  return EventName(static_cast<const TPersistent*>(Instance), Prop.Name);
}

void TDesignEventTable::SetEventName(const TPersistent* Instance, const std::string& EventName,
                                     const std::string& MethodName) {
  // Adds an empty list for an unknown Instance, even when there is nothing to unbind; the erase
  // below takes it out again, so no object keeps an empty list.
  auto& Events = FNames[Instance];
  auto It = std::find_if(Events.begin(), Events.end(),
                         [&](const auto& E) { return SameText(E.first, EventName); });
  if (MethodName.empty()) {
    if (It != Events.end()) Events.erase(It);
    if (Events.empty()) FNames.erase(Instance);
  } else if (It != Events.end()) {
    // Rebinding keeps the event's place in the order and its first spelling: "onclick" after
    // "OnClick" replaces the method alone.
    It->second = MethodName;
  } else {
    Events.emplace_back(EventName, MethodName);
  }
}

std::string TDesignEventTable::EventName(const TPersistent* Instance,
                                         const std::string& EventName) const {
  auto Found = FNames.find(Instance);
  if (Found == FNames.end()) return {};
  for (const auto& E : Found->second)
    if (SameText(E.first, EventName)) return E.second;
  return {};
}

std::vector<std::pair<std::string, std::string>> TDesignEventTable::EventsOf(
    const TPersistent* Instance) const {
  auto Found = FNames.find(Instance);
  return Found == FNames.end() ? std::vector<std::pair<std::string, std::string>>{} : Found->second;
}

// A later object may get the same address and would otherwise inherit these names. An unknown
// Instance is ignored.
void TDesignEventTable::Forget(const TPersistent* Instance) { FNames.erase(Instance); }

int TDesignEventTable::RenameMethod(const std::string& OldName, const std::string& NewName) {
  int Renamed = 0;
  for (auto& [Instance, Events] : FNames)
    for (auto& E : Events)
      if (SameText(E.second, OldName)) {
        E.second = NewName;
        ++Renamed;
      }
  return Renamed;
}

bool TDesignEventTable::HasMethod(const std::string& Name) const {
  for (const auto& [Instance, Events] : FNames)
    for (const auto& E : Events)
      if (SameText(E.second, Name)) return true;
  return false;
}

void TDesignEventTable::ForEachBinding(
    const std::function<void(const TPersistent*, const std::string&, const std::string&)>& Proc)
    const {
  // Runs over the live table in address order, not tree order, so Proc must not bind, unbind or
  // forget anything.
  for (const auto& [Instance, Events] : FNames)
    for (const auto& E : Events) Proc(Instance, E.first, E.second);
}

TDesignedFormInfo ReadDesignedForm(const std::string& Bytes, TComponent* Root,
                                   TDesignEventTable& Events) {
  // Events is added to, not cleared. Bytes in neither encoding raise before Root or Events is
  // touched.
  TDesignedFormInfo Info;
  std::string Binary = BinaryOf(Bytes, Info.Format);
  // The root's class: the first name after the signature.
  const size_t ClassAt = sizeof(FilerSignature);
  if (Binary.size() > ClassAt) {
    // A length byte, then the name: for "TMainForm" it is 9 and the name fills ClassAt + 1 to
    // ClassAt + 9. The cast keeps lengths above 127 positive. Data cut short leaves ClassName
    // empty.
    const size_t Length = static_cast<unsigned char>(Binary[ClassAt]);
    if (Binary.size() > ClassAt + Length) Info.ClassName = Binary.substr(ClassAt + 1, Length);
  }
  Root->SetDesigning(true);
  ReadInto(Binary, Root, &Events);
  return Info;
}

std::string WriteDesignedForm(TComponent* Root, TDesignEvents* Events, const std::string& ClassName,
                              TStreamOriginalFormat Format) {
  TMemoryStream Bin;
  {
    // The inner block destroys Writer before Bin is read.
    TWriter Writer(&Bin);
    Writer.SetDesignEvents(Events);
    Writer.SetRootClassName(ClassName);
    Writer.WriteRootComponent(Root);
  }
  if (Format == sofBinary) return Bin.Data();
  // Writing left the position at the end; the conversion reads from the current position.
  Bin.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(&Bin, &Text);
  return Text.DataString();
}

void SaveDesignedForm(const std::string& FileName, TComponent* Root, TDesignEvents* Events,
                      const std::string& ClassName, TStreamOriginalFormat Format) {
  // The whole form is built before the save starts, so an error while writing components leaves
  // the file alone.
  SaveFileSafely(FileName, WriteDesignedForm(Root, Events, ClassName, Format), "the form file");
}

void ReadRunningCopy(const std::string& Bytes, TComponent* Root) {
  TStreamOriginalFormat Format;
  TNoEvents None;
  ReadInto(BinaryOf(Bytes, Format), Root, &None);
}

}  // namespace vcl
