// Watching registrations: the hook and the recording designer.

#include <utility>

#include "platform/designer/DesignIntf.h"
#include "platform/designer/private/DesignerState.h"

namespace vcl {

namespace {

// Built on first use, so it is ready even if a registration or a hook comes during static
// initialisation.
TRegistrationHook& Hook() {
  static TRegistrationHook TheHook;
  return TheHook;
}

}  // namespace

// Gives a line in the form of the call, such as RegisterComponents("Standard", [TButton, TEdit]).
std::string TRegistration::ToString() const {
  if (Kind == rkComponents) {
    std::string Names;
    for (const std::string& N : ClassNames) Names += (Names.empty() ? "" : ", ") + N;
    return "RegisterComponents(\"" + Page + "\", [" + Names + "])";
  }
  // A property type without a name is shown by the number of its kind.
  std::string Type = PropertyType.TypeName.empty()
                         ? "kind " + IntToStr(static_cast<int>(PropertyType.Kind))
                         : PropertyType.TypeName;
  return "RegisterPropertyEditor(" + Type + ", " +
         (ComponentClass.empty() ? std::string("nil") : ComponentClass) + ", \"" + PropertyName +
         "\")";
}

// Returns the hook it replaces, so the caller can pass calls on to it and later restore it.
TRegistrationHook SetRegistrationHook(TRegistrationHook NewHook) {
  return std::exchange(Hook(), std::move(NewHook));
}

// The hook keeps a pointer to this object and forwards to the earlier hook after recording, so
// recorders can be nested.
TRecordingDesigner::TRecordingDesigner(TComponent* ARoot) : FRoot(ARoot) {
  FPrevious = SetRegistrationHook([this](const TRegistration& R) {
    FRegistrations.push_back(R);
    if (FPrevious) FPrevious(R);
  });
}

// Puts back the hook found at construction, so nested recorders must be destroyed in reverse
// order.
TRecordingDesigner::~TRecordingDesigner() { SetRegistrationHook(std::move(FPrevious)); }

namespace designer_detail {

void Announce(const TRegistration& Registration) {
  // A copy: the hook may replace itself while it runs.
  if (TRegistrationHook H = Hook()) H(Registration);
}

}  // namespace designer_detail

}  // namespace vcl
