#pragma once
// Fernet tokens and the text cipher SecurityManager.
//
// A Fernet token is URL-safe Base64 (with padding) of: version byte 0x80, 8-byte big-endian time stamp,
// 16-byte random IV, AES-128-CBC cipher text with PKCS#7 padding, and HMAC-SHA256 over everything before it.
// The key is URL-safe Base64 of 32 bytes: the first 16 sign, the last 16 encipher. Time stamps are written
// but never checked: tokens do not expire.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace mirvelta {

class FernetAkisi;

class Fernet {
public:
    // A cipher from a Fernet key text; no value when it is not URL-safe Base64 of 32 bytes.
    static std::optional<Fernet> anahtardan(const QByteArray& anahtar);
    // The Fernet key of some key material: URL-safe Base64 of SHA-256(malzeme), 44 characters.
    static std::optional<QByteArray> anahtar_turet(const QByteArray& malzeme);
    // The cipher of that key.
    static std::optional<Fernet> turet(const QByteArray& malzeme);

    // A new token over `duz` (time stamp now, random IV); no value when enciphering fails.
    std::optional<QByteArray> sifrele(const QByteArray& duz) const;
    // A token over `n` bytes at `p` (time stamp now, random IV), without copying them first.
    std::optional<QByteArray> sifrele(const char* p, qsizetype n) const;
    // A token with the given time stamp and IV (16 bytes), for fixed test vectors.
    std::optional<QByteArray> sifrele(const QByteArray& duz, quint64 zaman, const QByteArray& iv) const;
    std::optional<QByteArray> sifrele(const char* p, qsizetype n, quint64 zaman, const QByteArray& iv) const;
    // A token over `duz` (time stamp now, random IV), the same as sifrele(duz.data(), duz.size()); `duz` is
    // emptied and freed as soon as it is enciphered, before the token's Base64 is made, so a large text
    // never stands beside both.
    std::optional<QByteArray> sifrele_ve_birak(std::string&& duz) const;
    // The plain bytes; no value when the token is malformed or was not made under this key.
    // Leading and trailing ASCII white space is ignored.
    std::optional<QByteArray> coz(const QByteArray& token) const;

    // Deciphers a large token in its own buffer, as coz() does, without further copies: the plain bytes
    // end up in `veri` from *bas for *uzunluk bytes. Bilinmiyor when the token is not written in the
    // canonical padded form (the caller then uses coz() on the original bytes, which this leaves
    // unchanged in that case).
    enum class Sonuc { Tamam, Gecersiz, Bilinmiyor };
    Sonuc coz_yerinde(QByteArray& veri, qsizetype* bas, qsizetype* uzunluk) const;

private:
    friend class FernetAkisi;
    Fernet() = default;
    // The signed token before its Base64: version, time stamp, IV, cipher text and HMAC.
    std::optional<QByteArray> imzali_govde(const char* p, qsizetype n, quint64 zaman,
                                           const QByteArray& iv) const;
    QByteArray imza_anahtari_;
    QByteArray sifre_anahtari_;
};

// A token made while its plain bytes are still coming, byte for byte the token sifrele() makes of all of
// them with the same time stamp and IV: the plain bytes go in with ekle() in chunks of any size, and the
// token's text comes out through `cikis` in chunks of PARCA characters (whole Base64 groups), the rest with
// the padding from bitir(). It never holds more than a chunk of the plain bytes or of the token.
class FernetAkisi {
public:
    // Receives each chunk of the token's text in order; false stops the token (ekle and bitir then fail).
    using Cikis = std::function<bool(const char* p, qsizetype n)>;
    static constexpr qsizetype PARCA = 64 * 1024;

    // Time stamp now, random IV.
    FernetAkisi(const Fernet& sifre, Cikis cikis);
    // The given time stamp and IV (16 bytes), for fixed test vectors.
    FernetAkisi(const Fernet& sifre, quint64 zaman, const QByteArray& iv, Cikis cikis);
    ~FernetAkisi();
    FernetAkisi(const FernetAkisi&) = delete;
    FernetAkisi& operator=(const FernetAkisi&) = delete;

    bool ekle(const char* p, qsizetype n);
    // Ends the cipher text, appends the HMAC and hands out the rest; true once the whole token is out.
    bool bitir();
    // Whether a failure came from `cikis` refusing a chunk (else from the cipher).
    bool cikis_durdurdu() const { return cikis_durdu_; }
    // Characters of the token handed out so far.
    qint64 verilen() const { return verilen_; }

private:
    bool baslat(const Fernet& sifre, quint64 zaman, const QByteArray& iv);
    bool ham_ekle(const char* p, qsizetype n);
    bool dagit(bool son);

    struct Durum;
    std::unique_ptr<Durum> d_;
    Cikis cikis_;
    QByteArray ham_;   // signed bytes not yet in Base64 (fewer than a chunk's worth after each call)
    QByteArray metin_; // one chunk of the token's text
    qint64 verilen_ = 0;
    bool bozuk_ = false;
    bool bitti_ = false;
    bool cikis_durdu_ = false;
};

// The machine-bound cipher of the enciphered settings values and the Drive sign-in: Fernet under
// SHA-256 of the key phrase immediately followed by the machine identifier.
std::optional<Fernet> cihaz_sifresi_turet(const QString& gizli_kelime, const QString& makine_kimligi);

// Raised by SecurityManager::sifrele when no token can be made; clear text is never handed back instead.
class SifrelemeHatasi : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text cipher of values such as the mail password: Fernet under SHA-256 of the installation's key phrase.
// Its tokens are not tied to the machine. Keeps no state; the key is derived at every call.
class SecurityManager {
public:
    // No value when the installation's key phrase is not valid or the key cannot be derived.
    static std::optional<Fernet> get_cipher();
    // The token of the UTF-8 text; empty text for empty input. Throws SifrelemeHatasi on failure.
    static QString sifrele(const QString& metin);
    // The clear text of a token of get_cipher(); empty text for empty input; the input unchanged when it
    // is no token under that key (a password stored plain reads as it is).
    static QString coz(const QString& sifreli_metin);
};

} // namespace mirvelta
