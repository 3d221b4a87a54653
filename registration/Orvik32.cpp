/*
 * Offers the grid to the form designer; both calls name the grid's class, which ties the column
 * editor to that class's own Columns property.
 */
#include "registration/Orvik32.h"

#include "column_editor/OrvikDlg.h"
#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/designer/DesignIntf.h"

namespace orvik {

void Register() {
  vcl::RegisterComponents("Tolvan", {vcl::ClassInfoOf<TOrvikGrid>()});
  vcl::RegisterPropertyEditor(vcl::PropertyTypeOf<TColumns>(), vcl::ClassInfoOf<TOrvikGrid>(),
                              "Columns", vcl::PropertyEditorClass<TColumnsPropertyEditor>());
}

}  // namespace orvik
