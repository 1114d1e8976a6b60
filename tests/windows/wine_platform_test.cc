// What the Windows build's skips rely on: calls that Wine's DLLs lack or get
// wrong, checked against Wine itself. When one of these fails, Wine has
// gained the call, and the cases that skip for it can run here.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/com_bstr.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "platform/richedit/richedit_test_support.h"
#include "platform/text/string_convert.h"

namespace {

using vantry::richedit::testing::RichEditTest;

class WineRichEdit : public RichEditTest {};

TEST_F(WineRichEdit, TextRangesDoNotMoveByParagraphs) {
  HWND editor = MakeEditor();
  SetText(editor, "one\rtwo");
  EXPECT_NE(MissingParagraphUnits(DocumentOf(editor)), "");
}

// What the inspector hook's recolouring takes first: a range over the whole
// story, the formatted text copied into another control, the document
// frozen while it is replaced.
TEST_F(WineRichEdit, NoStoryRangesFormattedCopiesOrFreezing) {
  HWND editor = MakeEditor();
  HWND copy = MakeEditor();
  SetText(editor, "one\rtwo");
  ComPtr<ITextDocument> document = DocumentOf(editor);
  ComPtr<ITextRange> range = RangeOf(document, 0, 0);
  EXPECT_EQ(range->EndOf(tomStory, tomExtend, nullptr), E_NOTIMPL);
  EXPECT_EQ(RangeOf(DocumentOf(copy), 0, 0)->SetFormattedText(RangeOf(document, 0, 3).Get()),
            E_NOTIMPL);
  LONG count = 0;
  EXPECT_EQ(document->Freeze(&count), E_NOTIMPL);
}

TEST_F(WineRichEdit, RangeSetTextDoesNotReplaceTheRange) {
  HWND editor = MakeEditor();
  SetText(editor, "abcdef");
  ComPtr<ITextRange> range = RangeOf(DocumentOf(editor), 2, 4);
  ComBstr text(u"XY");
  ASSERT_EQ(range->SetText(text.Get()), S_OK);
  // The documented result is "abXYef".
  EXPECT_NE(TextOf(editor), u"abXYef");
}

// The compressed RTF body of a message file of ../shared/data/rtf, read with
// the system's structured storage.
ComPtr<IStream> CompressedBody(const std::string& file) {
  const std::u16string path =
      vantry::text::AnsiToUtf16(std::string(VANTRY_SHARED_DIR) + "/data/rtf/" + file);
  ComPtr<IStorage> storage;
  EXPECT_EQ(StgOpenStorage(AsWide(path.c_str()), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                           nullptr, 0, storage.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IStream> stream;
  if (storage) {
    EXPECT_EQ(
        storage->OpenStream(AsWide(u"__substg1.0_10090102"), nullptr,
                            STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.ReleaseAndGetAddressOf()),
        S_OK);
  }
  return stream;
}

TEST(WineMapi, WrapCompressedRTFStreamIsAStub) {
  ComPtr<IStream> compressed = CompressedBody("poi_cyrillic_message.msg");
  ASSERT_TRUE(compressed);
  ComPtr<IStream> rtf;
  EXPECT_EQ(WrapCompressedRTFStream(compressed.Get(), 0, rtf.ReleaseAndGetAddressOf()),
            MAPI_E_NO_SUPPORT);
}

}  // namespace
