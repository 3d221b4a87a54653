// Form files with the graphics and controls layers: bitmap and picture data (Glyph.Data),
// a form nested in a form, and a form class built from its named form resource. Both
// encodings everywhere; Qt runs on the offscreen platform.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Resources.h"
#include "platform/streaming/Filer.h"
#include "tests/streaming/FormText.h"

using namespace vcl;
using namespace streamtest;

namespace {

// Sends components with bitmaps, pictures and nested forms through the text and binary encodings
// and compares the bytes, text or pixels that come back. The last part builds a form class from a
// layout held as a resource and checks its fields, events and active control. Classes and
// resources are registered by file-scope constants, whose initialisers run before the tests. Read
// hands its caller ownership of the component, which the tests check for null before use.
template <class T>
std::unique_ptr<T> Read(const std::string& Data) {
  TStringStream S(Data);
  return std::unique_ptr<T>(dynamic_cast<T*>(ReadComponentFromStream(&S)));
}

const TStreamOriginalFormat Formats[] = {sofText, sofBinary};

// A component with a bitmap and a picture, as a speed button holds its glyph.
class TGlyphHolder : public TComponent {
public:
  using TComponent::TComponent;
  TBitmap* Glyph() const { return FGlyph.get(); }
  TPicture* Picture() const { return FPicture.get(); }

private:
  // Both objects exist from construction on and have getters but no setters, so reading a form
  // fills them in place instead of replacing them.
  std::unique_ptr<TBitmap> FGlyph = std::make_unique<TBitmap>();
  std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
};

// The constant is there for its initialiser, which publishes the two properties and registers the
// class so that a form's text can name it.
const bool GlyphHolderRegistered = [] {
  RegisterPublished<TGlyphHolder, TComponent>(TPropList{
      ObjectProp("Glyph", &TGlyphHolder::Glyph),
      ObjectProp("Picture", &TGlyphHolder::Picture),
  });
  RegisterClass<TGlyphHolder>();
  return true;
}();

// Three by two pixels, each of another colour, so that a row or channel swap shows.
void Paint(TBitmap* B) {
  B->SetSize(3, 2);
  // The low byte is red, so 0x0000FF is pure red. 0x123456 has a different value in each channel,
  // which shows up any exchange of two of them.
  const TColor Colors[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0x000000};
  for (int I = 0; I < 6; ++I) {
    B->Canvas()->Brush()->SetColor(Colors[I]);
    // The remainder gives the column and the quotient the row: I = 4 fills the one-pixel cell from
    // (1, 1) to (2, 2).
    B->Canvas()->FillRect(Rect(I % 3, I / 3, I % 3 + 1, I / 3 + 1));
  }
}

void ExpectSamePixels(TBitmap* A, TBitmap* B) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop from
  // comparing bitmaps of unequal size.
  ASSERT_EQ(A->Width(), B->Width());
  ASSERT_EQ(A->Height(), B->Height());
  for (int Y = 0; Y < A->Height(); ++Y)
    for (int X = 0; X < A->Width(); ++X) EXPECT_EQ(A->Pixel(X, Y), B->Pixel(X, Y)) << X << "," << Y;
}

std::string Hex(const std::string& Bytes) {
  static const char D[] = "0123456789ABCDEF";
  std::string S;
  // The loop variable is unsigned because a signed char such as 0xFF would shift to a negative
  // index into D.
  for (unsigned char C : Bytes) {
    S += D[C >> 4];
    S += D[C & 15];
  }
  return S;
}

}  // namespace

TEST(BitmapData, GlyphDataIsASizeThenABitmapFile) {
  TGlyphHolder H(nullptr);
  H.SetName("Holder");
  Paint(H.Glyph());
  const std::string Text = Write(&H, sofText);
  // 54 bytes of headers and 2 rows of 3 pixels padded to 12 bytes: 78 = $4E.
  const std::string Start = "  Glyph.Data = {\n    4E000000424D4E000000000000003600000028000000";
  EXPECT_NE(Text.find(Start), std::string::npos) << Text;
  // The bottom row first, each pixel blue, green, red: the pixel at (0, 1) is $123456
  // (red $56), then white, black and three bytes of padding; above it red, green, blue.
  const std::string Bin = Write(&H, sofBinary);
  // The pixels start 54 bytes after the BM mark, past the headers. Each row is 9 bytes of colour
  // and 3 of padding, hence the steps of 12.
  const size_t Pixels = Bin.find("BM") + 54;
  EXPECT_EQ(Hex(Bin.substr(Pixels, 12)), "123456FFFFFF000000000000");
  EXPECT_EQ(Hex(Bin.substr(Pixels + 12, 12)), "0000FF00FF00FF0000000000");
  EXPECT_EQ(Text.find("Picture"), std::string::npos);  // an empty picture writes nothing
}

