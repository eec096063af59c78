/*
 * Encrypts and decrypts Fernet tokens: URL-safe Base64 over a version byte, a time stamp, an IV,
 * AES-128-CBC cipher text and an HMAC-SHA256 of all that precedes it. `Fernet` works on whole
 * buffers and can also decrypt inside the caller's buffer, while `FernetAkisi` builds the same
 * token piece by piece and hands its text to a callback. In both, data is encrypted first and
 * signed afterwards, and decryption checks the signature before it touches the cipher text.
 * `SecurityManager` puts this to work on texts, with a key derived from the installation's secret
 * word.
 */
#include "sifre.h"

#include "core/araclar/kurulum.h"

#include <QDateTime>

#include <climits>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <memory>

namespace mirvelta {

namespace {

// Two keys of 16 bytes in one: the signing key first, then the cipher key.
constexpr int ANAHTAR_UZUNLUGU = 32;
constexpr int BLOK = 16;
constexpr int HMAC_UZUNLUGU = 32;
// 25 bytes in all, with the IV at offset 9 and the cipher text from offset 25.
constexpr int BASLIK = 1 + 8 + BLOK; // version, time stamp, IV
constexpr unsigned char SURUM_BAYTI = 0x80;

struct CtxSilici {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxSilici>;

// Takes a pointer and a length so that the front part of a buffer can be signed without a copy. No
// value means that no signature was made, and callers must treat it as a failure.
std::optional<QByteArray> hmac_sha256(const QByteArray& anahtar, const char* veri, size_t uzunluk) {
    QByteArray cikti(HMAC_UZUNLUGU, '\0');
    unsigned int yazilan = 0;
    if (HMAC(EVP_sha256(), anahtar.constData(), static_cast<int>(anahtar.size()),
             reinterpret_cast<const unsigned char*>(veri), uzunluk,
             reinterpret_cast<unsigned char*>(cikti.data()), &yazilan) == nullptr ||
        yazilan != HMAC_UZUNLUGU) {
        return std::nullopt;
    }
    return cikti;
}

// URL-safe Base64 with padding, by table.
const char ALFABE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Writes the (n + 2) / 3 * 4 characters of `n` bytes at `p` to `o`.
void base64_icine(const char* p, qsizetype n, char* o) {
    // Plain `char` may be signed; a byte from 0x80 up would then turn negative and spoil the table
    // index.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
    // Three bytes become four 6-bit indexes. The bytes 80 00 00 (hex) give 32, 0, 0, 0 and so
    // "gAAA", which is how a token begins while the top two bytes of its time stamp are zero.
    for (; i + 3 <= n; i += 3) {
        const quint32 v = (quint32(u[i]) << 16) | (quint32(u[i + 1]) << 8) | u[i + 2];
        *o++ = ALFABE[v >> 18];
        *o++ = ALFABE[(v >> 12) & 63];
        *o++ = ALFABE[(v >> 6) & 63];
        *o++ = ALFABE[v & 63];
    }
    // One left-over byte needs two characters and "==", two bytes need three characters and "=".
    if (n - i == 1) {
        const quint32 v = quint32(u[i]) << 16;
        *o++ = ALFABE[v >> 18];
        *o++ = ALFABE[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (n - i == 2) {
        const quint32 v = (quint32(u[i]) << 16) | (quint32(u[i + 1]) << 8);
        *o++ = ALFABE[v >> 18];
        *o++ = ALFABE[(v >> 12) & 63];
        *o++ = ALFABE[(v >> 6) & 63];
        *o++ = '=';
    }
}

QByteArray base64_yaz(const char* p, qsizetype n) {
    // Left uninitialized because `base64_icine` fills every place: 4 bytes give (4 + 2) / 3 * 4 =
    // 8 characters.
    QByteArray cikti((n + 2) / 3 * 4, Qt::Uninitialized);
    base64_icine(p, n, cikti.data());
    return cikti;
}

// Decodes canonical padded URL-safe Base64 in place (the output never overtakes the input); the number of
// bytes, or -1 when the text is not in that form.
qsizetype base64_coz_yerinde(char* p, qsizetype n) {
    // Characters outside the alphabet map to -1. That includes "=", so padding anywhere but at the
    // end is refused by the lookups below.
    static const auto tablo = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) {
            t[static_cast<unsigned char>(ALFABE[i])] = static_cast<signed char>(i);
        }
        return t;
    }();
    if (n % 4 != 0) {
        return -1;
    }
    qsizetype dolgu = 0;
    if (n >= 1 && p[n - 1] == '=') {
        dolgu = (n >= 2 && p[n - 2] == '=') ? 2 : 1;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    char* o = p;
    // A last group with padding is left to the code after the loop.
    const qsizetype tam = n - (dolgu > 0 ? 4 : 0);
    // All four characters are looked up before three bytes are written, so the output only covers
    // text that was already read.
    for (qsizetype i = 0; i < tam; i += 4) {
        const int a = tablo[u[i]], b = tablo[u[i + 1]], c = tablo[u[i + 2]], d = tablo[u[i + 3]];
        // -1 has its sign bit set, so the OR is negative as soon as one of the four is invalid.
        if ((a | b | c | d) < 0) {
            return -1;
        }
        const quint32 v = (quint32(a) << 18) | (quint32(b) << 12) | (quint32(c) << 6) | quint32(d);
        *o++ = static_cast<char>(v >> 16);
        *o++ = static_cast<char>((v >> 8) & 0xFF);
        *o++ = static_cast<char>(v & 0xFF);
    }
    if (dolgu > 0) {
        const qsizetype i = n - 4;
        const int a = tablo[u[i]], b = tablo[u[i + 1]];
        // With two padding signs the third character is "=" and must not be looked up; its bits
        // count as zero.
        const int c = dolgu == 1 ? tablo[u[i + 2]] : 0;
        if ((a | b | c) < 0) {
            return -1;
        }
        const quint32 v = (quint32(a) << 18) | (quint32(b) << 12) | (quint32(c) << 6);
        *o++ = static_cast<char>(v >> 16);
        if (dolgu == 1) {
            *o++ = static_cast<char>((v >> 8) & 0xFF);
        }
    }
    return o - p;
}

std::optional<QByteArray> base64_coz(const QByteArray& metin) {
    // Without the abort option Qt would skip illegal characters and return bytes for a damaged
    // text.
    auto sonuc = QByteArray::fromBase64Encoding(metin, QByteArray::Base64UrlEncoding |
                                                           QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc) {
        return std::nullopt;
    }
    return *sonuc;
}

} // namespace

// Expects the Base64 text of exactly 32 bytes, with white space around it allowed; anything else
// gives no value.
std::optional<Fernet> Fernet::anahtardan(const QByteArray& anahtar) {
    const auto ham = base64_coz(anahtar.trimmed());
    if (!ham || ham->size() != ANAHTAR_UZUNLUGU) {
        return std::nullopt;
    }
    Fernet f;
    f.imza_anahtari_ = ham->left(BLOK);
    f.sifre_anahtari_ = ham->mid(BLOK);
    return f;
}

// Hashes material of any length to 32 bytes and returns them as 44 Base64 characters, the form
// that `anahtardan` reads.
std::optional<QByteArray> Fernet::anahtar_turet(const QByteArray& malzeme) {
    QByteArray ozet(SHA256_DIGEST_LENGTH, '\0');
    if (SHA256(reinterpret_cast<const unsigned char*>(malzeme.constData()),
               static_cast<size_t>(malzeme.size()),
               reinterpret_cast<unsigned char*>(ozet.data())) == nullptr) {
        return std::nullopt;
    }
    return ozet.toBase64(QByteArray::Base64UrlEncoding);
}

// The order of the two parts and their UTF-8 form decide the key; changing either makes existing
// tokens unreadable.
std::optional<Fernet> cihaz_sifresi_turet(const QString& gizli_kelime, const QString& makine_kimligi) {
    return Fernet::turet((gizli_kelime + makine_kimligi).toUtf8());
}

std::optional<Fernet> Fernet::turet(const QByteArray& malzeme) {
    const auto anahtar = anahtar_turet(malzeme);
    if (!anahtar) {
        return std::nullopt;
    }
    return anahtardan(*anahtar);
}

std::optional<QByteArray> Fernet::sifrele(const QByteArray& duz) const {
    // A fresh random IV for each call makes equal texts give different tokens. If none can be
    // drawn, nothing is encrypted.
    QByteArray iv(BLOK, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), BLOK) != 1) {
        return std::nullopt;
    }
    return sifrele(duz, static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), iv);
}

