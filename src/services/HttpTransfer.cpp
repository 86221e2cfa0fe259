#include "services/HttpTransfer.h"

#include <curl/curl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "services/HttpCookieStore.h"
#include "services/HttpHeaderBlock.h"
#include "services/TextSearch.h"

namespace tvr {

namespace {

using Clock = std::chrono::steady_clock;

// How often the transfer loop looks at the limits while nothing happens; a
// stop wakes it at once.
constexpr int kPollMilliseconds = 100;

// The bytes that reached the connection's sockets, counted by the kernel as
// they arrive: libcurl hands a header line over only once it is complete, so
// a reply that drips inside a line would otherwise look silent.
class SocketByteCount {
  public:
    void Opened(int socket) { sockets_.push_back({socket, 0}); }
    void Closing(int socket) {
        Update();
        std::erase_if(sockets_, [socket](const Watched& watched) { return watched.socket == socket; });
    }
    // Adds what arrived since the last look.
    void Update() {
        for (Watched& watched : sockets_) {
            tcp_info info{};
            socklen_t length = sizeof info;
            if (getsockopt(watched.socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) continue;
            if (info.tcpi_bytes_received > watched.seen) {
                total_ += info.tcpi_bytes_received - watched.seen;
                watched.seen = info.tcpi_bytes_received;
            }
        }
    }
    std::uint64_t total() const { return total_; }

  private:
    struct Watched {
        int socket;
        std::uint64_t seen;
    };
    std::vector<Watched> sockets_;
    std::uint64_t total_ = 0;
};

constexpr long kReceiveBufferBytes = 256L << 10;

struct TransferState {
    CURL* curl = nullptr;
    const HttpClientOptions* options = nullptr;
    Text headerBlock;
    Bytes body;
    std::size_t headerBytes = 0;
    std::size_t received = 0;  // header and body bytes of the reply, as libcurl hands them over
    SocketByteCount socketBytes;
    // The socket count once the request went out: what came before it (a TLS
    // handshake) is no part of the reply.
    std::optional<std::uint64_t> socketBytesAtRequest;
    bool overCap = false;
    bool headerTooLarge = false;
    std::optional<Clock::time_point> firstByte;

    // Reply bytes that have arrived: the larger of the two counts, since the
    // kernel's also holds what libcurl still keeps of an unfinished line.
    std::size_t Arrived() const {
        if (!socketBytesAtRequest) return received;
        const std::uint64_t onSockets = socketBytes.total() - *socketBytesAtRequest;
        return std::max<std::size_t>(received, static_cast<std::size_t>(onSockets));
    }
};

void CountReceived(TransferState& state, std::size_t size) {
    if (!state.firstByte) state.firstByte = Clock::now();
    state.received += size;
}

// Looks at the sockets; called by the transfer loop.
void CountArrivedBytes(TransferState& state) {
    state.socketBytes.Update();
    if (!state.socketBytesAtRequest) {
        curl_off_t pretransfer = 0;
        curl_easy_getinfo(state.curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        if (pretransfer > 0) state.socketBytesAtRequest = state.socketBytes.total();
        return;
    }
    if (!state.firstByte && state.Arrived() > 0) state.firstByte = Clock::now();
}

int OnSocketOpened(void* user, curl_socket_t socket, curlsocktype) {
    static_cast<TransferState*>(user)->socketBytes.Opened(socket);
    return CURL_SOCKOPT_OK;
}

int OnSocketClosing(void* user, curl_socket_t socket) {
    static_cast<TransferState*>(user)->socketBytes.Closing(socket);
    return close(socket);
}

// Every reply block (a 100 or 103 first, then the final one) starts with its
// status line; only the last block is kept. Line ends become CR LF.
std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t length = size * count;
    CountReceived(state, length);
    state.headerBytes += length;
    if (state.headerBytes > state.options->headerCap) {
        state.headerTooLarge = true;
        return 0;
    }
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) state.headerBlock.clear();
    if (line.empty()) return length;
    state.headerBlock += line;
    state.headerBlock += "\r\n";
    return length;
}

// Asks for 2 MB pages over the whole 2 MB blocks of a large fresh buffer, so
// filling it takes a few page faults per 2 MB instead of 512. Only advice.
void AdviseLargePages(std::uint8_t* bytes, std::size_t size) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes) + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes) + size) & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t length = size * count;
    if (length == 0) return 0;
    CountReceived(state, length);
    // Only body bytes count against the reply cap.
    if (state.body.size() + length > state.options->replyCap) {
        state.overCap = true;
        return 0;
    }
    if (state.body.empty()) {
        // One allocation for a declared length (never above the cap) instead
        // of repeated doubling: page faults dominate large replies.
        curl_off_t declared = -1;
        curl_easy_getinfo(state.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        if (declared > 0) {
            state.body.reserve(std::min(static_cast<std::size_t>(declared), state.options->replyCap));
            AdviseLargePages(state.body.data(), state.body.capacity());
        }
    }
    // Appended without zero-filling first; past the capacity the vector
    // grows geometrically.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    state.body.insert(state.body.end(), bytes, bytes + length);
    return length;
}

