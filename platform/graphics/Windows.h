#pragma once
// Window-system text drawing on a canvas handle.

#include <cstdint>
#include <string>

#include "platform/core/Types.h"
#include "platform/graphics/Graphics.h"

namespace vcl {

constexpr uint32_t DT_TOP = 0x0;
constexpr uint32_t DT_LEFT = 0x0;
constexpr uint32_t DT_CENTER = 0x1;
constexpr uint32_t DT_RIGHT = 0x2;
constexpr uint32_t DT_VCENTER = 0x4;
constexpr uint32_t DT_BOTTOM = 0x8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_EXPANDTABS = 0x40;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;

// Lays Text out in R with the canvas's current font and draws it in the font colour with
// a transparent background, clipped to R: horizontal alignment by DT_LEFT / DT_CENTER /
// DT_RIGHT, a new line at each CR, LF or CR LF, and with DT_WORDBREAK a break at the last
// blank before a word that would cross R's right edge (a word longer than the line is
// cut). Without DT_NOPREFIX an ampersand underlines the next character ("&&" draws one).
// With DT_CALCRECT nothing is drawn: R's Bottom (and, without DT_WORDBREAK, Right) is set
// to fit the text. Returns the height of the laid-out text in pixels: the number of lines
// times the font's line height (an empty text is one line; a line break at the very end
// starts no further line). Count -1 takes the whole text; otherwise the first Count bytes,
// less a UTF-8 sequence that the count would cut. DT_SINGLELINE keeps the text on one line
// and then honours DT_VCENTER and DT_BOTTOM; DT_NOCLIP draws unclipped. Blanks are spaces
// and tabs; tabs are not expanded.
int DrawText(HDC Dc, const std::string& Text, int Count, TRect& R, uint32_t Format);
inline int DrawText(HDC Dc, const std::string& Text, TRect& R, uint32_t Format) {
  return DrawText(Dc, Text, -1, R, Format);
}

}  // namespace vcl
