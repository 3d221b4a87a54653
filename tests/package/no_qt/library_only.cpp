// A library header, as an application includes it: builds against the installed package.
#include "grid/OrvikGrd.h"

int main() { return sizeof(orvik::TOrvikGrid) > 0 ? 0 : 1; }
