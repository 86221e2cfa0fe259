#pragma once
// Runs a child program and waits for it: the program and its arguments go
// as an argument vector (never through a shell), stdin is /dev/null, stdout
// and stderr are collected together, and a stop request ends the child.
#include <stop_token>
#include <string>
#include <vector>

namespace tvr {

struct ProcessOutcome {
    enum class Kind {
        Exited,      // ran to its end; see exitCode
        NotFound,    // the program could not be started (missing, not executable)
        NotStarted,  // no child: no process could be made, or the working folder refused it
        Killed,      // ended by a signal
        Stopped,     // ended because the stop token asked for it
    };
    Kind kind = Kind::NotFound;
    int exitCode = -1;
    std::string output;  // stdout and stderr, interleaved as written
    int error = 0;       // NotFound, NotStarted: the system's error number

    bool succeeded() const { return kind == Kind::Exited && exitCode == 0; }
};

class ProcessRunner {
  public:
    // No working folder of its own: the child starts in ours.
    static constexpr int kOurFolder = -1;

    virtual ~ProcessRunner() = default;
    // `arguments[0]` is the program, looked up on PATH when it has no slash.
    // The child starts in the folder open as `workingFolder` (a handle, so no
    // path is looked up once the caller has opened it), or in ours.
    virtual ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                               int workingFolder) = 0;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop) {
        return Run(arguments, std::move(stop), kOurFolder);
    }
};

// Runs real processes through posix_spawn.
class SystemProcessRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override;
};

}  // namespace tvr
