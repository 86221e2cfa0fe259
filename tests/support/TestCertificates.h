#pragma once
// A certificate authority and a server certificate signed by it, made with
// the openssl command once per test program. The server certificate names
// localhost, 127.0.0.1 and the test hosts secure.test and other.test.
#include <filesystem>

namespace testing_support {

struct TestCertificates {
    std::filesystem::path caFile;    // PEM of the authority, for the client
    std::filesystem::path certFile;  // PEM of the server certificate
    std::filesystem::path keyFile;   // its private key
};

// Made on first use in a temporary folder removed at exit.
const TestCertificates& SharedTestCertificates();

}  // namespace testing_support
