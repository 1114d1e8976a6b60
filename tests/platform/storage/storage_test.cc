#include "platform/storage/storage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com_base.h"
#include "platform/com/com_ptr.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/storage/minimal_compound_file.h"
#include "platform/storage/sha256.h"
#include "platform/text/string_convert.h"
#include "support/stream_test_support.h"

namespace {

using vantry::test_support::ReadToEnd;
using vantry::test_support::TakeErrorDescription;

constexpr DWORD kOpenMode = STGM_READ | STGM_SHARE_DENY_WRITE;
constexpr DWORD kChildMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr char16_t kRtfStream[] = u"__substg1.0_10090102";

std::u16string SharedPath(const std::string& name) {
  return vantry::text::AnsiToUtf16(std::string(VANTRY_SHARED_DIR) + "/data/rtf/" + name);
}

std::u16string TempFile(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(VANTRY_BINARY_DIR) + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return vantry::text::AnsiToUtf16(path);
}

ComPtr<IStorage> OpenMessage(const std::string& name) {
  ComPtr<IStorage> storage;
  EXPECT_EQ(StgOpenStorage(SharedPath(name).c_str(), nullptr, kOpenMode, nullptr, 0,
                           storage.ReleaseAndGetAddressOf()),
            S_OK)
      << name;
  return storage;
}

struct Element {
  std::u16string name;
  DWORD type;
  ULONGLONG size;
};

std::vector<Element> Elements(IStorage* storage) {
  ComPtr<IEnumSTATSTG> elements;
  EXPECT_EQ(storage->EnumElements(0, nullptr, 0, elements.ReleaseAndGetAddressOf()), S_OK);
  std::vector<Element> out;
  STATSTG stat;
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    out.push_back({stat.pwcsName, stat.type, stat.cbSize.QuadPart});
    CoTaskMemFree(stat.pwcsName);
  }
  return out;
}

TEST(Storage, MessagesGiveTheirCompressedRtfExactly) {
  struct {
    const char* file;
    ULONGLONG value_size;
    std::size_t rtf_size;
    const char* sha256;
  } const cases[] = {
      {"poi_quick.msg", 185, 201,
       "c6723e939c6ea17bfd90236495f9d515631a66c37d2554eaa39de9144480d919"},
      {"poi_cyrillic_message.msg", 524, 1207,
       "8e015c5bb3c8676b4f7a49538bf6c7c810d611103dd5037e6f1ac548a7f6bb8b"},
      {"poi_logsat.com_signatures_valid.msg", 176, 302,
       "486e725b3d39afc9fa41dface1995602b6a510855c9ce3df466dd802e488c339"},
      {"poi_53784_succeeds.msg", 2205, 6939,
       "b9bbe2ebe25de30824aca961be998d6fc136c1698562852cfecf5615ecd361da"},
      // An uncompressed value whose RAWSIZE claims 12 bytes too many.
      {"rtfde_multiple-encodings.msg", 2211, 2195,
       "04cd360b4f4d5d1c0248387ed797f56578f159b34654793c2fe556e2b6ec97c1"},
  };
  for (const auto& c : cases) {
    ComPtr<IStorage> message = OpenMessage(c.file);
    ASSERT_TRUE(message) << c.file;
    ComPtr<IStream> stream;
    ASSERT_EQ(message->OpenStream(kRtfStream, nullptr, kChildMode, 0, stream.ReleaseAndGetAddressOf()),
              S_OK)
        << c.file;
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::u16string(stat.pwcsName), kRtfStream);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, c.value_size) << c.file;
    CoTaskMemFree(stat.pwcsName);
    const std::string value = ReadToEnd(stream.Get());
    ASSERT_EQ(value.size(), c.value_size) << c.file;
    const vantry::mapi::DecompressedRtf rtf = vantry::mapi::DecompressRtf(value);
    EXPECT_EQ(rtf.Error, vantry::mapi::CompressedRtfError::None) << c.file;
    EXPECT_EQ(rtf.Rtf.size(), c.rtf_size) << c.file;
    EXPECT_EQ(vantry::testing::Sha256Hex(rtf.Rtf), c.sha256) << c.file;
  }
}

