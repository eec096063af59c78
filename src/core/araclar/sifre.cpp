#include "sifre.h"

#include "core/kurulum.h"

#include <QDateTime>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace mirvelta {

namespace {

constexpr int ANAHTAR_UZUNLUGU = 32;
constexpr int BLOK = 16;
constexpr int HMAC_UZUNLUGU = 32;
constexpr int BASLIK = 1 + 8 + BLOK; // version, time stamp, IV
constexpr unsigned char SURUM_BAYTI = 0x80;

struct CtxSilici {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxSilici>;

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

std::optional<QByteArray> base64_coz(const QByteArray& metin) {
    auto sonuc = QByteArray::fromBase64Encoding(metin, QByteArray::Base64UrlEncoding |
                                                           QByteArray::AbortOnBase64DecodingErrors);
    if (!sonuc) {
        return std::nullopt;
    }
    return *sonuc;
}

} // namespace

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

std::optional<QByteArray> Fernet::anahtar_turet(const QByteArray& malzeme) {
    QByteArray ozet(SHA256_DIGEST_LENGTH, '\0');
    if (SHA256(reinterpret_cast<const unsigned char*>(malzeme.constData()),
               static_cast<size_t>(malzeme.size()),
               reinterpret_cast<unsigned char*>(ozet.data())) == nullptr) {
        return std::nullopt;
    }
    return ozet.toBase64(QByteArray::Base64UrlEncoding);
}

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
    QByteArray iv(BLOK, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), BLOK) != 1) {
        return std::nullopt;
    }
    return sifrele(duz, static_cast<quint64>(QDateTime::currentSecsSinceEpoch()), iv);
}

std::optional<QByteArray> Fernet::sifrele(const QByteArray& duz, quint64 zaman, const QByteArray& iv) const {
    if (iv.size() != BLOK || sifre_anahtari_.size() != BLOK) {
        return std::nullopt;
    }
    QByteArray govde;
    govde.reserve(BASLIK + duz.size() + BLOK + HMAC_UZUNLUGU);
    govde.append(static_cast<char>(SURUM_BAYTI));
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
    QByteArray sifreli(duz.size() + BLOK, '\0');
    int n1 = 0;
    int n2 = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(sifreli.data()), &n1,
                          reinterpret_cast<const unsigned char*>(duz.constData()),
                          static_cast<int>(duz.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(sifreli.data()) + n1, &n2) != 1) {
        return std::nullopt;
    }
    sifreli.truncate(n1 + n2);
    govde.append(sifreli);
    const auto imza = hmac_sha256(imza_anahtari_, govde.constData(), static_cast<size_t>(govde.size()));
    if (!imza) {
        return std::nullopt;
    }
    govde.append(*imza);
    return govde.toBase64(QByteArray::Base64UrlEncoding);
}

std::optional<QByteArray> Fernet::coz(const QByteArray& token) const {
    const auto ham = base64_coz(token.trimmed());
    if (!ham) {
        return std::nullopt;
    }
    const QByteArray& v = *ham;
    const qsizetype sifreli_uzunluk = v.size() - BASLIK - HMAC_UZUNLUGU;
    if (sifreli_uzunluk < BLOK || sifreli_uzunluk % BLOK != 0 ||
        static_cast<unsigned char>(v.at(0)) != SURUM_BAYTI) {
        return std::nullopt;
    }
    const qsizetype imzali = v.size() - HMAC_UZUNLUGU;
    const auto beklenen = hmac_sha256(imza_anahtari_, v.constData(), static_cast<size_t>(imzali));
    if (!beklenen || CRYPTO_memcmp(beklenen->constData(), v.constData() + imzali, HMAC_UZUNLUGU) != 0) {
        return std::nullopt;
    }
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                                   reinterpret_cast<const unsigned char*>(sifre_anahtari_.constData()),
                                   reinterpret_cast<const unsigned char*>(v.constData()) + 9) != 1) {
        return std::nullopt;
    }
    QByteArray duz(sifreli_uzunluk + BLOK, '\0');
    int n1 = 0;
    int n2 = 0;
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(duz.data()), &n1,
                          reinterpret_cast<const unsigned char*>(v.constData()) + BASLIK,
                          static_cast<int>(sifreli_uzunluk)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(duz.data()) + n1, &n2) != 1) {
        return std::nullopt;
    }
    duz.truncate(n1 + n2);
    return duz;
}

// --- SecurityManager ------------------------------------------------------------------------------------

std::optional<Fernet> SecurityManager::get_cipher() {
    const KurulumDegerleri& k = kurulum();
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
        throw SifrelemeHatasi("Şifreleme anahtarı kullanılamıyor");
    }
    const auto token = f->sifrele(metin.toUtf8());
    if (!token) {
        throw SifrelemeHatasi("Metin şifrelenemedi");
    }
    return QString::fromLatin1(*token);
}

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
