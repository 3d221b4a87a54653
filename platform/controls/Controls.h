#pragma once
// Controls: the base of everything that sits in a window. A control owns its window (a
// Qt widget), which forwards Qt's events to the control's virtual handlers only while the
// control is alive; no exception crosses Qt's event loop (the forwarder hands it to the
// application's exception handler, platform/controls/AppServices.h). This header names no
// Qt type: a window is an opaque HWND, and only platform code turns it into its widget
// (WidgetOf in platform/controls/private/QtForwarder.h). Library code never sees it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"
#include "platform/core/GraphicsObjects.h"
#include "platform/core/Types.h"
#include "platform/graphics/Graphics.h"

namespace vcl {

// A window handle: the toolkit window behind a control. Never defined; only platform code
// turns a handle into its widget and back (platform/controls/private/QtForwarder.h).
struct TNativeWindow;
using HWND = TNativeWindow*;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateFlag, 8>;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The scroll bars of a memo or a grid.
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TCursor : int16_t {
  crDefault = 0,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeWE = -9,
  crSizeNS = -7,
  crHSplit = -14,
  crVSplit = -15,
  crDrag = -12,
  crNoDrop = -13,
  crHourGlass = -11
};

// Virtual key codes as the platform numbers them.
constexpr uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                   VK_CONTROL = 0x11, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
                   VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                   VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
                   VK_F2 = 0x71;
constexpr uint16_t VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_LWIN = 0x5B,
                   VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A,
                   VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
                   VK_F1 = 0x70, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75,
                   VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A,
                   VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
// Punctuation keys of a US layout.
constexpr uint16_t VK_OEM_1 = 0xBA /* ; */, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC,
                   VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF /* / */,
                   VK_OEM_3 = 0xC0 /* ` */, VK_OEM_4 = 0xDB /* [ */, VK_OEM_5 = 0xDC /* \ */,
                   VK_OEM_6 = 0xDD /* ] */, VK_OEM_7 = 0xDE /* ' */;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// A call that the control's state does not allow (focusing a hidden control).
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

class TControl;
class TWinControl;

// Dragging controls. A drag begins with BeginDrag (or a left press on a control whose
// DragMode is dmAutomatic) and ends with one OnEndDrag on its source. While it runs, the
// control under the mouse is asked through OnDragOver whether it accepts the dragged
// object (dsDragEnter when the mouse comes in, dsDragMove while it moves there,
// dsDragLeave when it goes out or the drag ends); a release over a control that accepted
// drops it there (OnDragDrop). Escape ends a drag without a target. Coordinates are
// client coordinates of the control each event goes to.
enum TDragMode : uint8_t { dmManual, dmAutomatic };
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// What OnStartDrag may hand out to stand for the dragged thing; the targets get it as
// their Source instead of the source control. The drag does not own it: whoever made it
// frees it, at the earliest in OnEndDrag.
class TDragObject : public TObject {
public:
  ~TDragObject() override = default;
};

// Accept starts true when the control has an OnDragOver handler (false without one).
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
// Target is null when the drag ended nowhere (no accepting control, Escape, EndDrag(false)).
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

// What a screen reader is told of a control that the platform paints itself (controls on
// the toolkit's own widgets keep the toolkit's role and states): its role, its states,
// the value it shows, and where its name comes from. Each control describes itself in
// DescribeAccessible; the accessibility unit reads the description each time it is asked.
enum TAccessibleRole : uint8_t {
  arClient,
  arWindow,
  arDialog,
  arButton,
  arStaticText,
  arStatusBar,
  arPropertyPage,
  arPane,
  arGrouping,
  arTable
};

struct TAccessibleDescription {
  // arWindow and arDialog are the roles of a window; a form shown inside another window
  // is a client area (arClient).
  TAccessibleRole Role = arClient;
  // The caption, without its accelerator mark, names the control (a label, a button, a
  // panel, a form); an edit's caption is its content and names nothing.
  bool CaptionNames = false;
  // With no caption, value or label to name it, the hint does (a button with a glyph only).
  bool HintNames = false;
  // What the control shows (a status bar's text); it names the control that has no caption.
  std::string Value;
  // A label: the control it names (its FocusControl).
  const TControl* Labels = nullptr;
  bool Checkable = false;
  bool Pressed = false;
  bool Checked = false;
};

// A visible element with bounds, a parent, colour and font. The base creates a plain
// window; controls that need another kind of window make it in CreateWidget.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left() const { return FLeft; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  int Top() const { return FTop; }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // With ParentFont (default true) the control takes its parent's font and follows it;
  // changing its own font turns ParentFont off. A form file stores the Font of a control
  // with a parent only when ParentFont is off: with it on, the font is the parent's again
  // once read.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  // A control without a caption is named by its Name for a screen reader.
  void SetName(const std::string& NewName) override;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // Whether a ShowHint is honoured is left to the window system; the hint is the tooltip.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // What a screen reader is told of this control (see TAccessibleDescription). The base
  // describes a plain client area; a windowed control is a grouping.
  virtual void DescribeAccessible(TAccessibleDescription& Description) const;

