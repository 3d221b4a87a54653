/*
 * Registers the grid and, when ORVIK_HAS_COLUMN_EDITOR is defined, the editor for its Columns
 * property; without that macro neither the editor's header nor its class is referred to.
 */
#include "registration/Orvik32.h"

#include "column_model/OrvikCol.h"
#include "grid/OrvikGrd.h"
#include "platform/designer/DesignIntf.h"
#ifdef ORVIK_HAS_COLUMN_EDITOR
#include "column_editor/OrvikDlg.h"
#endif

namespace orvik {

void Register() {
  vcl::RegisterComponents("Tolvan", {vcl::ClassInfoOf<TOrvikGrid>()});
#ifdef ORVIK_HAS_COLUMN_EDITOR
  vcl::RegisterPropertyEditor(vcl::PropertyTypeOf<TColumns>(), vcl::ClassInfoOf<TOrvikGrid>(),
                              "Columns", vcl::PropertyEditorClass<TColumnsPropertyEditor>());
#endif
}

}  // namespace orvik