std::optional<QByteArray> Fernet::sifrele(const char* p, qsizetype n) const {
    QByteArray iv(BLOK, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), BLOK) != 1) {
        return std::nullopt;
    }
    return sifrele(p, n, static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), iv);
}

// With a given time and IV the result is repeatable. The IV must be 16 bytes long, or there is no
// value.
std::optional<QByteArray> Fernet::sifrele(const QByteArray& duz, quint64 zaman, const QByteArray& iv) const {
    return sifrele(duz.constData(), duz.size(), zaman, iv);
}

// Gives up the plain text before the Base64 text is allocated, so that the two large buffers never
// exist together. `duz` is empty afterwards, on failure too.
std::optional<QByteArray> Fernet::sifrele_ve_birak(std::string&& duz) const {
    QByteArray iv(BLOK, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), BLOK) != 1) {
        std::string().swap(duz);
        return std::nullopt;
    }
    const auto govde = imzali_govde(duz.data(), static_cast<qsizetype>(duz.size()),
                                    static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), iv);
    // Swapping with an empty string frees the memory, whereas `clear` may keep it reserved.
    std::string().swap(duz);
    if (!govde) {
        return std::nullopt;
    }
    return base64_yaz(govde->constData(), govde->size());
}

std::optional<QByteArray> Fernet::sifrele(const char* p, qsizetype n, quint64 zaman,
                                          const QByteArray& iv) const {
    const auto govde = imzali_govde(p, n, zaman, iv);
    if (!govde) {
        return std::nullopt;
    }
    return base64_yaz(govde->constData(), govde->size());
}

