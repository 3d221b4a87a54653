#pragma once
// What both form targets check for one input.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "fuzz/common/FuzzClasses.h"
#include "platform/streaming/Filer.h"

namespace fuzzing {

// The method names a design-time reading keeps, per object and event; nil (an empty
// name) keeps nothing.
class TFuzzDesignEvents : public vcl::TDesignEvents {
public:
  void SetEventName(vcl::TPersistent* Instance, const vcl::TPropInfo& Prop,
                    const std::string& MethodName) override {
    if (MethodName.empty()) FNames.erase({Instance, Prop.Name});
    else FNames[{Instance, Prop.Name}] = MethodName;
  }
  std::string EventName(vcl::TPersistent* Instance, const vcl::TPropInfo& Prop) const override {
    auto Found = FNames.find({Instance, Prop.Name});
    return Found == FNames.end() ? std::string() : Found->second;
  }

private:
  std::map<std::pair<const vcl::TPersistent*, std::string>, std::string> FNames;
};

// The binary form of a form in either encoding (what is neither is left to the reader
// to refuse).
inline std::string BinaryForm(const std::string& Data) {
  vcl::TStringStream In(Data);
  if (vcl::TestStreamFormat(&In) != vcl::sofText) return Data;
  vcl::TMemoryStream Bin;
  vcl::ObjectTextToBinary(&In, &Bin);
  return Bin.Data();
}

// The class the root of a binary form names: the first name after the signature.
inline std::string RootClassOf(const std::string& Binary) {
  const size_t At = sizeof(vcl::FilerSignature);
  if (Binary.size() <= At) return {};
  const size_t Length = static_cast<unsigned char>(Binary[At]);
  return Binary.size() > At + Length ? Binary.substr(At + 1, Length) : std::string();
}

// Reads a binary form as a designer does (into a plain root that has csDesigning, with
// the events' method names kept in Events, whatever class the root names) and writes it
// back with the same names and the root's class name.
inline std::string DesignRoundTrip(const std::string& Binary, const std::string& RootClass) {
  TFuzzDesignEvents Events;
  TFuzzHolder Root(nullptr);
  Root.SetDesigning(true);
  {
    vcl::TStringStream In(Binary);
    vcl::TReader Reader(&In);
    Reader.SetDesignEvents(&Events);
    Reader.ReadRootComponent(&Root);
  }
  vcl::TMemoryStream Out;
  {
    vcl::TWriter Writer(&Out);
    Writer.SetDesignEvents(&Events);
    Writer.SetRootClassName(RootClass);
    Writer.WriteRootComponent(&Root);
  }
  return Out.Data();
}

// Reads a form with the registered classes and writes it back; then reads and writes it
// at design time, where a second round trip must give the bytes of the first. Only the
// platform's own errors are expected.
inline void ReadAndWriteBack(const std::string& Data) {
  try {
    vcl::TStringStream S(Data);
    std::unique_ptr<vcl::TComponent> Root(vcl::ReadComponentFromStream(&S));
    vcl::TMemoryStream M;
    M.WriteComponent(Root.get());
    // What was written reads again.
    M.SetPosition(0);
    std::unique_ptr<vcl::TComponent> Again(vcl::ReadComponentFromStream(&M));
  } catch (const vcl::Exception&) {
  } catch (...) {
    __builtin_trap();
  }
  std::string First;
  std::string RootClass;
  try {
    const std::string Binary = BinaryForm(Data);
    RootClass = RootClassOf(Binary);
    First = DesignRoundTrip(Binary, RootClass);
  } catch (const vcl::Exception&) {
    return;
  } catch (...) {
    __builtin_trap();
  }
  // What a designer wrote it reads and writes again unchanged.
  try {
    if (DesignRoundTrip(First, RootClass) != First) __builtin_trap();
  } catch (...) {
    __builtin_trap();
  }
}

}  // namespace fuzzing
