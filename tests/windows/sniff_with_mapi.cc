// sniff_with_mapi.cc: a program of the tests that sniffs one message with
// the MAPI library it is given, for how the module finds
// WrapCompressedRTFStream (mapi_library_test.cc). The module looks it up
// once a process, so each library gets a process of its own.
//
//   sniff_with_mapi [PATH\mapi32.dll]
//
// With a path, that library is loaded first (it is then the process's
// mapi32.dll); without one the module finds the system's. The exit status is
// the BodyFormat found (1 Plain, 2 Html, 3 Rich), or 10 and more when the
// sniff itself could not be made.
#include <cstdio>

#include "editor/sniff_body_format.h"
#include "platform/com/com_object.h"
#include "platform/com/com_variant.h"
#include "windows/windows_sdk.h"

namespace {

// A message whose compressed RTF body is a few bytes: WrapCompressedRTFStream
// decides what the sniffer reads.
class Message final : public ComObject<IMAPIProp> {
 public:
  HRESULT STDMETHODCALLTYPE GetLastError(HRESULT, ULONG, LPMAPIERROR*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SaveChanges(ULONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetProps(LPSPropTagArray, ULONG, ULONG*, LPSPropValue*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetPropList(ULONG, LPSPropTagArray*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenProperty(ULONG tag, LPCIID, ULONG, ULONG,
                                         LPUNKNOWN* unknown) override {
    *unknown = nullptr;
    if (tag != PR_RTF_COMPRESSED) return MAPI_E_NOT_FOUND;
    IStream* stream = nullptr;
    const HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (SUCCEEDED(hr)) stream->Write("compressed", 10, nullptr);
    *unknown = stream;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetProps(ULONG, LPSPropValue, LPSPropProblemArray*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DeleteProps(LPSPropTagArray, LPSPropProblemArray*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(ULONG, LPCIID, LPSPropTagArray, ULONG, LPMAPIPROGRESS, LPCIID,
                                   LPVOID, ULONG, LPSPropProblemArray*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CopyProps(LPSPropTagArray, ULONG, LPMAPIPROGRESS, LPCIID, LPVOID,
                                      ULONG, LPSPropProblemArray*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetNamesFromIDs(LPSPropTagArray*, LPGUID, ULONG, ULONG*,
                                            LPMAPINAMEID**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsFromNames(ULONG, LPMAPINAMEID*, ULONG,
                                            LPSPropTagArray*) override {
    return E_NOTIMPL;
  }
};

// An Outlook item whose MAPIOBJECT is the message.
class Item final : public ComObject<IDispatch> {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    if (id != vantry::editor::kDispidMapiObject || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_UNKNOWN;
    V_UNKNOWN(result) = MakeComObject<Message>().Detach();
    return S_OK;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && LoadLibraryA(argv[1]) == nullptr) {
    std::fprintf(stderr, "cannot load %s: error %lu\n", argv[1], GetLastError());
    return 10;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 11;
  int status = 12;
  {
    ComVariant format;
    V_VT(format.Get()) = VT_I4;
    V_I4(format.Get()) = 1;
    if (SUCCEEDED(vantry::editor::SniffBodyFormat(MakeComObject<Item>().Get(), format.Get())) &&
        format.vt() == VT_I4) {
      status = static_cast<int>(V_I4(format.Get()));
    }
  }
  CoUninitialize();
  return status;
}