TEST(BitmapData, GlyphAndPictureRoundTripInBothEncodings) {
  TGlyphHolder H(nullptr);
  H.SetName("Holder");
  Paint(H.Glyph());
  Paint(H.Picture()->Bitmap());
  const std::string Bin = Write(&H, sofBinary);
  EXPECT_EQ(ToBinary(ToText(Bin)), Bin);
  // Picture data begins with its graphic's class name: the length 07, then the letters of TBitmap.
  // Glyph data has no such prefix, as its class is fixed.
  EXPECT_NE(ToText(Bin).find("  Picture.Data = {\n    0754426974"
                             "6D6170"),
            std::string::npos);
  for (TStreamOriginalFormat F : Formats) {
    SCOPED_TRACE(F == sofText ? "text" : "binary");
    auto G = Read<TGlyphHolder>(Write(&H, F));
    ASSERT_TRUE(G);
    ExpectSamePixels(G->Glyph(), H.Glyph());
    // Bitmap() gave the empty picture above something to paint on, so it proves little by itself.
    // Graphic() is checked first to show that the data brought back a bitmap.
    ASSERT_NE(dynamic_cast<TBitmap*>(G->Picture()->Graphic()), nullptr);
    ExpectSamePixels(G->Picture()->Bitmap(), H.Picture()->Bitmap());
    EXPECT_EQ(Write(G.get(), sofBinary), Bin);
  }
}

TEST(BitmapData, AnEmptyBitmapWritesNothing) {
  TGlyphHolder H(nullptr);
  H.SetName("Holder");
  EXPECT_EQ(Write(&H, sofText), "object Holder: TGlyphHolder\nend\n");
}

struct BadData {
  const char* Name;
  std::string Data;
};

TEST(BitmapData, BadDataIsAReadErrorAndTheHolderIsFreed) {
  // Each entry fails at another step: a size of 5 with three bytes behind it, two bytes where the
  // size needs four, four zero bytes with no BM mark, and a bitmap that breaks off in its headers.
  const BadData Cases[] = {
      {"size beyond the data", "{05000000424D00}"},
      {"no size", "{4E00}"},
      {"not a bitmap", "{0400000000000000}"},
      {"truncated bitmap", "{10000000424D4E000000000000003600000028000000}"},
  };
  for (const BadData& C : Cases) {
    for (const char* Prop : {"Glyph.Data", "Picture.Data"}) {
      std::string Data = C.Data;
      // The class name goes in just after the opening brace, so the same bad bytes get past the
      // picture's name and reach the bitmap reader.
      if (std::string(Prop) == "Picture.Data")
        Data.insert(1,
                    "0754426974"
                    "6D6170");
      const std::string Text =
          "object Holder: TGlyphHolder\n  " + std::string(Prop) + " = " + Data + "\nend\n";
      for (TStreamOriginalFormat F : Formats) {
        SCOPED_TRACE(std::string(C.Name) + " " + Prop + (F == sofText ? " text" : " binary"));
        EXPECT_THROW(Read<TGlyphHolder>(F == sofText ? Text : ToBinary(Text)), EReadError);
      }
    }
  }
  // 03 is the length of the name and 4A 49 47 spell JIG, a class no picture format is registered
  // for.
  const std::string Unknown = "object Holder: TGlyphHolder\n  Picture.Data = {034A4947}\nend\n";
  try {
    Read<TGlyphHolder>(Unknown);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_NE(E.Message().find("Unknown picture format JIG"), std::string::npos) << E.Message();
  }
}

// ---- A form nested in a form ----------------------------------------------------------

TEST(NestedForm, EachComponentIsWrittenOnceAndTheFormReadsBack) {
  const std::string Text =
      "object F1: TForm\n"
      "  object F2: TForm\n"
      "    object OkButton: TButton\n"
      "    end\n"
      "  end\n"
      "  object Other: TButton\n"
      "  end\n"
      "end\n";
  for (TStreamOriginalFormat F : Formats) {
    SCOPED_TRACE(F == sofText ? "text" : "binary");
    auto Form = Read<TForm>(F == sofText ? Text : ToBinary(Text));
    ASSERT_TRUE(Form);
    const std::string Written = Write(Form.get(), sofText);
    for (const char* Object :
         {"object F2: TForm\n", "object OkButton: TButton\n", "object Other: TButton\n"}) {
      const size_t At = Written.find(Object);
      ASSERT_NE(At, std::string::npos) << Object << Written;
      // The second search starts one past the first hit, so a component written both under its
      // parent and under the root is caught.
      EXPECT_EQ(Written.find(Object, At + 1), std::string::npos) << Object << Written;
    }
    // Written, read and written again: the same form, the button still inside F2.
    auto Again = Read<TForm>(Write(Form.get(), F));
    ASSERT_TRUE(Again);
    EXPECT_EQ(Write(Again.get(), sofText), Written);
    auto* F2 = dynamic_cast<TForm*>(Again->FindComponent("F2"));
    // The button is looked up on the outer form although it sits inside F2: the root finds
    // components at every depth by name, while Parent tells where they are placed.
    auto* Ok = dynamic_cast<TButton*>(Again->FindComponent("OkButton"));
    ASSERT_TRUE(F2 && Ok);
    EXPECT_EQ(Ok->Parent(), F2);
    EXPECT_EQ(F2->Parent(), Again.get());
  }
}

// ---- A form class built from its form resource ----------------------------------------

