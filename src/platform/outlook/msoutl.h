// msoutl.h: Outlook's object model as the add-in calls it: _Application,
// _Explorers and _Inspectors, _Explorer and _Inspector, Selection, MAPIFolder,
// PropertyPages, PropertyPageSite and PropertyPage; the event dispinterfaces
// (ApplicationEvents, ExplorersEvents, InspectorsEvents, ExplorerEvents,
// InspectorEvents); the DISPIDs of those events and of the item members that
// are reached late-bound; and the enumerations they use.
//
// Interfaces stand in the slot order of Outlook's type library, each up to
// the last member used here (a later member is simply not declared). Items
// have no typed interface here: they are reached through IDispatch, by name
// (GetIDsOfNames) or by the DISPID_Item_ constants, with locale 0x400.
//
// A dispinterface is a struct that derives from IDispatch and adds nothing;
// a sink lists it among its interfaces so that QueryInterface answers its IID:
//
//   class Sink : public UncountedComObject<ExplorerEvents> { ... Invoke ... };
//   ConnectSink(explorer, DIID_ExplorerEvents, &sink, &cookie);
#pragma once

#include "platform/com/dispatch.h"
#include "platform/outlook/mso.h"

struct _Application;
struct _Explorers;
struct _Inspectors;
struct _Explorer;
struct _Inspector;
struct MAPIFolder;
struct Selection;

// Named so that the interfaces keep their slots; not implemented.
struct _NameSpace;
struct Assistant;
struct COMAddIns;
struct LanguageSettings;
struct AnswerWizard;
struct Panes;
struct _Folders;
struct _Items;

// Enumerations are 32-bit with every value representable: a caller may
// pass any number.
enum OlObjectClass : LONG {
  olApplication = 0,
  olNamespace = 1,
  olFolder = 2,
  olRecipient = 4,
  olAttachment = 5,
  olAppointment = 26,
  olExplorer = 34,
  olInspector = 35,
  olContact = 40,
  olDocument = 41,
  olJournal = 42,
  olMail = 43,
  olNote = 44,
  olPost = 45,
  olReport = 46,
  olTask = 48,
  olTaskRequest = 49,
  olMeetingRequest = 53,
  olMeetingCancellation = 54,
  olMeetingResponseNegative = 55,
  olMeetingResponsePositive = 56,
  olMeetingResponseTentative = 57,
  olExplorers = 60,
  olInspectors = 61,
  olDistributionList = 69,
  olPropertyPageSite = 70,
  olPropertyPages = 71,
  olSelection = 74,
};

enum OlItemType : LONG {
  olMailItem = 0,
  olAppointmentItem = 1,
  olContactItem = 2,
  olTaskItem = 3,
  olJournalItem = 4,
  olNoteItem = 5,
  olPostItem = 6,
  olDistributionListItem = 7,
};

enum OlEditorType : LONG {
  olEditorText = 1,
  olEditorHTML = 2,
  olEditorRTF = 3,
  olEditorWord = 4,
};

enum OlBodyFormat : LONG {
  olFormatUnspecified = 0,
  olFormatPlain = 1,
  olFormatHTML = 2,
  olFormatRichText = 3,
};

// What a reply or forward holds of the original message; Outlook keeps the
// user's choice in its preferences key as "ReplyStyle" and "ForwardStyle".
enum OlActionReplyStyle : LONG {
  olOmitOriginalText = 0,
  olEmbedOriginalItem = 1,
  olIncludeOriginalText = 2,
  olIndentOriginalText = 3,
  olLinkOriginalItem = 4,
  olUserPreference = 5,
  olReplyTickOriginalText = 1000,
};

enum OlFolderDisplayMode : LONG {
  olFolderDisplayNormal = 0,
  olFolderDisplayFolderOnly = 1,
  olFolderDisplayNoNavigation = 2,
};

enum OlInspectorClose : LONG {
  olSave = 0,
  olDiscard = 1,
  olPromptForSave = 2,
};

enum MsoFeatureInstall : LONG {
  msoFeatureInstallNone = 0,
  msoFeatureInstallOnDemand = 1,
  msoFeatureInstallOnDemandWithUI = 2,
};

