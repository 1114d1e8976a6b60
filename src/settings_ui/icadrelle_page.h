// icadrelle_page.h: ICadrellePage, the options page's own dual interface,
// and the page class's identifier.
//
// The interface has one BSTR property, Caption (DISPID_CAPTION, -518), with
// its put in the first slot after IDispatch and its get in the next;
// Outlook reads it to title the options tab.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/guid_util.h"

// {7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}, ProgID "Vantry.CadrellePage.1".
inline constexpr CLSID CLSID_CadrellePage =
    MakeGuid(0x7B2C94E0, 0x15DA, 0x4F63, {0x9E, 0x8B, 0x0C, 0x4A, 0x6D, 0x1F, 0x2E, 0x85});

struct ICadrellePage : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0xE0B64C19, 0x7D25, 0x4A3F, {0x96, 0xB8, 0xF2, 0xC1, 0x5D, 0x0E, 0x8A, 0x63});
  using BaseInterface = IDispatch;

  virtual HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Caption(BSTR* pbstrCaption) = 0;

 protected:
  ~ICadrellePage() = default;
};

inline constexpr IID IID_ICadrellePage = ICadrellePage::kIid;
