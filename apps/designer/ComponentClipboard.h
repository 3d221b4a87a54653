#pragma once
// Components on the clipboard as form text: the "object NAME: CLASS ... end" blocks of the
// copied components, exactly as the form file holds them (their properties, children and
// event names). Pasting puts such blocks into the form's text inside the block of the
// container they go to, and the form is read again from that text.
//
// These functions work on the text alone, line by line: a line "object NAME: CLASS" (or
// "inherited"/"inline") opens a block, "item" opens a collection item, and "end" (also
// "end>") closes the innermost one. Property values never put those words alone on a line.

#include <functional>
#include <string>
#include <vector>

namespace orvik_designer {

// One object block of a form text.
struct TObjectBlock {
  std::string Name;  // empty for an object without a name
  std::string ClassName;
  std::string Parent;  // the name of the enclosing block; empty for the root
  int Depth = 0;       // 0 for the root
  size_t Begin = 0;    // offset of its first line
  size_t EndLine = 0;  // offset of its "end" line
  size_t End = 0;      // offset just past its "end" line
};

// The object blocks of Text, in the order they open. Raises std::runtime_error for text
// whose blocks do not close.
std::vector<TObjectBlock> ObjectBlocks(const std::string& Text);
// True when Text holds at least one object block and nothing but object blocks and
// blank lines outside them: text that can be pasted.
bool IsComponentText(const std::string& Text);

// The blocks of the components named Names (case-insensitive), in form order, each
// without its indentation; a component inside another one named goes with that one.
std::string ExtractObjects(const std::string& FormText, const std::vector<std::string>& Names);

// What pasting renames. NameTaken tells whether a name is in use where the blocks go.
struct TPastedNames {
  std::vector<std::pair<std::string, std::string>> Renamed;  // old, new
  std::vector<std::string> TopLevel;                         // names of the outer blocks
};
// Clip made ready to paste: each named object that clashes with a taken name (or with a
// name given before in Clip) gets the first free one of its stem and a number ("Button1"
// becomes "Button3"), and every reference inside Clip to a renamed object names the new
// one ("FocusControl = Edit1"); references to objects outside Clip stay. Outer blocks that
// were renamed move by (DX, DY), so that a copy pasted beside its original is seen.
std::string PrepareForPaste(const std::string& Clip,
                            const std::function<bool(const std::string&)>& NameTaken, int DX,
                            int DY, TPastedNames* Names = nullptr);

// FormText with Objects put at the end of the block of Container (case-insensitive; the
// empty name is the root), after its last child, indented for that depth. Raises
// std::runtime_error when there is no such block.
std::string InsertObjects(const std::string& FormText, const std::string& Container,
                          const std::string& Objects);

}  // namespace orvik_designer