// The limits on time, checked by the transfer loop: the stall limit (no byte
// either way), the minimum rate (reply bytes over a sliding window that
// starts with the reply's first byte) and the deadline.
class TimeLimits {
  public:
    TimeLimits(const HttpClientOptions& options, Clock::time_point deadline)
        : options_(options), deadline_(deadline), lastMove_(Clock::now()) {}

    HttpFailure Check(const TransferState& state, curl_off_t uploaded, Clock::time_point now) {
        if (now >= deadline_) return HttpFailure::TotalTimeExceeded;
        const curl_off_t moved = static_cast<curl_off_t>(state.Arrived()) + uploaded;
        if (moved != lastMoved_) {
            lastMoved_ = moved;
            lastMove_ = now;
        } else if (now - lastMove_ > options_.stallLimit) {
            return HttpFailure::Stalled;
        }
        return RateTooLow(state, now) ? HttpFailure::TooSlow : HttpFailure::None;
    }

  private:
    bool RateTooLow(const TransferState& state, Clock::time_point now) {
        if (options_.minimumRate == 0 || !state.firstByte) return false;
        if (samples_.empty()) samples_.push_back({*state.firstByte, 0});
        if (now - samples_.back().first >= std::chrono::milliseconds(250))
            samples_.push_back({now, state.Arrived()});
        const Clock::time_point windowStart = now - options_.rateWindow;
        while (samples_.size() >= 2 && samples_[1].first <= windowStart) samples_.pop_front();
        if (samples_.front().first > windowStart) return false;  // not a whole window yet
        const auto windowMs = static_cast<double>(options_.rateWindow.count());
        const double inWindow = static_cast<double>(state.Arrived() - samples_.front().second);
        return inWindow * 1000.0 < static_cast<double>(options_.minimumRate) * windowMs;
    }

    const HttpClientOptions& options_;
    Clock::time_point deadline_;
    curl_off_t lastMoved_ = -1;
    Clock::time_point lastMove_;
    std::deque<std::pair<Clock::time_point, std::size_t>> samples_;
};

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

void Append(SlistPtr& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

Text BracketedHost(const Text& host) { return host.find(':') == Text::npos ? host : "[" + host + "]"; }

// The path as sent on the request line: without its fragment, and
// percent-encoded where a request target may not hold a byte as it is.
Text RequestTarget(const UrlParts& url) { return EncodeUrlText(url.path.substr(0, url.path.find('#'))); }

bool HasHeaderNamed(const std::vector<Text>& lines, std::string_view name) {
    for (const Text& line : lines)
        if (EqualsIgnoreAsciiCase(HeaderName(line), name)) return true;
    return false;
}

HttpFailure FailureOf(CURLcode code, const TransferState& state) {
    if (state.overCap) return HttpFailure::ReplyTooLarge;
    if (state.headerTooLarge) return HttpFailure::HeaderTooLarge;
    switch (code) {
        case CURLE_OUT_OF_MEMORY:
            // libcurl's answer to a header line over its own limit.
            return state.body.empty() ? HttpFailure::HeaderTooLarge : HttpFailure::Other;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpFailure::InvalidAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::ResolveFailed;
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpFailure::TlsFailed;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpFailure::ReplyTooLarge;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return HttpFailure::ConnectionBroken;
        default:
            return HttpFailure::Other;
    }
}

Text LocationOf(const Text& headerBlock) {
    for (const Text& line : SplitText(headerBlock, "\r\n"))
        if (EqualsIgnoreAsciiCase(HeaderName(line), "Location")) {
            std::string_view value = std::string_view(line).substr(line.find(':') + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
            return Text(value);
        }
    return {};
}

// Drives one transfer on a multi handle of its own, so that a stop reaches
// it at once (the stop wakes the poll) and the time limits are looked at
// several times a second. A failure found here is written to `failure`.
CURLcode RunTransfer(CURL* curl, TransferState& state, TimeLimits limits, std::stop_token stop,
                     HttpFailure& failure) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) {
        failure = HttpFailure::Other;
        return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    {
        // Declared after the multi handle: gone (and finished running) before it.
        std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                failure = HttpFailure::Other;
                break;
            }
            if (running == 0) {
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
                    if (message->msg == CURLMSG_DONE) code = message->data.result;
                break;
            }
            if (stop.stop_requested()) {
                failure = HttpFailure::Cancelled;
                break;
            }
            curl_off_t uploaded = 0;
            curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &uploaded);
            CountArrivedBytes(state);
            failure = limits.Check(state, uploaded, Clock::now());
            if (failure != HttpFailure::None) break;
            if (curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
                failure = HttpFailure::Other;
                break;
            }
        }
    }
    curl_multi_remove_handle(multi.get(), curl);
    return code;
}

}  // namespace

