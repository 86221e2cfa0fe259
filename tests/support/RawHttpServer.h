#pragma once
// A raw-socket HTTP server on 127.0.0.1 for tests where the exact bytes
// matter: it records every request as received (head and Content-Length
// body) and answers with the bytes its responder gives, on one connection at
// a time.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

struct RawRequest {
    std::string bytes;   // exactly as received
    int connection = 0;  // 1-based number of the connection it came on
};

struct RawReply {
    std::string bytes;
    bool keepOpen = false;  // read the next request on the same connection
    bool stall = false;     // send nothing and keep the connection until the server stops
    // After the bytes: one byte of dripByte every dripInterval until the
    // client goes or the server stops.
    std::chrono::milliseconds dripInterval{0};
    char dripByte = 'x';
};

class RawHttpServer {
  public:
    using Responder = std::function<RawReply(const RawRequest& request)>;

    explicit RawHttpServer(Responder responder);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
    std::vector<RawRequest> Requests() const;
    int ConnectionCount() const { return connections_; }
    // Every byte received on each connection, also when no request was complete.
    std::vector<std::string> ReceivedBytes() const;

  private:
    void Serve();
    void ServeConnection(int socket, int number);
    bool ReadRequest(int socket, int number, std::string& pending, std::string& request);
    bool WaitReadable(int socket);

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<RawRequest> requests_;
    std::vector<std::string> received_;
    std::thread thread_;
};

// A complete reply with a Content-Length body.
std::string RawResponse(std::string_view statusLine, std::string_view headerLines, std::string_view body);

}  // namespace testing_support
