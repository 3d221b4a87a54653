// The binary value encoding: exact bytes of every value kind, the reader's checks, and
// hostile input.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/streaming/Filer.h"

using namespace vcl;
using namespace std::string_literals;

namespace {

// Checks the binary value encoding from both ends: TWriter calls must give exact byte strings, and
// TReader must turn bytes back into values or raise EReadError. Written supplies most of the bytes
// by running a callback against a writer over a memory stream. The writer lives in an inner block,
// so whatever its destructor does to the stream is done before the data is taken. Input that no
// writer would produce is spelled out by hand.
std::string Written(const std::function<void(TWriter&)>& Write) {
  TMemoryStream M;
  {
    TWriter W(&M);
    Write(W);
  }
  return M.Data();
}

struct IntCase {
  int64_t Value;
  std::string Bytes;
};

class IntegerEncoding : public ::testing::TestWithParam<IntCase> {};

}  // namespace

TEST_P(IntegerEncoding, TakesTheSmallestEncodingAndReadsBack) {
  const IntCase& C = GetParam();
  std::string B = Written([&](TWriter& W) { W.WriteInteger(C.Value); });
  EXPECT_EQ(B, C.Bytes);
  TStringStream S(B);
  TReader R(&S);
  EXPECT_EQ(R.ReadInt64(), C.Value);
  // The position must equal the byte count, so a reader that took the right value but left or
  // swallowed bytes fails here. For 128 that is 3: the kind and two value bytes.
  EXPECT_EQ(R.Position(), static_cast<int64_t>(B.size()));
}

// The cases sit on both sides of each width limit: 127 fits one signed byte, while 128 needs two,
// low byte first (80 00). The s suffix keeps the zero bytes, which would otherwise end the
// literal.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, IntegerEncoding,
    ::testing::Values(IntCase{0, "b\x00"s}, IntCase{127, "b\x7F"s}, IntCase{-128, "b\x80"s},
                      IntCase{128, "h\x80\x00"s}, IntCase{-129, "h\x7F\xFF"s},
                      IntCase{32767, "h\xFF\x7F"s}, IntCase{32768, "i\x00\x80\x00\x00"s},
                      IntCase{-2147483648LL, "i\x00\x00\x00\x80"s},
                      IntCase{2147483648LL, "q\x00\x00\x00\x80\x00\x00\x00\x00"s},
                      IntCase{INT64_MIN, "q\x00\x00\x00\x00\x00\x00\x00\x80"s}));

TEST(Writer, ValueKindsHaveTheirExactBytes) {
  EXPECT_EQ(Written([](TWriter& W) {
              W.WriteBoolean(true);
              W.WriteBoolean(false);
            }),
            "TF");
  EXPECT_EQ(Written([](TWriter& W) { W.WriteString(""); }), "s\x00"s);
  // The length counts bytes, not characters: one for h and two for the accented letter give 3.
  EXPECT_EQ(Written([](TWriter& W) { W.WriteString("h\xC3\xA9"); }), "s\x03h\xC3\xA9");
  // The literal is split after \x09 because the c that follows is a hex digit and would be taken
  // into the escape.
  EXPECT_EQ(Written([](TWriter& W) { W.WriteIdent("clBtnFace"); }),
            "I\x09"
            "clBtnFace");
  // These two names shrink to a single kind byte, with no length or spelling stored.
  EXPECT_EQ(Written([](TWriter& W) {
              W.WriteIdent("true");
              W.WriteIdent("nil");
            }),
            "TN");
  EXPECT_EQ(Written([](TWriter& W) {
              W.WriteListBegin();
              W.WriteInteger(1);
              W.WriteListEnd();
            }),
            "Lb\x01\x00"s);
  // Set elements carry a length but no kind byte of their own, and a zero length ends the set.
  EXPECT_EQ(Written([](TWriter& W) {
              W.WriteSet({"a", "bc"});
            }),
            "[\x01"
            "a\x02"
            "bc\x00"s);
  EXPECT_EQ(Written([](TWriter& W) { W.WriteBinary("\x01\x02", 2); }),
            "B\x02\x00\x00\x00\x01\x02"s);
  EXPECT_EQ(Written([](TWriter& W) { W.WriteSignature(); }), "OGF1");
}

TEST(Writer, StringsOf256BytesTakeTheLongEncoding) {
  std::string S255(255, 'x'), S256(256, 'y');
  EXPECT_EQ(Written([&](TWriter& W) { W.WriteString(S255); }), "s\xFF"s + S255);
  // 256 no longer fits the one-byte length, so the kind changes to S with a four-byte length, low
  // byte first: 00 01 00 00.
  EXPECT_EQ(Written([&](TWriter& W) { W.WriteString(S256); }), "S\x00\x01\x00\x00"s + S256);
}

