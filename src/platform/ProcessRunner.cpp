#include "platform/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace tvr {
namespace {

// Closes a descriptor once, when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

// Reads the child's output until it closes it or a stop is asked for.
// True when the stop came first.
bool CollectOutput(int fd, std::string& output, const std::stop_token& stop) {
    std::array<char, 4096> buffer{};
    for (;;) {
        if (stop.stop_requested()) return true;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 100);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        output.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

bool IsOpenFolder(int fd) {
    struct stat facts {};
    return fstat(fd, &facts) == 0 && S_ISDIR(facts.st_mode);
}

// The errors by which posix_spawnp says the program itself cannot be run.
bool IsMissingProgram(int error) {
    return error == ENOENT || error == EACCES || error == ENOEXEC || error == ENOTDIR || error == ELOOP ||
           error == ENAMETOOLONG || error == EPERM;
}

int WaitForChild(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

ProcessOutcome SystemProcessRunner::Run(const std::vector<std::string>& arguments, std::stop_token stop,
                                        int workingFolder) {
    ProcessOutcome outcome;
    if (arguments.empty()) return outcome;

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        outcome.kind = ProcessOutcome::Kind::NotStarted;
        outcome.error = errno;
        return outcome;
    }
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDERR_FILENO);
    // By the handle: a path would be looked up again in the child, after
    // whatever has been done to it since the caller opened the folder.
    if (workingFolder != kOurFolder) posix_spawn_file_actions_addfchdir_np(&actions, workingFolder);

    // The child gets its own process group so that a stop ends its helpers too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    writeEnd.Close();
    if (spawned != 0) {
        outcome.error = spawned;
        // Besides the program, the child's start depends on its working folder.
        const bool folderUsable = workingFolder == kOurFolder || IsOpenFolder(workingFolder);
        outcome.kind = folderUsable && IsMissingProgram(spawned) ? ProcessOutcome::Kind::NotFound
                                                                 : ProcessOutcome::Kind::NotStarted;
        return outcome;
    }

    const bool stopped = CollectOutput(readEnd.get(), outcome.output, stop);
    if (stopped) ::kill(-child, SIGKILL);
    const int status = WaitForChild(child);
    if (stopped) {
        outcome.kind = ProcessOutcome::Kind::Stopped;
    } else if (WIFEXITED(status)) {
        outcome.kind = ProcessOutcome::Kind::Exited;
        outcome.exitCode = WEXITSTATUS(status);
        // posix_spawnp reports a missing program as exit code 127 of the child.
        if (outcome.exitCode == 127 && outcome.output.empty()) outcome.kind = ProcessOutcome::Kind::NotFound;
    } else {
        outcome.kind = ProcessOutcome::Kind::Killed;
    }
    return outcome;
}

}  // namespace tvr
