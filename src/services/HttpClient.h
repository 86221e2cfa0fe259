#pragma once
// The one routine through which the program sends an HTTP or HTTPS request
// and reads the whole reply, and the plain download of a whole resource.
// Both block their caller; run them on a worker and stop them with the token.
#include <stop_token>
#include <string_view>

#include "services/HttpRequest.h"

namespace tvr {

// Sends the request the arguments describe, follows up to
// options.maxRedirects redirects unless told not to, and writes the
// out-arguments. The result holds the reply body as received and how the
// exchange went; a failed exchange has an empty body and empty retHeaders.
HttpResult SendHttpRequest(HttpRequestArgs& args, const HttpClientOptions& options = {},
                           std::stop_token stop = {});

// GET of a whole resource (a picture, a page) with the shared cookie store,
// redirects followed.
HttpResult DownloadWholeResource(std::string_view url, const HttpClientOptions& options = {},
                                 std::stop_token stop = {});

// The status text of a failure, in the program's style.
Text HttpFailureText(HttpFailure failure);
// Why an address with a control character anywhere (see HasControlCharacter)
// is refused; every routine that takes an address says it in these words.
const Text& ControlInAddressReason();

}  // namespace tvr