struct _Application : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  virtual HRESULT STDMETHODCALLTYPE get_Application(_Application** Application) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass* Class) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Session(_NameSpace** Session) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** Parent) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Assistant(Assistant** Assistant) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* Name) = 0;
  // Outlook's version text, "major.minor.build.revision".
  virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* Version) = 0;
  // The explorer that was active last; null when no explorer is open.
  virtual HRESULT STDMETHODCALLTYPE ActiveExplorer(_Explorer** ActiveExplorer) = 0;
  virtual HRESULT STDMETHODCALLTYPE ActiveInspector(_Inspector** ActiveInspector) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateItem(OlItemType ItemType, IDispatch** Item) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateItemFromTemplate(BSTR TemplatePath, VARIANT InFolder,
                                                           IDispatch** Item) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateObject(BSTR ObjectName, IDispatch** Object) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNamespace(BSTR Type, _NameSpace** NameSpace) = 0;
  virtual HRESULT STDMETHODCALLTYPE Quit() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_COMAddIns(COMAddIns** COMAddIns) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Explorers(_Explorers** Explorers) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Inspectors(_Inspectors** Inspectors) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LanguageSettings(LanguageSettings** LanguageSettings) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProductCode(BSTR* ProductCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AnswerWizard(AnswerWizard** AnswerWizard) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FeatureInstall(MsoFeatureInstall* FeatureInstall) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FeatureInstall(MsoFeatureInstall FeatureInstall) = 0;
  // The window the user works in: an explorer or an inspector (query it for
  // _Explorer or _Inspector); null when Outlook has no window.
  virtual HRESULT STDMETHODCALLTYPE ActiveWindow(IDispatch** ActiveWindow) = 0;

 protected:
  ~_Application() = default;
};

// The members that Outlook's collections and windows start with.
#define VANTRY_OUTLOOK_OBJECT_MEMBERS                                                \
  virtual HRESULT STDMETHODCALLTYPE get_Application(_Application** Application) = 0; \
  virtual HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass* Class) = 0;             \
  virtual HRESULT STDMETHODCALLTYPE get_Session(_NameSpace** Session) = 0;           \
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** Parent) = 0;

struct _Explorers : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x0006300A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) = 0;
  // Index from 1, as any numeric VARIANT.
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT Index, _Explorer** Item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Folder, OlFolderDisplayMode DisplayMode,
                                        _Explorer** Explorer) = 0;

 protected:
  ~_Explorers() = default;
};

struct _Inspectors : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063008, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT Index, _Inspector** Item) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(IDispatch* Item, _Inspector** Inspector) = 0;

 protected:
  ~_Inspectors() = default;
};

struct _Explorer : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063003, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentFolder(MAPIFolder** CurrentFolder) = 0;
  virtual HRESULT STDMETHODCALLTYPE putref_CurrentFolder(MAPIFolder* CurrentFolder) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE Display() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* Caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentView(VARIANT* CurrentView) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CurrentView(VARIANT CurrentView) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Height(LONG* Height) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Height(LONG Height) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Left(LONG* Left) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Left(LONG Left) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Panes(Panes** Panes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Selection(Selection** Selection) = 0;

 protected:
  ~_Explorer() = default;
};

struct _Inspector : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CurrentItem(IDispatch** CurrentItem) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EditorType(OlEditorType* EditorType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ModifiedFormPages(IDispatch** ModifiedFormPages) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close(OlInspectorClose SaveMode) = 0;
  virtual HRESULT STDMETHODCALLTYPE Display(VARIANT Modal) = 0;

 protected:
  ~_Inspector() = default;
};

struct Selection : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063087, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT Index, IDispatch** Item) = 0;

 protected:
  ~Selection() = default;
};

struct MAPIFolder : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063006, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_DefaultItemType(OlItemType* DefaultItemType) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultMessageClass(BSTR* DefaultMessageClass) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Description(BSTR* Description) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Description(BSTR Description) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_EntryID(BSTR* EntryID) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Folders(_Folders** Folders) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Items(_Items** Items) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* Name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR Name) = 0;

 protected:
  ~MAPIFolder() = default;
};

