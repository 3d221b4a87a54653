#pragma once
// The system clipboard, as text. Clipboard() is the one clipboard object of the program;
// it starts the application when it is first used. Another program may change the text
// at any time, so a reader asks AsText each time rather than keeping it.

#include <string>

namespace vcl {

class TClipboard {
public:
  // The clipboard's text; the empty text when it holds none.
  std::string AsText() const;
  // Replaces what the clipboard holds with Value (UTF-8).
  void SetAsText(const std::string& Value);
  bool HasText() const;
  void Clear();
};

TClipboard* Clipboard();

}  // namespace vcl
