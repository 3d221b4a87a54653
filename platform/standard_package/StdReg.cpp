/*
 * Puts the platform's controls on the designer's palette, one RegisterComponents call per page,
 * with each class passed as the information ClassInfoOf gives for it. The package's entry record
 * holds this function as Register, so nothing is registered until that pointer is called.
 */
#include "platform/standard_package/StdReg.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TabNotBk.h"
#include "platform/designer/DesignIntf.h"

namespace vcl {

void RegisterStandardComponents() {
  // StdReg.h lists these pages and classes in the same order, so a change here needs one there.
  RegisterComponents("Standard", {ClassInfoOf<TLabel>(), ClassInfoOf<TEdit>(), ClassInfoOf<TMemo>(),
                                  ClassInfoOf<TButton>(), ClassInfoOf<TCheckBox>(),
                                  ClassInfoOf<TListBox>(), ClassInfoOf<TComboBox>()});
  RegisterComponents("Additional", {ClassInfoOf<TSpeedButton>(), ClassInfoOf<TStringGrid>(),
                                    ClassInfoOf<TDrawGrid>(), ClassInfoOf<TTrackBar>(),
                                    ClassInfoOf<TStatusBar>()});
  RegisterComponents("Containers", {ClassInfoOf<TPanel>(), ClassInfoOf<TGroupBox>(),
                                    ClassInfoOf<TNotebook>(), ClassInfoOf<TTabbedNotebook>()});
}

}  // namespace vcl