std::optional<QByteArray> Fernet::imzali_govde(const char* p, qsizetype n, quint64 zaman,
                                               const QByteArray& iv) const {
    // OpenSSL takes lengths as `int`, hence the upper limit, which leaves room for the padding.
    // The size checks keep the cipher from reading past a short key or IV.
    if (iv.size() != BLOK || sifre_anahtari_.size() != BLOK || n < 0 || n > INT_MAX - 2 * BLOK) {
        return std::nullopt;
    }
    QByteArray govde;
    govde.reserve(BASLIK + n + BLOK + HMAC_UZUNLUGU);
    govde.append(static_cast<char>(SURUM_BAYTI));
    // The time stamp is written with its highest byte first: 258 ends in the bytes 01 02.
    for (int i = 7; i >= 0; --i) {
        govde.append(static_cast<char>((zaman >> (8 * i)) & 0xFF));
    }
    govde.append(iv);

    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                                   reinterpret_cast<const unsigned char*>(sifre_anahtari_.constData()),
                                   reinterpret_cast<const unsigned char*>(iv.constData())) != 1) {
        return std::nullopt;
    }
    // The cipher text goes straight behind the header.
    const qsizetype baslik = govde.size();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 become
    // 32.
    govde.resize(baslik + n + BLOK);
    auto* hedef = reinterpret_cast<unsigned char*>(govde.data()) + baslik;
    int n1 = 0;
    int n2 = 0;
    if (EVP_EncryptUpdate(ctx.get(), hedef, &n1, reinterpret_cast<const unsigned char*>(p),
                          static_cast<int>(n)) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), hedef + n1, &n2) != 1) {
        return std::nullopt;
    }
    // Cuts the unused reserve away before signing; otherwise the signature would cover bytes that
    // are not cipher text.
    govde.truncate(baslik + n1 + n2);
    const auto imza = hmac_sha256(imza_anahtari_, govde.constData(), static_cast<size_t>(govde.size()));
    if (!imza) {
        return std::nullopt;
    }
    govde.append(*imza);
    return govde;
}

