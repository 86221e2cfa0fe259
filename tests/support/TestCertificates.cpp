/*
 * Creates a throwaway certificate authority and a server certificate signed by it by running the
 * openssl command three times in a temporary folder. The work happens in the constructor of a
 * function-local static, so it runs on the first call to SharedTestCertificates, and later calls
 * return the same paths. The folder goes when that static is destroyed at exit. A failing openssl
 * run throws out of the call, and under the language's rule for statics the next call tries again.
 */
#include "support/TestCertificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace testing_support {

namespace {

// openssl is looked up on PATH and its stdout and stderr go to /dev/null, so a failure shows only
// as an abnormal or nonzero exit, reported with the subcommand name; after "openssl" is prepended,
// that name is arguments.at(1).
void RunOpenssl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "openssl");
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must stay alive until the spawn has been
    // made.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("openssl " + arguments.at(1) + " failed");
}

struct CertificateFolder {
    TempFolder folder;
    TestCertificates files;

    CertificateFolder() {
        const auto path = [this](const char* name) { return (folder / name).string(); };
        const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                                "-nodes"};
        std::vector<std::string> ca = {"req",     "-x509",
                                       "-days",   "2",
                                       "-subj",   "/CN=Tavrin Test CA",
                                       "-keyout", path("ca.key"),
                                       "-out",    path("ca.pem"),
                                       "-addext", "basicConstraints=critical,CA:TRUE",
                                       "-addext", "keyUsage=critical,keyCertSign,cRLSign"};
        // The key options go after "req", "-x509", at position 2; for the request below they go
        // after "req", at position 1.
        ca.insert(ca.begin() + 2, ecKey.begin(), ecKey.end());
        RunOpenssl(ca);
        std::vector<std::string> request = {
            "req", "-subj", "/CN=localhost", "-keyout", path("server.key"), "-out", path("server.csr")};
        request.insert(request.begin() + 1, ecKey.begin(), ecKey.end());
        RunOpenssl(request);
        std::ofstream(path("server.ext"))
            << "basicConstraints=CA:FALSE\n"
               "extendedKeyUsage=serverAuth\n"
               "subjectAltName=DNS:localhost,DNS:secure.test,DNS:other.test,DNS:xn--fsqu00a.xn--0zwm56d,"
               "IP:127.0.0.1\n";
        RunOpenssl({"x509", "-req", "-days", "2", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey",
                    path("ca.key"), "-CAcreateserial", "-out", path("server.pem"), "-extfile",
                    path("server.ext")});
        // files is filled only after all three runs succeeded.
        files = {folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    }
};

}  // namespace

const TestCertificates& SharedTestCertificates() {
    static const CertificateFolder certificates;
    return certificates.files;
}

}  // namespace testing_support