HttpHopReply PerformHttpHop(const HttpHop& hop, const HttpClientOptions& options, std::stop_token stop) {
    EnsureCurlInitialised();
    HttpHopReply reply;
    // Before the handle: its clean-up may still close a socket and tell the state.
    TransferState state;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        reply.failure = HttpFailure::Other;
        return reply;
    }
    CURL* curl = handle.get();
    state.curl = curl;
    state.options = &options;
    char errorText[CURL_ERROR_SIZE] = {};

    const UrlParts& url = hop.url;
    const Text origin = url.scheme + "://" + BracketedHost(url.host) + ":" + std::to_string(url.port);
    Text target = RequestTarget(url);
    if (!hop.proxy.empty() && !url.secure) {  // a proxy needs the whole address
        const bool defaultPort = url.port == 80;
        target = "http://" + BracketedHost(url.host) + (defaultPort ? "" : ":" + std::to_string(url.port)) +
                 target;
    }
    const Text rootUrl = origin + "/";

    curl_easy_setopt(curl, CURLOPT_URL, rootUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_REQUEST_TARGET, target.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.replyCap));
    // Large replies arrive in fewer, larger reads (libcurl's default is 16 KB).
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // An empty proxy name turns the proxy variables of the environment off.
    const Text proxy =
        hop.proxy.empty() || hop.proxy.find("://") != Text::npos ? hop.proxy : "http://" + hop.proxy;
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());

    SlistPtr connectTo;
    if (const auto mapped = options.loopbackHosts.find(url.host); mapped != options.loopbackHosts.end()) {
        Append(connectTo, BracketedHost(url.host) + "::" + mapped->second + ":");
        curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connectTo.get());
    }

    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &state);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &OnSocketClosing);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBodyData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);

    if (hop.useCookieStore) {
        curl_easy_setopt(curl, CURLOPT_SHARE, SharedCookieStore());
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, hop.userAgent.c_str());

    // Proxy credentials go to the proxy alone (also in the CONNECT of an
    // https tunnel, never through it), and nowhere when there is none.
    SlistPtr headers;
    SlistPtr proxyHeaders;
    for (const Text& line : hop.headerLines) {
        if (!EqualsIgnoreAsciiCase(HeaderName(line), "Proxy-Authorization"))
            Append(headers, line);
        else if (!hop.proxy.empty())
            Append(proxyHeaders, line);
    }
    Append(headers, "Expect:");  // the body follows the headers at once
    const bool sendsBody = hop.method != HttpMethod::Get && hop.method != HttpMethod::Head;
    if (sendsBody && hop.method != HttpMethod::Post && !HasHeaderNamed(hop.headerLines, "Content-Type"))
        Append(headers, "Content-Type:");  // libcurl would add a form type to any body
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
    curl_easy_setopt(curl, CURLOPT_PROXYHEADER, proxyHeaders.get());

    static const char kNoBody[] = "";
    switch (hop.method) {
        case HttpMethod::Get:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Head:
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            break;
        default:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            if (hop.method != HttpMethod::Post)
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, HttpVerb(hop.method));
            break;
    }
    if (sendsBody) {
        // Never unset: libcurl would read a missing body from standard input.
        const bool empty = !hop.body || hop.body->empty();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         empty ? kNoBody : reinterpret_cast<const char*>(hop.body->data()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(empty ? 0 : hop.body->size()));
    }

    const CURLcode code = RunTransfer(curl, state, TimeLimits(options, hop.deadline), stop, reply.failure);
    if (reply.failure != HttpFailure::None) return reply;
    if (code != CURLE_OK) {
        reply.failure = FailureOf(code, state);
        reply.detail = errorText[0] ? Text(errorText) : Text(curl_easy_strerror(code));
        return reply;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.headerBlock = std::move(state.headerBlock);
    reply.body = std::move(state.body);
    reply.location = LocationOf(reply.headerBlock);
    return reply;
}

}  // namespace tvr
