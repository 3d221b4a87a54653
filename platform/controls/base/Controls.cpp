/*
 * Keeps the state of controls (bounds, font, colour, caption, parent) apart from the Qt widgets
 * that show it, and registers their published properties. Setters store a value first and push it
 * to the widget only if one exists; CreateHandle makes the widget on demand and replays the stored
 * state into it. Moves and resizes that start in Qt come back through TForwarderBase, which writes
 * the new bounds into the control. A parent's FControls list gives the paint order, the input for
 * alignment and the order of destruction. PaintWindow draws a control both for its widget and for
 * PaintTo's bitmap.
 */
#include "platform/controls/Controls.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <cstdio>

#include "platform/controls/AppServices.h"
#include "platform/controls/private/Accessibility.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

// The defaults here are the base classes'; a descendant whose default differs (an edit's
// Color, a button's TabStop, a form's Visible) publishes the property again with its own.
void RegisterControlsClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> AlignNames = {"alNone", "alTop",   "alBottom",
                                               "alLeft", "alRight", "alClient"};
  RegisterPublished<TControl, TComponent>(TPropList{
      IntProp("Left", &TControl::Left, &TControl::SetLeft),
      IntProp("Top", &TControl::Top, &TControl::SetTop),
      IntProp("Width", &TControl::Width, &TControl::SetWidth),
      IntProp("Height", &TControl::Height, &TControl::SetHeight),
      EnumProp("Align", &TControl::Align, &TControl::SetAlign, AlignNames, alNone),
      StrProp("Caption", &TControl::Caption, &TControl::SetCaption),
      ColorProp("Color", &TControl::Color, &TControl::SetColor, clBtnFace),
      // A control that takes its parent's font gets it again when it is read (one without
      // a parent has none to take). One with a font of its own is read over a copy of its
      // parent's, not over a new font: a style, colour or pitch that differs from the
      // parent's is written even where it is the default (a plain label in a bold group
      // box).
      ObjectProp("Font", [](TControl* C) { return C->Font(); })
          .StoredWhen([](TControl* C) { return !C->ParentFont() || !C->Parent(); })
          .ReadStartsAs([](TControl* C) -> TPersistent* {
            return C->Parent() ? C->Parent()->Font() : nullptr;
          }),
      BoolProp("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true),
      BoolProp("Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
      BoolProp("Visible", &TControl::Visible, &TControl::SetVisible, true),
      StrProp("Hint", &TControl::Hint, &TControl::SetHint),
      BoolProp("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false),
      TypedAs("TCursor", IntProp(
                             "Cursor", [](TControl* C) { return static_cast<int>(C->Cursor()); },
                             [](TControl* C, int V) { C->SetCursor(static_cast<TCursor>(V)); }, 0)),
      EventProp("OnClick", &TControl::OnClick, &TControl::SetOnClick),
      EventProp("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick),
      EventProp("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown),
      EventProp("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove),
      EventProp("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp),
      EventProp("OnResize", &TControl::OnResize, &TControl::SetOnResize),
      EnumProp("DragMode", &TControl::DragMode, &TControl::SetDragMode,
               std::vector<std::string>{"dmManual", "dmAutomatic"}, dmManual),
      TypedAs("TCursor",
              IntProp(
                  "DragCursor", [](TControl* C) { return static_cast<int>(C->DragCursor()); },
                  [](TControl* C, int V) { C->SetDragCursor(static_cast<TCursor>(V)); }, crDrag)),
      EventProp("OnDragDrop", &TControl::OnDragDrop, &TControl::SetOnDragDrop),
      EventProp("OnDragOver", &TControl::OnDragOver, &TControl::SetOnDragOver),
      EventProp("OnEndDrag", &TControl::OnEndDrag, &TControl::SetOnEndDrag),
      EventProp("OnStartDrag", &TControl::OnStartDrag, &TControl::SetOnStartDrag),
  });
  // TabOrder's default of -1 falls in the negative range that InsertControl takes as not yet
  // placed.
  RegisterPublished<TWinControl, TControl>(TPropList{
      BoolProp("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false),
      IntProp("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1),
      EventProp("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter),
      EventProp("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit),
      EventProp("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown),
      EventProp("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress),
      EventProp("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp),
  });
  RegisterPublished<TCustomControl, TWinControl>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool ControlsRegistered = (RegisterControlsClasses(), true);

}  // namespace

// ---- the Qt boundary -----------------------------------------------------------------

void ReportBoundaryException(TObject* Sender, const std::exception& E) noexcept {
  // The function is noexcept, so an exception leaving it would end the program. If the installed
  // handler throws too, both messages go to stderr instead.
  try {
    ApplicationHandleException(Sender, E);
  } catch (const std::exception& Nested) {
    std::fprintf(stderr, "%s\n%s\n", E.what(), Nested.what());
  } catch (...) {
    std::fprintf(stderr, "%s\n", E.what());
  }
}

void ReportUnknownBoundaryException(TObject* Sender) noexcept {
  // A thrown value that is no std::exception has no text of its own, so it gets one here and then
  // takes the ordinary route.
  ReportBoundaryException(Sender, Exception("An unknown exception was raised in an event handler"));
}

// The widget has already moved, so the fields are written directly; SetBounds would send the same
// position back to it.
void TForwarderBase::WindowMoved(TControl* C, int X, int Y) {
  C->FLeft = X;
  C->FTop = Y;
}

void TForwarderBase::WindowResized(TControl* C, int W, int H) {
  // When SetBounds caused the resize, the fields already hold the new size, so the event ends here
  // and Resize does not run a second time.
  if (W == C->FWidth && H == C->FHeight) return;
  C->FWidth = W;
  C->FHeight = H;
  C->UpdateWidgetBounds();  // lets a form lay out its menu bar and client area
  if (auto* WC = dynamic_cast<TWinControl*>(C)) WC->Realign();
  C->Resize();
}

// ---- TControl ------------------------------------------------------------------------

namespace {

// The first control starts the Qt application (Widgets), before the base TComponent
// puts the control into its owner.
TComponent* StartingApplication(TComponent* AOwner) {
  StartApplication();
  return AOwner;
}

// Deletes a control's widget. A widget that is handing an event to its control right now
// (a handler deleted the control) is hidden and deleted once the event has returned.
void DestroyWidgetOf(QWidget* W, TControl* Control) {
  bool Busy = false;
  // Only forwarders that belong to this control are detached. Widgets of other controls further
  // down keep their link.
  auto DetachOne = [&](QWidget* X) {
    if (auto* F = dynamic_cast<TForwarderBase*>(X)) {
      if (F->Control() == Control) {
        F->Detach();
        Busy = Busy || F->Busy();
      }
    }
  };
  DetachOne(W);
  // findChildren searches the whole subtree, so nested forwarders of the same control are checked
  // as well; one busy part is enough to postpone the deletion.
  for (QWidget* Child : W->findChildren<QWidget*>()) DetachOne(Child);
  if (Busy) {
    W->hide();
    // Out of its parent's tree, the widget cannot be deleted along with the parent while its event
    // is still running.
    W->setParent(nullptr);
    W->deleteLater();
  } else {
    delete W;
  }
}

}  // namespace

TControl::TControl(TComponent* AOwner)
    : TComponent(StartingApplication(AOwner)), FFont(std::make_unique<TFont>()) {
  // A direct change to the font ends ParentFont. The copy made by ParentFontChanged raises the
  // same notification, and FApplyingParentFont tells the two apart.
  FFont->SetOnChange([this](TObject*) {
    if (!FApplyingParentFont) FParentFont = false;
    FontChanged();
  });
}

TControl::~TControl() {
  IncludeState(csDestroying);
  // The siblings close the gap only if the parent lives on. A parent that is being destroyed would
  // otherwise lay itself out again for each child it deletes.
  if (FParent) {
    TWinControl* P = FParent;
    P->RemoveControl(this);
    FParent = nullptr;
    if (FAlign != alNone && !P->ComponentState().Contains(csDestroying)) P->Realign();
  }
  if (FHandle) {
    QWidget* W = WidgetOf(FHandle);
    // Cleared before the widget goes, so methods called during the deletion find no handle and
    // leave the widget alone.
    FHandle = nullptr;
    DestroyWidgetOf(W, this);
  }
}

HWND TControl::Handle() const {
  if (!FHandle) const_cast<TControl*>(this)->CreateHandle();
  return FHandle;
}

HWND TControl::CreateWidget() {
  auto* W = new TWidgetForwarder(this, ffSynthClick);
  W->setAutoFillBackground(true);
  W->setFocusPolicy(Qt::NoFocus);
  return HandleOf(W);
}

void TControl::CreateHandle() {
  // FHandle is still null while CreateWidget runs, so a call to Handle() from inside it would
  // start a second creation. The flag turns that into an exception instead of endless recursion.
  if (FCreatingWidget)
    throw EInvalidOperation("Control '" + Name() + "' needs its widget while making it");
  FCreatingWidget = true;
  QWidget* W = nullptr;
  try {
    W = WidgetOf(CreateWidget());
  } catch (...) {
    // Without this reset, one failed creation would make each later Handle() call throw.
    FCreatingWidget = false;
    throw;
  }
  FCreatingWidget = false;
  InstallFocusRule();
  InstallAccessibility();
  // Set before the calls below, because UpdateWidgetBounds, FontChanged, ColorChanged and
  // CaptionChanged reach the widget through FHandle and would do nothing to it while it is null.
  FHandle = HandleOf(W);
  // If the parent has no widget yet, this one stays without a parent for now; the parent's own
  // CreateHandle takes it in through the loop further down.
  if (FParent && FParent->HandleAllocated()) W->setParent(ContainerWidgetOf(FParent));
  UpdateWidgetBounds();
  W->setEnabled(FEnabled);
  W->setToolTip(QString::fromStdString(FHint));
  AccessibleTextChanged(this);
  if (FCursor != crDefault) W->setCursor(CursorShapeFromCursor(FCursor));
  FontChanged();
  ColorChanged();
  CaptionChanged();
  EnabledChanged();
  if (auto* WC = dynamic_cast<TWinControl*>(this)) {
    if (WC->FTabStop) W->setFocusPolicy(Qt::StrongFocus);
    // A child that already has a widget is moved into the new container. Qt's setParent resets the
    // position and hides the widget, so bounds and visibility are applied again. The other
    // children get their widgets now and find this handle allocated.
    for (TControl* C : WC->FControls) {
      if (C->FHandle) {
        WidgetOf(C->FHandle)->setParent(ContainerWidgetOf(WC));
        C->UpdateWidgetBounds();
        C->VisibleChanged();
      } else {
        C->Handle();
      }
    }
  }
  WidgetCreated();
  // Comes last, so the widget is shown only once its children and state are in place.
  VisibleChanged();
}

void TControl::UpdateWidgetBounds() {
  if (!FHandle) return;
  // The control keeps the bounds it was given; the widget gets them clamped to what the
  // toolkit's geometry holds (its sums of position and size are 32-bit).
  auto Fit = [](int V) { return std::clamp(V, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
  const int L = Fit(FLeft), T = Fit(FTop), W = Fit(FWidth), H = Fit(FHeight);
  // For a window, move places the outer frame at Left and Top, while setGeometry would place the
  // area inside the frame there.
  if (WidgetOf(FHandle)->isWindow()) {
    WidgetOf(FHandle)->move(L, T);
    WidgetOf(FHandle)->resize(W, H);
  } else {
    WidgetOf(FHandle)->setGeometry(L, T, W, H);
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Negative sizes become 0 before the comparison, so asking for width -5 on a control that is
  // already 0 wide counts as no change.
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // The fields must be set before this call, since the widget may send its resize event at once
  // and WindowResized compares against them.
  UpdateWidgetBounds();
  if (Resized) {
    if (auto* WC = dynamic_cast<TWinControl*>(this)) WC->Realign();
    Resize();
  }
  // New bounds for an aligned control make its parent lay out again, unless the parent is doing so
  // already, as when AlignControls makes this call.
  if (FParent && FAlign != alNone && !FParent->FAligning) FParent->Realign();
}

int TControl::ClientWidth() const { return FWidth; }
int TControl::ClientHeight() const { return FHeight; }

TPoint TControl::ClientToScreen(TPoint P) const {
  // With a widget Qt does the mapping, from the container that holds the children. Without one,
  // positions are added up the parent chain: X 5 in a control at Left 10, inside a parentless one
  // at Left 100, gives 5 + 10 + 100 = 115 when both client offsets are 0.
  if (FHandle) {
    const QPoint G = ContainerWidgetOf(this)->mapToGlobal(QPoint(P.X, P.Y));
    return Point(G.x(), G.y());
  }
  const TPoint O = ClientOffset();
  TPoint R = Point(P.X + O.X + FLeft, P.Y + O.Y + FTop);
  return FParent ? FParent->ClientToScreen(R) : R;
}

TPoint TControl::ScreenToClient(TPoint P) const {
  // Relies on the mapping being a plain shift: with the origin at 110 on the screen, X 115 gives
  // 5.
  const TPoint Origin = ClientToScreen(Point(0, 0));
  return Point(P.X - Origin.X, P.Y - Origin.Y);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // Finding this control among the ancestors of AParent would close a loop, and walks up the
  // parents, such as the one in CanFocus, would never end. The check comes before any change, so a
  // refusal leaves the old parent in place.
  for (TControl* A = AParent; A; A = A->FParent)
    if (A == this) throw EInvalidOperation("Control '" + Name() + "' cannot be a parent of itself");
  TWinControl* Old = FParent;
  if (Old) {
    Old->RemoveControl(this);
    FParent = nullptr;
  }
  if (AParent) {
    AParent->InsertControl(this);
    FParent = AParent;
  }
  // An existing widget follows its control, into the new container or out of the old one. As
  // setParent hides it, VisibleChanged has to run afterwards. A control without a widget gets one
  // as soon as it joins a parent that has one.
  if (FHandle) {
    if (AParent && AParent->HandleAllocated()) {
      WidgetOf(FHandle)->setParent(ContainerWidgetOf(AParent));
      UpdateWidgetBounds();
    } else if (!WidgetOf(FHandle)->isWindow()) {
      WidgetOf(FHandle)->setParent(nullptr);
    }
    VisibleChanged();
  } else if (AParent && AParent->HandleAllocated()) {
    Handle();
  }
  if (AParent && FParentFont) ParentFontChanged();
  // Both sides lay out again: the old parent fills the gap and the new one makes room.
  if (FAlign != alNone) {
    if (Old && !Old->ComponentState().Contains(csDestroying)) Old->Realign();
    if (AParent) AParent->Realign();
  }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  auto* P = dynamic_cast<TWinControl*>(Value);
  // Null is accepted and takes the control out of its parent; only a component that is not a
  // TWinControl is refused.
  if (Value && !P)
    throw EInvalidOperation("Control '" + Name() + "' cannot sit inside a " + Value->ClassName());
  SetParent(P);
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  VisibleChanged();
  // AlignControls skips invisible controls, so showing or hiding an aligned one changes the space
  // its siblings get.
  if (FParent && FAlign != alNone) FParent->Realign();
}

void TControl::VisibleChanged() {
  if (!FHandle) return;
  // A control without a parent has no window of its own; forms override this.
  if (WidgetOf(FHandle)->isWindow()) WidgetOf(FHandle)->hide();
  else WidgetOf(FHandle)->setVisible(FVisible);
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FHandle) WidgetOf(FHandle)->setEnabled(Value);
  EnabledChanged();
  Invalidate();
}

void TControl::EnabledChanged() {}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  // Needed for alNone too, because the strip the control held goes back to its siblings.
  if (FParent) FParent->Realign();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
  Invalidate();
}

void TControl::ColorChanged() {
  if (!FHandle) return;
  // Works on a copy of the current palette, so the text colours that FontChanged put there
  // survive.
  QPalette P = WidgetOf(FHandle)->palette();
  P.setColor(QPalette::Window, QColorFromColor(FColor));
  WidgetOf(FHandle)->setPalette(P);
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  // Turning the property on copies the parent's font at once; turning it off leaves the current
  // font as it is.
  if (Value && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParent || !FParentFont) return;
  // Equal fonts end the cascade here: with no assignment there is no FontChanged, and so no pass
  // over this control's own children.
  if (*FFont == *FParent->Font()) return;
  // Has to be cleared on both ways out. Left on, it would keep a later direct change of the font
  // from switching ParentFont off.
  FApplyingParentFont = true;
  try {
    FFont->Assign(FParent->Font());
  } catch (...) {
    FApplyingParentFont = false;
    throw;
  }
  FApplyingParentFont = false;
}

void TControl::FontChanged() {
  if (FHandle) {
    WidgetOf(FHandle)->setFont(QFontFromFont(*FFont));
    QPalette P = WidgetOf(FHandle)->palette();
    const QColor C = QColorFromColor(FFont->Color());
    // Qt widgets differ in the role they draw text with (labels WindowText, edits Text, buttons
    // ButtonText), so the font's colour goes into all three.
    P.setColor(QPalette::WindowText, C);
    P.setColor(QPalette::Text, C);
    P.setColor(QPalette::ButtonText, C);
    WidgetOf(FHandle)->setPalette(P);
  }
  Invalidate();
}

void TControl::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  CaptionChanged();
  AccessibleTextChanged(this);
  Invalidate();
}

void TControl::CaptionChanged() {
  if (FHandle && WidgetOf(FHandle)->isWindow())
    WidgetOf(FHandle)->setWindowTitle(QString::fromStdString(FCaption));
}

void TControl::SetHint(const std::string& Value) {
  if (Value == FHint) return;
  FHint = Value;
  if (FHandle) WidgetOf(FHandle)->setToolTip(QString::fromStdString(Value));
  AccessibleTextChanged(this);
}

void TControl::SetName(const std::string& NewName) {
  TComponent::SetName(NewName);
  AccessibleTextChanged(this);
}

void TControl::SetShowHint(bool Value) { FShowHint = Value; }

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  if (!FHandle) return;
  // Unsetting lets the widget show its parent's cursor again, where setting an arrow would
  // override it.
  if (Value == crDefault) WidgetOf(FHandle)->unsetCursor();
  else WidgetOf(FHandle)->setCursor(CursorShapeFromCursor(Value));
}

void TControl::Invalidate() {
  if (FHandle) WidgetOf(FHandle)->update();
}

void TControl::Update() {
  // Qt gathers repaint requests at the top-level widget, so the pending one is addressed to
  // window(). Only that kind of event is delivered, so no input or timer handler runs as a side
  // effect of this call.
  if (FHandle && WidgetOf(FHandle)->isVisible())
    QCoreApplication::sendPostedEvents(WidgetOf(FHandle)->window(), QEvent::UpdateRequest);
}

void TControl::Repaint() {
  if (FHandle) WidgetOf(FHandle)->repaint();
}

void TControl::BringToFront() {
  if (FParent) {
    // The end of the list is the front, as PaintTree draws from index 0 up. The list is edited
    // directly, without RemoveControl and InsertControl, so tab order and the count of windowed
    // controls stay as they were.
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.push_back(this);
  }
  if (FHandle) WidgetOf(FHandle)->raise();
}

void TControl::SendToBack() {
  if (FParent) {
    auto& L = FParent->FControls;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
    L.insert(L.begin(), this);
  }
  if (FHandle) WidgetOf(FHandle)->lower();
}

void TControl::PaintWindow(HDC DC) {
  // Only the part that can be seen: the painter's clip within its device.
  QPainter* P = PainterOf(DC);
  QWidget* W = WidgetOf(this);
  QRect Seen = W->rect();
  if (P->device() != nullptr) {
    // The device's rectangle is mapped back into the control's coordinates. With the painter moved
    // 50 to the right on a device 200 wide, it covers X from -50 to 150, so a control 300 wide is
    // rendered only in its first 150 pixels.
    const QRect Device(0, 0, P->device()->width(), P->device()->height());
    Seen &= P->deviceTransform().inverted().mapRect(Device);
  }
  if (P->hasClipping()) Seen &= P->clipBoundingRect().toAlignedRect();
  if (Seen.isEmpty()) return;
  // Without DrawChildren only this widget is drawn; PaintTree visits the child controls itself.
  W->render(P, Seen.topLeft(), QRegion(Seen), QWidget::DrawWindowBackground);
}

void TForwarderBase::PaintControl(TControl* C, QPainter* Painter) {
  // The canvas is made at the first paint and kept for later ones; the scope lends it the painter
  // for this call.
  if (!FPaintCanvas) FPaintCanvas = std::make_unique<TCanvas>();
  TPaintScope Scope(FPaintCanvas.get(), Painter);
  C->PaintWindow(FPaintCanvas->Handle());
}

namespace {

// DC is a canvas on Painter: each control paints through it at its own origin.
void PaintTree(TControl* C, QPainter* Painter, HDC DC) {
  Painter->save();
  Painter->setClipRect(0, 0, C->Width(), C->Height());
  C->PaintWindow(DC);
  // Native parts that are not controls of their own (scroll bars, an open in-place
  // editor) paint themselves in a window; a headless render draws them here.
  for (QWidget* Part : WidgetOf(C)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Forwarders are left to the loop over Controls below, or they would be painted twice. The
    // test is isHidden and not isVisible because the children of a window that is not shown are
    // never visible.
    if (Part->isHidden() || dynamic_cast<TForwarderBase*>(Part) != nullptr) continue;
    Part->render(Painter, Part->pos(), QRegion(),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  Painter->restore();
  auto* WC = dynamic_cast<TWinControl*>(C);
  if (!WC) return;
  const TPoint Offset = C->ClientOffset();
  // Goes from back to front, so later siblings cover earlier ones. The origin moves by the client
  // offset plus the child's position: an offset of 2 and a Left of 10 start the child at X 12. The
  // save and restore pair keeps that shift from the next sibling.
  for (int I = 0; I < WC->ControlCount(); ++I) {
    TControl* Child = WC->Controls(I);
    if (!Child->Visible()) continue;
    Painter->save();
    Painter->translate(Offset.X + Child->Left(), Offset.Y + Child->Top());
    PaintTree(Child, Painter, DC);
    Painter->restore();
  }
}

}  // namespace

void TControl::PaintTo(TBitmap* Target) {
  if (!Target) throw EInvalidOperation("PaintTo of '" + Name() + "' needs a bitmap");
  // Makes the widgets of this control and its children if they are missing, since PaintTree works
  // on them even when nothing is on screen.
  Handle();
  Target->SetSize(FWidth, FHeight);
  QImage* Image = ImageOf(Target);
  // A picture that cannot be had is an error, not a blank one.
  if (!Image || Image->isNull()) {
    // An area of zero has nothing to paint and returns quietly; a missing image counts as an error
    // only for a real size.
    if (FWidth > 0 && FHeight > 0)
      throw EOutOfMemory("Not enough memory to paint '" + Name() + "' (" + IntToStr(FWidth) +
                         " x " + IntToStr(FHeight) + ")");
    return;
  }
  QPainter Painter(Image);
  TCanvas DC;
  TPaintScope Scope(&DC, &Painter);
  PaintTree(this, &Painter, DC.Handle());
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState, int, TPoint) { return false; }

void TControl::Click() {
  if (FOnClick) FOnClick(this);
}

void TControl::DblClick() {
  if (FOnDblClick) FOnDblClick(this);
}

void TControl::KeyDown(uint16_t&, TShiftState) {}
void TControl::KeyUp(uint16_t&, TShiftState) {}
void TControl::KeyPress(char32_t&) {}
void TControl::Paint() {}

void TControl::Resize() {
  if (FOnResize) FOnResize(this);
}

void TControl::DoEnter() {}
void TControl::DoExit() {}

void TControl::DescribeAccessible(TAccessibleDescription& Description) const {
  // Overwrites the whole description, so a descendant calls this first and fills in its own fields
  // afterwards, as TWinControl does.
  Description = TAccessibleDescription();
}

// ---- TWinControl ---------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FWindowed = true; }

TWinControl::~TWinControl() {
  // Set before the children go, because each child's destructor looks at it to skip the realign.
  // That destructor also takes the child off FControls, which is what ends the loop below.
  IncludeState(csDestroying);
  // A windowed control destroys the controls it still holds, last first.
  while (!FControls.empty()) delete FControls.back();
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount())
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FControls[static_cast<size_t>(Index)];
}

void TWinControl::InsertControl(TControl* C) {
  FControls.push_back(C);
  // FWindowed is set by TWinControl's constructor, which makes the static_cast below valid. With
  // two windowed controls present, a new one without an order gets 2; an order of 0 or more is
  // kept.
  if (!C->FWindowed) return;
  // A windowed control comes last in the tab order: after the windowed ones already here.
  if (auto* W = static_cast<TWinControl*>(C); W->FTabOrder < 0) W->FTabOrder = FWindowedControls;
  ++FWindowedControls;
}

void TWinControl::RemoveControl(TControl* C) {
  // Each control is held once; from the end, as controls go last first.
  auto It = std::find(FControls.rbegin(), FControls.rend(), C);
  if (It == FControls.rend()) return;
  // Turns the reverse iterator into a forward one on the same element: for the last of three
  // controls, It.base() is the end, and the base of the next step is index 2.
  FControls.erase(std::next(It).base());
  if (C->FWindowed) --FWindowedControls;
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (QWidget* W = HandleAllocated() ? WidgetOf(this) : nullptr) {
    // Without the tab stop the widget can still be focused by a click. A widget with another
    // policy, such as NoFocus, is left alone.
    if (Value) W->setFocusPolicy(Qt::StrongFocus);
    else if (W->focusPolicy() == Qt::StrongFocus) W->setFocusPolicy(Qt::ClickFocus);
  }
}

void TWinControl::DescribeAccessible(TAccessibleDescription& Description) const {
  TControl::DescribeAccessible(Description);
  Description.Role = arGrouping;
}

bool TWinControl::CanFocus() const {
  const TControl* C = this;
  const TControl* Top = this;
  // One hidden or disabled ancestor is enough to refuse. The walk also finds the topmost control,
  // which must be a top-level one; a branch not yet placed in a window cannot take focus.
  for (; C; C = C->Parent()) {
    if (!C->Visible() || !C->Enabled()) return false;
    Top = C;
  }
  return Top->IsTopLevel();
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  QWidget* W = WidgetOf(this);
  // Either test can end the call without moving the focus, and the caller gets no exception for
  // it.
  if (DeferFocus(W) || !FocusMayMove(W)) return;
  MoveFocus(W, Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return HandleAllocated() && WidgetOf(this)->hasFocus(); }

void TWinControl::Realign() {
  // A call that arrives during a layout is dropped, not queued. Such calls come from the resize
  // handlers of children that AlignControls is placing.
  if (FAligning) return;
  FAligning = true;
  try {
    TRect R = ClientRect();
    AlignControls(R);
  } catch (...) {
    // Left set, the flag would block alignment of this control from then on.
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// R is the area still free, and each control takes a strip off it in the fixed order of Order. In
// a client area of 200 x 100, an alTop control 20 high gets 0, 0, 200, 20; an alLeft one 50 wide
// then gets 0, 20, 50, 80; and alClient gets the rest, 50, 20, 150, 80.
void TWinControl::AlignControls(TRect& R) {
  static constexpr TAlign Order[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign A : Order) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->Align() == A && C->Visible()) List.push_back(C);
    // Sorts from the edge inwards. Bottom and right edges are negated: bottoms at 100 and 80 give
    // -100 and -80, so the control at 100 is placed first. The stable sort keeps list order for
    // equal keys.
    auto Key = [A](const TControl* C) {
      switch (A) {
        case alTop: return C->Top();
        case alBottom: return -(C->Top() + C->Height());
        case alLeft: return C->Left();
        case alRight: return -(C->Left() + C->Width());
        default: return 0;
      }
    };
    std::stable_sort(List.begin(), List.end(),
                     [&](const TControl* X, const TControl* Y) { return Key(X) < Key(Y); });
    for (TControl* C : List) {
      // Earlier strips can take more than there was, which would leave a negative width or height.
      const int W = std::max(0, R.Width());
      const int H = std::max(0, R.Height());
      switch (A) {
        case alTop:
          C->SetBounds(R.Left, R.Top, W, C->Height());
          // Read after SetBounds, so a height that the control's resize handler changed is the one
          // that counts.
          R.Top += C->Height();
          break;
        case alBottom:
          C->SetBounds(R.Left, R.Bottom - C->Height(), W, C->Height());
          R.Bottom -= C->Height();
          break;
        case alLeft:
          C->SetBounds(R.Left, R.Top, C->Width(), H);
          R.Left += C->Width();
          break;
        case alRight:
          C->SetBounds(R.Right - C->Width(), R.Top, C->Width(), H);
          R.Right -= C->Width();
          break;
        // R is not reduced here, so several alClient controls get the same rectangle and lie on
        // top of each other.
        default: C->SetBounds(R.Left, R.Top, W, H); break;
      }
    }
  }
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(C);
}

void TWinControl::ChildModalResult(int Value) {
  // Climbs the parents until an override takes the value; at a control without a parent it is
  // dropped.
  if (Parent()) Parent()->ChildModalResult(Value);
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Each child decides in ParentFontChanged whether to take the font. One that does runs its own
  // FontChanged, which carries the change further down the tree.
  for (TControl* C : FControls) C->ParentFontChanged();
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (FOnKeyDown) FOnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (FOnKeyUp) FOnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
  if (FOnKeyPress) FOnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (FOnEnter) FOnEnter(this);
}

void TWinControl::DoExit() {
  if (FOnExit) FOnExit(this);
}

// ---- TCustomControl ------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

HWND TCustomControl::CreateWidget() {
  auto* W = new TWidgetForwarder(this, ffCustomPaint | ffSynthClick);
  // The control paints every pixel through its canvas into Qt's backing store, so no
  // background is erased first.
  W->setAttribute(Qt::WA_OpaquePaintEvent);
  W->setAutoFillBackground(false);
  W->setFocusPolicy(Qt::NoFocus);
  return HandleOf(W);
}

void TCustomControl::PaintWindow(HDC DC) {
  // Replaces the base method's rendering of the widget: FCanvas draws on the caller's painter
  // while Paint runs, so one Paint serves both the screen and PaintTo.
  TPaintScope Scope(FCanvas.get(), PainterOf(DC));
  Paint();
}

void TCustomControl::Paint() {
  // An override that does not call this has to cover the client area itself, because CreateWidget
  // turned the background fill off.
  FCanvas->Brush()->SetColor(Color());
  FCanvas->Brush()->SetStyle(bsSolid);
  FCanvas->FillRect(ClientRect());
}

}  // namespace vcl
