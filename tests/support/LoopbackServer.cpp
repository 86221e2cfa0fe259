/*
 * Builds a cpp-httplib server, plain or TLS with the shared test certificates, and records each
 * routed request in a log guarded by a mutex. Start binds a free loopback port and runs the listen
 * loop on its own thread, returning only once the server reports it is running. The destructor
 * stops the server and joins that thread. Log copies the log under the same mutex the server
 * thread takes.
 */
#include "support/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

#include "support/TestCertificates.h"

namespace testing_support {

LoopbackServer::LoopbackServer(Kind kind) : kind_(kind) {
    if (kind == Kind::Https) {
        const TestCertificates& certificates = SharedTestCertificates();
        server_ =
            std::make_unique<httplib::SSLServer>(certificates.certFile.c_str(), certificates.keyFile.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // An SSLServer whose certificate or key cannot be loaded is not valid; throwing here keeps a
    // broken server from ever reaching Start.
    if (!server_->is_valid()) throw std::runtime_error("loopback server cannot be created");
    // Logged after routing but before the reply is written, so a client that
    // has its reply finds the request in the log.
    server_->set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(logMutex_);
        log_.push_back({request.method, request.target, request.headers, request.body});
    });
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
    // bind_to_any_port returns the chosen port, or a negative value on failure, so port() and Url
    // give a usable address only after Start.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server cannot bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Url(std::string_view path, std::string_view host) const {
    return std::string(kind_ == Kind::Https ? "https://" : "http://") + std::string(host) + ":" +
           std::to_string(port_) + std::string(path);
}

std::vector<LoggedRequest> LoopbackServer::Log() const {
    std::lock_guard lock(logMutex_);
    return log_;
}

}  // namespace testing_support
