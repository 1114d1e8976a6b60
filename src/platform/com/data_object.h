// data_object.h: IDataObject with FORMATETC and STGMEDIUM, ReleaseStgMedium,
// and the clipboard format names (RegisterClipboardFormat).
//
//   FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Rich Text Format")),
//                    nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
//   STGMEDIUM medium{};
//   if (SUCCEEDED(data->GetData(&format, &medium))) {
//     ... GlobalLock(medium.hGlobal) ...
//     ReleaseStgMedium(&medium);
//   }
#pragma once

#include "platform/com/hglobal.h"
#include "platform/com/stream.h"

using CLIPFORMAT = WORD;

// Only named here: target devices, enumerators and advise sinks are not
// implemented (objects answer the methods that take them with E_NOTIMPL or
// OLE_E_ADVISENOTSUPPORTED).
struct DVTARGETDEVICE;
struct IEnumFORMATETC;
struct IAdviseSink;
struct IEnumSTATDATA;

inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD DVASPECT_THUMBNAIL = 2;
inline constexpr DWORD DVASPECT_ICON = 4;
inline constexpr DWORD DVASPECT_DOCPRINT = 8;

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_FILE = 2;
inline constexpr DWORD TYMED_ISTREAM = 4;
inline constexpr DWORD TYMED_ISTORAGE = 8;
inline constexpr DWORD TYMED_GDI = 16;
inline constexpr DWORD TYMED_MFPICT = 32;
inline constexpr DWORD TYMED_ENHMF = 64;

inline constexpr DWORD DATADIR_GET = 1;
inline constexpr DWORD DATADIR_SET = 2;

// The standard formats used here.
inline constexpr CLIPFORMAT CF_TEXT = 1;
inline constexpr CLIPFORMAT CF_UNICODETEXT = 13;

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};

// The storage media of this layer: global memory, a file name, a stream
// (the GDI and storage media are not supported).
struct STGMEDIUM {
  DWORD tymed;
  union {
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
  };
  IUnknown* pUnkForRelease;
};

struct IDataObject : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IUnknown;

  virtual HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  virtual HRESULT QueryGetData(FORMATETC* pformatetc) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
  virtual HRESULT SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
  virtual HRESULT DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                          DWORD* pdwConnection) = 0;
  virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

 protected:
  ~IDataObject() = default;
};

using LPDATAOBJECT = IDataObject*;
inline constexpr IID IID_IDataObject = IDataObject::kIid;

// Frees a medium: with pUnkForRelease set, releases that object and frees
// nothing else; otherwise frees the block (GlobalFree), the file name
// (CoTaskMemFree; the file itself is left alone) or releases the stream.
// The medium is then TYMED_NULL.
void ReleaseStgMedium(STGMEDIUM* pmedium);

// The number of a registered format, 0xC000 to 0xFFFF; the same name (ignoring
// ASCII case) always gives the same number. 0 for a null or empty name, or
// when the range is used up.
UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
