#pragma once
// Design-time keys: a key pressed while the keyboard focus is in a form being designed
// (on any control with csDesigning) goes to the designer, which turns it into a command
// (Delete, the arrows, the edit commands' short cuts). Such keys never reach the designed
// control itself, whether a hook is set or not (platform/controls/Controls.h,
// SetDesignInputHook).

#include <cstdint>
#include <functional>

#include "platform/controls/Controls.h"

namespace vcl {

struct TDesignKey {
  TControl* Control = nullptr;  // the designed control that has the focus
  uint16_t Key = 0;             // a virtual key code (VK_LEFT, 'C', VK_DELETE)
  TShiftState Shift;
};
// The hook sees every key press on a designed control; what it returns is not used (the
// control hears nothing of it either way). An empty hook removes it; returns the hook it
// replaces.
using TDesignKeyHook = std::function<void(const TDesignKey&)>;
TDesignKeyHook SetDesignKeyHook(TDesignKeyHook Hook);

}  // namespace vcl
