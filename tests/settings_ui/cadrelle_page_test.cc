// The options page as a container and a person use it.
#include "settings_ui/cadrelle_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs_test_support.h"
#include "page_site.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hglobal_stream.h"
#include "platform/gdi/gdi.h"
#include "resources/resource_ids.h"

namespace vantry::settings::testing {
namespace {

constexpr RECT kPlace{10, 10, 10 + 413, 10 + 268};

class CadrellePageTest : public DialogsTest {
 protected:
  CadrellePageTest() {
    settings_ = std::make_shared<QuoteSettings>();
    EXPECT_EQ(CreateCadrellePage(settings_, page_.GetAddressOf()), S_OK);
    page_.As(&object_);
    page_.As(&property_page_);
    site_ = MakeComObject<TestPageSite>(owner_, kPlace);
  }
  ~CadrellePageTest() override {
    if (object_) object_->Close(OLECLOSE_NOSAVE);
  }

  // Puts the page into the owner as Outlook's dialog does; the face.
  HWND Activate() {
    object_->SetClientSite(site_.Get());
    EXPECT_EQ(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, owner_, &kPlace),
              S_OK);
    ComPtr<IOleWindow> window;
    page_.As(&window);
    HWND face = nullptr;
    window->GetWindow(&face);
    return face;
  }

  VARIANT_BOOL Dirty() {
    VARIANT_BOOL dirty = VARIANT_TRUE;
    EXPECT_EQ(property_page_->get_Dirty(&dirty), S_OK);
    return dirty;
  }

  std::shared_ptr<QuoteSettings> settings_;
  ComPtr<IDispatch> page_;
  ComPtr<IOleObject> object_;
  ComPtr<PropertyPage> property_page_;
  ComPtr<TestPageSite> site_;
};

TEST_F(CadrellePageTest, CaptionIsCadrelleUntilPutAndReachesIDispatch) {
  ComPtr<ICadrellePage> own;
  EXPECT_EQ(page_.As(&own), E_NOINTERFACE);  // only its IDispatch answers
  LPOLESTR name = const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(u"caption"));
  DISPID id = 0;
  ASSERT_EQ(page_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  EXPECT_EQ(id, DISPID_CAPTION);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT caption;
  VariantInit(&caption);
  ASSERT_EQ(page_->Invoke(DISPID_CAPTION, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                          &none, &caption, nullptr, nullptr),
            S_OK);
  ASSERT_EQ(caption.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(caption.bstrVal)), u"Cadrelle");
  VariantClear(&caption);

  ComPtr<IPersistStreamInit> persist;
  page_.As(&persist);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ComBstr renamed(u"Quoting");
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = renamed.Get();
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS one{&value, &put, 1, 1};
  ASSERT_EQ(page_->Invoke(DISPID_CAPTION, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &one,
                          nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);

  // The caption goes into the control's stream and comes back.
  ComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
  ASSERT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ComPtr<IDispatch> other;
  CreateCadrellePage(nullptr, other.GetAddressOf());
  ComPtr<IPersistStreamInit> other_persist;
  other.As(&other_persist);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ASSERT_EQ(other_persist->Load(stream.Get()), S_OK);
  ComPtr<ICadrellePage> other_page;
  BSTR loaded = nullptr;
  static_cast<ICadrellePage*>(other.Get())->get_Caption(&loaded);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(loaded)), u"Quoting");
  SysFreeString(loaded);
  EXPECT_EQ(static_cast<ICadrellePage*>(page_.Get())->get_Caption(nullptr), E_POINTER);
}

TEST_F(CadrellePageTest, PropertyPageGivesNoHelpAndIsCleanAtFirst) {
  BSTR help = nullptr;
  LONG context = 7;
  ASSERT_EQ(property_page_->GetPageInfo(&help, &context), S_OK);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(SysStringLen(help), 0u);
  EXPECT_EQ(context, 0);
  SysFreeString(help);
  EXPECT_EQ(property_page_->GetPageInfo(nullptr, &context), E_POINTER);
  EXPECT_EQ(property_page_->get_Dirty(nullptr), E_POINTER);
  EXPECT_EQ(Dirty(), 0);
}