TEST(Writer, RejectsWhatTheEncodingCannotHold) {
  TMemoryStream M;
  TWriter W(&M);
  EXPECT_THROW(W.WriteIdent("not an ident"), EWriteError);
  EXPECT_THROW(W.WriteIdent(""), EWriteError);
  EXPECT_THROW(W.WriteFloat(1.0 / 0.0), EWriteError);
  // WriteString accepts this length by changing to the long kind; WriteStr has to refuse it.
  EXPECT_THROW(W.WriteStr(std::string(256, 'a')), EWriteError);
  EXPECT_THROW(W.WriteSet({"a b"}), EWriteError);
}

TEST(Reader, ReadsEveryKindBackInOrder) {
  std::string B = Written([](TWriter& W) {
    W.WriteListBegin();
    W.WriteString("a");
    W.WriteListBegin();
    W.WriteListEnd();
    W.WriteListEnd();
    W.WriteFloat(2.5);
    W.WriteIdent("fpFixed");
    W.WriteSet({"x"});
    W.WriteBinary("\xFF", 1);
    W.WriteNil();
    W.WriteInteger(-7);
    W.WriteBoolean(true);
  });
  TStringStream S(B);
  TReader R(&S);
  // NextValue only looks at the kind, so ReadListBegin still finds the list's first byte.
  // EndOfList likewise leaves the end mark for ReadListEnd.
  EXPECT_EQ(R.NextValue(), vaList);
  R.ReadListBegin();
  EXPECT_FALSE(R.EndOfList());
  EXPECT_EQ(R.ReadString(), "a");
  R.ReadListBegin();
  EXPECT_TRUE(R.EndOfList());
  R.ReadListEnd();
  EXPECT_TRUE(R.EndOfList());
  R.ReadListEnd();
  EXPECT_DOUBLE_EQ(R.ReadFloat(), 2.5);
  EXPECT_EQ(R.ReadIdent(), "fpFixed");
  EXPECT_EQ(R.ReadSet(), std::vector<std::string>{"x"});
  EXPECT_EQ(R.ReadBinary(), "\xFF");
  // WriteNil has no reading call of its own here: the value comes back through ReadIdent.
  EXPECT_EQ(R.ReadIdent(), "nil");
  EXPECT_EQ(R.ReadInteger(), -7);
  EXPECT_TRUE(R.ReadBoolean());
  EXPECT_THROW(R.NextValue(), EReadError);  // nothing left
}

// An identifier stored as such but spelled like True, False or nil (any letter case)
// reads as that value's own spelling, so that a form converted to text and back keeps
// its text.
TEST(Reader, IdentifiersSpelledLikeTheReservedValuesReadInTheirSpelling) {
  struct Case {
    const char* Stored;
    const char* Read;
  };
  for (const Case& C : {Case{"NIL", "nil"}, Case{"Nil", "nil"}, Case{"TRUE", "True"},
                        Case{"true", "True"}, Case{"fALSE", "False"}, Case{"Nilly", "Nilly"}}) {
    SCOPED_TRACE(C.Stored);
    const std::string Name = C.Stored;
    // The bytes are put together by hand because WriteIdent would store "true" as the one-byte
    // value. Nilly shows that the whole name must match, not just its start.
    TStringStream S("I"s + char(Name.size()) + Name);
    TReader R(&S);
    EXPECT_EQ(R.ReadIdent(), C.Read);
  }
  // Through the text form and back, the text stays as it was first converted.
  const std::string Bin =
      "OGF1\x05TForm\x02"
      "F1\x03TagI\x03NIL\0\0"s;
  TStringStream In(Bin), Text;
  ObjectBinaryToText(&In, &Text);
  EXPECT_EQ(Text.DataString(), "object F1: TForm\n  Tag = nil\nend\n");
  TStringStream Text2(Text.DataString()), Bin2, Text3;
  ObjectTextToBinary(&Text2, &Bin2);
  // The conversion leaves Bin2 positioned at its end, so it must be rewound before it is read.
  Bin2.SetPosition(0);
  ObjectBinaryToText(&Bin2, &Text3);
  EXPECT_EQ(Text3.DataString(), Text.DataString());
}

TEST(Reader, AValueOfAnotherKindIsAReadErrorNamingBoth) {
  TStringStream S(Written([](TWriter& W) { W.WriteString("12"); }));
  TReader R(&S);
  try {
    R.ReadInteger();
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Invalid property value (expected an integer, found a string)");
  }
}

TEST(Reader, ReadIntegerRejectsValuesBeyond32Bits) {
  // The 1 is widened before the shift, since shifting a 32-bit int by 40 is undefined.
  TStringStream S(Written([](TWriter& W) { W.WriteInteger(int64_t{1} << 40); }));
  TReader R(&S);
  EXPECT_THROW(R.ReadInteger(), EReadError);
}

TEST(Reader, SkipValueSkipsNestedValues) {
  std::string B = Written([](TWriter& W) {
    W.WriteListBegin();
    W.WriteListBegin();
    W.WriteString(std::string(300, 'z'));
    W.WriteSet({"a"});
    W.WriteListEnd();
    W.WriteBinary("abc", 3);
    W.WriteListEnd();
    W.WriteInteger(99);
  });
  TStringStream S(B);
  TReader R(&S);
  // A single call must pass over the outer list with everything in it, or the next read would not
  // find 99.
  R.SkipValue();
  EXPECT_EQ(R.ReadInteger(), 99);
}