// Returns no value for bad Base64, a wrong form, a wrong signature or bad padding, without telling
// them apart. An empty plain text is a value of length 0. The time stamp is signed but not
// compared with the clock, so age alone does not refuse a token.
std::optional<QByteArray> Fernet::coz(const QByteArray& token) const {
    const auto ham = base64_coz(token.trimmed());
    if (!ham) {
        return std::nullopt;
    }
    const QByteArray& v = *ham;
    // May be negative for short input, which the first test catches before `v.at(0)` is read. The
    // shortest token has 25 + 16 + 32 = 73 bytes.
    const qsizetype sifreli_uzunluk = v.size() - BASLIK - HMAC_UZUNLUGU;
    if (sifreli_uzunluk < BLOK || sifreli_uzunluk % BLOK != 0 ||
        static_cast<unsigned char>(v.at(0)) != SURUM_BAYTI) {
        return std::nullopt;
    }
    const qsizetype imzali = v.size() - HMAC_UZUNLUGU;
    const auto beklenen = hmac_sha256(imza_anahtari_, v.constData(), static_cast<size_t>(imzali));
    // `CRYPTO_memcmp` takes the same time wherever the bytes differ, so its duration does not show
    // how much of a signature was right.
    if (!beklenen || CRYPTO_memcmp(beklenen->constData(), v.constData() + imzali, HMAC_UZUNLUGU) != 0) {
        return std::nullopt;
    }
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                                   reinterpret_cast<const unsigned char*>(sifre_anahtari_.constData()),
                                   reinterpret_cast<const unsigned char*>(v.constData()) + 9) != 1) {
        return std::nullopt;
    }
    // One block more than the cipher text, the room OpenSSL may ask for while padding is on.
    QByteArray duz(sifreli_uzunluk + BLOK, '\0');
    int n1 = 0;
    int n2 = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(duz.data()), &n1,
                          reinterpret_cast<const unsigned char*>(v.constData()) + BASLIK,
                          static_cast<int>(sifreli_uzunluk)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(duz.data()) + n1, &n2) != 1) {
        return std::nullopt;
    }
    // Drops the padding and the reserve: a 5-byte text comes from 16 bytes of cipher text and ends
    // with n1 + n2 = 5.
    duz.truncate(n1 + n2);
    return duz;
}

