#include "pdf_metin.h"

#include <QFile>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <cctype>
#include <limits>
#include <optional>
#include <memory>
#include <mutex>

namespace mirvelta {

namespace {

// poppler writes its complaints about damaged files to stderr; the reader reports its own reason instead.
void sessiz(const std::string&, void*) {}

void poppler_sustur() {
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] { poppler::set_debug_error_function(&sessiz, nullptr); });
}

// The page objects the file's bytes hold ("/Type /Page", not "/Pages"), at most `sinir`.
int sayfa_nesneleri(const QByteArray& b, int sinir) {
    static const QByteArray TUR = QByteArrayLiteral("/Type");
    int n = 0;
    for (qsizetype i = b.indexOf(TUR); i >= 0 && n < sinir; i = b.indexOf(TUR, i + TUR.size())) {
        qsizetype j = i + TUR.size();
        while (j < b.size() && (b.at(j) == ' ' || b.at(j) == '\r' || b.at(j) == '\n' || b.at(j) == '\t')) {
            ++j;
        }
        if (b.mid(j, 5) != "/Page") {
            continue;
        }
        const qsizetype k = j + 5;
        const bool ad_bitti = k >= b.size() || !std::isalnum(static_cast<unsigned char>(b.at(k)));
        if (ad_bitti) {
            ++n;
        }
    }
    return n;
}

// A page tree whose /Count states more pages than the file has objects is read as holding none. Each
// such count is written as the number of page objects found, in the same number of bytes (blanks
// before the digits), so every offset of the file stays valid. No value when nothing could be mended.
std::optional<QByteArray> sayimi_duzelt(const QByteArray& b, int sayfa) {
    static const QByteArray SAYIM = QByteArrayLiteral("/Count");
    const QByteArray yeni = QByteArray::number(sayfa);
    QByteArray d = b;
    bool degisti = false;
    for (qsizetype i = d.indexOf(SAYIM); i >= 0; i = d.indexOf(SAYIM, i + SAYIM.size())) {
        qsizetype bas = i + SAYIM.size();
        while (bas < d.size() && (d.at(bas) == ' ' || d.at(bas) == '\r' || d.at(bas) == '\n')) {
            ++bas;
        }
        qsizetype son = bas;
        while (son < d.size() && std::isdigit(static_cast<unsigned char>(d.at(son)))) {
            ++son;
        }
        const qsizetype genislik = son - (i + SAYIM.size());
        if (son == bas || genislik <= yeni.size()) {
            continue;
        }
        bool ok = false;
        if (d.mid(bas, son - bas).toLongLong(&ok) <= sayfa && ok) {
            continue;
        }
        d.replace(i + SAYIM.size(), genislik, QByteArray(genislik - yeni.size(), ' ') + yeni);
        degisti = true;
    }
    if (!degisti) {
        return std::nullopt;
    }
    return d;
}

QString metin(const poppler::ustring& u) {
    const poppler::byte_array b = u.to_utf8();
    return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
}

} // namespace

namespace {

// Opens the document at `yol`; its bytes stay in `baytlar`, which the document reads without a copy, so
// the document must not outlive them. No document (and the reason in `neden`) on failure.
std::unique_ptr<poppler::document> belge_ac(const QString& yol, QByteArray& baytlar, QString& neden) {
    poppler_sustur();
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        neden = QStringLiteral("Dosya açılamadı: ") + dosya.errorString();
        return nullptr;
    }
    baytlar = dosya.readAll();
    if (dosya.error() != QFileDevice::NoError) {
        neden = QStringLiteral("Dosya okunamadı: ") + dosya.errorString();
        return nullptr;
    }
    if (baytlar.size() > std::numeric_limits<int>::max()) {
        neden = QStringLiteral("Dosya çok büyük.");
        return nullptr;
    }
    std::unique_ptr<poppler::document> belge(
        poppler::document::load_from_raw_data(baytlar.constData(), static_cast<int>(baytlar.size())));
    if (!belge) {
        neden = QStringLiteral("Dosya geçerli bir PDF değil veya bozuk.");
        return nullptr;
    }
    if (belge->is_locked()) {
        neden = QStringLiteral("PDF parola ile korunuyor.");
        return nullptr;
    }
    return belge;
}

} // namespace

