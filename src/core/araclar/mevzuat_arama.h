#pragma once
// The legislation folder: its five fixed documents, and the full-text search over every "*.pdf" of the
// folder, page by page, stopping at the first page that holds the text. Plain code that touches no widget;
// the window runs mevzuat_ara on a worker thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta {

struct MevzuatBelgesi {
    QString baslik; // two lines
    QString ikon;
    QString dosya; // in the legislation folder
    QString renk;
};
// mevzuat_butonlari: the five document buttons, in order.
const QList<MevzuatBelgesi>& mevzuat_butonlari();
// The hover colour: each of red, green and blue times 0.8, cut to a whole number, as "#rrggbb" in lower case.
QString darken_color(const QString& renk);

// The legislation folder of a resource folder: "mevzuat" under it.
QString mevzuat_klasoru(const QString& kaynak_dizini);

// The fewest characters (after trimming) that start a search.
inline constexpr int MEVZUAT_EN_AZ = 3;
// The search text: trimmed and lower-cased by the language-independent Unicode mapping ("I" gives "i",
// "İ" gives "i" and a combining dot above).
QString arama_metni(const QString& girilen);

// pdf_icinde_ara: whether a page of the PDF at `yol`, lower-cased as the search text, holds `aranan` (already
// lower-cased). A file that cannot be opened or whose pages cannot be read is no match.
bool pdf_icinde_ara(const QString& yol, const QString& aranan);

struct MevzuatSonucu {
    // The error text ("Klasör bulunamadı", or a listing failure); no value when the folder was searched.
    std::optional<QString> hata;
    // The matching file names, in the folder's name order.
    QStringList dosyalar;
};
// The search of `aranan` (already lower-cased) over every file of `klasor` whose name ends in ".pdf" in
// any letter case.
MevzuatSonucu mevzuat_ara(const QString& klasor, const QString& aranan);

// The texts of the result area.
inline const QString MEVZUAT_ARANIYOR = QStringLiteral("⏳ Aranıyor...");
QString mevzuat_sonuc_basligi(qsizetype adet); // "🔍 3 belge bulundu:"
QString mevzuat_bulunamadi(const QString& aranan); // "❌ 'kira' bulunamadı"
QString mevzuat_hata_metni(const QString& hata); // "❌ Klasör bulunamadı"
QString mevzuat_sonuc_dugmesi(const QString& dosya); // "📄 " and the file name
// The warning "Dosya Bulunamadı" of a document that is not in the folder.
inline const QString MEVZUAT_DOSYA_YOK_BASLIGI = QStringLiteral("Dosya Bulunamadı");
QString mevzuat_dosya_yok(const QString& dosya, const QString& klasor);

} // namespace mirvelta
