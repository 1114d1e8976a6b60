// fake_mapi32.cc: a mapi32.dll of the tests, for how Vantry.dll finds
// WrapCompressedRTFStream. Its .def file (one per variant) says what it
// exports and how: by ordinal 185 alone, by name alone, or neither. Each
// function hands out, whatever it is given, an RTF body that tells which
// function was called: FakeHtml's is marked \fromhtml, FakeRich's carries no
// marker.
#include <cstring>

#include "windows/windows_sdk.h"

namespace {

HRESULT StreamOf(const char* rtf, LPSTREAM* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  IStream* stream = nullptr;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (FAILED(hr)) return hr;
  const ULONG size = static_cast<ULONG>(std::strlen(rtf));
  hr = stream->Write(rtf, size, nullptr);
  LARGE_INTEGER start{};
  if (SUCCEEDED(hr)) hr = stream->Seek(start, STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) {
    stream->Release();
    return hr;
  }
  *out = stream;
  return S_OK;
}

}  // namespace

extern "C" HRESULT STDAPICALLTYPE FakeHtml(LPSTREAM, ULONG, LPSTREAM* out) {
  return StreamOf("{\\rtf1\\ansi\\fromhtml1 {\\*\\htmltag <p>}text}", out);
}

extern "C" HRESULT STDAPICALLTYPE FakeRich(LPSTREAM, ULONG, LPSTREAM* out) {
  return StreamOf("{\\rtf1\\ansi {\\b text}}", out);
}