PdfMetni pdf_metni_oku(const QString& yol) {
    PdfMetni sonuc;
    try {
        QByteArray baytlar;
        std::unique_ptr<poppler::document> belge = belge_ac(yol, baytlar, sonuc.neden);
        if (!belge) {
            return sonuc;
        }
        if (belge->pages() <= 0) {
            // A stated page count beyond what the file holds: read the pages it has.
            const int bulunan = sayfa_nesneleri(baytlar, PDF_EN_COK_SAYFA + 1);
            if (bulunan > 0) {
                if (auto duzeltilmis = sayimi_duzelt(baytlar, bulunan)) {
                    belge.reset();
                    baytlar = std::move(*duzeltilmis);
                    belge.reset(poppler::document::load_from_raw_data(baytlar.constData(),
                                                                      static_cast<int>(baytlar.size())));
                    if (!belge || belge->is_locked()) {
                        sonuc.neden = QStringLiteral("Dosya geçerli bir PDF değil veya bozuk.");
                        return sonuc;
                    }
                }
            }
        }
        // The stated count only bounds the walk: a page the file does not hold ends it, so a count that
        // lies costs nothing, and no more than PDF_EN_COK_SAYFA pages are ever taken.
        QString birlesik;
        const int bildirilen = belge->pages();
        int okunan = 0;
        for (int i = 0; i < bildirilen && i < PDF_EN_COK_SAYFA; ++i) {
            std::unique_ptr<poppler::page> sayfa(belge->create_page(i));
            if (!sayfa) {
                break;
            }
            birlesik += metin(sayfa->text(poppler::rectf(), poppler::page::raw_order_layout));
            birlesik += QLatin1Char('\n');
            ++okunan;
        }
        if (okunan == PDF_EN_COK_SAYFA && bildirilen > PDF_EN_COK_SAYFA &&
            std::unique_ptr<poppler::page>(belge->create_page(PDF_EN_COK_SAYFA))) {
            sonuc.uyari = QStringLiteral("Belge %1 sayfadan uzun; yalnızca ilk %1 sayfası okundu.")
                              .arg(PDF_EN_COK_SAYFA);
        }
        sonuc.okundu = true;
        sonuc.metin = birlesik.trimmed();
    } catch (const std::exception& e) {
        sonuc = {};
        sonuc.neden = QString::fromUtf8(e.what());
    } catch (...) {
        sonuc = {};
        sonuc.neden = QStringLiteral("Bilinmeyen hata");
    }
    return sonuc;
}

bool pdf_sayfa_sayfa_oku(const QString& yol, const std::function<bool(const QString&)>& sayfa_al,
                         QString* neden) {
    QString sebep;
    bool tamam = false;
    try {
        QByteArray baytlar;
        const std::unique_ptr<poppler::document> belge = belge_ac(yol, baytlar, sebep);
        if (belge) {
            tamam = true;
            const int sayfa_sayisi = belge->pages();
            for (int i = 0; i < sayfa_sayisi; ++i) {
                std::unique_ptr<poppler::page> sayfa(belge->create_page(i));
                if (!sayfa) {
                    sebep = QStringLiteral("Sayfa okunamadı: %1").arg(i + 1);
                    tamam = false;
                    break;
                }
                if (!sayfa_al(metin(sayfa->text(poppler::rectf(), poppler::page::raw_order_layout)))) {
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        sebep = QString::fromUtf8(e.what());
        tamam = false;
    } catch (...) {
        sebep = QStringLiteral("Bilinmeyen hata");
        tamam = false;
    }
    if (neden != nullptr) {
        *neden = tamam ? QString() : sebep;
    }
    return tamam;
}

} // namespace mirvelta
