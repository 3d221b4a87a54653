#pragma once
// Design-time reading and writing of form files.
//
// A form designed here was made for a program that the designer does not run: its root
// names a class of that program ("TMainForm") and its events name that program's methods
// ("OnClick = OpenItemClick"). The designer reads such a form into a plain root of its
// own, keeps the root's class name and every event's method name (TDesignEventTable),
// and writes both back, so that a form opened and saved again changes in nothing but
// what the developer changed. Running a copy of the form (as the application would show
// it, with no program behind it) leaves its events unassigned.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/streaming/Filer.h"

namespace vcl {

// The method names of the events of a designed form, per object and event. Objects are
// keyed by address: a designer calls Forget before it deletes a component.
class TDesignEventTable : public TDesignEvents {
public:
  void SetEventName(TPersistent* Instance, const TPropInfo& Prop,
                    const std::string& MethodName) override;
  std::string EventName(TPersistent* Instance, const TPropInfo& Prop) const override;
  // By event name (case-insensitive); an empty MethodName removes the binding.
  void SetEventName(const TPersistent* Instance, const std::string& EventName,
                    const std::string& MethodName);
  std::string EventName(const TPersistent* Instance, const std::string& EventName) const;
  // The bound events of Instance: (event, method), in the order they were bound.
  std::vector<std::pair<std::string, std::string>> EventsOf(const TPersistent* Instance) const;
  void Forget(const TPersistent* Instance);
  void Clear() { FNames.clear(); }
  // Every binding to the method OldName (case-insensitive) names NewName instead; the
  // number of bindings renamed.
  int RenameMethod(const std::string& OldName, const std::string& NewName);
  // True when some event is bound to the method Name (case-insensitive).
  bool HasMethod(const std::string& Name) const;
  // Every binding: Proc(instance, event, method), instance by instance.
  void ForEachBinding(
      const std::function<void(const TPersistent* Instance, const std::string& Event,
                               const std::string& Method)>& Proc) const;

private:
  std::map<const TPersistent*, std::vector<std::pair<std::string, std::string>>> FNames;
};

// What reading told of a form file: the class its root names and its encoding.
struct TDesignedFormInfo {
  std::string ClassName;
  TStreamOriginalFormat Format = sofText;
};

// Reads Bytes (either encoding) into Root for designing: Root gets csDesigning first, so
// every component read has it when its Loaded runs; the root may name any class; event
// names go into Events. Errors as the reader raises them (EReadError, EParserError).
TDesignedFormInfo ReadDesignedForm(const std::string& Bytes, TComponent* Root,
                                   TDesignEventTable& Events);
// The form file of Root: its root written as ClassName (empty: Root's own class), its
// events named by Events, in Format (sofUnknown is taken as text).
std::string WriteDesignedForm(TComponent* Root, TDesignEvents* Events, const std::string& ClassName,
                              TStreamOriginalFormat Format);
// Writes it through the platform's safe writer; a failed save leaves the old file.
void SaveDesignedForm(const std::string& FileName, TComponent* Root, TDesignEvents* Events,
                      const std::string& ClassName, TStreamOriginalFormat Format);
// Reads Bytes into Root as an application would show it, but with every event left
// unassigned (the methods they name are not there); no csDesigning.
void ReadRunningCopy(const std::string& Bytes, TComponent* Root);

}  // namespace vcl