TEST_F(CadrellePageTest, AnswersTheControlInterfacesAndSizesItselfFromItsTemplate) {
  for (const IID& iid : {IID_IDispatch, UuidOf<PropertyPage>(), IID_IViewObjectEx, IID_IViewObject2,
                         IID_IViewObject, IID_IOleInPlaceObject, IID_IOleWindow,
                         IID_IOleInPlaceActiveObject, IID_IOleControl, IID_IOleObject,
                         IID_IPersistStreamInit, IID_IPersist, IID_IPersistStorage,
                         IID_ISupportErrorInfo, IID_IDataObject, IID_IProvideClassInfo,
                         IID_IProvideClassInfo2}) {
    ComPtr<IUnknown> answered;
    EXPECT_EQ(page_->QueryInterface(iid, reinterpret_cast<void**>(answered.GetAddressOf())), S_OK)
        << GuidToString(iid).size();
  }
  DWORD status = 0;
  object_->GetMiscStatus(DVASPECT_CONTENT, &status);
  EXPECT_EQ(status, 131473u);
  SIZEL extent{};
  ASSERT_EQ(object_->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, MulDiv(413, 2540, 96));  // 275 dialog units of 6 pixels per 4
  EXPECT_EQ(extent.cy, MulDiv(268, 2540, 96));  // 165 of 13 per 8
  SIZEL other{100, 100};
  EXPECT_EQ(object_->SetExtent(DVASPECT_CONTENT, &other), E_FAIL);
  CLSID clsid{};
  object_->GetUserClassID(&clsid);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_CadrellePage));
}

TEST_F(CadrellePageTest, InPlaceActivationMakesTheFaceInTheSitesWindowAndUiActivatesIt) {
  HWND face = Activate();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(GetParent(face), owner_);
  EXPECT_TRUE(IsWindowVisible(face));
  EXPECT_NE(GetWindowLongA(face, GWL_STYLE) & WS_CLIPCHILDREN, 0);
  EXPECT_NE(GetWindowLongA(face, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
  RECT client{};
  GetClientRect(face, &client);
  EXPECT_EQ(client.right, 413);
  EXPECT_EQ(site_->in_place_activations, 1);
  EXPECT_EQ(site_->ui_activations, 0);
  window::PumpMessages();  // the page posted itself a mouse activation
  EXPECT_EQ(site_->ui_activations, 1);
  ASSERT_EQ(object_->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(IsWindow(face));
  EXPECT_EQ(site_->in_place_deactivations, 1);
}

TEST_F(CadrellePageTest, ASiteThatRefusesInPlaceActivationGetsNoFace) {
  site_->refuse_in_place = true;
  object_->SetClientSite(site_.Get());
  EXPECT_EQ(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, owner_, &kPlace),
            E_FAIL);
  EXPECT_EQ(FindWindowExA(owner_, nullptr, "#32770", nullptr), nullptr);
}

TEST_F(CadrellePageTest, OkInADialogMakesThePageDirtyAndTellsTheSite) {
  HWND face = Activate();
  DialogHand page(face);
  person_.Then([](DialogHand& dialog) { dialog.Click(IDCANCEL); });
  SetActiveWindow(owner_);
  page.Click(IDC_PAGE_GENERAL);
  EXPECT_EQ(Dirty(), 0);
  EXPECT_EQ(site_->status_changes, 0);

  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_HEADER_TEXT_WRAP, "72");
    dialog.Click(IDOK);
  });
  page.Click(IDC_PAGE_GENERAL);
  EXPECT_TRUE(person_.done());
  EXPECT_EQ(Dirty(), 1);
  EXPECT_EQ(site_->status_changes, 1);
  EXPECT_EQ(settings_->TextWrap, 72);
  EXPECT_EQ(property_page_->Apply(), S_OK);
  EXPECT_EQ(Dirty(), 0);
  EXPECT_EQ(settings_->TextWrap, 72);  // Apply writes nothing
}

TEST_F(CadrellePageTest, EachButtonOpensItsDialog) {
  HWND face = Activate();
  DialogHand page(face);
  SetActiveWindow(owner_);
  for (const auto& [button, caption] : {std::pair{IDC_PAGE_APPEARANCE, "Appearance"},
                                        std::pair{IDC_PAGE_GENERAL, "Header Format"},
                                        std::pair{IDC_PAGE_TEMPLATES, "Message templates"}}) {
    std::string seen;
    person_.Then([&seen](DialogHand& dialog) {
      char title[64] = {};
      GetWindowTextA(dialog.dialog(), title, sizeof title);
      seen = title;
      dialog.Escape();
    });
    page.Click(button);
    EXPECT_EQ(seen, caption);
  }
  EXPECT_EQ(Dirty(), 0);
}

TEST_F(CadrellePageTest, ASiteWithoutPropertyPageSiteOnlyMissesTheNotification) {
  site_ = MakeComObject<TestPageSite>(owner_, kPlace, false);
  HWND face = Activate();
  person_.Then([](DialogHand& dialog) { dialog.Click(IDOK); });
  SetActiveWindow(owner_);
  DialogHand(face).Click(IDC_PAGE_TEMPLATES);
  EXPECT_EQ(Dirty(), 1);
  EXPECT_EQ(site_->status_changes, 0);
}

