#pragma once
// GuvenlikKontrol: the start-up health checks the shell runs on its start-up worker while the splash shows.
//
// Each check takes no arguments, looks afresh, writes its findings to the console and returns true (the
// splash shows "[OK]") or false ("[HATA]"). None shows a message or changes a file, and none throws. The
// database check may be handed what the store read or wrote of the file (its tables and their count): as
// long as the file is still that file, it uses that instead of deciphering and parsing it again. The
// parameterised forms below are the same checks on given inputs.

#include "core/veritabani/dbmanager.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mirvelta {

// One check as the splash lists it: its name ("Dosya", "Kütüphane", "Veritabanı", "Bellek") and the check.
// `not_` (may be empty) is asked after a passing check: a non-empty text is shown in place of the check's
// own line ("Yeni veritabanı oluşturulacak" on a first start).
struct SaglikKontrolu {
    QString ad;
    std::function<bool()> kontrol;
    std::function<QString()> not_ = {};
};

// The note of the database check when there is no database file yet.
inline const QString YENI_VERITABANI = QStringLiteral("Yeni veritabanı oluşturulacak");

class GuvenlikKontrol {
public:
    // The program's own files are present.
    static bool dosya_varligi_kontrol();
    // Every component the program needs at run time can be loaded.
    static bool kutuphane_kontrolu();
    // The database file ("mirvelta.db", else "uzlastirma.db", in BASE_DIR) holds at least 5 tables; with
    // neither file (a first start) it passes with YENI_VERITABANI as its note.
    static bool veritabani_kontrol();
    // The system's memory load is at most 90 %.
    static bool bellek_kontrol();

    // The four checks in the order the shell runs them, each with its splash name. `ozet` tells what the
    // store knows of its file (the program passes its store's dosya_ozeti).
    using OzetKaynagi = std::function<std::optional<DosyaOzeti>()>;
    static QList<SaglikKontrolu> kontroller(const OzetKaynagi& ozet = {});

    // --- The same checks on given inputs --------------------------------------------------------------

    // `kaynak_agaci`: the source tree of a development run (the program started from its build tree), or
    // no value for the installed program, which passes at once. In a development run the source files of
    // the core modules veritabani, araclar, bilesenler and sabitler must be present.
    static bool dosya_varligi_kontrol(const std::optional<QString>& kaynak_agaci);
    // The source tree when this process runs from its build tree, else no value.
    static std::optional<QString> gelistirme_kaynak_agaci();

    // A component the program loads at run time.
    struct Bilesen {
        QString ad;
        QString ipucu; // how to install it
        std::function<bool()> yuklenebilir;
    };
    // The program's components, in the order they are checked.
    static std::vector<Bilesen> bilesenler();
    static bool kutuphane_kontrolu(const std::vector<Bilesen>& bilesenler);

    // Deciphers the database file's bytes to its plain JSON text; no value when they are not a token under
    // the file key. The check without arguments uses decrypt_database_blob.
    using BlobCozucu = std::function<std::optional<QByteArray>(const QByteArray&)>;
    static bool veritabani_kontrol(const QString& klasor, const BlobCozucu& coz,
                                   const std::optional<DosyaOzeti>& ozet = std::nullopt);
    // Whether a database file's bytes decipher with `coz` to an image of at least 5 tables (console lines as
    // the check writes them).
    static bool blob_gecerli(const QByteArray& icerik, const BlobCozucu& coz);

    // `yuk_yuzde`: the memory load in percent, -1 when it could not be read (passes).
    static bool bellek_kontrol(int yuk_yuzde);
};

} // namespace mirvelta
