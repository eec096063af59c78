/*
 * Builds X.509 certificates in memory with OpenSSL. The CA's constructor makes a key and a
 * self-signed root; imzala makes a fresh key and a server certificate signed by that root, and
 * returns both as PEM. Either certificate starts from the same skeleton, then gets its issuer and
 * extensions, and is signed last because the signature covers everything set before it.
 */
#include "test_sertifikasi.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace mirvelta::test {

namespace {

EVP_PKEY* anahtar_uret() {
    EVP_PKEY* k = EVP_EC_gen("P-256");
    if (k == nullptr) {
        throw std::runtime_error("EC anahtari uretilemedi");
    }
    return k;
}

// The context tells OpenSSL which certificates "hash" and "keyid" refer to: the first is computed
// from the public key of `sertifika`, the second is taken from `veren`. X509_add_ext stores a
// copy, so `ek` is freed on both paths.
void uzanti(X509* sertifika, X509* veren, int nid, const char* deger) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, veren, sertifika, nullptr, nullptr, 0);
    X509_EXTENSION* ek = X509V3_EXT_conf_nid(nullptr, &ctx, nid, deger);
    if (ek == nullptr || X509_add_ext(sertifika, ek, -1) != 1) {
        X509_EXTENSION_free(ek);
        throw std::runtime_error("X509 uzantisi eklenemedi");
    }
    X509_EXTENSION_free(ek);
}

X509* iskelet(EVP_PKEY* anahtar, const QString& ad) {
    X509* x = X509_new();
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(x, 2);
    unsigned char seri[16];
    RAND_bytes(seri, sizeof seri);
    // With the top bit clear the serial fits 16 bytes as a signed integer; a first byte of 0xff
    // becomes 0x7f.
    seri[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(seri, sizeof seri, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, anahtar);
    X509_NAME* isim = X509_get_subject_name(x);
    const QByteArray cn = ad.toUtf8();
    X509_NAME_add_entry_by_txt(isim, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    return x;
}

QByteArray pem(X509* x) {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, x);
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b, &veri);
    // `veri` points into the BIO's own buffer, so the bytes are copied before the BIO is freed.
    QByteArray sonuc(veri, static_cast<int>(n));
    BIO_free(b);
    return sonuc;
}

QByteArray pem(EVP_PKEY* k) {
    BIO* b = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase.
    PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
    char* veri = nullptr;
    const long n = BIO_get_mem_data(b, &veri);
    QByteArray sonuc(veri, static_cast<int>(n));
    BIO_free(b);
    return sonuc;
}

} // namespace

// Owns the key and certificate, and frees them also when the TestCA constructor throws half-way.
struct TestCA::Ic {
    EVP_PKEY* anahtar = nullptr;
    X509* sertifika = nullptr;
    ~Ic() {
        X509_free(sertifika);
        EVP_PKEY_free(anahtar);
    }
};

TestCA::TestCA(const QString& ad) : ic_(std::make_unique<Ic>()) {
    ic_->anahtar = anahtar_uret();
    ic_->sertifika = iskelet(ic_->anahtar, ad);
    X509_set_issuer_name(ic_->sertifika, X509_get_subject_name(ic_->sertifika));
    uzanti(ic_->sertifika, ic_->sertifika, NID_basic_constraints, "critical,CA:TRUE");
    uzanti(ic_->sertifika, ic_->sertifika, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Needed for imzala: "keyid:always" there fails if the issuer has no key identifier.
    uzanti(ic_->sertifika, ic_->sertifika, NID_subject_key_identifier, "hash");
    if (X509_sign(ic_->sertifika, ic_->anahtar, EVP_sha256()) == 0) {
        throw std::runtime_error("CA imzalanamadi");
    }
}

TestCA::~TestCA() = default;

QByteArray TestCA::sertifika_pem() const {
    return pem(ic_->sertifika);
}

SunucuSertifikasi TestCA::imzala(const QStringList& adlar) const {
    EVP_PKEY* anahtar = anahtar_uret();
    X509* x = iskelet(anahtar, QStringLiteral("Mirvelta Test SMTP"));
    X509_set_issuer_name(x, X509_get_subject_name(ic_->sertifika));
    uzanti(x, ic_->sertifika, NID_basic_constraints, "critical,CA:FALSE");
    uzanti(x, ic_->sertifika, NID_key_usage, "critical,digitalSignature");
    uzanti(x, ic_->sertifika, NID_ext_key_usage, "serverAuth");
    uzanti(x, ic_->sertifika, NID_subject_key_identifier, "hash");
    uzanti(x, ic_->sertifika, NID_authority_key_identifier, "keyid:always");
    // The names become one comma-separated value, such as "DNS:a,DNS:b".
    uzanti(x, ic_->sertifika, NID_subject_alt_name, adlar.join(QLatin1Char(',')).toUtf8().constData());
    // Signed with the CA's key; the new key only goes into the certificate as its public half.
    if (X509_sign(x, ic_->anahtar, EVP_sha256()) == 0) {
        X509_free(x);
        EVP_PKEY_free(anahtar);
        throw std::runtime_error("sunucu sertifikasi imzalanamadi");
    }
    SunucuSertifikasi s{pem(x), pem(anahtar)};
    X509_free(x);
    EVP_PKEY_free(anahtar);
    return s;
}

} // namespace mirvelta::test
