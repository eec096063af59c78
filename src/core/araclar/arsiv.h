#pragma once
// The desktop archive of case folders (DosyaKlasoru): one folder per case number and mode, named
// "<number> - <office>", in the mode folder UZLASTIRMA_ARSIVI or ARABULUCULUK_ARSIVI, moved into that
// folder's "KAPALI_DOSYALAR" when the case file is closed. A folder is found by its cleaned number as a
// name prefix, so editing the office name on the case file never loses it.

#include "core/sozluk/calisma_modu.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace mirvelta {

class ArchiveManager {
public:
    ArchiveManager() = delete;

    // Shows an error to the user (title, message): the core library's one error box (hata_kutusu.h).
    using HataGosterici = std::function<void(const QString& baslik, const QString& mesaj)>;
    static void hata_gosterici_ayarla(HataGosterici gosterici);

    // A name part safe for a folder or file name: "/" and "\" become "-"; : * ? " < > | and control
    // characters are removed; surrounding white space is trimmed. Never empty, "." or "..": such a
    // result (and an empty input) gives "Bilinmeyen".
    static QString _temizle(const QString& metin);

    static QString get_ana_klasor(const QString& mod = MOD_UZLASTIRMA);
    static QString get_kapali_klasor(const QString& mod = MOD_UZLASTIRMA);

    // The message for the user when `dosya_no` is not empty but cleans to nothing ("..", ".", "*", "?",
    // blanks): such a number can name no folder of its own. No value for any other number.
    static std::optional<QString> numara_hatasi(const QString& dosya_no);

    // Makes (or finds, when it exists) the case's folder in the mode folder and returns its path.
    // A number that cleans to nothing makes no folder (no value, a console line): no two cases ever share
    // one. An empty office gives "Genel". `kaynak_dosya_yolu`, when it names an existing file, is copied
    // in under its own name with its times, through the atomic writer. No value on failure: a mode folder
    // that cannot be made is reported on the console only, a case folder that cannot be made (or a link
    // standing at its name) also as "Hata". Links in the archive are never followed.
    static std::optional<QString> klasor_olustur(const QString& dosya_no, const QString& ofis_veya_buro,
                                                 const QString& kaynak_dosya_yolu = {},
                                                 const QString& mod = MOD_UZLASTIRMA);

    // One source document copied into a case folder.
    struct KaynakKopyasi {
        QString kaynak;
        QString hedef; // the copy's path; empty when it failed
        QString hata;  // why it failed
    };

    // Copies each of `kaynaklar` that names an existing file into the folder `klasor` as "KAYNAK_" + its
    // file name, with its times and permissions, through the atomic writer: a copy that fails (a full
    // disk) leaves nothing under its name, and its reason is the system's. `klasor` must be a real folder,
    // not a link. A name already taken (in the folder, or by an earlier
    // document of the list) gets " (2)", " (3)" … before its extension: no copy ever overwrites a file.
    // Paths that name no file are left out of the result; every other one is listed in order.
    static QList<KaynakKopyasi> kaynak_belgeleri_kopyala(const QString& klasor, const QStringList& kaynaklar);

    // The case's folder, open ones first, then the closed ones: the first entry (in listing order) named
    // exactly the cleaned number or beginning with it followed by " -". No value when none matches.
    static std::optional<QString> _klasor_bul_path(const QString& aranan_no,
                                                   const QString& mod = MOD_UZLASTIRMA);

    // Opens the case's folder, or the mode folder (made when missing) when the case has none, with the
    // system's file manager. Returns whether the request was handed to the system.
    static bool klasor_ac(const QString& dosya_no, const QString& mod = MOD_UZLASTIRMA);

    // Moves the case's folder into the mode's closed-files folder (with "_yyyyMMdd_HHmm" appended when
    // the name is taken). Neither the case folder nor the closed-files folder may be a link: then nothing
    // moves. Returns (success, message for the user).
    static std::pair<bool, QString> dosyayi_kapat_ve_tasi(const QString& dosya_no,
                                                          const QString& mod = MOD_UZLASTIRMA);

    struct SilmeSonucu {
        // The case file may go: its folder was removed, it had none, or the folder was kept because
        // another case file of the mode uses it.
        bool basarili = false;
        bool silindi = false;       // a folder was removed
        bool baskasina_ait = false; // kept: another case file of the mode finds it too
        QString mesaj;              // the reason, when !basarili; a note for the console otherwise
    };

    // Removes the case's folder with everything in it, when the case file is deleted.
    // `diger_dosya_nolari`: the numbers (uzlastirma_no) of every OTHER case file of the same mode, as the
    // store lists them; a folder that one of them would find is kept. Only a real folder (not a link)
    // lying directly in the mode folder or its closed-files folder is removed; links inside it are removed
    // as links, their targets are never entered.
    static SilmeSonucu klasor_sil(const QString& dosya_no, const QString& mod,
                                  const QStringList& diger_dosya_nolari);

    // Whether a folder named `klasor_adi` belongs to the case number `dosya_no` (the lookup rule).
    static bool klasor_numaraya_ait(const QString& klasor_adi, const QString& dosya_no);

    // The suffix of a closed folder whose name was taken: "_" + yyyyMMdd + "_" + HHmm of `zaman`.
    static QString zaman_eki(const QDateTime& zaman);
};

} // namespace mirvelta
