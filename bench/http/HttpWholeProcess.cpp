// Our download as a whole process, as the curl command is run: fetches one
// address whole into memory with the program's client and its options,
// except the reply cap, given here as curl's --max-filesize is. Used by
// bench_http only.
//   http_whole_process URL CAP_BYTES EXPECTED_BYTES
#include <cstdlib>
#include <string>

#include "services/HttpClient.h"

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    tvr::HttpClientOptions options;
    options.replyCap = std::strtoull(argv[2], nullptr, 10);
    const tvr::HttpResult result = tvr::DownloadWholeResource(argv[1], options);
    return result.body.size() == std::strtoull(argv[3], nullptr, 10) ? 0 : 1;
}
