#pragma once
// An HTTP or HTTPS server on 127.0.0.1 at a free port, run by cpp-httplib on
// its own thread: routes are added on routes() before Start(); every request
// it answered is kept in a log.
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct LoggedRequest {
    std::string method;
    std::string target;  // path and query as sent
    httplib::Headers headers;
    std::string body;
};

class LoopbackServer {
  public:
    enum class Kind { Http, Https };

    // An Https server uses the shared test certificates.
    explicit LoopbackServer(Kind kind = Kind::Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return *server_; }
    void Start();

    int port() const { return port_; }
    // "http://host:port" + path (https for an Https server).
    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
    std::vector<LoggedRequest> Log() const;

  private:
    Kind kind_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex logMutex_;
    std::vector<LoggedRequest> log_;
};

}  // namespace testing_support
