#pragma once
// Certificates for the loopback HTTPS server, made with OpenSSL at test
// set-up: a test CA the client is told to trust, a server certificate for
// localhost and 127.0.0.1 issued by it, one issued by it for another host
// name (host verification must reject it), and one for localhost issued by
// a second CA the client does not know (peer verification must reject it).
// Keys are P-256. The files live in a fresh temporary folder that is
// removed when the process exits.

#include <string>

namespace engine {

struct TestCertificateFiles {
    std::string folder;
    std::string caFile;
    std::string serverCert;
    std::string serverKey;
    std::string wrongHostCert;
    std::string wrongHostKey;
    std::string unknownCaCert;
    std::string unknownCaKey;
    std::string expiredCert;  // localhost by the test CA, validity ended
    std::string expiredKey;
    std::string selfSignedCert;  // localhost, signed by its own key
    std::string selfSignedKey;
};

// Made once per process on first use; throws std::runtime_error if OpenSSL
// or the file system fails.
const TestCertificateFiles& TestCertificates();

}  // namespace engine
