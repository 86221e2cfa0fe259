#pragma once
// Why an online request gave nothing to show, in the few words the status
// bar and the message boxes use: the server could not be reached, it was too
// slow, it refused the request (with its HTTP status), the action's time was
// up or the user stopped it. A reply is usable only when the exchange
// completed with a 2xx status.
#include "online/OnlineRequests.h"
#include "online/OnlineResult.h"
#include "services/HttpRequest.h"

namespace tvr {

bool IsUsableReply(const HttpOutcome& outcome);

// Empty for a usable reply. A stop is told apart by the context's action:
// its time was up, or the user stopped it.
Text OnlineFailureReason(const HttpOutcome& outcome, const OnlineRequestContext& context);

// Why a stopped action ended: its time was up, or the user (or the window
// closing) stopped it.
Text StoppedReason(const OnlineRequestContext& context);

// "未设置在线内容": the address a request needs is not set.
const Text& AddressNotSetReason();

}  // namespace tvr
