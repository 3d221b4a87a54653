#pragma once
// Orvik32: the package's registration with the form designer.

namespace orvik {

// Called by the designer when it installs the package. In this order:
//   1. the palette page "Tolvan" with TOrvikGrid;
//   2. TColumnsPropertyEditor for the Columns property (type TColumns) of TOrvikGrid.
void Register();

}  // namespace orvik
