// The track bar over a QSlider.

#include <QSlider>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/controls/ComCtrls.h"
#include "platform/controls/private/ControlStrings.h"
#include "platform/controls/private/QtForwarder.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

namespace {

QSlider* SliderOf(const TTrackBar* T) { return static_cast<QSlider*>(WidgetOf(T)); }

// The step between ticks the slider paints: the frequency, or the whole range for manual
// ticks (the two ends), but never less than the values one pixel of the track stands
// for. A range far wider than the track (Max = 2^30 with a tick at every value) would
// otherwise paint one tick per value, a minute per paint, all on a few hundred pixels.
// The range is taken in 64 bits: Max - Min of two ints may not fit in one.
int TickInterval(int Min, int Max, int Frequency, bool Manual, int TrackPixels) {
  const std::int64_t Range = static_cast<std::int64_t>(Max) - Min;
  const std::int64_t Pixels = std::max(1, TrackPixels);
  const std::int64_t PerPixel = (Range + Pixels - 1) / Pixels;
  const std::int64_t Interval = std::max<std::int64_t>({1, Manual ? Range : Frequency, PerPixel});
  return static_cast<int>(std::min<std::int64_t>(Interval, std::numeric_limits<int>::max()));
}

}  // namespace

struct TTrackBarAccess {
  static void Moved(TTrackBar* T, int Value) {
    if (T->FPushing || EventsQuiet(T)) return;
    T->SetPosition(Value);
  }
};

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

TTrackBar::~TTrackBar() { IncludeState(csDestroying); }

HWND TTrackBar::CreateWidget() {
  auto* S = new TQtForwarder<QSlider>(this, ffNativeInput | ffSynthClick | ffFocusMark);
  QObject::connect(S, &QSlider::valueChanged, S, [S](int Value) {
    S->Dispatch([&](TControl* C) { TTrackBarAccess::Moved(static_cast<TTrackBar*>(C), Value); });
  });
  return HandleOf(S);
}

void TTrackBar::WidgetCreated() { ApplySlider(); }

void TTrackBar::ApplySlider() {
  if (!HandleAllocated()) return;
  QSlider* S = SliderOf(this);
  FPushing = true;
  S->setOrientation(FOrientation == trHorizontal ? Qt::Horizontal : Qt::Vertical);
  S->setRange(FMin, FMax);
  S->setValue(FPosition);
  S->setSingleStep(FLineSize);
  S->setPageStep(FPageSize);
  QSlider::TickPosition Ticks = QSlider::NoTicks;
  if (FTickStyle != tsNone) {
    switch (FTickMarks) {
      case tmBottomRight: Ticks = QSlider::TicksBelow; break;
      case tmTopLeft: Ticks = QSlider::TicksAbove; break;
      case tmBoth: Ticks = QSlider::TicksBothSides; break;
    }
  }
  S->setTickPosition(Ticks);
  S->setTickInterval(TickInterval(FMin, FMax, FFrequency, FTickStyle == tsManual,
                                  FOrientation == trHorizontal ? Width() : Height()));
  FPushing = false;
}

void TTrackBar::Resize() {
  ApplySlider();  // the ticks' spacing follows the track's length
  TWinControl::Resize();
}

void TTrackBar::SetRange(int AMin, int AMax) {
  if (AMax < AMin) AMax = AMin;
  if (AMin == FMin && AMax == FMax) return;
  FMin = AMin;
  FMax = AMax;
  const int Clamped = std::clamp(FPosition, FMin, FMax);
  const bool Moved = Clamped != FPosition;
  FPosition = Clamped;
  ApplySlider();
  if (Moved) Changed();
}

void TTrackBar::SetMin(int Value) {
  // While a form is read, Min may come before a Max that makes room for it.
  if (ComponentState().Contains(csLoading) && Value > FMax) FMax = Value;
  SetRange(Value, std::max(Value, FMax));
}

void TTrackBar::SetMax(int Value) { SetRange(std::min(FMin, Value), Value); }

void TTrackBar::SetPosition(int Value) {
  Value = std::clamp(Value, FMin, FMax);
  if (Value == FPosition) return;
  FPosition = Value;
  if (HandleAllocated() && SliderOf(this)->value() != Value) {
    FPushing = true;
    SliderOf(this)->setValue(Value);
    FPushing = false;
  }
  Changed();
}

void TTrackBar::SetLineSize(int Value) {
  Value = std::max(1, Value);
  if (Value == FLineSize) return;
  FLineSize = Value;
  ApplySlider();
}

void TTrackBar::SetPageSize(int Value) {
  Value = std::max(1, Value);
  if (Value == FPageSize) return;
  FPageSize = Value;
  ApplySlider();
}

void TTrackBar::SetFrequency(int Value) {
  Value = std::max(1, Value);
  if (Value == FFrequency) return;
  FFrequency = Value;
  ApplySlider();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  ApplySlider();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
  if (Value == FTickStyle) return;
  FTickStyle = Value;
  ApplySlider();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
  if (Value == FTickMarks) return;
  FTickMarks = Value;
  ApplySlider();
}

void TTrackBar::Changed() {
  if (EventsQuiet(this)) return;
  if (FOnChange) FOnChange(this);
}

namespace {

void RegisterTrackBarClasses() {
  // Local, because this runs during static initialisation.
  const std::vector<std::string> OrientationNames = {"trHorizontal", "trVertical"};
  const std::vector<std::string> TickStyleNames = {"tsNone", "tsAuto", "tsManual"};
  const std::vector<std::string> TickMarkNames = {"tmBottomRight", "tmTopLeft", "tmBoth"};
  RegisterPublished<TTrackBar, TWinControl>(TPropList{
      BoolProp("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true),
      IntProp("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10),
      IntProp("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0),
      EnumProp("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, OrientationNames,
               trHorizontal),
      IntProp("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1),
      IntProp("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1),
      IntProp("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2),
      IntProp("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0),
      EnumProp("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, TickMarkNames,
               tmBottomRight),
      EnumProp("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, TickStyleNames,
               tsAuto),
      EventProp("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange),
  });
  RegisterClass<TTrackBar>();
}

// Runs while the program starts: the layer is linked whole, so every program that links
// it has this unit and its classes (orvik_library REGISTERS).
const bool TrackBarRegistered = (RegisterTrackBarClasses(), true);

}  // namespace

}  // namespace vcl
