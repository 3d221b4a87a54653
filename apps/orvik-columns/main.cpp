// orvik-columns FORM [--grid NAME] [--render-dialog PAGE -o OUT.png] [--print-geometry]
//
// Edits the columns of a TOrvikGrid in a form file as the form designer does: the form's
// window shows the grid, and the grid's Columns property editor opens its dialog on it.
//
// - The grid is the first TOrvikGrid of the form (depth first), or the component NAME.
// - The tool is the designer: Apply and OK in the dialog mark the form modified, and when
//   the dialog has closed a modified form is saved over FORM through the platform's safe
//   writer, in the encoding it was read in (binary stays binary, text stays text). A
//   dialog cancelled with nothing applied leaves FORM as it was, byte for byte.
// - Event bindings in the form name methods of the program that shows it: the tool reads
//   the components without them and writes them back as they were.
// - Names inside the form (the data file, pictures) are taken from the form file's folder,
//   and so are the data-file names typed into the dialog.
// - --render-dialog PAGE (0 Heading, 1 Contents, 2 Rows) opens the dialog on the grid as
//   the property editor does, shows page PAGE and paints it into OUT.png, headless; the
//   form file is not written.
// - --print-geometry: once the dialog is first active, prints where its controls are on
//   the screen, "control NAME LEFT TOP WIDTH HEIGHT" (for scripts that click them).
//
// Exit status: 0 when the form was edited (saved or left alone) or the PNG written, 1
// when the form, the grid or a file could not be read or written, 2 for a wrong command
// line.

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "apps/orvik-columns/FormDocument.h"
#include "colour_picker/colorpik.h"
#include "column_editor/OrvikDlg.h"
#include "grid/OrvikGrd.h"
#include "platform/controls/Forms.h"
#include "platform/core/FileIO.h"
#include "platform/core/SafeWriter.h"
#include "platform/designer/DesignIntf.h"
#include "platform/graphics/Graphics.h"
#include "registration/Orvik32.h"

namespace fs = std::filesystem;

namespace {

const char* const Usage =
    "usage: orvik-columns FORM [--grid NAME] [--render-dialog PAGE -o OUT.png]\n"
    "                     [--print-geometry]\n"
    "  opens the column editor on the first TOrvikGrid of the form file FORM (or the\n"
    "  component NAME) and saves FORM when Apply or OK changed the grid;\n"
    "  --render-dialog paints the dialog's page PAGE (0 Heading, 1 Contents, 2 Rows) into\n"
    "  OUT.png without a display instead; --print-geometry prints where the dialog's\n"
    "  controls are on the screen once it is active (for scripts)\n";

struct TOptions {
  std::string Form, Grid, Out;
  int Page = -1;
  bool PrintGeometry = false;
};

class EUsage : public vcl::Exception {
  using vcl::Exception::Exception;
};

TOptions ParseOptions(int argc, char** argv) {
  TOptions O;
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    auto Value = [&]() -> std::string {
      if (i + 1 >= argc) throw EUsage(A + " needs a value");
      return argv[++i];
    };
    if (A == "-o" || A == "--output") O.Out = Value();
    else if (A == "--grid") O.Grid = Value();
    else if (A == "--render-dialog") {
      const std::string P = Value();
      if (P != "0" && P != "1" && P != "2")
        throw EUsage("bad page '" + P + "': expected 0 (Heading), 1 (Contents) or 2 (Rows)");
      O.Page = P[0] - '0';
    } else if (A == "--print-geometry") O.PrintGeometry = true;
    else if (A == "-h" || A == "--help") throw EUsage("");
    else if (!A.empty() && A[0] == '-') throw EUsage("unknown option " + A);
    else if (O.Form.empty()) O.Form = A;
    else throw EUsage("more than one form file: " + O.Form + " and " + A);
  }
  if (O.Form.empty()) throw EUsage("no form file given");
  if (O.Page >= 0 && O.Out.empty())
    throw EUsage("--render-dialog needs an output file (-o OUT.png)");
  if (O.Page < 0 && !O.Out.empty()) throw EUsage("-o is for --render-dialog");
  if (O.Page >= 0 && O.PrintGeometry) throw EUsage("--print-geometry is for the shown dialog");
  return O;
}

// The designer of the one form the tool edits: it only remembers that the form changed.
class TToolDesigner : public vcl::IDesigner {
public:
  explicit TToolDesigner(vcl::TComponent* ARoot) : FRoot(ARoot) {}
  void Modified() override { ++FModified; }
  vcl::TComponent* GetRoot() override { return FRoot; }
  int ModifiedCount() const { return FModified; }

private:
  vcl::TComponent* FRoot;
  int FModified = 0;
};

orvik::TOrvikGrid* FirstGrid(vcl::TComponent* Root) {
  if (auto* G = dynamic_cast<orvik::TOrvikGrid*>(Root)) return G;
  for (int i = 0; i < Root->ComponentCount(); ++i)
    if (auto* G = FirstGrid(Root->Components(i))) return G;
  return nullptr;
}

orvik::TOrvikGrid* FindGrid(vcl::TComponent* Root, const TOptions& O) {
  if (O.Grid.empty()) {
    if (auto* G = FirstGrid(Root)) return G;
    throw vcl::Exception(O.Form + " holds no TOrvikGrid");
  }
  vcl::TComponent* C = vcl::SameText(Root->Name(), O.Grid) ? Root : Root->FindComponent(O.Grid);
  if (!C) throw vcl::Exception(O.Form + " holds no component named " + O.Grid);
  auto* G = dynamic_cast<orvik::TOrvikGrid*>(C);
  if (!G)
    throw vcl::Exception(O.Grid + " in " + O.Form + " is a " + C->ClassName() + ", no TOrvikGrid");
  return G;
}