// The Options dialog's tabs, handed to the OptionsPagesAdd event.
struct PropertyPages : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x00063080, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT Index, IDispatch** Item) = 0;
  // Page: the page's IDispatch (VT_DISPATCH) or its ProgID (VT_BSTR). Title:
  // the tab's title; null or empty takes the page's Caption property.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT Page, BSTR Title) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT Index) = 0;

 protected:
  ~PropertyPages() = default;
};

// What a page's client site answers: a page whose state changed calls
// OnStatusChange, and Outlook reads its Dirty property again.
struct PropertyPageSite : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x0006307F, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  VANTRY_OUTLOOK_OBJECT_MEMBERS
  virtual HRESULT STDMETHODCALLTYPE OnStatusChange() = 0;

 protected:
  ~PropertyPageSite() = default;
};

// What an options page answers for Outlook.
struct PropertyPage : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x0006307E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  virtual HRESULT STDMETHODCALLTYPE GetPageInfo(BSTR* HelpFile, LONG* HelpContext) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Dirty(VARIANT_BOOL* Dirty) = 0;
  virtual HRESULT STDMETHODCALLTYPE Apply() = 0;

 protected:
  ~PropertyPage() = default;
};

#undef VANTRY_OUTLOOK_OBJECT_MEMBERS

// The event dispinterfaces.
#define VANTRY_OUTLOOK_DISPINTERFACE(name, d1)                                          \
  struct name : IDispatch {                                                             \
    static constexpr IID kIid =                                                         \
        MakeGuid(d1, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}); \
    using BaseInterface = IDispatch;                                                    \
                                                                                        \
   protected:                                                                           \
    ~name() = default;                                                                  \
  };                                                                                    \
  inline constexpr IID DIID_##name = name::kIid;

VANTRY_OUTLOOK_DISPINTERFACE(ApplicationEvents, 0x0006304E)
VANTRY_OUTLOOK_DISPINTERFACE(ExplorerEvents, 0x0006304F)
VANTRY_OUTLOOK_DISPINTERFACE(ExplorersEvents, 0x00063078)
VANTRY_OUTLOOK_DISPINTERFACE(InspectorsEvents, 0x00063079)
VANTRY_OUTLOOK_DISPINTERFACE(InspectorEvents, 0x0006307D)
// The later forms of the explorer's and items' events (Outlook 2002 on):
// the same events and DISPIDs, and more at the end (InlineResponse).
VANTRY_OUTLOOK_DISPINTERFACE(ExplorerEvents_10, 0x0006300F)
VANTRY_OUTLOOK_DISPINTERFACE(ItemEvents, 0x0006303A)
VANTRY_OUTLOOK_DISPINTERFACE(ItemEvents_10, 0x0006302B)

#undef VANTRY_OUTLOOK_DISPINTERFACE

inline constexpr IID IID__Application = _Application::kIid;
inline constexpr IID IID__Explorers = _Explorers::kIid;
inline constexpr IID IID__Inspectors = _Inspectors::kIid;
inline constexpr IID IID__Explorer = _Explorer::kIid;
inline constexpr IID IID__Inspector = _Inspector::kIid;
inline constexpr IID IID_Selection = Selection::kIid;
inline constexpr IID IID_MAPIFolder = MAPIFolder::kIid;
inline constexpr IID IID_PropertyPages = PropertyPages::kIid;
inline constexpr IID IID_PropertyPageSite = PropertyPageSite::kIid;
inline constexpr IID IID_PropertyPage = PropertyPage::kIid;

// ApplicationEvents. OptionsPagesAdd has one argument, the PropertyPages
// collection (VT_DISPATCH).
inline constexpr DISPID DISPID_ApplicationEvents_ItemSend = 0xF002;
inline constexpr DISPID DISPID_ApplicationEvents_NewMail = 0xF003;
inline constexpr DISPID DISPID_ApplicationEvents_Reminder = 0xF004;
inline constexpr DISPID DISPID_ApplicationEvents_OptionsPagesAdd = 0xF005;
inline constexpr DISPID DISPID_ApplicationEvents_Startup = 0xF006;
inline constexpr DISPID DISPID_ApplicationEvents_Quit = 0xF007;

// ExplorersEvents and InspectorsEvents: the new window (VT_DISPATCH).
inline constexpr DISPID DISPID_ExplorersEvents_NewExplorer = 0xF001;
inline constexpr DISPID DISPID_InspectorsEvents_NewInspector = 0xF001;

