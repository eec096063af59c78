/*
 * Builds an .xlsx workbook with libxlsxwriter in a private temporary folder, then reads it back
 * and passes its bytes to atomik_yaz, which replaces the target. Cell writes share one result
 * code: the first error stops the later writes, but the workbook is closed in either case. The
 * target is touched only after every cell write and the close have succeeded, so an earlier
 * failure leaves it as it was.
 */
#include "excel_raporu.h"

#include "atomik_yazici.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>

namespace mirvelta {

namespace {

// Goes by the stored type, not the content: the text "42" stays text, and a bool is not listed, so
// it becomes the text "true" or "false".
bool sayi_mi(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString hata_metni(lxw_error e) {
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

bool excel_raporu_yaz(const QString& yol, const QStringList& baslik, const QList<QVariantList>& satirlar,
                      QString* hata, const QString& sayfa_adi) {
    const auto basarisiz = [hata](const QString& neden) {
        if (hata) {
            *hata = neden;
        }
        return false;
    };
    // The workbook is built in a private temporary folder and reaches `yol` through the atomic writer.
    QTemporaryDir gecici;
    if (!gecici.isValid()) {
        return basarisiz(QStringLiteral("Geçici klasör oluşturulamadı: ") + gecici.errorString());
    }
    const QByteArray ara_yol = QDir(gecici.path()).filePath(QStringLiteral("rapor.xlsx")).toUtf8();
    const QByteArray gecici_klasor = gecici.path().toUtf8();
    lxw_workbook_options secenekler{};
    secenekler.tmpdir = const_cast<char*>(gecici_klasor.constData());
    lxw_workbook* kitap = workbook_new_opt(ara_yol.constData(), &secenekler);
    if (!kitap) {
        return basarisiz(QStringLiteral("Çalışma kitabı oluşturulamadı."));
    }
    const QByteArray ad = sayfa_adi.toUtf8();
    lxw_worksheet* sayfa = workbook_add_worksheet(kitap, ad.constData());
    lxw_format* kalin = workbook_add_format(kitap);
    format_set_bold(kalin);

    // A missing sheet counts as a failure from the start, so yaz never passes a null sheet to the
    // library.
    lxw_error sonuc = sayfa ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    const auto yaz = [&](lxw_row_t r, lxw_col_t c, const QVariant& v, lxw_format* bicim) {
        // After the first error every later call returns here, so sonuc keeps the error that came
        // first.
        if (sonuc != LXW_NO_ERROR || !v.isValid() || v.isNull()) {
            return;
        }
        if (sayi_mi(v)) {
            const double d = v.toDouble();
            // A cell cannot hold NaN or infinity, so one such value fails the whole report.
            sonuc = std::isfinite(d) ? worksheet_write_number(sayfa, r, c, d, bicim)
                                     : LXW_ERROR_PARAMETER_VALIDATION;
            return;
        }
        const QByteArray m = v.toString().toUtf8();
        if (!m.isEmpty()) {
            sonuc = worksheet_write_string(sayfa, r, c, m.constData(), bicim);
        }
    };
    for (qsizetype c = 0; c < baslik.size(); ++c) {
        yaz(0, static_cast<lxw_col_t>(c), baslik.at(c), kalin);
    }
    for (qsizetype r = 0; r < satirlar.size(); ++r) {
        const QVariantList& satir = satirlar.at(r);
        for (qsizetype c = 0; c < satir.size(); ++c) {
            // Row 0 holds the headers, so data row 0 lands in sheet row 1. Rows may differ in
            // length.
            yaz(static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), satir.at(c), nullptr);
        }
    }
    // The library's texts for a failed file or zip step are generic; the system's reason (a full
    // temporary folder) is what errno holds right after the failed close.
    errno = 0;
    // Closed even after a failed cell, because this call also frees the workbook.
    const lxw_error kapanis = workbook_close(kitap);
    const int sistem_hatasi = errno;
    // The cell error is reported before any close error, since it came first.
    if (sonuc != LXW_NO_ERROR) {
        return basarisiz(hata_metni(sonuc));
    }
    if (kapanis != LXW_NO_ERROR) {
        const bool dosya_adimi = kapanis == LXW_ERROR_CREATING_XLSX_FILE || kapanis == LXW_ERROR_CREATING_TMPFILE ||
                                 kapanis == LXW_ERROR_READING_TMPFILE || kapanis == LXW_ERROR_ZIP_FILE_OPERATION ||
                                 kapanis == LXW_ERROR_ZIP_PARAMETER_ERROR || kapanis == LXW_ERROR_ZIP_BAD_ZIP_FILE ||
                                 kapanis == LXW_ERROR_ZIP_INTERNAL_ERROR || kapanis == LXW_ERROR_ZIP_FILE_ADD ||
                                 kapanis == LXW_ERROR_ZIP_CLOSE;
        // errno counts only for file and zip errors; after any other error it could hold an
        // unrelated leftover.
        if (dosya_adimi && sistem_hatasi != 0) {
            return basarisiz(QStringLiteral("Geçici klasöre yazılamadı: ") + qt_error_string(sistem_hatasi));
        }
        return basarisiz(hata_metni(kapanis));
    }
    // Declared after gecici, so the file is closed before the folder is removed on return.
    QFile ara(QString::fromUtf8(ara_yol));
    if (!ara.open(QIODevice::ReadOnly)) {
        return basarisiz(ara.errorString());
    }
    const QByteArray icerik = ara.readAll();
    QString yazma_hatasi;
    if (!atomik_yaz(yol, icerik, &yazma_hatasi)) {
        return basarisiz(yazma_hatasi);
    }
    return true;
}

} // namespace mirvelta
