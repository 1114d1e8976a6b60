// hglobal_stream.h: an IStream over a global memory block.
//
// The stream's size starts as the block's size and grows the block as data
// is written past the end (the block may then be larger than the stream, as
// GetHGlobalFromStream's callers must allow for). Seeking past the end is
// allowed and reads nothing there; a write there fills the gap with zeros.
// Clones share the block and have their own position. Region locking is not
// supported (STG_E_INVALIDFUNCTION); Commit and Revert do nothing.
//
//   IStream* stream;
//   CreateStreamOnHGlobal(nullptr, TRUE, &stream);   // a new block, freed with the stream
//   stream->Write("abc", 3, nullptr);
//   HGLOBAL h;
//   GetHGlobalFromStream(stream, &h);
#pragma once

#include "platform/com/hglobal.h"
#include "platform/com/stream.h"

// A stream over `hGlobal`, or over a new zero-size moveable block when it is
// NULL. With fDeleteOnRelease the block is freed when the last stream on it
// goes. E_INVALIDARG for a null `ppstm` or an unknown handle.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm);
// The block under a stream made by CreateStreamOnHGlobal; E_INVALIDARG for
// any other stream.
HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal);