// Decrypts inside `veri` without a second buffer. `Bilinmiyor` means the bytes are untouched and
// `coz` may still try them; after `Gecersiz` they may already be overwritten. Only `Tamam` sets
// `*bas` and `*uzunluk`, which mark the plain text within `veri`.
Fernet::Sonuc Fernet::coz_yerinde(QByteArray& veri, qsizetype* bas, qsizetype* uzunluk) const {
    // The same white space that coz() trims.
    qsizetype ilk = 0;
    qsizetype son = veri.size();
    auto bosluk = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (ilk < son && bosluk(veri.at(ilk))) {
        ++ilk;
    }
    while (son > ilk && bosluk(veri.at(son - 1))) {
        --son;
    }
    // Check the form before changing anything, so that coz() can still read the original bytes.
    const qsizetype n = son - ilk;
    if (n % 4 != 0) {
        return Sonuc::Bilinmiyor;
    }
    for (qsizetype i = ilk; i < son; ++i) {
        const char c = veri.at(i);
        const bool harf = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        // "=" may stand only in the last two places, and in the last but one only if another "="
        // follows.
        if (!harf && !(c == '=' && i >= son - 2 && (i == son - 1 || veri.at(son - 1) == '='))) {
            return Sonuc::Bilinmiyor;
        }
    }
    // The non-const `data` first gives `veri` its own copy if its bytes are shared, so other
    // holders of the token keep it unchanged.
    char* p = veri.data() + ilk;
    const qsizetype ham = base64_coz_yerinde(p, n);
    if (ham < 0) {
        return Sonuc::Gecersiz;
    }
    const qsizetype sifreli_uzunluk = ham - BASLIK - HMAC_UZUNLUGU;
    if (sifreli_uzunluk < BLOK || sifreli_uzunluk % BLOK != 0 || sifreli_uzunluk > INT_MAX ||
        static_cast<unsigned char>(p[0]) != SURUM_BAYTI) {
        return Sonuc::Gecersiz;
    }
    const qsizetype imzali = ham - HMAC_UZUNLUGU;
    // Must come before the decryption, which overwrites the very bytes that were signed.
    const auto beklenen = hmac_sha256(imza_anahtari_, p, static_cast<size_t>(imzali));
    if (!beklenen || CRYPTO_memcmp(beklenen->constData(), p + imzali, HMAC_UZUNLUGU) != 0) {
        return Sonuc::Gecersiz;
    }
    Ctx ctx(EVP_CIPHER_CTX_new());
    auto* u = reinterpret_cast<unsigned char*>(p);
    // With padding off, the output is exactly as long as the input and can be written onto it. The
    // padding is therefore checked by hand further down.
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(sifre_anahtari_.constData()), u + 9) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        return Sonuc::Gecersiz;
    }
    int n1 = 0;
    int n2 = 0;
    if (EVP_DecryptUpdate(ctx.get(), u + BASLIK, &n1, u + BASLIK, static_cast<int>(sifreli_uzunluk)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), u + BASLIK + n1, &n2) != 1 || n1 + n2 != sifreli_uzunluk) {
        return Sonuc::Gecersiz;
    }
    // PKCS#7 padding, checked as the cipher's own final step checks it.
    const int dolgu = u[BASLIK + sifreli_uzunluk - 1];
    // The last byte states the padding length. For 16 bytes of cipher text that end in 11, the
    // last 11 bytes must all be 11, and the plain text has 5 bytes.
    if (dolgu < 1 || dolgu > BLOK) {
        return Sonuc::Gecersiz;
    }
    for (int i = 1; i <= dolgu; ++i) {
        if (u[BASLIK + sifreli_uzunluk - i] != dolgu) {
            return Sonuc::Gecersiz;
        }
    }
    *bas = ilk + BASLIK;
    *uzunluk = sifreli_uzunluk - dolgu;
    return Sonuc::Tamam;
}

// --- FernetAkisi -----------------------------------------------------------------------------------------

namespace {

// Signed bytes that make one chunk of the token's text.
constexpr qsizetype HAM_PARCA = FernetAkisi::PARCA / 4 * 3;
// Makes `HAM_PARCA` a multiple of three, so that no chunk before the last one contains padding
// signs.
static_assert(FernetAkisi::PARCA % 4 == 0);

// Two overloads let one deleter serve both the algorithm and its context.
struct MacSilici {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};

} // namespace

// Members are destroyed in reverse order, so the signing context goes before the algorithm it was
// made from.
struct FernetAkisi::Durum {
    Ctx sifre;
    std::unique_ptr<EVP_MAC, MacSilici> mac;
    std::unique_ptr<EVP_MAC_CTX, MacSilici> imza;
};

// A failed start does not throw: it sets `bozuk_`, and `ekle` and `bitir` then return false.
FernetAkisi::FernetAkisi(const Fernet& sifre, Cikis cikis)
    : d_(std::make_unique<Durum>()), cikis_(std::move(cikis)) {
    QByteArray iv(BLOK, '\0');
    bozuk_ = RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), BLOK) != 1 ||
             !baslat(sifre, static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), iv);
}

