// The toolkit conversions: Qt's keys, buttons and modifiers to the platform's, and the
// platform's colours, fonts and cursors to Qt's.

#include "platform/controls/private/QtConvert.h"

#include <algorithm>

namespace vcl {

// Keys and buttons end up in one set: Ctrl held with the left button gives ssCtrl and ssLeft.
// Other modifiers and buttons, such as Meta, are left out.
TShiftState ShiftFromQt(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  TShiftState S;
  if (Modifiers & Qt::ShiftModifier) S.Include(ssShift);
  if (Modifiers & Qt::AltModifier) S.Include(ssAlt);
  if (Modifiers & Qt::ControlModifier) S.Include(ssCtrl);
  if (Buttons & Qt::LeftButton) S.Include(ssLeft);
  if (Buttons & Qt::RightButton) S.Include(ssRight);
  if (Buttons & Qt::MiddleButton) S.Include(ssMiddle);
  return S;
}

bool ButtonFromQt(Qt::MouseButton Button, TMouseButton& Result) {
  switch (Button) {
    case Qt::LeftButton: Result = mbLeft; return true;
    case Qt::RightButton: Result = mbRight; return true;
    case Qt::MiddleButton: Result = mbMiddle; return true;
    // Result is not touched here, so a caller must test the return value before using it.
    default: return false;
  }
}

// Qt names the character a key produced, while a virtual key stands for the key itself, so several
// Qt keys can share one result. The punctuation follows a US layout. Letters give the capital
// whatever the shift state: Key_C is 'A' + 2, 'C'. A key with no match gives 0.
uint16_t VirtualKeyFromQt(int Key, Qt::KeyboardModifiers Modifiers) {
  if (Key >= Qt::Key_A && Key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (Key - Qt::Key_A));
  if (Key >= Qt::Key_0 && Key <= Qt::Key_9) {
    const int Digit = Key - Qt::Key_0;
    // The same Qt key comes from both digit blocks, and only the modifier tells them apart: 7 is
    // VK_NUMPAD0 + 7 on the keypad and '7' elsewhere.
    if (Modifiers & Qt::KeypadModifier) return static_cast<uint16_t>(VK_NUMPAD0 + Digit);
    return static_cast<uint16_t>('0' + Digit);
  }
  // Both ranges run without gaps, so F5 becomes VK_F1 + 4.
  if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24)
    return static_cast<uint16_t>(VK_F1 + (Key - Qt::Key_F1));
  const bool Keypad = (Modifiers & Qt::KeypadModifier) != 0;
  switch (Key) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as Key_Backtab, yet it is the same key; the shift shows up in the shift
    // state.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Off the keypad, an asterisk is Shift+8 on a US layout, hence the key '8'.
    case Qt::Key_Asterisk: return Keypad ? VK_MULTIPLY : static_cast<uint16_t>('8');
    case Qt::Key_Plus: return Keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return Keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return Keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return Keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    // Shares its key with the plus sign, as Key_Underscore does with the minus.
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    // Shifted digits of a US layout keep the digit's key.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

QColor QColorFromColor(TColor Color) {
  // Resolved first, because a system colour such as clBtnFace holds no red, green and blue parts
  // of its own.
  const TColor C = ColorToRGB(Color);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

QFont QFontFromFont(const TFont& Font) {
  QFont F(QString::fromStdString(Font.Name()));
  const int H = Font.Height();
  // A negative height is the character height itself: -16 gives 16 pixels. A positive 20 gives 20
  // * 4 / 5 = 16. For 1 the division yields 0, which Qt does not accept as a pixel size, so the
  // result is raised to 1. A height of 0 keeps Qt's default size.
  if (H < 0) {
    F.setPixelSize(-H);
  } else if (H > 0) {
    // A positive height includes the internal leading; the character height is less.
    F.setPixelSize(std::max(1, H * 4 / 5));
  }
  const TFontStyles S = Font.Style();
  F.setBold(S.Contains(fsBold));
  F.setItalic(S.Contains(fsItalic));
  F.setUnderline(S.Contains(fsUnderline));
  F.setStrikeOut(S.Contains(fsStrikeOut));
  if (Font.Pitch() == fpFixed) F.setFixedPitch(true);
  return F;
}

Qt::CursorShape CursorShapeFromCursor(TCursor Cursor) {
  switch (Cursor) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeWE:
    case crHSplit: return Qt::SizeHorCursor;
    case crSizeNS:
    case crVSplit: return Qt::SizeVerCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHourGlass: return Qt::WaitCursor;
    // Also serves crDefault and values without a case, so a new cursor looks like an arrow until
    // it is added here.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace vcl
