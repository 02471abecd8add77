/*
 * Makes throwaway P-256 keys and X.509 certificates with OpenSSL, in memory. MakeCredentials
 * builds a self-signed authority and has it, or a second authority in the untrusted case, sign the
 * server certificate. Both kinds of certificate start in NewCert, then get their issuer and
 * extensions and are signed last, because the signature covers everything set before it. A failing
 * step gives a null pointer that is passed up until MakeCredentials reports it and returns empty
 * credentials.
 */
#include "certificates.h"

#include <cstdio>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace tickwin::brokersim {

namespace {

// In seconds, the unit X509_gmtime_adj takes. 30 * kDay is 2,592,000, which fits even a 32-bit
// long.
constexpr long kDay = 24 * 60 * 60;

// A failure gives a null KeyPtr, which MakeCredentials tests before it uses the key.
KeyPtr NewKey() {
    return KeyPtr(EVP_EC_gen("P-256"));
}

// The value is written as in an OpenSSL configuration file. The context names both certificates
// because some values are computed from them: "hash" from the key of cert, "keyid:always" from the
// key identifier of issuer.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a copy, so ext is freed here whether or not it was added; -1 appends it
    // after the others.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// The first -1 lets OpenSSL measure the string; the other -1 and the 0 append the entry as a new
// part of the name, so O comes before CN.
bool SetName(X509_NAME* name, const char* commonName) {
    return X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("tickwin broker-sim"),
                                      -1, -1, 0) == 1 &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                      0) == 1;
}

bool SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    bytes[0] &= 0x7f; // a positive serial
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    // The number is written into the serial the certificate already owns, so only bn has to be
    // freed, and BN_free accepts null.
    const bool ok = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

// notBefore/notAfter are offsets in seconds from now.
CertPtr NewCert(EVP_PKEY* key, const char* commonName, long notBefore, long notAfter) {
    CertPtr cert(X509_new());
    // Version 2 in the encoding means X.509 v3, which extensions require. The caller still has to
    // set the issuer and sign.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !SetRandomSerial(cert.get()) ||
        !X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBefore) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfter) ||
        X509_set_pubkey(cert.get(), key) != 1 ||
        !SetName(X509_get_subject_name(cert.get()), commonName))
        return nullptr;
    return cert;
}

CertPtr MakeCa(EVP_PKEY* key, const char* commonName) {
    CertPtr ca = NewCert(key, commonName, -kDay, 30 * kDay);
    // Issuer and subject are the same name and the key signs its own certificate. The subject key
    // identifier must be present before a server certificate is made, as that one refers to it.
    // X509_sign returns the signature's length, so failure is 0.
    if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
        !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), key, EVP_sha256()) == 0)
        return nullptr;
    return ca;
}

// An expired certificate runs from 30 days ago to one day ago, the others from one day ago to 30
// days ahead. A wrong name changes the common name and the alternative names together, since
// clients check the latter. Untrusted changes nothing here; it lies in the ca and caKey passed in.
CertPtr MakeServerCert(EVP_PKEY* key, X509* ca, EVP_PKEY* caKey, CertFault fault) {
    const bool expired = fault == CertFault::Expired;
    const bool wrongName = fault == CertFault::WrongName;
    CertPtr cert = NewCert(key, wrongName ? "other.invalid" : "localhost",
                           expired ? -30 * kDay : -kDay, expired ? -kDay : 30 * kDay);
    const char* names = wrongName ? "DNS:other.invalid" : "IP:127.0.0.1,DNS:localhost";
    if (!cert || X509_set_issuer_name(cert.get(), X509_get_subject_name(ca)) != 1 ||
        !AddExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), ca, NID_subject_alt_name, names) ||
        !AddExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always") ||
        X509_sign(cert.get(), caKey, EVP_sha256()) == 0)
        return nullptr;
    return cert;
}

} // namespace

Credentials MakeCredentials(CertFault fault) {
    Credentials out;
    KeyPtr caKey = NewKey();
    KeyPtr serverKey = NewKey();
    CertPtr ca = caKey ? MakeCa(caKey.get(), "tickwin broker-sim CA") : nullptr;
    CertPtr signer;
    KeyPtr signerKey;
    if (fault == CertFault::Untrusted) {
        // Signed by a second authority that is never written out.
        signerKey = NewKey();
        signer = signerKey ? MakeCa(signerKey.get(), "tickwin broker-sim other CA") : nullptr;
    }
    // caCert is the first authority in every case, so with Untrusted a client that loads it finds
    // no chain to the server certificate.
    X509* issuer = fault == CertFault::Untrusted ? signer.get() : ca.get();
    EVP_PKEY* issuerKey = fault == CertFault::Untrusted ? signerKey.get() : caKey.get();
    // Testing issuer covers issuerKey too, because an authority is made only when its key exists.
    CertPtr server =
        (serverKey && issuer) ? MakeServerCert(serverKey.get(), issuer, issuerKey, fault) : nullptr;
    // Nothing has been moved into out yet, so the caller gets either all three parts or none.
    if (!ca || !server) {
        std::fprintf(stderr, "broker-sim: cannot make certificates\n");
        ERR_print_errors_fp(stderr);
        return out;
    }
    out.caCert = std::move(ca);
    out.serverCert = std::move(server);
    out.serverKey = std::move(serverKey);
    return out;
}

std::string ToPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio)
        return {};
    std::string pem;
    if (PEM_write_bio_X509(bio, cert) == 1) {
        // data will point into the BIO's own buffer, so the text is copied before BIO_free. A
        // failed write leaves pem empty.
        char* data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<size_t>(len));
    }
    BIO_free(bio);
    return pem;
}

} // namespace tickwin::brokersim
