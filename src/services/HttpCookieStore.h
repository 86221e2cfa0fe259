#pragma once
// The one in-memory cookie store that requests giving no cookies share for
// the run: a libcurl share object holding cookies only (never connections),
// locked for use from any thread.
#include <curl/curl.h>

namespace tvr {

// Creates the store on first use; it lives until the program ends.
CURLSH* SharedCookieStore();

// curl_global_init, once per process.
void EnsureCurlInitialised();

}  // namespace tvr
