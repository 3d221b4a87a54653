#pragma once
// Streams: the byte stream base class and its memory, file and string streams.
//
// Positions and sizes are 64-bit byte counts. Read and Write move as many bytes as they
// can and return the count; ReadBuffer and WriteBuffer move all or raise EReadError
// "Stream read error" / EWriteError "Stream write error".

#include <cstdint>
#include <string>

#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"

namespace vcl {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // Returns the new position. Seeking before the start raises EStreamError.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize);
  // Copies Count bytes from Source's position; Count 0 copies the whole of Source from
  // its start. Returns the count copied.
  int64_t CopyFrom(TStream* Source, int64_t Count);

  // A component in the binary form encoding (platform/streaming/Filer.h); ReadComponent
  // reads into Instance, or creates the root from the registry when Instance is null.
  void WriteComponent(TComponent* Instance);
  TComponent* ReadComponent(TComponent* Instance);
};

// A stream over a block of memory the stream owns; it grows as it is written.
class TMemoryStream : public TStream {
public:
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t NewSize) override;

  const char* Memory() const { return FData.data(); }
  const std::string& Data() const { return FData; }
  void Clear();
  // Takes Bytes as the stream's whole contents, at position 0, without a copy.
  void Adopt(std::string Bytes);
  // Hands the contents out without a copy, leaving the stream empty.
  std::string Release();
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);

private:
  std::string FData;
  int64_t FPosition = 0;
};

// File open modes. fmCreate creates the file or empties an existing one, for reading and
// writing; the others open an existing file.
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmCreate = 0xFF00;

// A stream over a file. A file that cannot be opened raises EFOpenError, one that cannot
// be created EFCreateError, each naming the file and the reason:
//   Cannot open file "/x/y.dfm". No such file or directory
class TFileStream : public TStream {
public:
  TFileStream(const std::string& FileName, uint16_t Mode);
  ~TFileStream() override;

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
  const std::string& FileName() const { return FFileName; }

private:
  std::string FFileName;
  int FHandle = -1;
};

// A memory stream whose bytes are a string.
class TStringStream : public TMemoryStream {
public:
  TStringStream() = default;
  explicit TStringStream(const std::string& AString);
  explicit TStringStream(std::string&& AString) { Adopt(std::move(AString)); }
  const std::string& DataString() const { return Data(); }
  // Reads up to Count bytes from the position.
  std::string ReadString(int64_t Count);
  void WriteString(const std::string& AString);
};

}  // namespace vcl
