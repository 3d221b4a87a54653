#pragma once
// A form file opened for editing one of its components and saved back in its own encoding.
//
// Event bindings name methods of the program that shows the form, which a tool does not
// have: the components are read from the form without them, and when one component is
// written back its object is spliced into the form as it was read, with the bindings it
// had. Every other object of the form keeps its bytes (binary form) or its values (text
// form, which is converted through the binary form and so is written in the platform's
// text layout).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/FormPlaces.h"
#include "platform/core/Classes.h"
#include "platform/streaming/Filer.h"

namespace orvik_columns {

class TFormDocument {
public:
  // Reads FileName (either encoding). Raises vcl::Exception naming the file when it cannot
  // be read or is no form file.
  explicit TFormDocument(const std::string& FileName);
  ~TFormDocument();

  // Creates the form's components, without event bindings, with csDesigning set on all
  // of them. A root of a class the registry cannot make is read into a plain form. Names
  // inside the form (data files, pictures) are taken as the platform takes them, from
  // the current folder. The document owns the root.
  vcl::TComponent* ReadRoot();
  vcl::TComponent* Root() const { return FRoot.get(); }

  // Writes Component (the root or a component it owns, read by ReadRoot) back into the
  // form, with its event bindings as they were read, and saves the form file through the
  // platform's safe writer in the encoding it was read in.
  void SaveComponent(vcl::TComponent* Component);

  vcl::TStreamOriginalFormat Format() const { return FFormat; }
  const std::string& FileName() const { return FFileName; }

private:
  // One object of the binary form, in reading order (the root first, then its children
  // depth first).
  // An event binding as it stands in FBinary, and the names of the properties written
  // before it, nearest first: it goes back after the nearest of them that is written again.
  struct TEventBinding {
    std::string Bytes;
    std::vector<std::string> After;
  };
  struct TObjectSpan {
    std::string ClassName, Name;
    size_t Begin = 0, End = 0;  // the object with its children, in FBinary
    std::vector<TEventBinding> Events;
  };
  // Object (one object as a writer writes it) with the event bindings of Span put back.
  static std::string WithEvents(const std::string& Object, const TObjectSpan& Span);
  // Takes Binary as the form and finds its objects.
  void Index(std::string Binary);
  void Scan(vcl::TReader& Reader, int Depth);
  const TObjectSpan& SpanOf(vcl::TComponent* Component) const;

  std::string FFileName;
  vcl::TStreamOriginalFormat FFormat = vcl::sofUnknown;
  std::string FBinary;        // the whole form, binary encoding
  std::string FStripped;      // the same without event bindings
  tool::TFormPlaces FPlaces;  // where FStripped's bytes stood in the file read
  std::vector<TObjectSpan> FObjects;
  std::unique_ptr<vcl::TComponent> FRoot;
};

}  // namespace orvik_columns
