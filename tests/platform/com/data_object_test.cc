#include "platform/com/data_object.h"

#include <gtest/gtest.h>

#include "platform/com/com_base.h"
#include "platform/com/hglobal_stream.h"
#include "test_objects.h"

namespace {

TEST(RegisterClipboardFormat, SameNameSameNumber) {
  UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_LE(rtf, 0xFFFFu);
  EXPECT_EQ(RegisterClipboardFormatA("rich text format"), rtf);
  EXPECT_EQ(RegisterClipboardFormatW(u"Rich Text Format"), rtf);
  EXPECT_NE(RegisterClipboardFormatA("Rich Text Format Without Objects"), rtf);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(std::string(300, 'x').c_str()), 0u);
}

TEST(ReleaseStgMedium, FreesByMediumOrReleasesOwner) {
  STGMEDIUM m{};
  m.tymed = TYMED_HGLOBAL;
  m.hGlobal = GlobalAlloc(GHND, 4);
  HGLOBAL h = m.hGlobal;
  ReleaseStgMedium(&m);
  EXPECT_EQ(m.tymed, TYMED_NULL);
  EXPECT_EQ(GlobalSize(h), 0u);  // freed

  // With an owner, only the owner is released; the block stays.
  bool destroyed = false;
  m.tymed = TYMED_HGLOBAL;
  m.hGlobal = GlobalAlloc(GHND, 4);
  h = m.hGlobal;
  m.pUnkForRelease = MakeComObject<Tracked>(&destroyed).Detach();
  ReleaseStgMedium(&m);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(GlobalSize(h), 4u);
  GlobalFree(h);

  IStream* stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  m = STGMEDIUM{};
  m.tymed = TYMED_ISTREAM;
  m.pstm = stream;
  ReleaseStgMedium(&m);  // the leak check sees a missing release

  m = STGMEDIUM{};
  m.tymed = TYMED_FILE;
  m.lpszFileName = static_cast<LPOLESTR>(CoTaskMemAlloc(8));
  ReleaseStgMedium(&m);
}

}  // namespace