// ExplorerEvents and InspectorEvents, none with arguments.
inline constexpr DISPID DISPID_ExplorerEvents_Activate = 0xF001;
inline constexpr DISPID DISPID_ExplorerEvents_FolderSwitch = 0xF002;
inline constexpr DISPID DISPID_ExplorerEvents_Deactivate = 0xF006;
inline constexpr DISPID DISPID_ExplorerEvents_SelectionChange = 0xF007;
inline constexpr DISPID DISPID_ExplorerEvents_Close = 0xF008;
// ExplorerEvents_10 (Outlook 2013 on): InlineResponse(Item), the response
// (VT_DISPATCH) that appeared in the reading pane; InlineResponseClose, none.
inline constexpr DISPID DISPID_ExplorerEvents_InlineResponse = 0xFC92;
inline constexpr DISPID DISPID_ExplorerEvents_InlineResponseClose = 0xFC96;
inline constexpr DISPID DISPID_InspectorEvents_Activate = 0xF001;
inline constexpr DISPID DISPID_InspectorEvents_Deactivate = 0xF006;
inline constexpr DISPID DISPID_InspectorEvents_Close = 0xF008;

// ItemEvents and ItemEvents_10: Reply(Response, Cancel), ReplyAll(Response,
// Cancel), Forward(Forward, Cancel), raised on the original item however the
// action was started (a button, a shortcut, the Reply method), after the
// response was made and before it is shown. rgvarg[1] is the response
// (VT_DISPATCH), rgvarg[0] Cancel (VT_BYREF | VT_BOOL): VARIANT_TRUE drops
// the response unshown.
inline constexpr DISPID DISPID_ItemEvents_Reply = 0xF466;
inline constexpr DISPID DISPID_ItemEvents_ReplyAll = 0xF467;
inline constexpr DISPID DISPID_ItemEvents_Forward = 0xF468;

// Item members reached through IDispatch (the same on mail, post and the
// other item kinds). Properties are read with DISPATCH_PROPERTYGET and
// written with DISPATCH_PROPERTYPUT; the last five are methods.
inline constexpr DISPID DISPID_Item_Class = 0xF00A;               // OlObjectClass, VT_I4
inline constexpr DISPID DISPID_Item_Body = 0x9100;                // VT_BSTR, CR LF lines
inline constexpr DISPID DISPID_Item_EntryID = 0xF01E;             // VT_BSTR
inline constexpr DISPID DISPID_Item_GetInspector = 0xF03E;        // VT_DISPATCH, _Inspector
inline constexpr DISPID DISPID_Item_MAPIOBJECT = 0xF100;          // VT_UNKNOWN, IMAPIProp
inline constexpr DISPID DISPID_Item_MessageClass = 0x001A;        // VT_BSTR
inline constexpr DISPID DISPID_Item_Subject = 0x0037;             // VT_BSTR
inline constexpr DISPID DISPID_Item_SenderName = 0x0C1A;          // VT_BSTR
inline constexpr DISPID DISPID_Item_SenderEmailAddress = 0x0C1F;  // VT_BSTR
inline constexpr DISPID DISPID_Item_To = 0x0E04;                  // VT_BSTR
inline constexpr DISPID DISPID_Item_CC = 0x0E03;                  // VT_BSTR
inline constexpr DISPID DISPID_Item_SentOn = 0x0039;              // VT_DATE
inline constexpr DISPID DISPID_Item_Sent = 0xF402;                // VT_BOOL
inline constexpr DISPID DISPID_Item_ReceivedTime = 0x0E06;        // VT_DATE
inline constexpr DISPID DISPID_Item_BodyFormat = 0xFA49;          // OlBodyFormat, VT_I4
inline constexpr DISPID DISPID_Item_Reply = 0xF810;               // new item, VT_DISPATCH
inline constexpr DISPID DISPID_Item_ReplyAll = 0xF811;
inline constexpr DISPID DISPID_Item_Forward = 0xF813;
inline constexpr DISPID DISPID_Item_Display = 0xF0A6;  // optional Modal
inline constexpr DISPID DISPID_Item_Close = 0xF023;    // OlInspectorClose
