#pragma once
// Common controls: the status bar and the track bar.

#include <string>

#include "platform/controls/Controls.h"

namespace vcl {

// A status line along the bottom of a form showing SimpleText, painted through its
// canvas. Defaults: Align alBottom, height 19, Color clBtnFace, SimplePanel on.
class TStatusBar : public TCustomControl {
public:
  explicit TStatusBar(TComponent* AOwner);
  void DescribeAccessible(TAccessibleDescription& D) const override {
    TCustomControl::DescribeAccessible(D);
    D.Role = arStatusBar;
    D.Value = FSimpleText;
  }
  const std::string& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& Value);
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  void Paint() override;

private:
  std::string FSimpleText;
  bool FSimplePanel = true;
};

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
// tsNone: no tick marks; tsAuto: a mark every Frequency positions; tsManual: marks at the
// ends only.
enum TTickStyle : uint8_t { tsNone, tsAuto, tsManual };
enum TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };

// A slider between Min and Max. Position stays inside the range (changing the range moves
// it in). The arrow keys move it by LineSize, Page Up and Page Down by PageSize, Home and
// End to the ends. OnChange fires once for every change of Position, by the user or the
// program (also when a new range moves it). Defaults: 150 x 45, TabStop on, Min 0, Max 10,
// Position 0, LineSize 1, PageSize 2, Frequency 1, trHorizontal, tsAuto, tmBottomRight.
class TTrackBar : public TWinControl {
public:
  explicit TTrackBar(TComponent* AOwner);
  ~TTrackBar() override;
  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  // Sets both ends at once; a Max below Min becomes Min.
  void SetRange(int AMin, int AMax);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int LineSize() const { return FLineSize; }
  void SetLineSize(int Value);
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
  HWND CreateWidget() override;
  void WidgetCreated() override;
  virtual void Changed();

private:
  friend struct TTrackBarAccess;
  void ApplySlider();
  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  int FLineSize = 1;
  int FPageSize = 2;
  int FFrequency = 1;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickStyle FTickStyle = tsAuto;
  TTickMark FTickMarks = tmBottomRight;
  bool FPushing = false;
  TNotifyEvent FOnChange;
};

}  // namespace vcl
