#include "platform/mapi/memory_mapi_prop.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/stream.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "support/stream_test_support.h"

namespace vantry::mapi {
namespace {

using vantry::test_support::ReadToEnd;

HRESULT Open(IMAPIProp* prop, ULONG tag, const IID& iid, ULONG flags, ComPtr<IStream>* out) {
  return prop->OpenProperty(tag, &iid, 0, flags,
                            reinterpret_cast<LPUNKNOWN*>(out->ReleaseAndGetAddressOf()));
}

TEST(MemoryMapiProp, OpensBinaryPropertiesAsReadOnlyStreams) {
  ComPtr<MemoryMapiProp> message = MakeComObject<MemoryMapiProp>();
  ComPtr<IMAPIProp> prop;
  ASSERT_EQ(message.As(&prop), S_OK);
  ComPtr<IStream> stream;
  EXPECT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &stream), MAPI_E_NOT_FOUND);
  EXPECT_FALSE(stream);

  message->SetBinaryProperty(PR_RTF_COMPRESSED, std::string("ab\0c", 4));
  ASSERT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &stream), S_OK);
  // A stream is a snapshot: a later change gives later streams the new value.
  message->SetBinaryProperty(PR_RTF_COMPRESSED, "new");
  EXPECT_EQ(ReadToEnd(stream.Get()), std::string("ab\0c", 4));
  ULONG written = 9;
  EXPECT_EQ(stream->Write("x", 1, &written), STG_E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  STATSTG stat;
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 4u);
  EXPECT_EQ(stat.grfMode, STGM_READ);

  ASSERT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, MAPI_BEST_ACCESS | MAPI_DEFERRED_ERRORS,
                 &stream),
            S_OK);
  EXPECT_EQ(ReadToEnd(stream.Get()), "new");
  message->DeleteProperty(PR_RTF_COMPRESSED);
  EXPECT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &stream), MAPI_E_NOT_FOUND);
}

// A property given by a source of its RTF: the source is asked at each
// open; the stream reads as the RTF compressed and wraps back to the RTF,
// read or not.
TEST(MemoryMapiProp, CompressedRtfFromASource) {
  ComPtr<MemoryMapiProp> message = MakeComObject<MemoryMapiProp>();
  ComPtr<IMAPIProp> prop;
  ASSERT_EQ(message.As(&prop), S_OK);
  std::string rtf = "{\\rtf1\\fromtext hello}";
  int asked = 0;
  message->SetCompressedRtfSource(PR_RTF_COMPRESSED, [&]() -> std::shared_ptr<const std::string> {
    ++asked;
    if (rtf == "none") return nullptr;
    if (rtf == "no memory") throw std::bad_alloc();
    return std::make_shared<const std::string>(rtf);
  });
  ComPtr<IStream> untouched;
  ASSERT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &untouched), S_OK);
  ComPtr<IStream> read;
  ASSERT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &read), S_OK);
  EXPECT_EQ(asked, 2);
  rtf = "changed later";  // the streams keep what they were opened with
  const std::string compressed = CompressRtf("{\\rtf1\\fromtext hello}");
  STATSTG stat;
  ASSERT_EQ(read->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, compressed.size());
  EXPECT_EQ(ReadToEnd(read.Get()), compressed);
  ComPtr<IStream> clone;
  ASSERT_EQ(read->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(ReadToEnd(clone.Get()), "");  // at the same place as its original
  LARGE_INTEGER start{};
  ASSERT_EQ(read->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
  for (IStream* value : {untouched.Get(), read.Get()}) {
    ComPtr<IStream> unwrapped;
    ASSERT_EQ(WrapCompressedRTFStream(value, 0, unwrapped.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(ReadToEnd(unwrapped.Get()), "{\\rtf1\\fromtext hello}");
  }

  rtf = "none";
  EXPECT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &read), MAPI_E_NOT_FOUND);
  rtf = "no memory";
  EXPECT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &read), MAPI_E_NOT_ENOUGH_MEMORY);
  message->SetBinaryProperty(PR_RTF_COMPRESSED, "stored");
  ASSERT_EQ(Open(prop.Get(), PR_RTF_COMPRESSED, IID_IStream, 0, &read), S_OK);
  EXPECT_EQ(ReadToEnd(read.Get()), "stored");
}

TEST(MemoryMapiProp, RefusesWhatItDoesNotOffer) {
  ComPtr<MemoryMapiProp> message = MakeComObject<MemoryMapiProp>();
  message->SetBinaryProperty(PR_RTF_COMPRESSED, "x");
  const ULONG string_tag = PROP_TAG(PT_STRING8, 0x1000);
  ComPtr<IStream> stream;
  struct {
    const char* what;
    ULONG tag;
    IID iid;
    ULONG flags;
    HRESULT hr;
  } const cases[] = {
      {"modify", PR_RTF_COMPRESSED, IID_IStream, MAPI_MODIFY, MAPI_E_NO_ACCESS},
      {"create", PR_RTF_COMPRESSED, IID_IStream, MAPI_CREATE | MAPI_MODIFY, MAPI_E_NO_ACCESS},
      {"unknown flag", PR_RTF_COMPRESSED, IID_IStream, 0x100, MAPI_E_UNKNOWN_FLAGS},
      {"other interface", PR_RTF_COMPRESSED, IID_IUnknown, 0, MAPI_E_INTERFACE_NOT_SUPPORTED},
      {"not binary", string_tag, IID_IStream, 0, MAPI_E_INTERFACE_NOT_SUPPORTED},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(message.Get(), c.tag, c.iid, c.flags, &stream), c.hr) << c.what;
    EXPECT_FALSE(stream) << c.what;
  }
  EXPECT_EQ(message->OpenProperty(PR_RTF_COMPRESSED, nullptr, 0, 0,
                                  reinterpret_cast<LPUNKNOWN*>(stream.ReleaseAndGetAddressOf())),
            MAPI_E_INVALID_PARAMETER);
  EXPECT_EQ(message->OpenProperty(PR_RTF_COMPRESSED, &IID_IStream, 0, 0, nullptr),
            MAPI_E_INVALID_PARAMETER);
  EXPECT_EQ(message->SaveChanges(0), MAPI_E_NO_SUPPORT);
  EXPECT_EQ(PR_RTF_COMPRESSED, 0x10090102u);
}

}  // namespace
}  // namespace vantry::mapi