  // Repaint: Invalidate asks for a repaint later; Update paints what is pending now;
  // Refresh and Repaint do both.
  virtual void Invalidate();
  void Update();
  void Refresh() { Repaint(); }
  virtual void Repaint();
  void BringToFront();
  void SendToBack();
  // Paints the control and its visible children into Target, which is sized to the
  // control, without a window: the headless render path (tests, the render tool).
  void PaintTo(TBitmap* Target);

  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent Value) { FOnClick = std::move(Value); }
  const TNotifyEvent& OnDblClick() const { return FOnDblClick; }
  void SetOnDblClick(TNotifyEvent Value) { FOnDblClick = std::move(Value); }
  const TMouseEvent& OnMouseDown() const { return FOnMouseDown; }
  void SetOnMouseDown(TMouseEvent Value) { FOnMouseDown = std::move(Value); }
  const TMouseEvent& OnMouseUp() const { return FOnMouseUp; }
  void SetOnMouseUp(TMouseEvent Value) { FOnMouseUp = std::move(Value); }
  const TMouseMoveEvent& OnMouseMove() const { return FOnMouseMove; }
  void SetOnMouseMove(TMouseMoveEvent Value) { FOnMouseMove = std::move(Value); }
  // Fired by Resize after the size changed (and the children were aligned).
  const TNotifyEvent& OnResize() const { return FOnResize; }
  void SetOnResize(TNotifyEvent Value) { FOnResize = std::move(Value); }

  // Dragging (see TDragMode above). BeginDrag starts a drag of this control at the mouse:
  // at once when Immediate, otherwise once the mouse, with the button held, has moved
  // Threshold pixels (Manhattan length) from where it was; a negative Threshold takes the
  // toolkit's drag distance. A release before that ends the drag without a target, and
  // the press and release stay a plain click. A second BeginDrag while a drag runs does
  // nothing. EndDrag(true) drops on the control under the mouse when it accepts, and
  // EndDrag(false) ends without a target. Dragging is true from BeginDrag to OnEndDrag.
  void BeginDrag(bool Immediate, int Threshold = -1);
  void EndDrag(bool Drop);
  bool Dragging() const;
  // dmAutomatic: a left press begins a drag at once, instead of reaching MouseDown.
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  // The cursor shown while this control is dragged over a control that accepts it
  // (crNoDrop elsewhere). Default crDrag.
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  const TDragOverEvent& OnDragOver() const { return FOnDragOver; }
  void SetOnDragOver(TDragOverEvent Value) { FOnDragOver = std::move(Value); }
  const TDragDropEvent& OnDragDrop() const { return FOnDragDrop; }
  void SetOnDragDrop(TDragDropEvent Value) { FOnDragDrop = std::move(Value); }
  const TEndDragEvent& OnEndDrag() const { return FOnEndDrag; }
  void SetOnEndDrag(TEndDragEvent Value) { FOnEndDrag = std::move(Value); }
  const TStartDragEvent& OnStartDrag() const { return FOnStartDrag; }
  void SetOnStartDrag(TStartDragEvent Value) { FOnStartDrag = std::move(Value); }
  // The steps of a drag; overrides call the inherited step to keep the events firing.
  // DoStartDrag runs once the drag really starts (past the threshold); DragOver on the
  // control under the mouse; DragDrop on the accepting control at the release; DoEndDrag
  // on the source last.
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  // Called while something is dragged over this control, at each move and again every
  // few milliseconds while the mouse rests: a control that scrolls near its edges (a list
  // box) scrolls one step and returns true, and the control under the mouse is asked
  // again at the same point. The base scrolls nothing.
  virtual bool DragScroll(int X, int Y);

  // The filer's view: a control is written inside its parent and gets its parent when it
  // is read inside another control.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // The window this control owns (created on first use; the windows of the children
  // are created with it and sit in it).
  HWND Handle() const;
  bool HandleAllocated() const { return FHandle != nullptr; }
  // The window that the children's windows sit in (a form's client area).
  virtual HWND ContainerHandle() const { return Handle(); }
  // Paints this control only (not its children) on DC, a canvas whose painter covers the
  // control's client area; the base lets the toolkit draw the window. Window painting and
  // PaintTo use it.
  virtual void PaintWindow(HDC DC);
  // Where the client area starts inside the control (below a form's menu bar).
  virtual TPoint ClientOffset() const { return Point(0, 0); }
  // True for a top-level window (a form): the root that controls are focused and shown in.
  virtual bool IsTopLevel() const { return false; }

