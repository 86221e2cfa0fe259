/*
 * Turns a caller's request into a RequestPlan and runs it hop by hop through PerformHttpHop,
 * following redirects here rather than in libcurl. SendHttpRequest checks the address first,
 * refuses any value that carries a line break, completes the header block and encodes its Referer,
 * and only then builds the plan; DownloadWholeResource builds a fixed GET plan. RunPlan owns the
 * redirect loop: it strips host-bound lines on hops to another host, changes the method where the
 * status requires it, refuses downgrades from https, and keeps one deadline for the whole
 * exchange. Every failure becomes an HttpOutcome whose message comes from HttpFailureText.
 */
#include "services/HttpClient.h"

#include "services/CookieMerge.h"
#include "services/HttpHeaderBlock.h"
#include "services/HttpTransfer.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"
#include "services/Url.h"

namespace tvr {

namespace {

// The first hop of an exchange; body points at bytes the caller of RunPlan owns, which must
// outlive the run.
struct RequestPlan {
    UrlParts url;
    HttpMethod method = HttpMethod::Get;
    const Bytes* body = nullptr;
    std::vector<Text> headerLines;
    Text userAgent;
    Text proxy;
    bool useCookieStore = true;
    bool followRedirects = true;
};

struct PlanReply {
    HttpOutcome outcome;
    Text headerBlock;
    Bytes body;
};

// Status 0 and the failure's standard text; callers may append to the message.
HttpOutcome Failed(HttpFailure failure) { return HttpOutcome{failure, 0, HttpFailureText(failure)}; }

// The address the caller gave, or why it cannot be requested.
HttpFailure ParseCallerAddress(std::string_view text, std::optional<UrlParts>& parts) {
    UrlRefusal refusal = UrlRefusal::None;
    // Only a None refusal lets a caller dereference the parsed parts.
    parts = ParseRequestUrl(text, &refusal);
    switch (refusal) {
        case UrlRefusal::None:
            return HttpFailure::None;
        case UrlRefusal::ControlCharacter:
            return HttpFailure::ControlInAddress;
        case UrlRefusal::BadHostName:
            return HttpFailure::InvalidHostName;
        case UrlRefusal::NotHttp:
            break;
    }
    // NotHttp, and any refusal the switch does not name, ends here.
    return HttpFailure::InvalidAddress;
}

bool IsFollowedRedirect(long status) {
    // Only these five statuses are followed; 300, 304 and others reach the caller as the final
    // reply.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Cookies and credentials the caller gave belong to the host of the address
// they were given for; a redirect to another host does not carry them, and
// tells it only the origin of the page it came from (as browsers do), not
// its path and query. A Referer that names no http or https address is left out.
std::vector<Text> LinesForHost(const std::vector<Text>& lines, bool sameHost) {
    // Same host: the lines pass unchanged.
    if (sameHost) return lines;
    std::vector<Text> kept;
    for (const Text& line : lines) {
        const std::string_view name = HeaderName(line);
        // Names are compared trimmed and in any letter case, so "cookie\t: x" is dropped too.
        if (EqualsIgnoreAsciiCase(name, "Cookie") || EqualsIgnoreAsciiCase(name, "Authorization")) continue;
        if (EqualsIgnoreAsciiCase(name, "Referer")) {
            const Text from = TextAfterColon(line);
            // A Referer that is not an http or https address, or does not parse, is dropped rather
            // than sent on in full.
            if (const auto parts = StartsWithHttpScheme(from) ? ParseRequestUrl(from) : std::nullopt)
                kept.push_back(Text(name) + ": " + OriginAddress(*parts));
            continue;
        }
        kept.push_back(line);
    }
    return kept;
}

// After a redirect turns the request into a bodiless GET, a Content-Type would describe a body no
// longer sent.
std::vector<Text> WithoutContentType(const std::vector<Text>& lines) {
    std::vector<Text> kept;
    for (const Text& line : lines)
        if (!EqualsIgnoreAsciiCase(HeaderName(line), "Content-Type")) kept.push_back(line);
    return kept;
}

// Referer lines carry an address: sent percent-encoded, as the request
// target is, and an internationalised host in its ASCII form, as in the Host line.
std::vector<Text> WithEncodedReferer(std::vector<Text> lines) {
    for (Text& line : lines)
        if (EqualsIgnoreAsciiCase(HeaderName(line), "Referer")) {
            const Text value = TextAfterColon(line);
            const std::optional<UrlParts> parts =
                StartsWithHttpScheme(value) ? ParseRequestUrl(value) : std::nullopt;
            // HeaderName matched, so the line has a colon; the name is kept as the caller spelled
            // it, and a value that is not an http(s) address is percent-encoded as plain text.
            const std::size_t colon = line.find(':');
            line = line.substr(0, colon + 1) + " " + (parts ? RefererAddress(*parts) : EncodeUrlText(value));
        }
    return lines;
}

// currentUrl is the address redirects are resolved against; it follows each hop.
PlanReply RunPlan(RequestPlan plan, Text currentUrl, const HttpClientOptions& options, std::stop_token stop) {
    PlanReply result;
    // The host the caller's cookies and credentials were given for.
    const Text firstHost = plan.url.host;
    HttpHop hop;
    hop.url = plan.url;
    hop.method = plan.method;
    hop.body = plan.body;
    hop.headerLines = plan.headerLines;
    hop.userAgent = plan.userAgent;
    hop.proxy = plan.proxy;
    hop.useCookieStore = plan.useCookieStore;
    // One deadline over every hop of the exchange.
    hop.deadline = std::chrono::steady_clock::now() + options.totalLimit;
    // redirects counts followed hops: with maxRedirects 20, replies 0 to 19 may redirect, and a
    // redirect in reply 20 (the 21st) fails.
    for (int redirects = 0;; ++redirects) {
        // The lines are replaced each hop, so once a hop leaves the first host they stay stripped,
        // even if a later redirect returns to it.
        hop.headerLines = LinesForHost(hop.headerLines, hop.url.host == firstHost);
        HttpHopReply reply = PerformHttpHop(hop, options, stop);
        if (reply.failure != HttpFailure::None) {
            result.outcome = Failed(reply.failure);
            // Only Other carries libcurl's error detail, after the generic label.
            if (reply.failure == HttpFailure::Other) result.outcome.message += reply.detail;
            return result;
        }
        // With redirects off, or no Location, a redirect status is returned as the final reply.
        if (plan.followRedirects && IsFollowedRedirect(reply.status) && !reply.location.empty()) {
            if (redirects >= options.maxRedirects) {
                result.outcome = Failed(HttpFailure::TooManyRedirects);
                return result;
            }
            // Location is percent-encoded, then resolved against the last hop's address, so a
            // relative location is relative to where it came from.
            const Text next = ResolveRedirectUrl(currentUrl, EncodeUrlBytes(reply.location));
            const std::optional<UrlParts> nextUrl = ParseRequestUrl(next);
            // An address that does not parse, or https to http, is refused; http to https is
            // allowed.
            if (!nextUrl || (hop.url.secure && !nextUrl->secure)) {
                result.outcome = Failed(HttpFailure::RedirectNotAllowed);
                return result;
            }
            // 303 turns any method but HEAD into GET; 301 and 302 turn POST into GET.
            const bool toGet =
                (reply.status == 303 && hop.method != HttpMethod::Head) ||
                ((reply.status == 301 || reply.status == 302) && hop.method == HttpMethod::Post);
            // E.g. POST answered by 302 becomes GET, its body and Content-Type dropped; HEAD
            // answered by 303 stays HEAD; 307 and 308 keep method and body.
            if (toGet && hop.method != HttpMethod::Get) {
                hop.method = HttpMethod::Get;
                hop.body = nullptr;
                hop.headerLines = WithoutContentType(hop.headerLines);
            }
            hop.url = *nextUrl;
            currentUrl = next;
            continue;
        }
        // Failure stays None; a 404 or 500 arrives here as the status.
        result.outcome.statusCode = reply.status;
        result.headerBlock = std::move(reply.headerBlock);
        result.body = std::move(reply.body);
        return result;
    }
}

}  // namespace

const Text& ControlInAddressReason() { return LOCAL_TEXT("网址无效,网址里有换行符或其他控制字符"); }

// Each failure gets the common prefix plus its reason; None gives empty text.
Text HttpFailureText(HttpFailure failure) {
    const Text& prefix = LOCAL_TEXT("网页访问失败！-");
    switch (failure) {
        case HttpFailure::None:
            return {};
        case HttpFailure::InvalidAddress:
            return prefix + LOCAL_TEXT("网址无效,只支持http://和https://开头的网址");
        case HttpFailure::InvalidHostName:
            return prefix + LOCAL_TEXT("网址无效,域名不符合域名的书写规则");
        case HttpFailure::ControlInAddress:
            return prefix + ControlInAddressReason() + LOCAL_TEXT(",未发送");
        case HttpFailure::LineBreakInHeaders:
            return prefix + LOCAL_TEXT("协议头的某一行里有换行符,未发送");
        case HttpFailure::LineBreakInCookies:
            return prefix + LOCAL_TEXT("cookie里有换行符,未发送");
        case HttpFailure::LineBreakInUserAgent:
            return prefix + LOCAL_TEXT("User-Agent里有换行符,未发送");
        case HttpFailure::LineBreakInProxy:
            return prefix + LOCAL_TEXT("代理地址里有换行符,未发送");
        case HttpFailure::ResolveFailed:
            return prefix + LOCAL_TEXT("无法解析域名");
        case HttpFailure::ConnectFailed:
            return prefix + LOCAL_TEXT("无法连接到服务器");
        case HttpFailure::TimedOut:
            return prefix + LOCAL_TEXT("连接服务器超时");
        case HttpFailure::Stalled:
            return prefix + LOCAL_TEXT("服务器长时间没有响应");
        case HttpFailure::TooSlow:
            return prefix + LOCAL_TEXT("服务器传输速度过慢,已停止接收");
        case HttpFailure::TotalTimeExceeded:
            return prefix + LOCAL_TEXT("访问时间超过上限,已停止接收");
        case HttpFailure::TlsFailed:
            return prefix + LOCAL_TEXT("安全连接失败,证书无效或不受信任");
        case HttpFailure::ConnectionBroken:
            return prefix + LOCAL_TEXT("连接中断");
        case HttpFailure::ReplyTooLarge:
            return prefix + LOCAL_TEXT("返回数据超过64MB,已停止接收");
        case HttpFailure::HeaderTooLarge:
            return prefix + LOCAL_TEXT("返回的协议头太大");
        case HttpFailure::TooManyRedirects:
            return prefix + LOCAL_TEXT("重定向次数过多");
        case HttpFailure::RedirectNotAllowed:
            return prefix + LOCAL_TEXT("拒绝重定向到不安全或不支持的地址");
        case HttpFailure::Cancelled:
            return prefix + LOCAL_TEXT("已取消");
        case HttpFailure::Other:
            break;
    }
    // Other, and any value the switch does not name: RunPlan appends libcurl's detail to this
    // label.
    return prefix + LOCAL_TEXT("网络错误:");
}

HttpResult SendHttpRequest(HttpRequestArgs& args, const HttpClientOptions& options, std::stop_token stop) {
    HttpResult result;
    // An omitted method is 0, which is GET.
    const HttpMethod method = NormaliseHttpMethod(args.method.value_or(0));
    std::optional<UrlParts> url;
    if (const HttpFailure failure = ParseCallerAddress(args.url, url); failure != HttpFailure::None) {
        result.outcome = Failed(failure);
        return result;
    }
    // Omitted and empty mean the same here; for cookies, whether the argument was given still
    // matters further down.
    const Text givenHeaders = args.headers.value_or(Text{});
    const Text cookies = args.sendCookies.value_or(Text{});
    const Text proxy = args.proxy.value_or(Text{});
    // A line break would let a value start a header line of its own.
    HttpFailure refused = HttpFailure::None;
    // Checks run in order (cookies, proxy, user agent, header lines) and the first refusal found
    // is reported.
    if (HasLineBreak(cookies))
        refused = HttpFailure::LineBreakInCookies;
    else if (HasLineBreak(proxy))
        refused = HttpFailure::LineBreakInProxy;
    const Text userAgent = RequestUserAgent(givenHeaders);
    if (refused == HttpFailure::None && HasLineBreak(userAgent)) refused = HttpFailure::LineBreakInUserAgent;
    // An added Referer names the request's own address; given cookies end the block as a Cookie
    // line.
    const Text block = CompleteHeaderBlock(givenHeaders, RefererAddress(*url), method, cookies);
    const std::vector<Text> lines = HeaderLines(block);
    // Splitting on CR LF leaves a lone CR or LF inside a line; any such line refuses the request.
    if (refused == HttpFailure::None)
        for (const Text& line : lines)
            if (HasLineBreak(line)) refused = HttpFailure::LineBreakInHeaders;
    if (refused != HttpFailure::None) {
        result.outcome = Failed(refused);
        return result;
    }
    // The caller's headers are rewritten only when given, and only once every check passed.
    if (args.headers) args.headers = block;

    Bytes scratchBody;
    // postBytes, when given, is both the body sent and an out-argument.
    Bytes& body = args.postBytes ? *args.postBytes : scratchBody;
    // An empty body of any method but GET is filled from postText; HEAD gets it filled too, though
    // PerformHttpHop sends no body for HEAD.
    if (method != HttpMethod::Get && body.empty()) body = BytesFromText(args.postText.value_or(Text{}));

    RequestPlan plan;
    plan.url = *url;
    plan.method = method;
    plan.body = &body;
    plan.headerLines = WithEncodedReferer(lines);
    plan.userAgent = userAgent;
    plan.proxy = proxy;
    // Any given cookies, even empty, turn the shared cookie store off.
    plan.useCookieStore = !args.sendCookies.has_value();
    plan.followRedirects = !args.noRedirect.value_or(false);
    PlanReply reply = RunPlan(std::move(plan), args.url, options, stop);

    result.outcome = reply.outcome;
    args.retHeaders = std::move(reply.headerBlock);
    // retCookies come from the final reply's header block, merged with the given cookies unless
    // mergeCookies is false.
    args.retCookies = ReplyCookies(args.retHeaders);
    if (args.mergeCookies.value_or(true) && args.sendCookies)
        args.retCookies = MergeCookies(*args.sendCookies, args.retCookies);
    result.body = std::move(reply.body);
    return result;
}

// No cookies given, so the shared store is used; only an Accept line and the default agent are
// sent, and the reply's header block is dropped.
HttpResult DownloadWholeResource(std::string_view url, const HttpClientOptions& options,
                                 std::stop_token stop) {
    HttpResult result;
    std::optional<UrlParts> parts;
    if (const HttpFailure failure = ParseCallerAddress(url, parts); failure != HttpFailure::None) {
        result.outcome = Failed(failure);
        return result;
    }
    RequestPlan plan;
    plan.url = *parts;
    plan.headerLines = {"Accept: */*"};
    plan.userAgent = Text(kDefaultUserAgent);
    // Redirects resolve against the text the caller gave.
    PlanReply reply = RunPlan(std::move(plan), Text(url), options, stop);
    result.outcome = reply.outcome;
    result.body = std::move(reply.body);
    return result;
}

}  // namespace tvr
