#pragma once
// Design-time keys: a key pressed while the keyboard focus is in a form being designed
// (on any control with csDesigning) goes to the designer, which turns it into a command
// (Delete, the arrows, the edit commands' short cuts). Such keys never reach the designed
// control itself, whether a hook is set or not (platform/controls/Controls.h,
// SetDesignInputHook). While a hook is set, no designed control keeps the focus either:
// the designed form's window takes it, so no control shows a focus frame or a caret.

#include <cstdint>
#include <functional>

#include "platform/controls/Controls.h"

namespace vcl {

struct TDesignKey {
  uint16_t Key = 0;  // a virtual key code (VK_LEFT, 'C', VK_DELETE)
  TShiftState Shift;
};
// The hook hears of every key press on a designed control just after the key event has
// returned (so that it may delete the form the key went to), in the order of the keys;
// the control hears nothing of it. An empty hook removes it; returns the hook it replaces.
using TDesignKeyHook = std::function<void(const TDesignKey&)>;
TDesignKeyHook SetDesignKeyHook(TDesignKeyHook Hook);

}  // namespace vcl

namespace vcl {

class TForm;
// One more short cut of a command in Form's window, beside the one its menu item shows
// (Ctrl+Y beside Ctrl+Shift+Z for Redo): Action runs when the keys are pressed while the
// window is active. It lives as long as the window.
void AddWindowShortCut(TForm* Form, uint16_t ShortCut, std::function<void()> Action);

}  // namespace vcl