protected:
  // Called once the widget exists and carries the control's state, before it is shown.
  virtual void WidgetCreated() {}

public:
  // Handlers that the widget calls; overrides call the inherited handler to keep the
  // events firing.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  // Wheel: positive WheelDelta is away from the user; returns true when handled.
  virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
  virtual void Click();
  virtual void DblClick();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void Paint();
  virtual void Resize();
  virtual void DoEnter();
  virtual void DoExit();

protected:
  // Makes the window; the base makes a plain forwarding widget. Platform controls return
  // their own forwarder (HandleOf in platform/controls/private/QtForwarder.h).
  virtual HWND CreateWidget();
  // Change hooks; each is also called once right after the widget was created, so
  // overrides push the value into their widget when HandleAllocated().
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  // Moves the widget to the control's bounds (top-level windows override it).
  virtual void UpdateWidgetBounds();

private:
  void CreateHandle();
  void ParentFontChanged();
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TWinControl* FParent = nullptr;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentFont = true;
  TAlign FAlign = alNone;
  TColor FColor = clBtnFace;
  TCursor FCursor = crDefault;
  std::unique_ptr<TFont> FFont;
  std::string FCaption;
  std::string FHint;
  TNotifyEvent FOnClick, FOnDblClick;
  TMouseEvent FOnMouseDown, FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  TNotifyEvent FOnResize;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TDragOverEvent FOnDragOver;
  TDragDropEvent FOnDragDrop;
  TEndDragEvent FOnEndDrag;
  TStartDragEvent FOnStartDrag;
  bool FShowHint = false;
  bool FCreatingWidget = false;
  bool FApplyingParentFont = false;
  // Set by TWinControl's constructor: a parent counts its windowed controls without asking
  // each one's type (which a control being destroyed no longer has).
  bool FWindowed = false;
  mutable HWND FHandle = nullptr;  // owned; deleted in the destructor
  friend class TWinControl;
  friend class TForwarderBase;
};

