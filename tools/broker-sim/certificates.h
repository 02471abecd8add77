#pragma once
// The run's own certificate authority and the server certificate it signs, made in memory.

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace tickwin::brokersim {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

enum class CertFault { None, Expired, Untrusted, WrongName };

struct Credentials {
    CertPtr caCert; // what --ca-out receives
    CertPtr serverCert;
    KeyPtr serverKey;
};

// Empty pointers (and a message on stderr) when OpenSSL fails.
Credentials MakeCredentials(CertFault fault);
std::string ToPem(X509* cert);

} // namespace tickwin::brokersim
