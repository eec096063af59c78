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

PdfMetni pdf_metni_oku(const QString& yol) {
    PdfMetni sonuc;
    try {
        poppler_sustur();
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly)) {
            sonuc.neden = QStringLiteral("Dosya açılamadı: ") + dosya.errorString();
            return sonuc;
        }
        const QByteArray baytlar = dosya.readAll();
        if (dosya.error() != QFileDevice::NoError) {
            sonuc.neden = QStringLiteral("Dosya okunamadı: ") + dosya.errorString();
            return sonuc;
        }
        if (baytlar.size() > std::numeric_limits<int>::max()) {
            sonuc.neden = QStringLiteral("Dosya çok büyük.");
            return sonuc;
        }
        // The document reads from `baytlar` without a copy, so it must not outlive it.
        std::unique_ptr<poppler::document> belge(
            poppler::document::load_from_raw_data(baytlar.constData(), static_cast<int>(baytlar.size())));
        if (!belge) {
            sonuc.neden = QStringLiteral("Dosya geçerli bir PDF değil veya bozuk.");
            return sonuc;
        }
        if (belge->is_locked()) {
            sonuc.neden = QStringLiteral("PDF parola ile korunuyor.");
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

} // namespace mirvelta