FernetAkisi::FernetAkisi(const Fernet& sifre, quint64 zaman, const QByteArray& iv, Cikis cikis)
    : d_(std::make_unique<Durum>()), cikis_(std::move(cikis)) {
    bozuk_ = !baslat(sifre, zaman, iv);
}

// Defined here because `Durum` must be a complete type where it is deleted.
FernetAkisi::~FernetAkisi() = default;

// Prepares cipher and signature and signs the header. On false the stream is unusable, and the
// constructors record that in `bozuk_`.
bool FernetAkisi::baslat(const Fernet& f, quint64 zaman, const QByteArray& iv) {
    if (iv.size() != BLOK || f.sifre_anahtari_.size() != BLOK || f.imza_anahtari_.isEmpty()) {
        return false;
    }
    d_->sifre.reset(EVP_CIPHER_CTX_new());
    if (!d_->sifre ||
        EVP_EncryptInit_ex(d_->sifre.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(f.sifre_anahtari_.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData())) != 1) {
        return false;
    }
    d_->mac.reset(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!d_->mac) {
        return false;
    }
    d_->imza.reset(EVP_MAC_CTX_new(d_->mac.get()));
    // A writable array, since OpenSSL's parameter takes a non-const pointer. It must live until
    // `EVP_MAC_init` has read it; the length 0 lets OpenSSL measure the text.
    char ozet[] = "SHA256";
    const OSSL_PARAM secenekler[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, ozet, 0),
                                     OSSL_PARAM_construct_end()};
    if (!d_->imza ||
        EVP_MAC_init(d_->imza.get(), reinterpret_cast<const unsigned char*>(f.imza_anahtari_.constData()),
                     static_cast<size_t>(f.imza_anahtari_.size()), secenekler) != 1) {
        return false;
    }
    ham_.reserve(2 * HAM_PARCA + 2 * BLOK + HMAC_UZUNLUGU);
    char baslik[BASLIK];
    baslik[0] = static_cast<char>(SURUM_BAYTI);
    for (int i = 0; i < 8; ++i) {
        baslik[1 + i] = static_cast<char>((zaman >> (8 * (7 - i))) & 0xFF);
    }
    std::copy(iv.constData(), iv.constData() + BLOK, baslik + 9);
    // The signature must see the bytes in token order, so the header goes in before any cipher
    // text.
    if (EVP_MAC_update(d_->imza.get(), reinterpret_cast<const unsigned char*>(baslik), BASLIK) != 1) {
        return false;
    }
    ham_.append(baslik, BASLIK);
    return true; // handed out with the first cipher text
}

// Can be called again and again with pieces of any size; `bitir` must follow to complete the
// token. True does not mean that all the text was handed out, as a rest can wait in `ham_` and in
// the cipher.
bool FernetAkisi::ekle(const char* p, qsizetype n) {
    if (bozuk_ || bitti_ || n < 0) {
        return false;
    }
    for (qsizetype i = 0; i < n;) {
        const qsizetype dilim = std::min(HAM_PARCA, n - i);
        const qsizetype once = ham_.size();
        // The cipher may release up to 15 bytes held back from the call before, so a slice needs
        // one block of extra room.
        ham_.resize(once + dilim + BLOK);
        auto* hedef = reinterpret_cast<unsigned char*>(ham_.data()) + once;
        int yazilan = 0;
        if (EVP_EncryptUpdate(d_->sifre.get(), hedef, &yazilan, reinterpret_cast<const unsigned char*>(p + i),
                              static_cast<int>(dilim)) != 1 ||
            EVP_MAC_update(d_->imza.get(), hedef, static_cast<size_t>(yazilan)) != 1) {
            // Final, because cipher and signature may no longer agree on what was processed.
            bozuk_ = true;
            return false;
        }
        // Keeps only what came out: a first piece of 20 bytes yields 16, and the other 4 wait in
        // the cipher.
        ham_.resize(once + yazilan);
        i += dilim;
        if (!dagit(false)) {
            return false;
        }
    }
    return true;
}

