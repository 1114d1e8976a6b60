// outlook_stubs.h: every member of the Outlook and Office interfaces that
// the tests stand in for, answering E_NOTIMPL: the add-in's test host under
// Wine (tests/windows/minimal_outlook.h) and the explorer and inspector
// fakes of the wrapper and hook tests (tests/editor/fake_outlook.h) override
// the members their code calls.
//
// IUnknown and IDispatch are left to the object that derives from a stub:
// TypedObject<StubExplorer, ...> answers both.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/typeless_dispatch.h"
#include "platform/outlook/mso.h"
#include "platform/outlook/msoutl.h"

namespace vantry::testing {

// An object reached through its typed interfaces (a stub among them): its
// IDispatch side knows no names and no members.
template <typename... Interfaces>
class TypedObject : public TypelessDispatch<ComObject<Interfaces...>> {
 public:
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// The members every Outlook object has (VANTRY_OUTLOOK_OBJECT_MEMBERS).
#define VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS                                                      \
  HRESULT STDMETHODCALLTYPE get_Application(_Application**) override { return E_NOTIMPL; } \
  HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass*) override { return E_NOTIMPL; }       \
  HRESULT STDMETHODCALLTYPE get_Session(_NameSpace**) override { return E_NOTIMPL; }       \
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }

class StubApplication : public _Application {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_Assistant(Assistant**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Version(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActiveExplorer(_Explorer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActiveInspector(_Inspector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateItem(OlItemType, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateItemFromTemplate(BSTR, VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateObject(BSTR, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNamespace(BSTR, _NameSpace**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Quit() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_COMAddIns(COMAddIns**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Explorers(_Explorers**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Inspectors(_Inspectors**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LanguageSettings(LanguageSettings**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ProductCode(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AnswerWizard(AnswerWizard**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FeatureInstall(MsoFeatureInstall*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FeatureInstall(MsoFeatureInstall) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActiveWindow(IDispatch**) override { return E_NOTIMPL; }
};

class StubPropertyPages : public PropertyPages {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Item(VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
};

class StubExplorers : public _Explorers {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Item(VARIANT, _Explorer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT, OlFolderDisplayMode, _Explorer**) override { return E_NOTIMPL; }
};

class StubInspectors : public _Inspectors {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Item(VARIANT, _Inspector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(IDispatch*, _Inspector**) override { return E_NOTIMPL; }
};

class StubExplorer : public _Explorer {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CurrentFolder(MAPIFolder**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE putref_CurrentFolder(MAPIFolder*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Close() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Display() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CurrentView(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_CurrentView(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Height(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Height(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Left(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Left(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Panes(Panes**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Selection(Selection**) override { return E_NOTIMPL; }
};

class StubInspector : public _Inspector {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_CurrentItem(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EditorType(OlEditorType*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ModifiedFormPages(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Close(OlInspectorClose) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Display(VARIANT) override { return E_NOTIMPL; }
};

class StubSelection : public Selection {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Item(VARIANT, IDispatch**) override { return E_NOTIMPL; }
};

class StubMAPIFolder : public MAPIFolder {
 public:
  VANTRY_STUB_OUTLOOK_OBJECT_MEMBERS
  HRESULT STDMETHODCALLTYPE get_DefaultItemType(OlItemType*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DefaultMessageClass(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EntryID(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Folders(_Folders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Items(_Items**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
};

class StubCommandBars : public _CommandBars {
 public:
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ActionControl(CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ActiveMenuBar(CommandBar**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT, VARIANT, VARIANT, VARIANT, CommandBar**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayTooltips(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayTooltips(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayKeysInTooltips(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DisplayKeysInTooltips(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT, VARIANT, VARIANT, VARIANT, CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT, CommandBar**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LargeButtons(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_LargeButtons(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MenuAnimationStyle(MsoMenuAnimation*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_MenuAnimationStyle(MsoMenuAnimation) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IdsString(INT, BSTR*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TmcGetName(INT, BSTR*, INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AdaptiveMenus(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AdaptiveMenus(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindControls(VARIANT, VARIANT, VARIANT, VARIANT, CommandBarControls**) override { return E_NOTIMPL; }
};

class StubCommandBarControls : public CommandBarControls {
 public:
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT, CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parent(CommandBar**) override { return E_NOTIMPL; }
};

class StubCommandBarButton : public _CommandBarButton {
 public:
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG, LONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Control(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Copy(VARIANT, VARIANT, CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Delete(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Execute() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Height(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Height(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HelpContextId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_HelpContextId(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Id(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Index(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InstanceId(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Move(VARIANT, VARIANT, CommandBarControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Left(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OLEUsage(MsoControlOLEUsage*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OLEUsage(MsoControlOLEUsage) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OnAction(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OnAction(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parent(CommandBar**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Parameter(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Parameter(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Priority(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Priority(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Tag(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Tag(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Top(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Type(MsoControlType*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Width(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Width(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IsPriorityDropped(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
};

}  // namespace vantry::testing
