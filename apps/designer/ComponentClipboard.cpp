/*
 * Copies and pastes components as form text, working on lines and byte offsets instead of building
 * the components. ObjectBlocks is the base: it finds where each object begins and ends, and the
 * other public functions cut, check or insert at those offsets. ExtractObjects produces text that
 * starts at the left margin, PrepareForPaste gives it names that are free on the target form, and
 * InsertObjects indents it again inside a container. Malformed nesting raises std::runtime_error,
 * which IsComponentText turns into false. Names are compared without regard to case.
 */
#include "apps/designer/ComponentClipboard.h"

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace orvik_designer {

namespace {

struct TLine {
  size_t Begin = 0, End = 0;  // End: past the line break
  std::string Text;           // without the indentation, the line break and trailing blanks
  size_t Indent = 0;
};

// Splits S so that the lines' Begin to End ranges join up to the whole text again, which lets
// callers cut and rebuild it without loss. A "\r" before the break is left out of Text but stays
// within the range. A last line without a break ends at S.size(), and a final break adds no empty
// line after it.
std::vector<TLine> LinesOf(const std::string& S) {
  std::vector<TLine> Lines;
  size_t Pos = 0;
  while (Pos < S.size()) {
    size_t Eol = S.find('\n', Pos);
    const size_t Next = Eol == std::string::npos ? S.size() : Eol + 1;
    if (Eol == std::string::npos) Eol = S.size();
    TLine L;
    L.Begin = Pos;
    L.End = Next;
    size_t A = Pos;
    while (A < Eol && (S[A] == ' ' || S[A] == '\t')) ++A;
    size_t B = Eol;
    while (B > A && (S[B - 1] == '\r' || S[B - 1] == ' ' || S[B - 1] == '\t')) --B;
    L.Indent = A - Pos;
    L.Text = S.substr(A, B - A);
    Lines.push_back(std::move(L));
    Pos = Next;
  }
  return Lines;
}

std::string Lower(std::string S) {
  for (char& C : S) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

// Word must be in lower case, since only Text is lowered. The blank required after it keeps a
// property such as "ObjectName = 1" from passing for an object line.
bool StartsWithWord(const std::string& Text, const char* Word) {
  const std::string W = Word;
  return Text.size() > W.size() && Lower(Text.substr(0, W.size())) == W && Text[W.size()] == ' ';
}

// "object NAME: CLASS" and its kin: the name (maybe empty) and the class.
bool ParseObjectLine(const std::string& Text, std::string& Name, std::string& Class) {
  std::string Rest;
  for (const char* W : {"object", "inherited", "inline"})
    if (StartsWithWord(Text, W)) Rest = Text.substr(std::string(W).size() + 1);
  if (Rest.empty()) return false;
  const size_t Colon = Rest.find(':');
  auto Trim = [](std::string S) {
    while (!S.empty() && S.front() == ' ') S.erase(0, 1);
    while (!S.empty() && S.back() == ' ') S.pop_back();
    return S;
  };
  if (Colon == std::string::npos) {
    Name.clear();
    Class = Trim(Rest);
  } else {
    Name = Trim(Rest.substr(0, Colon));
    Class = Trim(Rest.substr(Colon + 1));
  }
  // Drops whatever follows the class name, so "inherited Grid: TGrid [2]" yields "TGrid".
  const size_t Sp = Class.find_first_of(" [");
  if (Sp != std::string::npos) Class.erase(Sp);
  return !Class.empty();
}

// "end>" closes a collection's last item and the list at once. One pop is enough for it, because
// the line that opens the list pushes no frame.
bool IsEnd(const std::string& Text) { return Lower(Text) == "end" || Lower(Text) == "end>"; }
bool IsItem(const std::string& Text) { return Lower(Text) == "item"; }

bool IsIdent(const std::string& S) {
  if (S.empty() || std::isdigit(static_cast<unsigned char>(S[0]))) return false;
  for (char C : S)
    if (!std::isalnum(static_cast<unsigned char>(C)) && C != '_') return false;
  return true;
}

// A block open at a line: an object (its index among the blocks) or a collection item.
struct TFrame {
  int Block;  // -1: a collection item
};

// Strips trailing digits so that a new number can be added: "Button12" gives "Button". A name of
// digits only would leave nothing, hence the fallback.
std::string StemOf(const std::string& Name) {
  size_t E = Name.size();
  while (E > 0 && std::isdigit(static_cast<unsigned char>(Name[E - 1]))) --E;
  return E == 0 ? "Component" : Name.substr(0, E);
}

}  // namespace

// Returns the blocks in the order their first lines appear, so a parent comes before its children;
// PrepareForPaste and ExtractObjects rely on that order. Lines that are neither an object, an item
// nor an end are passed over.
std::vector<TObjectBlock> ObjectBlocks(const std::string& Text) {
  std::vector<TObjectBlock> Blocks;
  std::vector<TFrame> Stack;
  for (const TLine& L : LinesOf(Text)) {
    std::string Name, Class;
    if (ParseObjectLine(L.Text, Name, Class)) {
      TObjectBlock B;
      B.Name = Name;
      B.ClassName = Class;
      B.Begin = L.Begin;
      int Depth = 0;
      // Item frames are skipped, so an object inside a collection item gets the nearest enclosing
      // object as its parent, and items don't add to Depth.
      for (auto It = Stack.rbegin(); It != Stack.rend(); ++It)
        if (It->Block >= 0) {
          B.Parent = Blocks[static_cast<size_t>(It->Block)].Name;
          break;
        }
      for (const TFrame& F : Stack)
        if (F.Block >= 0) ++Depth;
      B.Depth = Depth;
      Blocks.push_back(B);
      Stack.push_back({static_cast<int>(Blocks.size()) - 1});
    } else if (IsItem(L.Text)) {
      if (Stack.empty()) throw std::runtime_error("A collection item lies outside every object");
      Stack.push_back({-1});
    } else if (IsEnd(L.Text)) {
      if (Stack.empty()) throw std::runtime_error("An \"end\" closes no object");
      const TFrame F = Stack.back();
      Stack.pop_back();
      if (F.Block >= 0) {
        // The stack holds indexes and not pointers, as push_back may move the blocks while outer
        // ones are still open. EndLine is where the "end" line starts, the place where
        // InsertObjects adds new children.
        Blocks[static_cast<size_t>(F.Block)].EndLine = L.Begin;
        Blocks[static_cast<size_t>(F.Block)].End = L.End;
      }
    }
  }
  if (!Stack.empty()) throw std::runtime_error("An object is not closed by \"end\"");
  return Blocks;
}

bool IsComponentText(const std::string& Text) {
  try {
    std::vector<TObjectBlock> Blocks = ObjectBlocks(Text);
    if (Blocks.empty()) return false;
    // Outside the outer blocks only blank lines.
    size_t Pos = 0;
    // Only outer blocks are compared, since nested ones lie within their range. Pos follows the
    // end of the last one, so the gaps before, between and after them are checked.
    for (const TObjectBlock& B : Blocks) {
      if (B.Depth != 0) continue;
      for (size_t I = Pos; I < B.Begin; ++I)
        if (!std::isspace(static_cast<unsigned char>(Text[I]))) return false;
      Pos = B.End;
    }
    for (size_t I = Pos; I < Text.size(); ++I)
      if (!std::isspace(static_cast<unsigned char>(Text[I]))) return false;
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string ExtractObjects(const std::string& FormText, const std::vector<std::string>& Names) {
  std::set<std::string> Wanted;
  for (const std::string& N : Names) Wanted.insert(Lower(N));
  const std::vector<TObjectBlock> Blocks = ObjectBlocks(FormText);
  std::string Out;
  size_t Skip = 0;  // the end of the block taken last: what lies inside it goes with it
  for (const TObjectBlock& B : Blocks) {
    // A wanted child of a block already taken begins before Skip and is passed over; otherwise it
    // would be copied twice.
    if (B.Begin < Skip || B.Name.empty() || !Wanted.count(Lower(B.Name))) continue;
    Skip = B.End;
    const std::string Part = FormText.substr(B.Begin, B.End - B.Begin);
    std::vector<TLine> Lines = LinesOf(Part);
    const size_t Indent = Lines.empty() ? 0 : Lines.front().Indent;
    for (const TLine& L : Lines) {
      // Takes off the first line's indentation, but never more than a line has, so that no text is
      // cut from a line that is indented less.
      const size_t Cut = std::min(Indent, L.Indent);
      std::string Line = Part.substr(L.Begin + Cut, L.End - L.Begin - Cut);
      if (Line.empty() || Line.back() != '\n') Line += '\n';
      Out += Line;
    }
  }
  return Out;
}

// Works in two passes: the first settles the new names, the second rewrites the lines. They can't
// be merged, because a property may refer to a component whose block comes later in the text.
std::string PrepareForPaste(const std::string& Clip,
                            const std::function<bool(const std::string&)>& NameTaken, int DX,
                            int DY, TPastedNames* Names) {
  const std::vector<TObjectBlock> Blocks = ObjectBlocks(Clip);
  std::set<std::string> Original, Used;
  for (const TObjectBlock& B : Blocks)
    if (!B.Name.empty()) Original.insert(Lower(B.Name));
  std::map<std::string, std::string> NewName;  // by the old name in lower case
  TPastedNames Result;
  for (const TObjectBlock& B : Blocks) {
    if (B.Name.empty()) continue;
    if (B.Depth == 0) Result.TopLevel.push_back(B.Name);
    std::string Name = B.Name;
    if (NameTaken(Name) || Used.count(Lower(Name))) {
      const std::string Stem = StemOf(Name);
      for (int N = 1;; ++N) {
        Name = Stem + std::to_string(N);
        const std::string Key = Lower(Name);
        // Original keeps a generated name off one that a later block still carries. If Button1 and
        // Button2 are both taken on the form and Button3 is free, Button1 becomes Button3 and
        // Button2, finding that in Used, becomes Button4 if that is free too.
        if (!NameTaken(Name) && !Used.count(Key) && !Original.count(Key)) break;
      }
      NewName[Lower(B.Name)] = Name;
      Result.Renamed.emplace_back(B.Name, Name);
      if (B.Depth == 0) Result.TopLevel.back() = Name;
    }
    Used.insert(Lower(Name));
  }

  std::string Out;
  std::vector<TFrame> Stack;
  bool OuterRenamed = false;
  size_t Block = 0;
  for (const TLine& L : LinesOf(Clip)) {
    const std::string Head = Clip.substr(L.Begin, L.Indent);
    // Head and Tail hold the indentation and the trailing blanks with the line break, so an
    // unchanged line is written back byte for byte.
    const std::string Tail =
        Clip.substr(L.Begin + L.Indent + L.Text.size(), L.End - L.Begin - L.Indent - L.Text.size());
    std::string Text = L.Text;
    std::string Name, Class;
    if (ParseObjectLine(L.Text, Name, Class)) {
      // This pass recognises object lines with the same parser as ObjectBlocks, so counting them
      // keeps Block in step with Blocks.
      const TObjectBlock& B = Blocks[Block++];
      if (Stack.empty()) OuterRenamed = NewName.count(Lower(B.Name)) > 0;
      Stack.push_back({static_cast<int>(Block) - 1});
      if (auto It = NewName.find(Lower(Name)); !Name.empty() && It != NewName.end()) {
        const size_t At = Text.find(Name);
        Text.replace(At, Name.size(), It->second);
      }
    } else if (IsItem(L.Text)) {
      Stack.push_back({-1});
    } else if (IsEnd(L.Text)) {
      if (!Stack.empty()) Stack.pop_back();
    } else if (const size_t Eq = Text.find(" = "); Eq != std::string::npos && !Stack.empty()) {
      const std::string Prop = Text.substr(0, Eq);
      const std::string Value = Text.substr(Eq + 3);
      // Only a bare identifier counts as a reference to a component; a quoted string that contains
      // an old name stays as it is.
      if (IsIdent(Value))
        if (auto It = NewName.find(Lower(Value)); It != NewName.end())
          Text = Prop + " = " + It->second;
      // The outer block's own Left and Top, for a copy that lands beside its original.
      if (OuterRenamed && Stack.size() == 1) {
        const int By = Lower(Prop) == "left" ? DX : Lower(Prop) == "top" ? DY : 0;
        if (By != 0) {
          // A value that std::stoi can't read leaves the line unshifted.
          try {
            Text = Prop + " = " + std::to_string(std::stoi(Value) + By);
          } catch (const std::exception&) {
          }
        }
      }
    }
    Out += Head + Text + Tail;
  }
  if (Names) *Names = std::move(Result);
  return Out;
}

std::string InsertObjects(const std::string& FormText, const std::string& Container,
                          const std::string& Objects) {
  const std::vector<TObjectBlock> Blocks = ObjectBlocks(FormText);
  const TObjectBlock* Target = nullptr;
  // An empty Container selects the first outermost object, normally the form itself.
  for (const TObjectBlock& B : Blocks)
    if (Container.empty() ? B.Depth == 0 : Lower(B.Name) == Lower(Container)) {
      Target = &B;
      break;
    }
  if (Target == nullptr) throw std::runtime_error("The form has no component " + Container);
  // The object's first line is sure to have a line break, since ObjectBlocks has already found its
  // "end" on a later line.
  const std::vector<TLine> Own = LinesOf(
      FormText.substr(Target->Begin, 1 + FormText.find('\n', Target->Begin) - Target->Begin));
  const size_t Indent = (Own.empty() ? 0 : Own.front().Indent) + 2;
  std::string Add;
  for (const TLine& L : LinesOf(Objects)) {
    std::string Line = Objects.substr(L.Begin, L.End - L.Begin);
    if (Line.empty() || Line.back() != '\n') Line += '\n';
    if (!L.Text.empty()) Line.insert(0, std::string(Indent, ' '));
    Add += Line;
  }
  std::string Out = FormText;
  // Inserting before the container's "end" line puts the new objects after its existing children.
  Out.insert(Target->EndLine, Add);
  return Out;
}

}  // namespace orvik_designer