TEST(Reader, EveryTruncationIsAReadError) {
  std::string B = Written([](TWriter& W) {
    W.WriteListBegin();
    W.WriteString(std::string(300, 'q'));
    W.WriteInteger(100000);
    W.WriteFloat(1.5);
    W.WriteSet({"ab", "cd"});
    W.WriteBinary("xyz", 3);
    W.WriteListEnd();
  });
  // Everything is wrapped in one list, so SkipValue needs the very last byte. Without the list it
  // would stop after the first value and the longer prefixes would pass.
  for (size_t Len = 0; Len < B.size(); ++Len) {
    TStringStream S(B.substr(0, Len));
    TReader R(&S);
    EXPECT_THROW(R.SkipValue(), EReadError) << "length " << Len;
  }
  TStringStream Whole(B);
  TReader R(&Whole);
  EXPECT_NO_THROW(R.SkipValue());
}

TEST(Reader, HostileLengthFieldsAllocateNothing) {
  // Lengths of nearly 4 GiB with a few bytes behind them.
  for (std::string B : {"S\xF0\xFF\xFF\xFF"
                        "abc"s,
                        "B\xFF\xFF\xFF\xFF"
                        "abc"s,
                        "s\xFF"
                        "ab"s}) {
    TStringStream S(B);
    TReader R(&S);
    try {
      R.SkipValue();
      FAIL();
    } catch (const EReadError& E) {
      // A huge length must end in the ordinary end-of-stream error. A failed allocation would
      // raise another type, which this handler does not catch.
      EXPECT_EQ(E.Message(), "Unexpected end of stream");
    }
  }
}

TEST(Reader, DeepNestingIsBoundedNotRecursedWithoutLimit) {
  std::string B(100000, 'L');
  TStringStream S(B);
  TReader R(&S);
  EXPECT_THROW(R.SkipValue(), EReadError);
  TStringStream S2(B);
  TReader R2(&S2);
  try {
    // Here the nesting is driven by the caller's loop, not by SkipValue, so the reader itself has
    // to keep count of the open lists.
    for (int I = 0; I < 100000; ++I) R2.ReadListBegin();
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), "Lists nest too deeply");
  }
}

TEST(Reader, UnknownValueKindIsAReadError) {
  TStringStream S("\x7Fxyz"s);
  TReader R(&S);
  EXPECT_THROW(R.SkipValue(), EReadError);
}

TEST(Reader, LeavesTheStreamJustPastWhatItRead) {
  std::string B = Written([](TWriter& W) {
    W.WriteInteger(5);
    W.WriteInteger(300);
  });
  TStringStream S(B + "tail");
  {
    TReader R(&S);
    EXPECT_EQ(R.ReadInteger(), 5);
  }
  // The value 5 takes two bytes. The position is checked once the reader is gone, and 300 and the
  // tail must still lie ahead.
  EXPECT_EQ(S.Position(), 2);
}

TEST(Filer, DefinePropertyAndDefineBinaryPropertyRoundTrip) {
  struct TData : public TPersistent {
    int Value = 0;
    std::string Blob;
    bool HasBlob = true;
    void DefineProperties(TFiler* Filer) override {
      // One method serves both directions: a reader uses the first callback and a writer the
      // second. The last argument says whether there is anything to write, so a Value of 0 leaves
      // no trace in the bytes.
      Filer->DefineProperty(
          "Value", [this](TReader* R) { Value = R->ReadInteger(); },
          [this](TWriter* W) { W->WriteInteger(Value); }, Value != 0);
      Filer->DefineBinaryProperty(
          "Blob",
          [this](TStream* S) {
            // The stream passed in must span this blob alone, as its Size becomes the blob's
            // length: 3 here.
            Blob.resize(static_cast<size_t>(S->Size()));
            S->ReadBuffer(Blob.data(), S->Size());
          },
          [this](TStream* S) { S->WriteBuffer(Blob.data(), static_cast<int64_t>(Blob.size())); },
          HasBlob);
    }
  };
  TData In;
  In.Value = 0;  // no data: not written
  In.Blob = "\x00\x01\x02"s;
  TMemoryStream M;
  {
    TWriter W(&M);
    W.WriteProperties(&In);
    // WriteProperties does not close the list. This end mark is the final zero byte expected
    // below, and the reading loop stops at it.
    W.WriteListEnd();
  }
  EXPECT_EQ(M.Data(),
            "\x04"
            "BlobB\x03\x00\x00\x00\x00\x01\x02\x00"s);
  M.SetPosition(0);
  TData Out;
  TReader R(&M);
  while (!R.EndOfList()) R.ReadProperty(&Out);
  EXPECT_EQ(Out.Blob, In.Blob);
  EXPECT_EQ(Out.Value, 0);
}