// A PNG through the safe writer: the bitmap saves into a private folder first.
void SavePngSafely(const vcl::TBitmap& Bitmap, const fs::path& Target) {
  std::string Folder = (fs::temp_directory_path() / "orvik-columns-XXXXXX").string();
  if (!mkdtemp(Folder.data())) throw vcl::Exception("cannot make a temporary folder");
  const fs::path Scratch = fs::path(Folder) / "dialog.png";
  try {
    Bitmap.SaveToFile(Scratch.string());
    vcl::SaveFileSafely(Target.string(), vcl::ReadFileToString(Scratch.string(), "the picture"),
                        "the picture");
  } catch (...) {
    std::error_code Ignored;
    fs::remove_all(Folder, Ignored);
    throw;
  }
  fs::remove_all(Folder);
}

// Opens the dialog on the grid as TColumnsPropertyEditor::Edit does, but shown without a
// modal loop, and paints page Page of it.
void RenderDialog(orvik::TColumnsPropertyEditor& Editor, orvik::TOrvikGrid* Grid, int Page,
                  const fs::path& Out) {
  // Edit's first step: the grid's own widths into its definitions.
  for (int i = 0; i < Grid->Columns()->Count() && i < Grid->ColCount(); ++i)
    Grid->Columns()->Items(i)->SetWidth(Grid->ColWidths(i));
  std::unique_ptr<orvik::TEditColumnsDialog> Dialog(
      new orvik::TEditColumnsDialog(vcl::Application, &Editor));
  Dialog->SetFColumns(Grid->Columns());
  Dialog->Show();
  Dialog->Tabs->SetPageIndex(Page);
  vcl::Application->ProcessMessages();
  vcl::TBitmap Bitmap;
  Dialog->PaintTo(&Bitmap);
  Dialog->Hide();
  SavePngSafely(Bitmap, Out);
  std::cout << "orvik-columns: wrote " << Out.string() << " (" << Bitmap.Width() << " x "
            << Bitmap.Height() << ")\n";
}

// "control NAME LEFT TOP WIDTH HEIGHT" in screen coordinates, for the controls a script
// clicks.
void PrintDialogGeometry(orvik::TEditColumnsDialog* D) {
  const vcl::TControl* Controls[] = {D->ColumnsListBox, D->NewColumnButton, D->ColumnNameMemo,
                                     D->TitleColorPick, D->ColumnColorPick, D->OkButton,
                                     D->ApplyButton,    D->CancelButton};
  for (const vcl::TControl* C : Controls) {
    const vcl::TPoint P = C->ClientToScreen(vcl::Point(0, 0));
    std::cout << "control " << C->Name() << " " << P.X << " " << P.Y << " " << C->Width() << " "
              << C->Height() << "\n";
  }
  std::cout << std::flush;
}

int Run(const TOptions& O) {
  const fs::path FormFile = fs::absolute(O.Form);
  const fs::path OutFile = O.Out.empty() ? fs::path() : fs::absolute(O.Out);

  vcl::Application->Initialize();
  if (O.Page < 0 && !vcl::Application->HasDisplay())
    throw vcl::Exception(
        "no display to show the column editor on (use --render-dialog PAGE -o OUT.png)");
  orvik_columns::TFormDocument Document(FormFile.string());
  fs::current_path(FormFile.parent_path());
  vcl::TComponent* Root = Document.ReadRoot();
  orvik::TOrvikGrid* Grid = FindGrid(Root, O);

  // The editor the designer would make for the property: the package's registration
  // chooses it.
  orvik::Register();
  TToolDesigner Designer(Root);
  std::unique_ptr<vcl::TPropertyEditor> Editor =
      vcl::CreatePropertyEditor(&Designer, {Grid}, "Columns");
  auto* ColumnsEditor = dynamic_cast<orvik::TColumnsPropertyEditor*>(Editor.get());
  if (!ColumnsEditor) throw vcl::Exception("the Columns property has no column editor registered");

  if (O.Page >= 0) {
    RenderDialog(*ColumnsEditor, Grid, O.Page, OutFile);
    return 0;
  }

  if (O.PrintGeometry)
    ColumnsEditor->SetOnDialogMade([](orvik::TEditColumnsDialog* Dialog) {
      Dialog->SetOnActivate([Dialog, Printed = false](vcl::TObject*) mutable {
        if (Printed) return;
        Printed = true;
        PrintDialogGeometry(Dialog);
      });
    });
  if (auto* Form = dynamic_cast<vcl::TForm*>(Root)) Form->Show();
  ColumnsEditor->Edit();
  if (Designer.ModifiedCount() == 0) {
    std::cout << "orvik-columns: nothing applied, " << FormFile.string() << " left as it was\n";
    return 0;
  }
  Document.SaveComponent(Grid);
  std::cout << "orvik-columns: saved " << FormFile.string() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TOptions O;
  try {
    O = ParseOptions(argc, argv);
  } catch (const EUsage& E) {
    if (E.Message().empty()) {
      std::cout << Usage;
      return 0;
    }
    std::cerr << "orvik-columns: " << E.Message() << "\n" << Usage;
    return 2;
  }
  try {
    return Run(O);
  } catch (const std::exception& E) {
    std::cerr << "orvik-columns: " << E.what() << "\n";
    return 1;
  }
}
