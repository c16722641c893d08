/*
 * Builds a set of OpenSSL keys and certificates and writes them as PEM files into a fresh
 * temporary folder. The first call of TestCertificates constructs a static Generated, which makes
 * the folder, fills in the paths, creates the certificates in memory and then writes them out. An
 * issuer must exist before the certificates it signs, since its name, key identifier and signature
 * go into them. Check turns a failed OpenSSL or file call into an exception, and the unique_ptr
 * wrappers free whatever was already made.
 */
#include "engine/web/testing/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {

// Lets unique_ptr release a key through OpenSSL's own free function. It is not called for a null
// pointer, so a failed creation can go straight to Check.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The text in what names the step: a failed signature throws "test certificates: signing failed".
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what + " failed");
}

Key MakeKey() {
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// The value is in OpenSSL's extension configuration syntax. ctx supplies the subject and issuer
// from which values such as "hash" and "keyid:always" are computed.
void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
    Check(ext != nullptr, "certificate extension");
    // X509_add_ext stores a copy (-1 appends it), so ext still belongs to this function. It is
    // freed before the result is checked, because Check may throw.
    const int added = X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
    Check(added == 1, "adding an extension");
}

// A CA when issuer is null (self-signed), otherwise a server certificate for
// the names in subjectAltNames, signed by the issuer.
Cert MakeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
                     const char* subjectAltNames, long notBefore = -3600, long notAfter = 2L * 24 * 3600) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate allocation");
    X509* x = cert.get();
    // The encoded version counts from zero, so 2 means X.509 v3, the version that allows
    // extensions.
    Check(X509_set_version(x, 2) == 1, "certificate version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(x), serial) == 1, "serial number");
    // Both limits are offsets in seconds from now. By default validity starts an hour ago, which
    // tolerates small clock differences, and ends 172800 seconds (two days) ahead.
    Check(X509_gmtime_adj(X509_getm_notBefore(x), notBefore) != nullptr, "validity start");
    Check(X509_gmtime_adj(X509_getm_notAfter(x), notAfter) != nullptr, "validity end");
    Check(X509_set_pubkey(x, key) == 1, "public key");
    // This points into the certificate and is not a copy, so the entry added below changes x
    // directly and name must not be freed.
    X509_NAME* name = X509_get_subject_name(x);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                                     -1, -1, 0) == 1,
          "subject name");
    // Chain building matches this against the issuer's subject. A self-signed certificate uses its
    // own name, which therefore has to be filled in first.
    Check(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer name");

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // The order matters: "hash" digests the public key set above, and "keyid:always" needs the
    // issuer's subject key identifier, which for a self-signed certificate is the one added here.
    AddExtension(x, &ctx, NID_subject_key_identifier, "hash");
    AddExtension(x, &ctx, NID_authority_key_identifier, "keyid:always");
    if (!issuer) {
        AddExtension(x, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(x, &ctx, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(x, &ctx, NID_key_usage, "critical,digitalSignature");
        AddExtension(x, &ctx, NID_ext_key_usage, "serverAuth");
        // Host verification uses these names, so subjectAltNames must not be null when an issuer
        // is given.
        AddExtension(x, &ctx, NID_subject_alt_name, subjectAltNames);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's length, so success is a positive number and not
    // necessarily 1.
    Check(X509_sign(x, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "opening a certificate file");
    const bool ok = PEM_write_X509(f, cert) == 1;
    // fclose is evaluated first so that the file is closed even after a failed write. Its result
    // counts too, since buffered data may only reach the disk here.
    Check(std::fclose(f) == 0 && ok, "writing a certificate file");
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "opening a key file");
    // The null cipher and password arguments write the key unencrypted, so it loads without a
    // passphrase.
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    Check(std::fclose(f) == 0 && ok, "writing a key file");
}

std::string MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brinmor4-web-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    Check(mkdtemp(buffer.data()) != nullptr, "creating the temporary folder");
    return std::string(buffer.data());
}

struct Generated {
    TestCertificateFiles files;

    Generated() {
        files.folder = MakeTempFolder();
        try {
            Write();
        } catch (...) {
            // A constructor that throws gets no destructor call, so the folder is removed here.
            // The error_code overload keeps a clean-up failure from replacing the original
            // exception.
            std::error_code ignored;
            std::filesystem::remove_all(files.folder, ignored);
            throw;
        }
    }

    void Write() {
        const std::string dir = files.folder + "/";
        files.caFile = dir + "test-ca.pem";
        files.serverCert = dir + "localhost.pem";
        files.serverKey = dir + "localhost.key";
        files.wrongHostCert = dir + "wrong-host.pem";
        files.wrongHostKey = dir + "wrong-host.key";
        files.unknownCaCert = dir + "unknown-ca-localhost.pem";
        files.unknownCaKey = dir + "unknown-ca-localhost.key";
        files.expiredCert = dir + "expired-localhost.pem";
        files.expiredKey = dir + "expired-localhost.key";
        files.selfSignedCert = dir + "self-signed-localhost.pem";
        files.selfSignedKey = dir + "self-signed-localhost.key";

        Key caKey = MakeKey();
        Cert ca = MakeCertificate(caKey.get(), "brinmor4 test CA", 1, nullptr, nullptr, nullptr);
        Key otherCaKey = MakeKey();
        // This CA is used for signing but not written to a file, so nothing in caFile leads to it.
        Cert otherCa = MakeCertificate(otherCaKey.get(), "brinmor4 unknown test CA", 2, nullptr, nullptr, nullptr);

        Key serverKey = MakeKey();
        Cert server = MakeCertificate(serverKey.get(), "localhost", 10, ca.get(), caKey.get(),
                                      "DNS:localhost,IP:127.0.0.1");
        Key wrongKey = MakeKey();
        Cert wrong = MakeCertificate(wrongKey.get(), "wrong-host.invalid", 11, ca.get(), caKey.get(),
                                     "DNS:wrong-host.invalid");
        Key unknownKey = MakeKey();
        Cert unknown = MakeCertificate(unknownKey.get(), "localhost", 12, otherCa.get(), otherCaKey.get(),
                                       "DNS:localhost,IP:127.0.0.1");
        // Valid names and issuer, but its validity ended a day ago.
        Key expiredKey = MakeKey();
        // Validity runs from 259200 to 86400 seconds before now, a well-formed two-day period that
        // lies wholly in the past.
        Cert expired = MakeCertificate(expiredKey.get(), "localhost", 13, ca.get(), caKey.get(),
                                       "DNS:localhost,IP:127.0.0.1", -3L * 24 * 3600, -24L * 3600);
        Key selfKey = MakeKey();
        // Without an issuer this takes the CA branch of MakeCertificate, so "localhost" appears as
        // the common name and no subject alternative names are added.
        Cert self = MakeCertificate(selfKey.get(), "localhost", 14, nullptr, nullptr, nullptr);

        WriteCert(files.caFile, ca.get());
        WriteCert(files.expiredCert, expired.get());
        WriteKey(files.expiredKey, expiredKey.get());
        WriteCert(files.selfSignedCert, self.get());
        WriteKey(files.selfSignedKey, selfKey.get());
        WriteCert(files.serverCert, server.get());
        WriteKey(files.serverKey, serverKey.get());
        WriteCert(files.wrongHostCert, wrong.get());
        WriteKey(files.wrongHostKey, wrongKey.get());
        WriteCert(files.unknownCaCert, unknown.get());
        WriteKey(files.unknownCaKey, unknownKey.get());
    }

    ~Generated() {
        std::error_code ignored;
        std::filesystem::remove_all(files.folder, ignored);
    }
};

}  // namespace

const TestCertificateFiles& TestCertificates() {
    // Initialisation of a local static is thread-safe. If the constructor throws, the object stays
    // unconstructed and the next call tries again.
    static Generated generated;
    return generated.files;
}

}  // namespace engine
