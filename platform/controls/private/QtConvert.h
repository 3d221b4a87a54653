#pragma once
// Private to the platform: the toolkit conversions (base/QtConvert.cpp). Every Qt entry
// point reaches them through QtForwarder.h, which includes this file.

#include <QColor>
#include <QFont>
#include <Qt>

#include <cstdint>

#include "platform/controls/Controls.h"

namespace vcl {

// Qt to platform conversions.
TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
// False for buttons the platform has no name for (back, forward, ...).
bool ButtonFromQt(Qt::MouseButton Button, TMouseButton& Result);
// The virtual key code of a Qt key; 0 for keys that have none.
uint16_t VirtualKeyFromQt(int Key, Qt::KeyboardModifiers Modifiers);
// Platform to Qt conversions; a system colour is resolved to its RGB.
QColor QColorFromColor(TColor Color);
QFont QFontFromFont(const TFont& Font);
Qt::CursorShape CursorShapeFromCursor(TCursor Cursor);

}  // namespace vcl
