#include "pdf_metin.h"

#include <QFile>

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <limits>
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
        const std::unique_ptr<poppler::document> belge = belge_ac(yol, baytlar, sonuc.neden);
        if (!belge) {
            return sonuc;
        }
        QString birlesik;
        const int sayfa_sayisi = belge->pages();
        for (int i = 0; i < sayfa_sayisi; ++i) {
            std::unique_ptr<poppler::page> sayfa(belge->create_page(i));
            if (sayfa) {
                birlesik += metin(sayfa->text(poppler::rectf(), poppler::page::raw_order_layout));
            }
            birlesik += QLatin1Char('\n');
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