TEST_F(CadrellePageTest, WideningTheFaceMovesTheButtonsAndLengthensTheLines) {
  HWND face = Activate();
  const auto place = [face](int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(face, id), &rect);
    MapWindowPoints(nullptr, face, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  const RECT button = place(IDC_PAGE_APPEARANCE);
  const RECT line = place(IDC_PAGE_TEMPLATES_LINE);
  HWND description = GetWindow(GetDlgItem(face, IDC_PAGE_GENERAL_LINE), GW_HWNDNEXT);
  RECT text_before{};
  GetWindowRect(description, &text_before);
  for (int id : {IDC_PAGE_APPEARANCE, IDC_PAGE_GENERAL, IDC_PAGE_TEMPLATES,
                 IDC_PAGE_GENERAL_LINE, IDC_PAGE_APPEARANCE_LINE, IDC_PAGE_TEMPLATES_LINE}) {
    ValidateRect(GetDlgItem(face, id), nullptr);
  }
  ComPtr<IOleInPlaceObject> in_place;
  page_.As(&in_place);
  const RECT wider{kPlace.left, kPlace.top, kPlace.right + 100, kPlace.bottom + 30};
  ASSERT_EQ(in_place->SetObjectRects(&wider, &wider), S_OK);
  EXPECT_EQ(place(IDC_PAGE_APPEARANCE).left, button.left + 100);
  EXPECT_EQ(place(IDC_PAGE_APPEARANCE).right - place(IDC_PAGE_APPEARANCE).left,
            button.right - button.left);
  EXPECT_EQ(place(IDC_PAGE_APPEARANCE).top, button.top);
  EXPECT_EQ(place(IDC_PAGE_TEMPLATES_LINE).left, line.left);
  EXPECT_EQ(place(IDC_PAGE_TEMPLATES_LINE).right, line.right + 100);
  RECT text_after{};
  GetWindowRect(description, &text_after);
  EXPECT_EQ(text_after.right - text_after.left, text_before.right - text_before.left);
  for (int id : {IDC_PAGE_APPEARANCE, IDC_PAGE_GENERAL, IDC_PAGE_TEMPLATES,
                 IDC_PAGE_GENERAL_LINE, IDC_PAGE_APPEARANCE_LINE, IDC_PAGE_TEMPLATES_LINE}) {
    EXPECT_TRUE(GetUpdateRect(GetDlgItem(face, id), nullptr, FALSE)) << id << " not repainted";
  }
}

TEST_F(CadrellePageTest, APageMadeByItsClassObjectUsesTheStoredSettings) {
  hive_.Write("[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n\"TextWrap\"=dword:00000040\n");
  ComPtr<IDispatch> bare;
  ASSERT_EQ(CreateCadrellePageInstance(IID_IDispatch, reinterpret_cast<void**>(bare.GetAddressOf())),
            S_OK);
  page_.As(&object_);
  object_->Close(OLECLOSE_NOSAVE);
  page_ = bare;
  page_.As(&object_);
  page_.As(&property_page_);
  HWND face = Activate();
  person_.Then([](DialogHand& dialog) {
    EXPECT_EQ(dialog.Text(IDC_HEADER_TEXT_WRAP), "64");
    dialog.Type(IDC_HEADER_TEXT_WRAP, "60");
    dialog.Click(IDOK);
  });
  SetActiveWindow(owner_);
  DialogHand(face).Click(IDC_PAGE_GENERAL);
  EXPECT_TRUE(person_.done());
  EXPECT_EQ(Dirty(), 1);
  EXPECT_EQ(QuoteSettings().TextWrap, 60);
}

// Former fault: the page held a plain pointer to the settings record, but
// Outlook may keep its Options dialog, and the page, after the add-in that
// owned the record is gone.
TEST_F(CadrellePageTest, ThePageKeepsTheSettingsAliveForItsButtons) {
  std::weak_ptr<QuoteSettings> record = settings_;
  settings_.reset();  // the add-in lets go of its record
  EXPECT_FALSE(record.expired());
  HWND face = Activate();
  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_HEADER_MAX_PREFIX, "5");
    dialog.Click(IDOK);
  });
  SetActiveWindow(owner_);
  DialogHand(face).Click(IDC_PAGE_GENERAL);
  EXPECT_TRUE(person_.done());
  ASSERT_FALSE(record.expired());
  EXPECT_EQ(record.lock()->MaxPrefix, 5);
  object_->Close(OLECLOSE_NOSAVE);
  object_.Reset();
  property_page_.Reset();
  page_.Reset();
  EXPECT_TRUE(record.expired());  // the page was the last to hold it
}

}  // namespace
}  // namespace vantry::settings::testing
