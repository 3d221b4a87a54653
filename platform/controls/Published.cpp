// The published properties of the controls, forms, menus and dialogs, and their classes
// in the registry, so that form files can name them.

#include "platform/controls/ComCtrls.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/streaming/TypInfo.h"

namespace vcl {

void RegisterControlClasses();

namespace {

// Class defaults of properties whose default differs between classes; a value equal to
// its class's default is not written.
TColor DefaultColor(const TControl* C) {
  // Used by the Color property below. The casts also match descendants, so a class derived from
  // TEdit shares clWindow. This has to agree with the colour the constructor sets, as TEdit's
  // does: a value left out of the file is the one the constructor gave.
  if (dynamic_cast<const TEdit*>(C) || dynamic_cast<const TCustomGrid*>(C)) return clWindow;
  return clBtnFace;
}

// True for the controls that are tab stops from the start. An edit with TabStop false differs from
// its default and is written; a panel with false matches its default and is left out. A control
// whose constructor turns TabStop on belongs in this list.
bool DefaultTabStop(const TWinControl* C) {
  return dynamic_cast<const TButton*>(C) || dynamic_cast<const TEdit*>(C) ||
         dynamic_cast<const TCheckBox*>(C) || dynamic_cast<const TCustomGrid*>(C);
}

}  // namespace

// Each call ties a class to its base and lists only what the class adds, so a button's Left comes
// from the TControl entry. Bases declared here are registered before the classes that derive from
// them; keep that order when adding one.
void RegisterControlClasses() {
  // Local, because this runs during static initialisation, before this file's globals.
  const std::vector<std::string> AlignNames = {"alNone", "alTop", "alBottom",
                                               "alLeft", "alRight", "alClient"};
  // These tables hold names without values, so a name's position is all that ties it to its
  // enumerator. A new name goes where its enumerator stands, not simply at the end.
  const std::vector<std::string> AlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};
  const std::vector<std::string> BevelNames = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  const std::vector<std::string> BorderStyleNames = {"bsNone",   "bsSingle",     "bsSizeable",
                                                     "bsDialog", "bsToolWindow", "bsSizeToolWin"};
  const std::vector<std::string> PositionNames = {"poDesigned", "poDefault", "poScreenCenter",
                                                  "poMainFormCenter"};
  // The elements of a set, under the same rule of position; the Options property of the file
  // dialogs uses them.
  const std::vector<std::string> OpenOptionNames = {
      "ofReadOnly",        "ofOverwritePrompt",   "ofHideReadOnly",        "ofNoChangeDir",
      "ofShowHelp",        "ofNoValidate",        "ofAllowMultiSelect",    "ofExtensionDifferent",
      "ofPathMustExist",   "ofFileMustExist",     "ofCreatePrompt",        "ofShareAware",
      "ofNoReadOnlyReturn", "ofNoTestFileCreate", "ofNoNetworkButton",     "ofNoLongNames",
      "ofOldStyleDialog",  "ofNoDereferenceLinks", "ofEnableIncludeNotify", "ofEnableSizing"};
  // Properties common to all controls. Where the default depends on the class, a StoredWhen test
  // takes the place of a fixed default. An edit leaves out Caption, since its text is already
  // written as Text. A panel coloured clBtnFace writes no Color, while an edit of that colour
  // does. Font has a getter and no setter: its own properties are changed in place.
  RegisterPublished<TControl, TComponent>(TPropList{
      IntProp("Left", &TControl::Left, &TControl::SetLeft),
      IntProp("Top", &TControl::Top, &TControl::SetTop),
      IntProp("Width", &TControl::Width, &TControl::SetWidth),
      IntProp("Height", &TControl::Height, &TControl::SetHeight),
      EnumProp("Align", &TControl::Align, &TControl::SetAlign, AlignNames, alNone),
      StrProp("Caption", &TControl::Caption, &TControl::SetCaption)
          .StoredWhen([](TControl* C) { return dynamic_cast<TEdit*>(C) == nullptr; }),
      ColorProp("Color", &TControl::Color, &TControl::SetColor)
          .StoredWhen([](TControl* C) { return C->Color() != DefaultColor(C); }),
      ObjectProp("Font", [](TControl* C) { return C->Font(); }),
      BoolProp("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true),
      BoolProp("Enabled", &TControl::Enabled, &TControl::SetEnabled, true),
      // A form starts hidden, every other control visible.
      BoolProp("Visible", &TControl::Visible, &TControl::SetVisible)
          .StoredWhen([](TControl* C) {
            // The cast is null for anything but a form, making the right side true: a hidden
            // button is written, a visible one is not. For a form the right side is false, so only
            // a visible form is written.
            return C->Visible() != (dynamic_cast<TForm*>(C) == nullptr);
          }),
      StrProp("Hint", &TControl::Hint, &TControl::SetHint),
      BoolProp("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false),
      IntProp("Cursor", [](TControl* C) { return static_cast<int>(C->Cursor()); },
              [](TControl* C, int V) { C->SetCursor(static_cast<TCursor>(V)); }, 0),
      EventProp("OnClick", &TControl::OnClick, &TControl::SetOnClick),
      EventProp("OnDblClick", &TControl::OnDblClick, &TControl::SetOnDblClick),
      EventProp("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown),
      EventProp("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove),
      EventProp("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp),
      EventProp("OnResize", &TControl::OnResize, &TControl::SetOnResize),
  });
  // TabStop is compared with the default of the actual class, since buttons and panels share this
  // entry but start out differently.
  RegisterPublished<TWinControl, TControl>(TPropList{
      BoolProp("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
          .StoredWhen([](TWinControl* C) { return C->TabStop() != DefaultTabStop(C); }),
      IntProp("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1),
      EventProp("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter),
      EventProp("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit),
      EventProp("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown),
      EventProp("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::SetOnKeyPress),
      EventProp("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::SetOnKeyUp),
  });
  // Adds no properties, but keeps the chain whole: TPanel and TStatusBar name this class as their
  // base and reach those of TWinControl through it.
  RegisterPublished<TCustomControl, TWinControl>();

  // ActiveControl refers to another component, so it uses ComponentProp, unlike Font above, which
  // is an object the control holds.
  RegisterPublished<TForm, TWinControl>(TPropList{
      IntProp("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth),
      IntProp("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight),
      EnumProp("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle, BorderStyleNames,
               bsSizeable),
      EnumProp("Position", &TForm::Position, &TForm::SetPosition, PositionNames, poDesigned),
      ComponentProp("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl),
      EventProp("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate),
      EventProp("OnShow", &TForm::OnShow, &TForm::SetOnShow),
      EventProp("OnHide", &TForm::OnHide, &TForm::SetOnHide),
      EventProp("OnClose", &TForm::OnClose, &TForm::SetOnClose),
      EventProp("OnActivate", &TForm::OnActivate, &TForm::SetOnActivate),
      EventProp("OnDeactivate", &TForm::OnDeactivate, &TForm::SetOnDeactivate),
  });

  // The defaults given here must equal what a new label starts with. A word wrap of false is not
  // written, so the reader relies on the constructor having left it false.
  RegisterPublished<TLabel, TControl>(TPropList{
      EnumProp("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames,
               taLeftJustify),
      BoolProp("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true),
      BoolProp("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false),
  });
  // A ModalResult of 0 means the button reports none; TButton::Click passes on only other values.
  RegisterPublished<TButton, TWinControl>(TPropList{
      BoolProp("Cancel", &TButton::Cancel, &TButton::SetCancel, false),
      BoolProp("Default", &TButton::Default, &TButton::SetDefault, false),
      IntProp("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0),
  });
  // A MaxLength of 0 sets no limit of its own; the widget then gets 32767.
  RegisterPublished<TEdit, TWinControl>(TPropList{
      StrProp("Text", [](TEdit* E) { return E->Text(); },
              [](TEdit* E, const std::string& S) { E->SetText(S); }),
      IntProp("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0),
      BoolProp("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false),
      EventProp("OnChange", &TEdit::OnChange, &TEdit::SetOnChange),
  });
  // taRightJustify puts the caption to the right of the box, the usual layout, and is therefore
  // the value left out.
  RegisterPublished<TCheckBox, TWinControl>(TPropList{
      EnumProp("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, AlignmentNames,
               taRightJustify),
      BoolProp("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false),
  });
  RegisterPublished<TPanel, TCustomControl>(TPropList{
      EnumProp("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames, taCenter),
      EnumProp("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelNames, bvNone),
      EnumProp("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelNames, bvRaised),
      IntProp("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1),
      IntProp("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0),
  });
  RegisterPublished<TStatusBar, TCustomControl>(TPropList{
      BoolProp("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, true),
      StrProp("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText),
  });

  // ShortCut is written as a plain number, key code plus modifier bits: Ctrl+O is 0x4000 + 0x4F =
  // 16463. Sub-items are not a property; TMenuItem hands them over through GetChildren, and
  // SetParentComponent is their way back in.
  RegisterPublished<TMenuItem, TComponent>(TPropList{
      StrProp("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
      BoolProp("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false),
      BoolProp("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true),
      StrProp("Hint", &TMenuItem::Hint, &TMenuItem::SetHint),
      IntProp("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0),
      BoolProp("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true),
      EventProp("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick),
  });
  // A menu's entries are children as well, so neither menu class has properties of its own to
  // list.
  RegisterPublished<TMenu, TComponent>();
  RegisterPublished<TMainMenu, TMenu>();

  // FilterIndex counts from 1, so 1, the first filter, is the default.
  RegisterPublished<TOpenDialog, TComponent>(TPropList{
      StrProp("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt),
      StrProp("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName),
      StrProp("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter),
      IntProp("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex, 1),
      StrProp("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir),
      SetProp("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions, OpenOptionNames),
      StrProp("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle),
  });
  RegisterPublished<TSaveDialog, TOpenDialog>();

  // Only classes a form file may name are listed. TControl, TWinControl, TCustomControl and TMenu
  // serve here just as bases and stay out; a new control needs an entry in this list besides its
  // properties.
  RegisterClasses<TForm, TPanel, TLabel, TButton, TEdit, TCheckBox, TStatusBar, TMainMenu,
                  TMenuItem, TOpenDialog, TSaveDialog>();
}

}  // namespace vcl
