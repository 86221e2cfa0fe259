/*
 * Serves HTTP over raw POSIX sockets on loopback so tests see and control the exact bytes. The
 * constructor binds a free port and starts one thread that accepts a connection and serves it to
 * its end before accepting the next. Each request is cut from the stream by the blank line and
 * Content-Length, then answered by the responder. Every wait polls with a 20 ms timeout, so the
 * destructor's stopping_ flag ends the thread soon after it is set.
 */
#include "support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Lowers a copy so the header name matches in any case. The head ends with the last header's CRLF,
// and a match needs a CRLF before the name, so the request line is never taken; 17 skips
// "\r\ncontent-length:". No header gives 0, and stoul throws on a non-number.
std::size_t DeclaredLength(std::string_view head) {
    std::string lower(head);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return std::stoul(lower.substr(at + 17));
}

// Loops because send may write only part; MSG_NOSIGNAL makes a closed peer fail the send instead
// of raising SIGPIPE.
bool SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

std::string RawResponse(std::string_view statusLine, std::string_view headerLines, std::string_view body) {
    return std::string(statusLine) + "\r\n" + std::string(headerLines) +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

RawHttpServer::RawHttpServer(Responder responder) : responder_(std::move(responder)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 picks a free port, which getsockname then writes back into address.
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("raw server cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string RawHttpServer::Url(std::string_view path, std::string_view host) const {
    return "http://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

std::vector<RawRequest> RawHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool RawHttpServer::WaitReadable(int socket) {
    pollfd entry{socket, POLLIN, 0};
    while (!stopping_)
        if (::poll(&entry, 1, 20) > 0) return true;
    return false;
}

void RawHttpServer::Serve() {
    while (WaitReadable(listener_)) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        ServeConnection(socket, ++connections_);
        ::close(socket);
    }
}

std::vector<std::string> RawHttpServer::ReceivedBytes() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// pending keeps bytes past one request for the next call on the same connection. Example: a head
// whose blank line starts at index 40, with Content-Length: 5, gives total 40 + 4 + 5 = 49.
bool RawHttpServer::ReadRequest(int socket, int number, std::string& pending, std::string& request) {
    char buffer[65536];
    for (;;) {
        const std::size_t headEnd = pending.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const std::size_t total =
                headEnd + 4 + DeclaredLength(std::string_view(pending).substr(0, headEnd + 2));
            if (pending.size() >= total) {
                request = pending.substr(0, total);
                pending.erase(0, total);
                return true;
            }
        }
        if (!WaitReadable(socket)) return false;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::lock_guard lock(mutex_);
        // Connections are served in order, so resizing to this connection's number makes back()
        // its entry; earlier connections that sent nothing get empty strings.
        received_.resize(static_cast<std::size_t>(number));
        received_.back().append(buffer, static_cast<std::size_t>(got));
    }
}

void RawHttpServer::ServeConnection(int socket, int number) {
    std::string pending;
    std::string bytes;
    while (ReadRequest(socket, number, pending, bytes)) {
        RawRequest request{bytes, number};
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        const RawReply reply = responder_(request);
        // The socket stays open and silent until the destructor sets stopping_; Serve then closes
        // it.
        if (reply.stall) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        if (!SendAll(socket, reply.bytes)) return;
        if (reply.dripInterval.count() > 0) {
            while (!stopping_ && SendAll(socket, std::string_view(&reply.dripByte, 1)))
                std::this_thread::sleep_for(reply.dripInterval);
            return;
        }
        if (!reply.keepOpen) return;
    }
}

}  // namespace testing_support
