#pragma once
// The check for required components, run first thing at start: when one is missing the user sees one
// error box listing the missing ones and the program ends before anything else is loaded.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace mirvelta {

// One required component: its name in the message and a probe that tells whether it works.
struct KutuphaneSinamasi {
    QString ad;
    std::function<bool()> sina;
};

inline constexpr const char* EKSIK_KUTUPHANE_BASLIGI = "Eksik Kütüphane";

// Display names of the four components, in the order they are checked.
QString fernet_kutuphanesi_adi();
QString tarih_secici_adi();
QString word_kutuphaneleri_adi();
QString pdf_metin_kutuphanesi_adi();

// Probes of the components the core library links: each does a small real task with it.
bool fernet_sinamasi();             // AES-128-CBC, HMAC-SHA256 and random bytes through OpenSSL
bool word_kutuphaneleri_sinamasi(); // a zip archive written and read back in memory, its XML parsed
bool pdf_metin_sinamasi();          // text extracted from a small PDF held in memory

// The small PDF of that probe: one page with one line of `metin` (Latin-1, no parentheses) in a standard
// font; an empty `metin` gives a page without text.
QByteArray kucuk_pdf(const QByteArray& metin);

// The four components in order; the date-picker probe comes from the interface library.
QList<KutuphaneSinamasi> standart_sinamalar(std::function<bool()> tarih_secici_sinamasi);

// Names of the components whose probe fails (or throws), in the given order.
QStringList eksik_kutuphaneler(const QList<KutuphaneSinamasi>& sinamalar);

// The text of the error box for the missing components.
QString eksik_kutuphane_mesaji(const QStringList& eksikler);

using EksikKutuphaneGosterici = std::function<void(const QString& baslik, const QString& mesaj)>;
using SurecBitirici = std::function<void(int durum)>;

// The status the process ends with when a component is missing.
inline constexpr int EKSIK_KUTUPHANE_CIKIS_DURUMU = 1;

// Runs the probes. All present: returns true and shows nothing. Otherwise shows the message through
// `goster` (which blocks until the box is closed) and ends the process through `bitir` with status 1;
// `bitir` defaults to std::exit. Returns false only when `bitir` returns (tests).
bool kutuphane_kontrol(const QList<KutuphaneSinamasi>& sinamalar, const EksikKutuphaneGosterici& goster,
                       const SurecBitirici& bitir = {});

} // namespace mirvelta