TEST(Storage, EnumeratesChildrenAndOpensSubStorages) {
  ComPtr<IStorage> message = OpenMessage("poi_cyrillic_message.msg");
  ASSERT_TRUE(message);
  const std::vector<Element> elements = Elements(message.Get());
  bool found_rtf = false, found_nameid = false;
  for (const Element& e : elements) {
    if (e.name == kRtfStream) {
      found_rtf = true;
      EXPECT_EQ(e.type, STGTY_STREAM);
      EXPECT_EQ(e.size, 524u);
    }
    if (e.name == u"__nameid_version1.0") {
      found_nameid = true;
      EXPECT_EQ(e.type, STGTY_STORAGE);
    }
  }
  EXPECT_TRUE(found_rtf);
  EXPECT_TRUE(found_nameid);

  // A storage is not a stream, nor the other way round.
  ComPtr<IStream> stream;
  EXPECT_EQ(message->OpenStream(u"__nameid_version1.0", nullptr, kChildMode, 0,
                                stream.ReleaseAndGetAddressOf()),
            STG_E_FILENOTFOUND);
  ComPtr<IStorage> sub;
  EXPECT_EQ(message->OpenStorage(kRtfStream, nullptr, kChildMode, nullptr, 0,
                                 sub.ReleaseAndGetAddressOf()),
            STG_E_FILENOTFOUND);
  // Names are compared without regard to case; the stored name is reported.
  ASSERT_EQ(message->OpenStorage(u"__NAMEID_VERSION1.0", nullptr, kChildMode, nullptr, 0,
                                 sub.ReleaseAndGetAddressOf()),
            S_OK);
  STATSTG stat;
  ASSERT_EQ(sub->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(std::u16string(stat.pwcsName), u"__nameid_version1.0");
  EXPECT_EQ(stat.type, STGTY_STORAGE);
  CoTaskMemFree(stat.pwcsName);
  EXPECT_FALSE(Elements(sub.Get()).empty());

  // The enumerator: Skip past the end, Reset, Clone keeps the position.
  ComPtr<IEnumSTATSTG> e;
  ASSERT_EQ(message->EnumElements(0, nullptr, 0, e.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(e->Skip(1), S_OK);
  ComPtr<IEnumSTATSTG> copy;
  ASSERT_EQ(e->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(e->Skip(100000), S_FALSE);
  STATSTG batch[3];
  ULONG fetched = 7;
  EXPECT_EQ(e->Next(3, batch, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Next(3, batch, nullptr), STG_E_INVALIDPOINTER);
  ASSERT_EQ(copy->Next(1, batch, &fetched), S_OK);
  EXPECT_EQ(std::u16string(batch[0].pwcsName), elements[1].name);
  CoTaskMemFree(batch[0].pwcsName);
  EXPECT_EQ(e->Reset(), S_OK);
  ASSERT_EQ(e->Next(1, batch, &fetched), S_OK);
  EXPECT_EQ(std::u16string(batch[0].pwcsName), elements[0].name);
  CoTaskMemFree(batch[0].pwcsName);
}

TEST(Storage, StreamsAreReadOnlyAndSeekable) {
  ComPtr<IStorage> message = OpenMessage("poi_quick.msg");
  ASSERT_TRUE(message);
  ComPtr<IStream> stream;
  ASSERT_EQ(message->OpenStream(kRtfStream, nullptr, kChildMode, 0, stream.ReleaseAndGetAddressOf()),
            S_OK);
  const std::string whole = ReadToEnd(stream.Get());
  LARGE_INTEGER to{};
  to.QuadPart = 10;
  ULARGE_INTEGER at{};
  ASSERT_EQ(stream->Seek(to, STREAM_SEEK_SET, &at), S_OK);
  EXPECT_EQ(at.QuadPart, 10u);
  ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
  char four[4];
  ULONG n = 0;
  ASSERT_EQ(clone->Read(four, 4, &n), S_OK);
  ASSERT_EQ(n, 4u);
  EXPECT_EQ(std::string(four, 4), whole.substr(10, 4));
  to.QuadPart = 1000;
  ASSERT_EQ(stream->Seek(to, STREAM_SEEK_END, &at), S_OK);  // past the end reads nothing
  ASSERT_EQ(stream->Read(four, 4, &n), S_OK);
  EXPECT_EQ(n, 0u);
  to.QuadPart = -1;
  EXPECT_EQ(stream->Seek(to, STREAM_SEEK_SET, &at), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Write("x", 1, &n), STG_E_ACCESSDENIED);
  ULARGE_INTEGER size{};
  EXPECT_EQ(stream->SetSize(size), STG_E_ACCESSDENIED);
  EXPECT_EQ(message->DestroyElement(kRtfStream), STG_E_ACCESSDENIED);
  ComPtr<IStream> created;
  EXPECT_EQ(message->CreateStream(u"new", STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  created.ReleaseAndGetAddressOf()),
            STG_E_ACCESSDENIED);
}

TEST(Storage, ModesAndArgumentsAreChecked) {
  ComPtr<IStorage> message = OpenMessage("poi_quick.msg");
  ASSERT_TRUE(message);
  ComPtr<IStream> stream;
  EXPECT_EQ(message->OpenStream(kRtfStream, nullptr, STGM_READ, 0, stream.ReleaseAndGetAddressOf()),
            STG_E_INVALIDFLAG);
  EXPECT_EQ(message->OpenStream(kRtfStream, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                stream.ReleaseAndGetAddressOf()),
            STG_E_ACCESSDENIED);
  EXPECT_EQ(message->OpenStream(nullptr, nullptr, kChildMode, 0, stream.ReleaseAndGetAddressOf()),
            STG_E_INVALIDNAME);
  EXPECT_EQ(message->OpenStream(u"no such stream", nullptr, kChildMode, 0,
                                stream.ReleaseAndGetAddressOf()),
            STG_E_FILENOTFOUND);
  EXPECT_EQ(message->OpenStream(kRtfStream, nullptr, kChildMode, 0, nullptr), STG_E_INVALIDPOINTER);

  ComPtr<IStorage> storage;
  const std::u16string quick = SharedPath("poi_quick.msg");
  EXPECT_EQ(StgOpenStorage(quick.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                           storage.ReleaseAndGetAddressOf()),
            STG_E_INVALIDFLAG);
  EXPECT_EQ(StgOpenStorage(quick.c_str(), nullptr, kOpenMode, nullptr, 1,
                           storage.ReleaseAndGetAddressOf()),
            STG_E_INVALIDPARAMETER);
  EXPECT_EQ(StgOpenStorage(nullptr, nullptr, kOpenMode, nullptr, 0, storage.ReleaseAndGetAddressOf()),
            STG_E_INVALIDNAME);
  EXPECT_EQ(StgOpenStorage(quick.c_str(), nullptr, kOpenMode, nullptr, 0, nullptr),
            STG_E_INVALIDPOINTER);
}

TEST(Storage, FilesThatAreNotCompoundFiles) {
  const std::u16string rtf = SharedPath("poi_quick-contents_message.rtf");
  const std::u16string missing = SharedPath("no-such-file.msg");
  const std::u16string empty = TempFile("storage_test_empty.bin", "");
  // The signature, then nothing a reader can use.
  const std::u16string broken =
      TempFile("storage_test_broken.msg", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) +
                                              std::string(600, '\xFF'));
  EXPECT_EQ(StgIsStorageFile(SharedPath("poi_quick.msg").c_str()), S_OK);
  EXPECT_EQ(StgIsStorageFile(rtf.c_str()), S_FALSE);
  EXPECT_EQ(StgIsStorageFile(empty.c_str()), S_FALSE);
  EXPECT_EQ(StgIsStorageFile(missing.c_str()), STG_E_FILENOTFOUND);

  struct {
    const std::u16string& path;
    HRESULT hr;
  } const cases[] = {
      {rtf, STG_E_FILEALREADYEXISTS},
      {empty, STG_E_FILEALREADYEXISTS},
      {missing, STG_E_FILENOTFOUND},
      {broken, STG_E_DOCFILECORRUPT},
  };
  for (const auto& c : cases) {
    ComPtr<IStorage> storage;
    EXPECT_EQ(StgOpenStorage(c.path.c_str(), nullptr, kOpenMode, nullptr, 0,
                             storage.ReleaseAndGetAddressOf()),
              c.hr)
        << vantry::text::Utf16ToUtf8(c.path);
    EXPECT_FALSE(storage);
  }
  // The system's reason for a file that cannot be read.
  ComPtr<IStorage> storage;
  EXPECT_EQ(StgOpenStorage(missing.c_str(), nullptr, kOpenMode, nullptr, 0,
                           storage.ReleaseAndGetAddressOf()),
            STG_E_FILENOTFOUND);
  EXPECT_EQ(TakeErrorDescription(), u"No such file or directory");
  const std::u16string folder = vantry::text::AnsiToUtf16(VANTRY_BINARY_DIR);
  EXPECT_EQ(StgOpenStorage(folder.c_str(), nullptr, kOpenMode, nullptr, 0,
                           storage.ReleaseAndGetAddressOf()),
            STG_E_READFAULT);
  EXPECT_EQ(TakeErrorDescription(), u"Is a directory");
}

// A message cut short: every cut either fails to open, or fails at the
// element or read that reaches past the end, with the reader's cause in the
// error description; what libgsf logs about it never reaches standard error.
TEST(Storage, TruncatedFilesFailWithTheCauseAndPrintNothing) {
  const std::string whole = vantry::test_support::ReadSharedRtfFile("poi_53784_succeeds.msg");
  ASSERT_EQ(whole.size(), 35840u);
  for (const std::size_t size : {1024u, 4096u, 8192u, 16384u, 30000u}) {
    const std::u16string path =
        TempFile("storage_test_cut.msg", whole.substr(0, size));
    ::testing::internal::CaptureStderr();
    ComPtr<IStorage> message;
    const HRESULT opened = StgOpenStorage(path.c_str(), nullptr, kOpenMode, nullptr, 0,
                                          message.ReleaseAndGetAddressOf());
    HRESULT hr = opened;
    if (SUCCEEDED(opened)) {
      ComPtr<IStream> rtf;
      hr = message->OpenStream(kRtfStream, nullptr, kChildMode, 0, rtf.ReleaseAndGetAddressOf());
      if (SUCCEEDED(hr)) {
        char buffer[4096];
        ULONG n = 0;
        while ((hr = rtf->Read(buffer, sizeof buffer, &n)) == S_OK && n > 0) {
        }
      }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << size;
    EXPECT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == STG_E_READFAULT) << size << ": " << std::hex << hr;
    EXPECT_EQ(TakeErrorDescription().rfind(u"damaged compound file: ", 0), 0u) << size;
  }
}

TEST(Storage, DamageIsDescribedOnOneLine) {
  // The directory's sector chain leads back to itself: libgsf explains that
  // in three lines.
  std::string file = vantry::testing::MinimalCompoundFile();
  file[516] = 1;
  file[517] = file[518] = file[519] = 0;
  const std::u16string path = TempFile("storage_test_loop.msg", file);
  ComPtr<IStorage> storage;
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenMode, nullptr, 0,
                           storage.ReleaseAndGetAddressOf()),
            STG_E_DOCFILECORRUPT);
  const std::u16string description = TakeErrorDescription();
  EXPECT_EQ(description.rfind(u"damaged compound file: ", 0), 0u);
  EXPECT_EQ(description.find_first_of(u"\r\n"), std::u16string::npos)
      << vantry::text::Utf16ToUtf8(description);
}

}  // namespace