bool FernetAkisi::bitir() {
    if (bozuk_ || bitti_) {
        return false;
    }
    // Set before the work, so that a second call is refused whether or not this one succeeds.
    bitti_ = true;
    const qsizetype once = ham_.size();
    ham_.resize(once + BLOK + HMAC_UZUNLUGU);
    auto* hedef = reinterpret_cast<unsigned char*>(ham_.data()) + once;
    int son_blok = 0;
    size_t imza = 0;
    // The padded last block is signed first; the signature then lands right behind it and is not
    // part of what it covers.
    if (EVP_EncryptFinal_ex(d_->sifre.get(), hedef, &son_blok) != 1 ||
        EVP_MAC_update(d_->imza.get(), hedef, static_cast<size_t>(son_blok)) != 1 ||
        EVP_MAC_final(d_->imza.get(), hedef + son_blok, &imza, HMAC_UZUNLUGU) != 1 || imza != HMAC_UZUNLUGU) {
        bozuk_ = true;
        return false;
    }
    ham_.resize(once + son_blok + HMAC_UZUNLUGU);
    return dagit(true);
}

// Turns the waiting bytes into text, in full chunks only unless `son` is set. Were `PARCA` 8, 14
// waiting bytes would give two chunks of 6 and keep 2; with `son` these would follow as four
// characters ending in "=".
bool FernetAkisi::dagit(bool son) {
    qsizetype bas = 0;
    while (ham_.size() - bas >= HAM_PARCA || (son && bas < ham_.size())) {
        // Whole groups of three, but for the very last chunk, which takes the padding.
        const qsizetype n = std::min(HAM_PARCA, ham_.size() - bas);
        metin_.resize((n + 2) / 3 * 4);
        base64_icine(ham_.constData() + bas, n, metin_.data());
        bas += n;
        // The receiver must use the text during the call, as `metin_` is overwritten by the next
        // chunk. If it returns false the stream ends for good, and `cikis_durdu_` tells this apart
        // from a cipher failure.
        if (!cikis_(metin_.constData(), metin_.size())) {
            cikis_durdu_ = true;
            bozuk_ = true;
            return false;
        }
        verilen_ += metin_.size();
    }
    // Removed once after the loop, so the rest is moved only one time however many chunks went
    // out.
    ham_.remove(0, bas);
    return true;
}

// --- SecurityManager ------------------------------------------------------------------------------------

std::optional<Fernet> SecurityManager::get_cipher() {
    const KurulumDegerleri& k = kurulum();
    // An empty secret would still hash to a usable key, so it is refused here.
    if (!k.gecerli || k.gizli_kelime.isEmpty()) {
        return std::nullopt;
    }
    return Fernet::turet(k.gizli_kelime.toUtf8());
}

QString SecurityManager::sifrele(const QString& metin) {
    if (metin.isEmpty()) {
        return {};
    }
    const auto f = get_cipher();
    if (!f) {
        // Throws instead of returning the plain text, so that a caller cannot store it in the
        // belief that it is encrypted.
        throw SifrelemeHatasi("Şifreleme anahtarı kullanılamıyor");
    }
    const auto token = f->sifrele(metin.toUtf8());
    if (!token) {
        throw SifrelemeHatasi("Metin şifrelenemedi");
    }
    return QString::fromLatin1(*token);
}

// Without a key, or when the text is no valid token for it, the input comes back unchanged. Text
// that was stored unencrypted therefore passes through, and the caller gets no sign of which case
// it was.
QString SecurityManager::coz(const QString& sifreli_metin) {
    if (sifreli_metin.isEmpty()) {
        return {};
    }
    const auto f = get_cipher();
    if (!f) {
        return sifreli_metin;
    }
    const auto duz = f->coz(sifreli_metin.toUtf8());
    if (!duz) {
        return sifreli_metin;
    }
    return QString::fromUtf8(*duz);
}

} // namespace mirvelta
