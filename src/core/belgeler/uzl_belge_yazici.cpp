/*
 * Writes a Word document from a template file and, when asked, has a PDF made from the saved
 * result. The template path is resolved first, the filled .docx is saved next, and the PDF step
 * reads that saved file, so it must follow a successful save. A YazmaSonucu starts as Tur::Hata,
 * so a return that leaves the kind alone reports failure.
 */
#include "uzl_belge_yazici.h"

#include "core/sabitler.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace mirvelta::belgeler::uzl {

std::optional<QString> word_sablon_yolu(const QString& sablon_adi) {
    // Checked before the name is joined to the folder, because path parts in it could lead
    // elsewhere.
    if (!udf::guvenli_ad(sablon_adi)) {
        return std::nullopt;
    }
    const QString yol = QDir(KAYNAK_DIZINI()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA/") + sablon_adi);
    // A folder of that name also counts as a missing template.
    if (!QFileInfo(yol).isFile()) {
        return std::nullopt;
    }
    return yol;
}

YazmaSonucu word_belgesi_yaz(const QString& sablon_yolu, const QString& docx_yolu, const udf::VeriSozlugu& sozluk,
                             const word::DoldurmaBaglami& baglam) {
    YazmaSonucu s;
    word::WordBelgesi belge;
    QString hata;
    if (!belge.ac(sablon_yolu, &hata)) {
        qWarning().noquote() << QStringLiteral("Hata oluştu: %1").arg(hata);
        s.baslik = QStringLiteral("Hata");
        s.mesaj = QStringLiteral("İşlem sırasında bir hata oluştu:\n%1").arg(hata);
        return s;
    }
    word::belgeyi_doldur(belge, sozluk, baglam);
    switch (belge.kaydet(docx_yolu, &hata)) {
    case word::KayitSonucu::Tamam:
        s.tur = YazmaSonucu::Tur::Tamam;
        s.yol = docx_yolu;
        return s;
    case word::KayitSonucu::IzinYok:
        s.baslik = QStringLiteral("Hata");
        s.mesaj = QStringLiteral("Dosya açık olabilir:\n%1\nLütfen kapatıp tekrar deneyin.").arg(docx_yolu);
        return s;
    // Leaves the switch for the general save error below, which carries the writer's own text; the
    // kind stays Hata.
    case word::KayitSonucu::Hata:
        break;
    }
    s.baslik = QStringLiteral("Kayıt Hatası");
    s.mesaj = QStringLiteral("Dosya kaydedilemedi: %1").arg(hata);
    return s;
}

YazmaSonucu pdf_yaz(const QString& docx_yolu, const QString& pdf_yolu,
                    const std::vector<std::unique_ptr<platform::PdfDonusturucu>>& yollar) {
    YazmaSonucu s;
    const platform::PdfSonucu p = platform::belgeyi_pdfe_donustur(docx_yolu, pdf_yolu, yollar);
    if (p.basarili) {
        s.tur = YazmaSonucu::Tur::Tamam;
        s.yol = pdf_yolu;
        return s;
    }
    // The routes' errors go to the log alone; the user gets one short message.
    for (const QString& h : p.hatalar) {
        qWarning().noquote() << QStringLiteral("PDF dönüştürülemedi: %1").arg(h);
    }
    // tamam() is false here although the path is filled in, so a caller must look at the kind
    // before dropping the result.
    s.tur = YazmaSonucu::Tur::Uyari;
    s.baslik = QStringLiteral("PDF Hatası");
    s.mesaj = QStringLiteral("PDF dönüştürülemedi, Word dosyası oluşturuldu.");
    s.yol = docx_yolu;
    return s;
}

} // namespace mirvelta::belgeler::uzl