namespace {

const char* const DialogLayout =
    "object NameDialog: TNameDialog\n"
    "  Caption = 'Name'\n"
    "  ActiveControl = NameEdit\n"
    "  OnCreate = FormCreate\n"
    "  object OkButton: TButton\n"
    "    Caption = 'OK'\n"
    "    OnClick = OkButtonClick\n"
    "  end\n"
    "  object NameEdit: TEdit\n"
    "  end\n"
    "end\n";

// This must stay above DialogResources, which stores its data pointer and size; objects in one
// file are initialised in the order they are defined. The string must also not change afterwards.
const std::string DialogBinary = ToBinary(DialogLayout);

const TResource DialogResources[] = {
    {RT_RCDATA, "TNAMEDIALOG_TEXT", reinterpret_cast<const std::uint8_t*>(DialogLayout),
     std::char_traits<char>::length(DialogLayout)},
    {RT_RCDATA, "TNAMEDIALOG_BINARY", reinterpret_cast<const std::uint8_t*>(DialogBinary.data()),
     DialogBinary.size()},
};

class TNameDialog : public TForm {
public:
  TNameDialog(TComponent* AOwner, const std::string& ResName) : TForm(AOwner) {
    FNames = std::make_unique<TStringList>();  // an own member, there before the layout
    // Reading happens in the constructor body, after the null initialisers of the fields below;
    // any earlier and those would wipe out the pointers the layout sets. It also runs OnCreate, so
    // FNames has to exist by now.
    ReadFormResource(this, ResName);
  }
  // Records whether the list and both controls were in place when the event ran. The flag stays
  // false if the handler is never called.
  void FormCreate(TObject*) { CreateSawAll = FNames && OkButton && NameEdit; }
  void OkButtonClick(TObject* Sender) { FNames->Add(dynamic_cast<TComponent*>(Sender)->Name()); }

  // The layout fills these two by name. They do not own the controls.
  TButton* OkButton = nullptr;
  TEdit* NameEdit = nullptr;
  bool CreateSawAll = false;
  TStringList* Names() const { return FNames.get(); }

private:
  std::unique_ptr<TStringList> FNames;
};

const bool NameDialogRegistered = [] {
  RegisterResources(DialogResources, 2);
  RegisterPublished<TNameDialog, TForm>();
  // The published names must match the layout's spelling, since they tie its objects and event
  // handlers to these members.
  PublishField<TNameDialog>("OkButton", &TNameDialog::OkButton);
  PublishField<TNameDialog>("NameEdit", &TNameDialog::NameEdit);
  PublishMethod<TNameDialog>("FormCreate", &TNameDialog::FormCreate);
  PublishMethod<TNameDialog>("OkButtonClick", &TNameDialog::OkButtonClick);
  return true;
}();

}  // namespace

TEST(FormResource, AFormClassIsBuiltFromItsNamedResourceInEitherEncoding) {
  // The second name is in lower case while the table has it in capitals, so the lookup has to
  // ignore case.
  for (const char* Res : {"TNAMEDIALOG_TEXT", "tnamedialog_binary"}) {
    SCOPED_TRACE(Res);
    TNameDialog D(nullptr, Res);
    EXPECT_EQ(D.Name(), "NameDialog");
    EXPECT_EQ(D.Caption(), "Name");
    ASSERT_TRUE(D.OkButton && D.NameEdit);
    EXPECT_EQ(D.OkButton->Caption(), "OK");
    EXPECT_EQ(D.OkButton->Parent(), &D);
    EXPECT_TRUE(D.CreateSawAll);
    EXPECT_EQ(D.ActiveControl(), D.NameEdit);  // a reference to a control read later
    // The handler is called directly with the button as Sender, and must add that button's name to
    // the list once.
    D.OkButton->OnClick()(D.OkButton);
    ASSERT_EQ(D.Names()->Count(), 1);
    EXPECT_EQ(D.Names()->Strings(0), "OkButton");
    // A control freed later takes itself out of the field and the active control.
    delete D.NameEdit;
    EXPECT_EQ(D.NameEdit, nullptr);
    EXPECT_EQ(D.ActiveControl(), nullptr);
  }
}

TEST(FormResource, AMissingResourceRaisesEResNotFound) {
  try {
    // The exception leaves the constructor, so D never comes to exist and only its finished
    // members and base are destroyed.
    TNameDialog D(nullptr, "TNOSUCHDIALOG");
    FAIL();
  } catch (const EResNotFound& E) {
    EXPECT_EQ(E.Message(), "Resource TNOSUCHDIALOG not found");
  }
}

TEST(FormResource, TheTypeNameOfAFormsActiveControlIsShown) {
  TForm F(nullptr);
  const TPropInfo* P = GetPropInfo(&F, "ActiveControl");
  ASSERT_TRUE(P);
  EXPECT_EQ(P->Kind, tkComponent);
  // The form has no active control here, so the name has to come from the property's declared type
  // and not from a value.
  EXPECT_EQ(P->TypeName, "TWinControl");
  EXPECT_EQ(GetPropInfo(&F, "Font")->TypeName, "TFont");
}