// A control that can hold child controls and take the keyboard focus.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int Index) const;
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  virtual bool CanFocus() const;
  void DescribeAccessible(TAccessibleDescription& Description) const override;
  // Moves the focus here. The control that has the focus hears of it first: its OnExit
  // runs before the focus moves, and when that handler keeps the focus (it calls SetFocus,
  // as a handler does that refuses what was typed) or raises, the focus stays where it
  // was. The same holds when a mouse press or Tab moves the focus: a press refused so is
  // swallowed together with its release, so that the control pressed on hears neither (a
  // button is not clicked). Changes of the active window (another window, a window that
  // closes) move the focus without running OnExit. A SetFocus made while an OnExit runs
  // takes effect once that handler has returned.
  void SetFocus();
  bool Focused() const;
  // Lays out aligned children inside the client area.
  void Realign();
  // True when the Tab key is a key for this control (KeyDown gets VK_TAB) instead of
  // moving the focus to the next control.
  virtual bool WantTabs() const { return false; }
  // The filer writes the children inside this control's object.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // A button inside this control chose a modal result (TButton::ModalResult): a form
  // takes it as its own ModalResult; the base hands it to the parent.
  virtual void ChildModalResult(int Value);

  const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
  void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
  const TKeyEvent& OnKeyUp() const { return FOnKeyUp; }
  void SetOnKeyUp(TKeyEvent Value) { FOnKeyUp = std::move(Value); }
  const TKeyPressEvent& OnKeyPress() const { return FOnKeyPress; }
  void SetOnKeyPress(TKeyPressEvent Value) { FOnKeyPress = std::move(Value); }
  const TNotifyEvent& OnEnter() const { return FOnEnter; }
  void SetOnEnter(TNotifyEvent Value) { FOnEnter = std::move(Value); }
  const TNotifyEvent& OnExit() const { return FOnExit; }
  void SetOnExit(TNotifyEvent Value) { FOnExit = std::move(Value); }

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void DoEnter() override;
  void DoExit() override;

protected:
  void FontChanged() override;
  // Lays out the aligned children inside ClientRect (one pass, in the platform's order:
  // top, bottom, left, right, then client).
  virtual void AlignControls(TRect& ClientArea);

private:
  friend class TControl;
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);
  bool FAligning = false;
  std::vector<TControl*> FControls;
  int FWindowedControls = 0;  // the windowed ones among FControls
  bool FTabStop = false;
  int FTabOrder = -1;
  TKeyEvent FOnKeyDown, FOnKeyUp;
  TKeyPressEvent FOnKeyPress;
  TNotifyEvent FOnEnter, FOnExit;
};

// A windowed control that paints itself through its Canvas in Paint(). Painting is double
// buffered: the control paints into an off-screen image that is then shown at once.
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }
  // Paints the whole control into Target (a bitmap sized to the control), without a
  // window; used for headless rendering and tests.
  using TControl::PaintTo;
  // The base fills the client area with Color.
  void Paint() override;
  // Opens the canvas on DC's painter, calls Paint and closes the canvas again.
  void PaintWindow(HDC DC) override;

protected:
  HWND CreateWidget() override;

private:
  std::unique_ptr<TCanvas> FCanvas;
};

// ---- Design-time input -------------------------------------------------------------------

// The mouse as a form designer sees it: a press, release, move or double click on a control
// that is being designed (csDesigning), in that control's client coordinates.
enum TDesignMouseKind : uint8_t { dmkDown, dmkUp, dmkMove, dmkDblClick };
struct TDesignMouse {
  TControl* Control = nullptr;
  TDesignMouseKind Kind = dmkDown;
  TMouseButton Button = mbLeft;  // dmkMove: the left button, whether held or not
  TShiftState Shift;
  int X = 0, Y = 0;
};
// While a hook is set, the mouse on a control with csDesigning goes to the hook first; when
// it returns true the control hears nothing of it (a click selects instead of toggling a
// check box), when false the control handles it as at run time (a grid's column border is
// still dragged). Keys and the wheel never reach a control with csDesigning while a hook
// is set. An empty hook removes it; returns the hook it replaces.
using TDesignInputHook = std::function<bool(const TDesignMouse&)>;
TDesignInputHook SetDesignInputHook(TDesignInputHook Hook);

}  // namespace vcl
