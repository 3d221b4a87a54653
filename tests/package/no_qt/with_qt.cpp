// A library header and then a Qt header: the package hands out no Qt include path, so
// this does not compile.
#include "grid/OrvikGrd.h"

#include <QWidget>

int main() { return sizeof(QWidget) > 0 ? 0 : 1; }
