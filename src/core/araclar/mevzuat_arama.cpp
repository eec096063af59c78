/*
 * Finds the PDF files of a folder whose text holds a search term, and builds the texts that show
 * the outcome. `mevzuat_ara` lists the folder and hands each PDF to `pdf_icinde_ara`, which reads
 * it page by page through `pdf_sayfa_sayfa_oku`. The term must go through `arama_metni` first,
 * because only the page text is lower-cased during the search. The functions share no changing
 * state.
 */
#include "mevzuat_arama.h"

#include "pdf_metin.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace mirvelta {

const QList<MevzuatBelgesi>& mevzuat_butonlari() {
    static const QList<MevzuatBelgesi> b{
        {QStringLiteral("2026 Arabuluculuk\nÜcret Tarifesi"), QStringLiteral("💰"),
         QStringLiteral("2026 Yılı Arabuluculuk Asgari Ücret Tarifesi.pdf"), QStringLiteral("#27ae60")},
        {QStringLiteral("2026 Uzlaştırmacı\nÜcret Tarifesi"), QStringLiteral("💵"),
         QStringLiteral("2026 Yili Uzlastirmaci Asgari Ucret Tarifesi.pdf"), QStringLiteral("#3498db")},
        {QStringLiteral("Arabuluculuk Kanunu\n(6325)"), QStringLiteral("⚖️"),
         QStringLiteral("HUKUK UYUŞMAZLIKLARINDA ARABULUCULUK KANUNU.pdf"), QStringLiteral("#9b59b6")},
        {QStringLiteral("Arabuluculuk\nYönetmeliği"), QStringLiteral("📋"),
         QStringLiteral("HUKUK UYUŞMAZLIKLARINDA ARABULUCULUK KANUNU YÖNETMELİĞİ.pdf"), QStringLiteral("#e67e22")},
        {QStringLiteral("CMK & Uzlaştırma\nHükümleri"), QStringLiteral("👮"),
         QStringLiteral("Ceza Muhakemesinde Uzlaştırma.pdf"), QStringLiteral("#e74c3c")},
    };
    return b;
}

// A text that is no colour comes back unchanged. "#27ae60" is 39, 174, 96; times 0.8 and cut this
// gives 31, 139, 76, so "#1f8b4c".
QString darken_color(const QString& renk) {
    const QColor c = QColor::fromString(renk);
    if (!c.isValid()) {
        return renk;
    }
    const auto koyu = [](int v) { return static_cast<int>(std::trunc(v * 0.8)); };
    // Each part is padded to two digits: a value of 8 must give "08", or the colour would be too
    // short.
    return QStringLiteral("#%1%2%3")
        .arg(koyu(c.red()), 2, 16, QLatin1Char('0'))
        .arg(koyu(c.green()), 2, 16, QLatin1Char('0'))
        .arg(koyu(c.blue()), 2, 16, QLatin1Char('0'));
}

QString mevzuat_klasoru(const QString& kaynak_dizini) {
    return QDir(kaynak_dizini).filePath(QStringLiteral("mevzuat"));
}

QString arama_metni(const QString& girilen) {
    // QString::toLower is the language-independent mapping, with "İ" as "i" and a combining dot above.
    return girilen.trimmed().toLower();
}

bool pdf_icinde_ara(const QString& yol, const QString& aranan) {
    bool bulundu = false;
    // The callback returns false on a match, which ends the reading. Each page is tested alone, so
    // a phrase that runs over a page break is not found.
    const bool okundu = pdf_sayfa_sayfa_oku(yol, [&](const QString& sayfa) {
        bulundu = sayfa.toLower().contains(aranan);
        return !bulundu;
    });
    return okundu && bulundu;
}

MevzuatSonucu mevzuat_ara(const QString& klasor, const QString& aranan) {
    MevzuatSonucu s;
    const QFileInfo bilgi(klasor);
    if (!bilgi.isDir()) {
        s.hata = QStringLiteral("Klasör bulunamadı");
        return s;
    }
    const QDir dizin(klasor);
    // Tells a folder that may not be listed from one that has no matches, since both would give an
    // empty list.
    if (!dizin.isReadable()) {
        s.hata = QStringLiteral("Klasör okunamadı: ") + QDir::toNativeSeparators(klasor);
        return s;
    }
    // Subfolders are not searched. The sorting here is also the order of the results.
    const QFileInfoList girdiler =
        dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : girdiler) {
        if (!f.fileName().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            continue;
        }
        // A PDF that cannot be read counts as no match and does not stop the search of the others.
        if (pdf_icinde_ara(f.filePath(), aranan)) {
            s.dosyalar << f.fileName();
        }
    }
    return s;
}

QString mevzuat_sonuc_basligi(qsizetype adet) {
    return QStringLiteral("🔍 %1 belge bulundu:").arg(adet);
}

QString mevzuat_bulunamadi(const QString& aranan) {
    return QStringLiteral("❌ '%1' bulunamadı").arg(aranan);
}

QString mevzuat_hata_metni(const QString& hata) {
    return QStringLiteral("❌ ") + hata;
}

QString mevzuat_sonuc_dugmesi(const QString& dosya) {
    return QStringLiteral("📄 ") + dosya;
}

QString mevzuat_dosya_yok(const QString& dosya, const QString& klasor) {
    // Both values go into one `arg` call, so a "%2" inside a file name is not taken for a place to
    // fill.
    return QStringLiteral("'%1' dosyası mevzuat klasöründe bulunamadı.\n\nKlasör: %2")
        .arg(dosya, QDir::toNativeSeparators(klasor));
}

} // namespace mirvelta
