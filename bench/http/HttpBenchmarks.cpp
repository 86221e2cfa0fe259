// 1 000 sequential GETs of a 1 KB page and one 200 MB download from a
// loopback server: SendHttpRequest and DownloadWholeResource beside the curl
// command line doing the same work (one process for all 1 000 GETs, each on
// a connection of its own, as ours). The server runs in a process of its own,
// so it takes no time from either client's process; the download is capped at
// 200 MiB on both sides (ours by its reply cap, curl by --max-filesize). The
// download is also compared as whole processes, ours (http_whole_process,
// which keeps the reply in memory as the program does) beside curl writing to
// /dev/null, each with its peak memory. And the time from a stop to the
// return of a request that waits on a server that never answers (target:
// 100 ms).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "common/RatioReporter.h"
#include "common/WholeProcess.h"
#include "services/HttpClient.h"

// posix_spawnp in RunCurl passes environ, so curl inherits this process's environment, proxy
// variables included, which is why every curl call adds --noproxy "*".
extern char** environ;

namespace {

constexpr int kGetCount = 1000;
constexpr std::size_t kPageSize = 1024;
// 200 << 20 is 209 715 200 bytes (200 MiB). It is both the length the server announces for /big
// and the cap each client is given.
constexpr std::size_t kDownloadSize = std::size_t{200} << 20;

// Loopback HTTP server with two routes: /page answers 1 024 'p' bytes, and /big streams 200 MiB
// out of one 1 MiB block. The constructor returns only once the listening thread reports that the
// server is running.
class BenchServer {
  public:
    BenchServer() : page_(kPageSize, 'p'), block_(std::size_t{1} << 20, 'd') {
        server_.Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(page_, "text/html");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kDownloadSize, "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Takes the smallest of the length asked for, the 1 MiB block and what is
                    // left. Asked for 1 MiB at offset 209 190 912, only 524 288 bytes remain, so
                    // the last piece is 524 288. Resending the same block keeps the server at 1
                    // MiB of memory instead of 200.
                    const std::size_t piece = std::min({length, block_.size(), kDownloadSize - offset});
                    return sink.write(block_.data(), piece);
                });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BenchServer() {
        // stop has to come before join. Otherwise listen_after_bind never returns and the join
        // blocks forever.
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    std::string page_;
    std::string block_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The server's process, forked before the benchmark starts any thread.
class ServerProcess {
  public:
    // Forks before starting BenchServer, so the child builds its own listening thread after the
    // fork. A pipe carries the chosen port back to the parent.
    ServerProcess() {
        int ready[2];
        // If pipe fails, pid_ stays -1 and port_ 0: running() is false and the destructor does
        // nothing.
        if (pipe(ready) != 0) return;
        pid_ = fork();
        // Child: it reports the port, then sleeps in pause until the parent's SIGKILL. _exit is
        // there in case pause ever returns, and it skips this process's atexit handlers.
        if (pid_ == 0) {
            close(ready[0]);
            BenchServer server;
            const int port = server.port();
            (void)!write(ready[1], &port, sizeof port);
            close(ready[1]);
            pause();  // until the benchmark ends it
            _exit(0);
        }
        // Closing the parent's copy of the write end lets the read below see end-of-file if the
        // child dies before writing. port_ then stays 0 instead of the read hanging.
        close(ready[1]);
        // When fork fails (pid_ < 0), nothing is read and port_ stays 0.
        if (pid_ > 0 && read(ready[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
        close(ready[0]);
    }
    ~ServerProcess() {
        if (pid_ <= 0) return;
        // The child has no handler and sits in pause, so SIGKILL ends it. waitpid then reaps it.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool running() const { return port_ > 0; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// Set by main before any benchmark runs. Server() dereferences it unchecked, so benchmarks must
// not run without it.
ServerProcess* g_server = nullptr;

const ServerProcess& Server() { return *g_server; }

// Arguments are taken by value: the char* pointers point into this copy, which lives until waitpid
// returns. Success means curl exited normally with status 0.
bool RunCurl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "curl");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Accepts every connection, reads nothing and answers nothing.
class SilentServer {
  public:
    // Runs in this process, unlike ServerProcess. address{} leaves the port at 0, so the kernel
    // picks one, and getsockname reads it back.
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 64);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // The 20 ms poll timeout bounds how long the destructor waits for this thread to notice
        // stopping_. Accepted sockets stay open and unread, so a client keeps waiting for a reply
        // that never comes.
        thread_ = std::thread([this] {
            pollfd entry{listener_, POLLIN, 0};
            while (!stopping_)
                if (::poll(&entry, 1, 20) > 0) {
                    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    // sockets_ is touched only by this thread until the destructor has joined it.
                    if (socket >= 0) sockets_.push_back(socket);
                    // Counts every ready listener, even a failed accept. The benchmark only looks
                    // for a rise in this count.
                    ++accepted_;
                }
        });
    }
    // The sockets are closed only after the join, so the accept thread can no longer be adding to
    // sockets_.
    ~SilentServer() {
        stopping_ = true;
        thread_.join();
        for (int socket : sockets_) ::close(socket);
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int accepted() const { return accepted_; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> sockets_;
    std::thread thread_;
};

// Measures the time from request_stop to the return of a request stalled on SilentServer. A
// request that ends any other way than Cancelled skips the benchmark.
void StopReachesAStalledRequest(benchmark::State& state) {
    SilentServer server;
    for (auto _ : state) {
        std::stop_source stop;
        // Each iteration opens one new connection. Waiting for the count to pass this value shows
        // the worker has connected.
        const int before = server.accepted();
        std::thread worker([&] {
            tvr::HttpRequestArgs args;
            args.url = server.Url();
            const tvr::HttpResult result = tvr::SendHttpRequest(args, {}, stop.get_token());
            if (result.outcome.failure != tvr::HttpFailure::Cancelled) state.SkipWithError("not cancelled");
        });
        while (server.accepted() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The request is sent and the client waits for the reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The clock starts just before the stop, so the figure is the cancellation latency alone,
        // not the connect or the 50 ms wait.
        const auto asked = std::chrono::steady_clock::now();
        stop.request_stop();
        worker.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
}

// Each GET is a separate SendHttpRequest with default options, and a body of any other length than
// 1 024 skips the run.
void OurClient1000Gets(benchmark::State& state) {
    const std::string url = Server().Url("/page");
    for (auto _ : state) {
        for (int i = 0; i < kGetCount; ++i) {
            tvr::HttpRequestArgs args;
            args.url = url;
            const tvr::HttpResult result = tvr::SendHttpRequest(args);
            if (result.body.size() != kPageSize) state.SkipWithError("short page");
        }
    }
}

void CurlCommand1000Gets(benchmark::State& state) {
    // curl's URL glob [1-1000] fetches /page?1 through /page?1000 in one process. The handler
    // ignores the query, and "Connection: close" gives each fetch its own connection, as ours has.
    const std::string url = Server().Url("/page?[1-" + std::to_string(kGetCount) + "]");
    for (auto _ : state)
        if (!RunCurl({"-s", "-f", "--noproxy", "*", "-H", "Connection: close", "-o", "/dev/null", url}))
            state.SkipWithError("curl failed");
}

void OurClientDownload200MB(benchmark::State& state) {
    tvr::HttpClientOptions options;
    // The cap equals the exact size, matching curl's --max-filesize below.
    options.replyCap = kDownloadSize;
    const std::string url = Server().Url("/big");
    for (auto _ : state) {
        const tvr::HttpResult result = tvr::DownloadWholeResource(url, options);
        if (result.body.size() != kDownloadSize) state.SkipWithError("short download");
    }
    // For example, 3 iterations give 3 × 209 715 200 = 629 145 600 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloadSize));
}

void CurlCommandDownload200MB(benchmark::State& state) {
    const std::string url = Server().Url("/big");
    for (auto _ : state)
        if (!RunCurl({"-s", "-f", "--noproxy", "*", "--max-filesize", std::to_string(kDownloadSize), "-o",
                      "/dev/null", url}))
            state.SkipWithError("curl failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDownloadSize));
}

void OurProcessDownload200MB(benchmark::State& state) {
    // /proc/self/exe names this running binary, and http_whole_process is looked for in the same
    // folder.
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "http_whole_process").string();
    // The arguments are URL, cap and expected size, with both numbers 209 715 200.
    bench::TimeWholeProcess(
        state, {program, Server().Url("/big"), std::to_string(kDownloadSize), std::to_string(kDownloadSize)},
        "http_whole_process failed", kDownloadSize);
}

void CurlProcessDownload200MB(benchmark::State& state) {
    bench::TimeWholeProcess(state,
                            {"curl", "-s", "-f", "--noproxy", "*", "--max-filesize",
                             std::to_string(kDownloadSize), "-o", "/dev/null", Server().Url("/big")},
                            "curl failed", kDownloadSize);
}

}  // namespace

// The 20 iterations use the manual time set from the stop to the worker's return.
BENCHMARK(StopReachesAStalledRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(OurClient1000Gets)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);
BENCHMARK(CurlCommand1000Gets)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);
BENCHMARK(OurClientDownload200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);
BENCHMARK(CurlCommandDownload200MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);
BENCHMARK(OurProcessDownload200MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);
BENCHMARK(CurlProcessDownload200MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);

int main(int argc, char** argv) {
    // Built first, before the benchmark library starts any thread, so the fork happens in a
    // single-threaded process.
    ServerProcess server;
    if (!server.running()) {
        std::fprintf(stderr, "the benchmark server did not start\n");
        return 1;
    }
    // Points at this local object, which outlives RunWithRatios because main returns only after
    // it.
    g_server = &server;
    return bench::RunWithRatios(
        argc, argv,
        {{"1000 GETs of 1 KB, vs the curl command (one process)", "OurClient1000Gets", "CurlCommand1000Gets"},
         {"200 MB download, in process, vs the curl command to /dev/null", "OurClientDownload200MB",
          "CurlCommandDownload200MB", 1.0},
         {"200 MB download, whole process, vs the curl command to /dev/null", "OurProcessDownload200MB",
          "CurlProcessDownload200MB", 1.0}});
}
