// create_response.h: CreateResponse, how a compose action has Outlook make
// the reply or forward and rewrites its body.
//
// The reformatter's ReplyAction names the Outlook method ("Reply",
// "ReplyAll", "Forward"), invoked by name on the original item; the new
// item's Body is then read, rewritten with ReformatBody and written back.
//
//   quote::BodyReformatter reformatter = ReadReplyPreferences(action, version, settings);
//   ComPtr<IDispatch> reply = CreateResponse(reformatter, original);
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "quote/body_reformatter.h"

namespace vantry::addin {

// The method Outlook runs for `action`; null for a value that names none.
const char16_t* ResponseMethodName(quote::ReplyAction action);

// The new item; null (and nothing invoked) when the reformatter's action is
// not 1, 2 or 3. Raises HResultError with the failing call's HRESULT, and
// E_OUTOFMEMORY when the body cannot be copied; the new item is then
// released, never shown.
ComPtr<IDispatch> CreateResponse(const quote::BodyReformatter& reformatter, IDispatch* original);

}  // namespace vantry::addin
