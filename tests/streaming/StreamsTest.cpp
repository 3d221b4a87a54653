// Memory, file and string streams.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace std::string_literals;

#include "platform/streaming/Streams.h"

using namespace vcl;

TEST(MemoryStream, WritesGrowsSeeksAndReads) {
  TMemoryStream M;
  M.WriteBuffer("abcdef", 6);
  EXPECT_EQ(M.Size(), 6);
  EXPECT_EQ(M.Position(), 6);
  M.SetPosition(2);
  M.WriteBuffer("XY", 2);
  EXPECT_EQ(M.Data(), "abXYef");
  M.Seek(-1, soEnd);
  char C = 0;
  // One byte is left at position 5 of 6, so the read stops at 1 although 5 are asked for; more
  // would overrun C.
  EXPECT_EQ(M.Read(&C, 5), 1);
  EXPECT_EQ(C, 'f');
  EXPECT_EQ(M.Read(&C, 1), 0);  // at the end
  M.SetPosition(10);            // past the end: a write fills the gap with zeros
  M.WriteBuffer("Z", 1);
  // Bytes 6 to 9 are the gap and Z lands at 10, which makes 11.
  EXPECT_EQ(M.Size(), 11);
  EXPECT_EQ(M.Data()[8], '\0');
  EXPECT_THROW(M.Seek(-1, soBeginning), EStreamError);
}

TEST(MemoryStream, ReadBufferPastTheEndRaises) {
  TMemoryStream M;
  M.WriteBuffer("ab", 2);
  M.SetPosition(0);
  char B[3];
  // Read returns a short count at the end; ReadBuffer demands all 3 bytes and raises when there
  // are 2.
  EXPECT_THROW(M.ReadBuffer(B, 3), EReadError);
}

TEST(MemoryStream, SetSizeTruncatesAndMovesThePosition) {
  TMemoryStream M;
  M.WriteBuffer("abcdef", 6);
  M.SetSize(3);
  EXPECT_EQ(M.Data(), "abc");
  // The position stood at 6, past the new end, and is pulled back to 3.
  EXPECT_EQ(M.Position(), 3);
  M.Clear();
  EXPECT_EQ(M.Size(), 0);
}

TEST(FileStream, CreateWriteOpenRead) {
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string Name = ::testing::TempDir() + "orvik_stream_" + std::to_string(::getpid());
  {
    TFileStream F(Name, fmCreate);
    F.WriteBuffer("hello", 5);
    EXPECT_EQ(F.Size(), 5);
  }
  {
    TFileStream F(Name, fmOpenRead);
    char B[5];
    F.ReadBuffer(B, 5);
    EXPECT_EQ(std::string(B, 5), "hello");
    EXPECT_THROW(F.ReadBuffer(B, 1), EReadError);
  }
  TMemoryStream M;
  M.LoadFromFile(Name);
  EXPECT_EQ(M.Data(), "hello");
  std::remove(Name.c_str());
}

TEST(FileStream, ErrorsNameTheFileAndTheReason) {
  try {
    TFileStream F("/nonexistent-dir/x.ogf", fmOpenRead);
    FAIL();
  } catch (const EFOpenError& E) {
    EXPECT_EQ(E.Message(),
              "Cannot open file \"/nonexistent-dir/x.ogf\". No such file or directory");
  }
  try {
    TFileStream F("/nonexistent-dir/x.ogf", fmCreate);
    FAIL();
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message(),
              "Cannot create file \"/nonexistent-dir/x.ogf\". No such file or directory");
  }
  // POSIX lets a directory be opened for reading, so the refusal has to come from the stream.
  EXPECT_THROW(TFileStream(::testing::TempDir(), fmOpenRead), EFOpenError);  // a directory
}

TEST(StringStream, HoldsItsTextAsBytes) {
  // The s suffix keeps the embedded zero byte, and the last character takes two bytes, which makes
  // 6.
  TStringStream S("ab\0c\xC3\xA9"s);
  EXPECT_EQ(S.Size(), 6);
  EXPECT_EQ(S.ReadString(3), std::string("ab\0", 3));
  EXPECT_EQ(S.ReadString(100), "c\xC3\xA9");
  // The reads left the position at 6, the end, so this appends.
  S.WriteString("!");
  EXPECT_EQ(S.DataString(), std::string("ab\0c\xC3\xA9!", 7));
}

TEST(Stream, CopyFromWholeSourceWithCountZero) {
  TStringStream Src("0123456789");
  Src.SetPosition(7);
  TMemoryStream Dst;
  // Count 0 takes the whole source from its start, so position 7 is ignored and 10 bytes are
  // copied; the count of 3 below starts at the current position.
  EXPECT_EQ(Dst.CopyFrom(&Src, 0), 10);
  EXPECT_EQ(Dst.Data(), "0123456789");
  Src.SetPosition(2);
  TMemoryStream Part;
  EXPECT_EQ(Part.CopyFrom(&Src, 3), 3);
  EXPECT_EQ(Part.Data(), "234");
}
