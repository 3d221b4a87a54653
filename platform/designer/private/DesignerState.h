#pragma once
// What the designer layer's files share behind DesignIntf.h: the current module while a
// package registers, telling the hook of a registration, and taking a module's
// registrations out when it is unloaded.

#include "platform/designer/DesignIntf.h"

namespace vcl::designer_detail {

// Makes Module the current module until the returned value is handed back to it.
const TModule* SetCurrentModule(const TModule* Module);
void Announce(const TRegistration& Registration);
void RemovePaletteEntriesOf(const TModule* Module);
void RemovePropertyEditorsOf(const TModule* Module);

}  // namespace vcl::designer_detail
