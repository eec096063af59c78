// The database file: loading, conversion of older plain SQLite files, export, restore and saving.
#include "dosya_bicimi.h"
#include "core/sozluk/saat.h"

#include "core/araclar/atomik_yazici.h"
#include "dbmanager.h"
#include "goruntu.h"
#include "sema.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <thread>

namespace mirvelta {

using Json = nlohmann::ordered_json;

namespace {

// Name of the older store file that dosya_tasi looks for in BASE_DIR() and renames to db_path_.
const char* const ESKI_DB_ADI = "uzlastirma.db";

QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// "created_at": local time, to the second, with six digits of microseconds unless they are zero.
QString olusturma_zamani() {
    // The clock is read once, so the seconds and the fraction belong to the same moment.
    const QDateTime simdi = saat().simdi();
    QString s = simdi.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const int ms = simdi.time().msec();
    if (ms != 0) {
        // Milliseconds are scaled to microseconds and padded with zeros on the left: 7 ms becomes
        // 7000 and is written as ".007000".
        s += QStringLiteral(".%1").arg(ms * 1000, 6, 10, QLatin1Char('0'));
    }
    return s;
}

// Turns one JSON cell into a value that can be bound. Arrays, objects and other kinds throw, which
// makes _restore_from_json give up the table the cell belongs to and mark the load incomplete.
QVariant sql_degeri(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return {};
    case Json::value_t::boolean:
        // SQLite has no boolean storage class, so true and false are stored as the integers 1 and
        // 0.
        return QVariant(static_cast<qlonglong>(j.get<bool>() ? 1 : 0));
    case Json::value_t::number_integer:
        return QVariant(static_cast<qlonglong>(j.get<std::int64_t>()));
    case Json::value_t::number_unsigned: {
        const auto u = j.get<std::uint64_t>();
        // SQLite integers are signed 64-bit. A number above 9223372036854775807 would turn
        // negative in the cast below, so it is refused instead.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
            throw std::runtime_error("tamsayı değer çok büyük");
        }
        return QVariant(static_cast<qlonglong>(u));
    }
    case Json::value_t::number_float:
        return QVariant(j.get<double>());
    case Json::value_t::string:
        return QVariant(QString::fromStdString(j.get<std::string>()));
    default:
        throw std::runtime_error("desteklenmeyen JSON değeri");
    }
}

// An older plain SQLite file, open read-only; closed on every way out.
struct EskiDosya {
    sqlite3* conn = nullptr;
    // sqlite3_open_v2 can hand back a connection even when it fails, and that one has to be closed
    // too. Closing a null connection does nothing.
    ~EskiDosya() { sqlite3_close_v2(conn); }

    // SQLite keeps only the message of the latest call on the connection, so this has to be read
    // before the connection is used again.
    QString hata() const { return QString::fromUtf8(sqlite3_errmsg(conn)); }

    // Runs one statement and gathers its whole result in memory, one QVariantList per row with the
    // values in column order. An error throws; rows read before it are not handed out.
    QList<QVariantList> oku(const QString& sql) const {
        sqlite3_stmt* st = nullptr;
        const QByteArray metin = sql.toUtf8();
        if (sqlite3_prepare_v2(conn, metin.constData(), static_cast<int>(metin.size()), &st, nullptr) !=
            SQLITE_OK) {
            throw VeritabaniHatasi(hata());
        }
        QList<QVariantList> satirlar;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QVariantList satir;
            for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
                satir << sutun_degeri(st, i);
            }
            satirlar << satir;
        }
        // The statement is released before the result code is looked at, so the failing path frees
        // it as well. rc still holds the outcome of the last step.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            throw VeritabaniHatasi(hata());
        }
        return satirlar;
    }
};

// Copies a file with its permissions, then carries over its modification and access times. The
// result is true once the content is written: failing to set the times does not count as a
// failure. On false, *hata holds the reason.
bool zaman_damgalariyla_kopyala(const QString& kaynak, const QString& hedef, QString* hata) {
    QFile k(kaynak);
    if (!k.open(QIODevice::ReadOnly)) {
        *hata = k.errorString();
        return false;
    }
    const QByteArray icerik = k.readAll();
    // readAll returns whatever it got before an error, so without this check a cut-off file could
    // be stored as a complete copy.
    if (k.error() != QFileDevice::NoError) {
        *hata = k.errorString();
        return false;
    }
    k.close();
    const QFileInfo bilgi(kaynak);
    if (!atomik_yaz(hedef, icerik, hata, {}, bilgi.permissions())) {
        return false;
    }
    QFile h(hedef);
    // Setting times needs an open file. ReadWrite keeps the content, whereas WriteOnly alone would
    // empty the new copy.
    if (h.open(QIODevice::ReadWrite)) {
        h.setFileTime(bilgi.lastModified(), QFileDevice::FileModificationTime);
        h.setFileTime(bilgi.lastRead(), QFileDevice::FileAccessTime);
    }
    return true;
}

} // namespace

// --- Module operations ------------------------------------------------------------------------------------

std::optional<Fernet> dosya_sifresi_turet(const KurulumDegerleri& kurulum) {
    // Both parts of the key text must be present. Their order in the joined text is part of the
    // file format: joined differently they give another key, and existing files could no longer be
    // deciphered.
    if (!kurulum.gecerli || kurulum.gizli_kelime.isEmpty() || kurulum.blob_anahtar_eki.isEmpty()) {
        return std::nullopt;
    }
    return Fernet::turet((kurulum.gizli_kelime + kurulum.blob_anahtar_eki).toUtf8());
}

// Works with the global kurulum() and derives the cipher on each call, unlike
// DBManager::dosya_sifresi, which uses the store's own options and keeps the result. No value
// means that no key could be derived.
std::optional<QByteArray> encrypt_database_blob(const QString& metin) {
    const auto f = dosya_sifresi_turet(kurulum());
    if (!f) {
        return std::nullopt;
    }
    return f->sifrele(metin.toUtf8());
}

// No value stands both for a missing key and for a token the cipher refuses; the caller cannot
// tell the two apart.
std::optional<QString> decrypt_database_blob(const QByteArray& veri) {
    const auto f = dosya_sifresi_turet(kurulum());
    if (!f) {
        return std::nullopt;
    }
    const auto duz = f->coz(veri);
    if (!duz) {
        return std::nullopt;
    }
    return QString::fromUtf8(*duz);
}

// Opening does not yet read the file's content, so a file that is not a database usually fails
// only in the query. Both failures reach the caller as VeritabaniHatasi.
int sqlite_dosyasi_tablo_sayisi(const QString& yol) {
    EskiDosya dosya;
    if (sqlite3_open_v2(yol.toUtf8().constData(), &dosya.conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        throw VeritabaniHatasi(dosya.hata());
    }
    const auto satirlar =
        dosya.oku(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    return satirlar.isEmpty() ? 0 : static_cast<int>(satirlar.first().value(0).toLongLong());
}

bool sqlite_kutuphanesi_uygun() {
    // SQLite numbers its versions as major * 1000000 + minor * 1000 + patch, so 3008000 is 3.8.0.
    // A thread-safety value of 0 means a library built without its mutexes, which does not suit a
    // store used from several threads.
    return sqlite3_libversion_number() >= 3008000 && sqlite3_threadsafe() != 0;
}

// --- The store's file
// ----------------------------------------------------------------------------------------

const Fernet* DBManager::dosya_sifresi() {
    // The outer optional says whether derivation was tried, the inner one whether it gave a key. A
    // failed derivation is therefore remembered too and not repeated. The pointer returned refers
    // to this member, and Anlik::sifre borrows it, so the member must outlive every snapshot.
    if (!dosya_sifresi_) {
        dosya_sifresi_ = dosya_sifresi_turet(*secenekler_.kurulum);
    }
    return *dosya_sifresi_ ? &**dosya_sifresi_ : nullptr;
}

void DBManager::dosya_tasi() {
    const QString eski = QDir(BASE_DIR()).filePath(QString::fromLatin1(ESKI_DB_ADI));
    // The rename happens only when the old file exists and nothing stands at db_path_, so a
    // current store file is not replaced by an older one.
    if (!QFileInfo::exists(eski) || QFileInfo::exists(db_path_)) {
        return;
    }
    QFile f(eski);
    if (f.rename(db_path_)) {
        qInfo().noquote() << QStringLiteral("Veritabanı '%1' -> '%2' olarak taşındı.").arg(eski, db_path_);
    } else {
        // A failed move is only logged. db_path_ is then still absent, and
        // _load_encrypted_database treats that as a store without a file.
        qWarning().noquote() << QStringLiteral("Veritabanı taşıma hatası: ") + f.errorString();
    }
}

void DBManager::dosyayi_tut() {
    // Whatever was read into memory goes; the store works on an empty database and never writes the file.
    dosya_tutuldu_ = true;
    baglanti_kapat();
    if (baglanti_ac()) {
        // Set after the reconnect. With any state other than Acik, anlik_al and
        // _save_encrypted_database turn back before they make an image.
        durum_ = DepoDurumu::DosyaOkunamadi;
    }
}

// Tells whether the file's earlier content is now kept under another name.
// _load_encrypted_database accepts an incomplete load only on true; on false it holds the file
// back from writing.
bool DBManager::eksik_yukleme_kopyasi() {
    QByteArray icerik;
    {
        // The file as it is on disk: nothing has written it in this run yet.
        QFile dosya(db_path_);
        if (dosya.open(QIODevice::ReadOnly)) {
            icerik = dosya.readAll();
        }
    }
    // The time is written with hyphens because Windows does not allow colons in file names. The
    // name is exact to the second.
    const QString kopya = db_path_ + QStringLiteral(".eksik_yukleme_") +
                          saat().simdi().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString hata;
    // Empty content counts as a failure, which also covers a file that could not be opened above.
    // In that case the reason in the message stays empty.
    if (icerik.isEmpty() || !atomik_yaz(kopya, icerik, &hata, {}, QFileInfo(db_path_).permissions())) {
        qWarning().noquote()
            << QStringLiteral("Veritabanı dosyasının bir kısmı yüklenemedi ve kopyası saklanamadı (%1); "
                              "dosyanın üzerine yazılmayacak.")
                   .arg(hata);
        return false;
    }
    qWarning().noquote()
        << QStringLiteral("Veritabanı dosyasının bir kısmı yüklenemedi; dosyanın önceki hali saklandı: ") +
               kopya;
    return true;
}

// Reads the file, deciphers it and loads the image, or falls back to converting a plain SQLite
// file. True means the file's data is in the store. False means either that there is no file yet
// or that dosyayi_tut has put the store on an empty database.
bool DBManager::_load_encrypted_database() {
    if (!secenekler_.kurulum->gecerli) {
        // Without the installation's own key the file can be neither read nor written safely.
        qWarning().noquote() << QStringLiteral(
            "Kurulum değerleri geçersiz; veritabanı dosyası açılmayacak ve "
            "üzerine yazılmayacak.");
        dosyayi_tut();
        return false;
    }
    // A missing file is no error: dosyayi_tut is not called, so a later save may create the file.
    if (!QFileInfo::exists(db_path_)) {
        return false;
    }
    QFile f(db_path_);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("Veritabanı yükleme hatası: ") + f.errorString();
        dosyayi_tut();
        return false;
    }
    QByteArray icerik = f.readAll();
    f.close();
    // Taken now, because the buffer is cut, replaced or emptied below, while the summary needs the
    // size of the file on disk.
    const qint64 dosya_boyutu = icerik.size();

    // The token is deciphered in its own buffer; a token in another than the canonical form is read the
    // general way.
    bool cozuldu = false;
    // bas and uzunluk mark where the plain text lies inside icerik after deciphering in place.
    qsizetype bas = 0;
    qsizetype uzunluk = 0;
    if (const Fernet* sifre = dosya_sifresi()) {
        switch (sifre->coz_yerinde(icerik, &bas, &uzunluk)) {
        case Fernet::Sonuc::Tamam:
            // The Base64 text took a third more room than the image: give it back before the rows go in.
            icerik.truncate(bas + uzunluk);
            icerik.squeeze();
            cozuldu = true;
            break;
        case Fernet::Sonuc::Gecersiz:
            break;
        // The general reader gets the same buffer, so this branch relies on coz_yerinde leaving it
        // unchanged when it answers Bilinmiyor.
        case Fernet::Sonuc::Bilinmiyor:
            if (auto duz = sifre->coz(icerik)) {
                icerik = std::move(*duz);
                bas = 0;
                uzunluk = icerik.size();
                cozuldu = true;
            }
            break;
        }
    }
    bool yuklendi = false;
    // Reached without a key as well as with a refused token. Whether the file really is an old
    // SQLite file is decided by the header check in _migrate_old_sqlite_to_blob, not here.
    if (!cozuldu) {
        icerik.clear();
        qInfo().noquote() << QStringLiteral(
            "Eski veritabanı formatı tespit edildi, migration başlatılıyor...");
        yuklendi = _migrate_old_sqlite_to_blob();
    } else {
        try {
            // Reset before each load, because _restore_from_json only ever sets the flag.
            geri_yukleme_eksik_ = false;
            // bas is still right after the truncation above, since only the tail was cut; the text
            // begins at bas and not at the start of the buffer.
            const int tablo_sayisi =
                goruntu_yukle(icerik.constData() + bas, static_cast<std::size_t>(uzunluk));
            icerik.clear();
            qInfo().noquote() << QStringLiteral("Veritabanı başarıyla yüklendi: %1 tablo").arg(tablo_sayisi);
            // Part of the file could not be taken up: the next save would write the file without it, so
            // the file as it was is kept beside it first. Without that copy the file is not written at all.
            yuklendi = !geri_yukleme_eksik_ || eksik_yukleme_kopyasi();
            if (yuklendi) {
                ozet_yaz(dosya_boyutu, tablo_sayisi);
            }
        } catch (const std::exception& e) {
            icerik.clear();
            qWarning().noquote() << QStringLiteral("Veritabanı yükleme hatası: ") + hata_metni(e);
            // A file that holds a token fails the header check there, so an image that cannot be
            // loaded normally ends with false and the file is held below.
            yuklendi = _migrate_old_sqlite_to_blob();
        }
    }
    // Every failure after the file was read comes together here, so no later save replaces a file
    // whose content was not taken up.
    if (!yuklendi) {
        dosyayi_tut();
    }
    return yuklendi;
}

// Tries the fast reader for the writer's own form first, then the general JSON reader. Returns the
// table count reported by the reader that succeeded. kilit_ is locked again in _restore_from_json
// on the same thread, so it has to be a recursive mutex.
int DBManager::goruntu_yukle(const char* metin, std::size_t uzunluk) {
    std::lock_guard kilit(kilit_);
    // The tables first; their indices are built over the loaded rows afterwards (by the caller, once the
    // image's text is freed), which is faster.
    create_tables();
    // A VeritabaniHatasi from the schema update does not stop the load, which goes on with the
    // tables as they stand; other exceptions reach the caller.
    try {
        update_schema();
    } catch (const VeritabaniHatasi&) {
    }
    try {
        const int n = islem([&] {
            return goruntu::oku(conn_, metin, uzunluk, [](const std::string& ad) {
                return sema::bilinen_tablo(QString::fromStdString(ad));
            });
        });
        return n;
    } catch (const std::exception&) {
        // Not in the writer's form: read the general way, which reports and skips what does not fit.
    }
    // The general reader gets its own copy of the text, so this path needs noticeably more memory
    // than the fast one.
    return _restore_from_json(std::string(metin, uzunluk));
}

// Loads an image table by table. A text that is no image throws; trouble within one table only
// sets geri_yukleme_eksik_ and the others are still loaded. The result counts the members of
// "tables", skipped ones included: 12 members with one unknown and one malformed still give 12.
int DBManager::_restore_from_json(const std::string& metin) {
    std::lock_guard kilit(kilit_);
    const Json kok = Json::parse(metin);
    if (!kok.is_object()) {
        throw std::runtime_error("görüntü bir JSON nesnesi değil");
    }
    const auto tablolar = kok.find("tables");
    if (tablolar == kok.end() || !tablolar->is_object()) {
        throw std::runtime_error("görüntüde \"tables\" nesnesi yok");
    }
    // Comes after the checks above, so a text without a usable "tables" object throws before the
    // store is rebuilt.
    _create_new_database();

    try {
        islem([&] {
            for (const auto& [ad, uye] : tablolar->items()) {
                const QString tablo = QString::fromStdString(ad);
                // A table the schema does not know is passed over without marking the load
                // incomplete.
                if (!sema::bilinen_tablo(tablo)) {
                    continue;
                }
                // A member of the wrong shape is not taken up: that is an incomplete load, so the file as
                // it was is kept before a save could write it without this table.
                const auto sutunlar = uye.is_object() ? uye.find("columns") : uye.end();
                const auto satirlar = uye.is_object() ? uye.find("rows") : uye.end();
                if (!uye.is_object() || sutunlar == uye.end() || satirlar == uye.end() ||
                    !sutunlar->is_array() || !satirlar->is_array()) {
                    geri_yukleme_eksik_ = true;
                    qWarning().noquote()
                        << QStringLiteral("JSON restore hatası (%1): tablo biçimi geçersiz").arg(tablo);
                    continue;
                }
                // A table without columns or rows has nothing to insert and is not an error.
                if (sutunlar->empty() || satirlar->empty()) {
                    continue;
                }
                try {
                    islem([&] {
                        QStringList depo_sutunlari;
                        for (const auto& s :
                             sorgula(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tablo})
                                 .satirlar) {
                            depo_sutunlari << s.at(0).toString();
                        }
                        QStringList secilen;
                        QList<qsizetype> konumlar;
                        for (qsizetype i = 0; i < static_cast<qsizetype>(sutunlar->size()); ++i) {
                            const Json& s = sutunlar->at(static_cast<size_t>(i));
                            if (!s.is_string()) {
                                throw std::runtime_error("sütun adı metin değil");
                            }
                            const QString sutun = QString::fromStdString(s.get<std::string>());
                            // Only columns that the store also has are taken, together with their
                            // position in the file. With file columns id, x, ad and store columns
                            // id, ad, konumlar becomes 0, 2, and the row [5, "q", "A"] binds 5 and
                            // "A".
                            if (depo_sutunlari.contains(sutun)) {
                                secilen << sema::tirnakla(sutun);
                                konumlar << i;
                            }
                        }
                        if (secilen.isEmpty()) {
                            // Leaves only the inner operation; the loop goes on with the next
                            // table.
                            return;
                        }
                        QStringList yer_tutucular;
                        for (qsizetype i = 0; i < secilen.size(); ++i) {
                            yer_tutucular << QStringLiteral("?");
                        }
                        // With OR REPLACE a later row takes the place of an earlier one with the
                        // same primary or unique key, so repeated rows do not fail the table.
                        const QString sql =
                            QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                .arg(sema::tirnakla(tablo), secilen.join(QStringLiteral(", ")),
                                     yer_tutucular.join(QStringLiteral(", ")));
                        for (const Json& satir : *satirlar) {
                            if (!satir.is_array()) {
                                throw std::runtime_error("satır bir dizi değil");
                            }
                            QVariantList degerler;
                            for (const qsizetype k : konumlar) {
                                // A row shorter than the chosen positions fails its table, because
                                // a value would be missing. Extra values at the end of a row are
                                // not read.
                                if (k >= static_cast<qsizetype>(satir.size())) {
                                    throw std::runtime_error("satır sütun listesinden kısa");
                                }
                                degerler << sql_degeri(satir.at(static_cast<size_t>(k)));
                            }
                            calistir(sql, degerler);
                        }
                    });
                } catch (const std::exception& e) {
                    geri_yukleme_eksik_ = true;
                    qWarning().noquote()
                        << QStringLiteral("JSON restore hatası (%1): %2").arg(tablo, hata_metni(e));
                }
            }
        });
    } catch (const std::exception& e) {
        // Reached when the enclosing operation itself fails. The load then counts as incomplete,
        // so the caller keeps a copy of the file before accepting it.
        geri_yukleme_eksik_ = true;
        qWarning().noquote() << QStringLiteral("JSON restore commit hatası: ") + hata_metni(e);
    }
    return static_cast<int>(tablolar->size());
}

// Converts a plain SQLite file at db_path_ into the enciphered form. False means that the file is
// unreadable, is not SQLite, or could not be converted as a whole. Tables that fail one by one are
// logged and left out, and the result is still true; the untouched original remains in the
// .old_backup file.
bool DBManager::_migrate_old_sqlite_to_blob() {
    QByteArray baslik;
    {
        QFile f(db_path_);
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << QStringLiteral("Dosya format kontrolü hatası: ") + f.errorString();
            return false;
        }
        // A SQLite file starts with a 16-byte header string, 15 visible characters and a zero
        // byte. The 15 characters are compared, so a shorter file simply does not match.
        baslik = f.read(16);
        if (f.error() != QFileDevice::NoError) {
            qWarning().noquote() << QStringLiteral("Dosya format kontrolü hatası: ") + f.errorString();
            return false;
        }
    }
    if (!baslik.startsWith(QByteArrayLiteral("SQLite format 3"))) {
        qInfo().noquote() << QStringLiteral("Dosya SQLite formatında değil, migration atlanıyor.");
        return false;
    }

    int aktarilan = 0;
    try {
        const QString yedek = db_path_ + QStringLiteral(".old_backup");
        // An existing backup is kept, so repeating the conversion does not overwrite the first
        // original. The backup must be in place before the save below replaces the file, and
        // failing to make it ends the conversion.
        if (!QFileInfo::exists(yedek)) {
            QString hata;
            if (!zaman_damgalariyla_kopyala(db_path_, yedek, &hata)) {
                throw std::runtime_error(("yedek oluşturulamadı: " + hata).toStdString());
            }
            qInfo().noquote() << QStringLiteral("Yedek oluşturuldu: ") + yedek;
        }

        // Lives inside the try block, so the old file is closed before _save_encrypted_database
        // writes to the same path. Windows can refuse to replace a file that is still open.
        EskiDosya eski;
        if (sqlite3_open_v2(db_path_.toUtf8().constData(), &eski.conn, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            throw VeritabaniHatasi(eski.hata());
        }
        _create_new_database();

        islem([&] {
            const auto tablolar =
                eski.oku(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
            for (const QVariantList& t : tablolar) {
                const QString tablo = t.value(0).toString();
                try {
                    if (!sema::bilinen_tablo(tablo)) {
                        throw std::runtime_error("bu tablo veritabanında yok");
                    }
                    QStringList depo_sutunlari;
                    for (const auto& s :
                         sorgula(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tablo}).satirlar) {
                        depo_sutunlari << s.at(0).toString();
                    }
                    QStringList ortak;
                    for (const auto& s :
                         eski.oku(QStringLiteral("PRAGMA table_info(%1)").arg(sema::tirnakla(tablo)))) {
                        const QString sutun = s.value(1).toString();
                        if (depo_sutunlari.contains(sutun)) {
                            ortak << sema::tirnakla(sutun);
                        }
                    }
                    if (ortak.isEmpty()) {
                        throw std::runtime_error("ortak sütun yok");
                    }
                    // The same list serves the SELECT and the INSERT, so each row read can be
                    // bound as it is, without reordering.
                    const QString liste = ortak.join(QStringLiteral(", "));
                    const auto satirlar =
                        eski.oku(QStringLiteral("SELECT %1 FROM %2").arg(liste, sema::tirnakla(tablo)));
                    if (satirlar.isEmpty()) {
                        continue;
                    }
                    QStringList yer_tutucular;
                    for (qsizetype i = 0; i < ortak.size(); ++i) {
                        yer_tutucular << QStringLiteral("?");
                    }
                    // A plain INSERT, unlike the one in _restore_from_json: a key conflict fails
                    // the table and is logged.
                    const QString sql =
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(sema::tirnakla(tablo), liste, yer_tutucular.join(QStringLiteral(", ")));
                    islem([&] {
                        for (const QVariantList& satir : satirlar) {
                            calistir(sql, satir);
                        }
                    });
                    qInfo().noquote() << QStringLiteral("Tablo migrate edildi: %1 (%2 kayıt)")
                                             .arg(tablo)
                                             .arg(satirlar.size());
                    ++aktarilan;
                } catch (const std::exception& e) {
                    qWarning().noquote()
                        << QStringLiteral("Tablo migration hatası %1: %2").arg(tablo, hata_metni(e));
                }
            }
        });
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Migration hatası: ") + hata_metni(e);
        return false;
    }

    if (_save_encrypted_database()) {
        qInfo().noquote() << QStringLiteral("Migration başarıyla tamamlandı: %1 tablo").arg(aktarilan);
    } else {
        // The converted data stays in memory; the next save writes it.
        donusum_kaydedilmedi_ = true;
        qWarning().noquote() << QStringLiteral("Migration sonrası kaydetme hatası!");
    }
    // True even when saving failed, because the converted data is in memory. False would make the
    // loader call dosyayi_tut and drop it.
    return true;
}

// Builds the whole image as one string, while anliktan_yaz streams it piece by piece. What
// acik_olmali throws is caught here too, so a failure comes back as no value.
std::optional<std::string> DBManager::_export_to_json() {
    std::lock_guard kilit(kilit_);
    try {
        acik_olmali();
        return goruntu::yaz(conn_, olusturma_zamani().toStdString());
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("JSON export hatası: ") + hata_metni(e);
        return std::nullopt;
    }
}

void DBManager::Anlik::Silici::operator()(sqlite3* c) const {
    sqlite3_close_v2(c);
}

namespace {
// Pages copied per step of a copy made in steps (a megabyte at the default page size): the lock is held
// for one step at a time.
constexpr int KOPYA_ADIMI = 256;
} // namespace

// Copies the store into an in-memory database, so that the image can be made without holding the
// store's lock. Step by step mode lets go of the lock between steps; the other mode waits for it
// normally. No value means that the store is not open, the copy failed, or shutdown interrupted
// it.
std::optional<DBManager::Anlik> DBManager::anlik_al(Kopyalama kip) {
    Anlik a;
    {
        sqlite3* kopya = nullptr;
        const int rc = sqlite3_open_v2(
            ":memory:", &kopya, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // Ownership is taken before the result is checked, since a failed open can still leave a
        // connection to close.
        a.kopya.reset(kopya);
        if (rc != SQLITE_OK) {
            qWarning().noquote() << QStringLiteral("JSON export hatası: veritabanının kopyası açılamadı");
            return std::nullopt;
        }
    }
    sqlite3_backup* yedek = nullptr;
    int yeniden_baslama = 0;
    // -1 means that no step has been made yet, so the first step cannot be mistaken for a restart.
    int onceki_kalan = -1;
    for (;;) {
        std::unique_lock kilit(kilit_, std::defer_lock);
        if (kip == Kopyalama::IsParcacigindanAdimAdim) {
            // Shutdown may be stopping this thread while it holds the lock: then the copy is given up and
            // shutdown finishes it.
            while (!kilit.try_lock()) {
                std::unique_lock k(zamanlayici_kilidi_);
                // Waiting on the condition instead of sleeping lets shutdown wake this thread at
                // once. Otherwise the lock is tried again after 2 ms.
                if (zamanlayici_uyandir_.wait_for(k, std::chrono::milliseconds(2),
                                                  [this] { return zamanlayici_dur_; })) {
                    if (yedek != nullptr) {
                        // The backup and its target are handed over together, under
                        // zamanlayici_kilidi_. This thread does not hold the store's lock, so it
                        // leaves finishing to yarim_kopyayi_birak.
                        yarim_kopya_ = {yedek, std::move(a.kopya)};
                    }
                    return std::nullopt;
                }
            }
        } else {
            kilit.lock();
        }
        // Checked again on every turn, because the store may have been closed while the lock was
        // free between two steps.
        if (durum_ != DepoDurumu::Acik || conn_ == nullptr) {
            if (yedek != nullptr) {
                sqlite3_backup_finish(yedek);
            }
            return std::nullopt;
        }
        if (yedek == nullptr) {
            yedek = sqlite3_backup_init(a.kopya.get(), "main", conn_, "main");
            // A failed start is reported on the target connection, so the message is read from the
            // copy and not from conn_.
            if (yedek == nullptr) {
                qWarning().noquote() << QStringLiteral(
                                            "JSON export hatası: veritabanının kopyası alınamadı (") +
                                            QString::fromUtf8(sqlite3_errmsg(a.kopya.get())) +
                                            QLatin1Char(')');
                return std::nullopt;
            }
        }
        // A change committed between two steps starts the copy again; after two such starts the rest is
        // copied in one step, so a busy store still gets its save.
        const bool adim_adim = yeniden_baslama < 2;
        // -1 copies everything that is left. For 1000 pages, steps of 256 leave 744, 488 and 232,
        // and the fourth step finishes.
        const int rc = sqlite3_backup_step(yedek, adim_adim ? KOPYA_ADIMI : -1);
        if (rc == SQLITE_DONE) {
            sqlite3_backup_finish(yedek);
            // Read while the lock is still held, so the generation number matches the content just
            // copied.
            a.nesil = nesil_.load();
            a.sifre = dosya_sifresi();
            a.zaman = olusturma_zamani().toStdString();
            // Numbered under the store's lock, so the numbers follow the order of the copies.
            a.sira = ++anlik_sirasi_;
            return a;
        }
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
            qWarning().noquote() << QStringLiteral("JSON export hatası: veritabanının kopyası alınamadı (") +
                                        QString::fromUtf8(sqlite3_errstr(rc)) + QLatin1Char(')');
            sqlite3_backup_finish(yedek);
            return std::nullopt;
        }
        const int kalan = sqlite3_backup_remaining(yedek);
        // Normally the remainder falls with each step. If it goes from 488 back to 744, the copy
        // has started over. A busy or locked step counts the same way, so repeated trouble also
        // leads to copying the rest in one go.
        if (rc != SQLITE_OK || (onceki_kalan >= 0 && kalan >= onceki_kalan)) {
            ++yeniden_baslama;
        }
        onceki_kalan = kalan;
        // Unlocked by hand, because the guard would otherwise keep the lock during the pause
        // below.
        kilit.unlock();
        // Let a reader that waits for the lock take it before the next step.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void DBManager::yarim_kopyayi_birak() {
    // Called under the lock once the save thread has stopped.
    if (yarim_kopya_.yedek != nullptr) {
        // The backup is finished first; the assignment after it releases the copy it was writing
        // into.
        sqlite3_backup_finish(yarim_kopya_.yedek);
        yarim_kopya_ = {};
    }
}

// Writes a snapshot to db_path_ as an enciphered image. With a.kopya set it reads the copy;
// without it, conn_, and then the caller must hold kilit_. True means that this state or a later
// one is on disk. Exceptions from the write check reach the caller.
bool DBManager::anliktan_yaz(Anlik&& a) {
    if (a.sifre == nullptr) {
        kayit_hatasi_yaz(QStringLiteral("veritabanı şifrelenemedi"));
        qWarning().noquote() << QStringLiteral("Veritabanı şifreleme hatası!");
        return false;
    }
    {
        // Held only for this early test, so that the long writing below does not block others. The
        // same questions are asked again before the file is put in place.
        std::lock_guard yazma(yazma_kilidi_);
        if (yazma_kapali_) {
            return false;
        }
        // Example: snapshot 4 arrives when snapshot 5 is already written, so there is nothing left
        // to do and it counts as saved.
        if (a.sira < yazilan_sira_) {
            // A later copy, holding all of this one, is on disk already.
            return true;
        }
    }
    const auto yazma_hatasi = [this](const QString& hata) {
        kayit_hatasi_yaz(hata);
        qWarning().noquote() << QStringLiteral("Veritabanı kaydetme hatası: ") + hata;
        return false;
    };
    // The image (of the copy, without the store's lock; or of the store itself, under the lock its caller
    // holds) goes through the cipher into the new file while it is made: neither the text nor the token
    // is ever held whole. A failure anywhere leaves the file as it was (the temporary file goes with
    // `dosya`).
    AtomikYazici dosya(db_path_);
    dosya.denetim_ayarla(secenekler_.yazma_denetimi);
    if (!dosya.ac()) {
        return yazma_hatasi(dosya.hata());
    }
    // What the write check throws is the caller's, as a failed write: it is carried past the image's
    // writer and thrown again here.
    std::exception_ptr denetim_istisnasi;
    FernetAkisi token(*a.sifre, [&](const char* p, qsizetype n) {
        try {
            return dosya.yaz(p, n);
        } catch (...) {
            denetim_istisnasi = std::current_exception();
            return false;
        }
    });
    bool goruntu_tamam = false;
    try {
        // bitir closes the token and runs only if the whole image went through; an interrupted
        // image therefore does not get a proper ending.
        goruntu_tamam = goruntu::yaz(a.kopya ? a.kopya.get() : conn_, a.zaman,
                                     [&](const char* p, std::size_t n) {
                                         return token.ekle(p, static_cast<qsizetype>(n));
                                     }) &&
                        token.bitir();
    } catch (const std::exception& e) {
        a.kopya.reset();
        qWarning().noquote() << QStringLiteral("JSON export hatası: ") + hata_metni(e);
        kayit_hatasi_yaz(QStringLiteral("veritabanı dışa aktarılamadı"));
        return false;
    }
    // Frees the in-memory copy as soon as it has been read, before waiting for the write lock.
    a.kopya.reset();
    // Comes before the test of goruntu_tamam, because an exception from the write check also makes
    // that false and would be reported as an ordinary write error.
    if (denetim_istisnasi) {
        std::rethrow_exception(denetim_istisnasi);
    }
    if (!goruntu_tamam) {
        // Tells a stopped output, where the writer knows the reason, from a failure in the cipher
        // itself.
        if (token.cikis_durdurdu()) {
            return yazma_hatasi(dosya.hata());
        }
        kayit_hatasi_yaz(QStringLiteral("veritabanı şifrelenemedi"));
        qWarning().noquote() << QStringLiteral("Veritabanı şifreleme hatası!");
        return false;
    }
    // Held to the end, so replacing the file, its sequence number, the summary and the last error
    // change together. Shutdown or a later snapshot may have come in during the writing, hence the
    // repeated checks.
    std::lock_guard yazma(yazma_kilidi_);
    if (yazma_kapali_) {
        return false;
    }
    if (a.sira < yazilan_sira_) {
        return true; // a later copy was written while this one was made
    }
    // db_path_ gets its new content only in this step; each earlier return leaves the old file in
    // place.
    if (!dosya.tamamla()) {
        son_kayit_hatasi_ = dosya.hata();
        qWarning().noquote() << QStringLiteral("Veritabanı kaydetme hatası: ") + dosya.hata();
        return false;
    }
    yazilan_sira_ = a.sira;
    quint64 onceki = yazilan_nesil_.load();
    // Raises the written generation to this one but does not lower it: a stored 7 stays when this
    // snapshot has 6. A failed exchange reloads onceki, so the comparison is made afresh each
    // time.
    while (onceki < a.nesil && !yazilan_nesil_.compare_exchange_weak(onceki, a.nesil)) {
    }
    // The count comes from the schema here, while after loading it is the number reported for the
    // file.
    ozet_yaz(dosya.yazilan(), static_cast<int>(sema::tablolar().size()));
    son_kayit_hatasi_.clear();
    return true;
}

void DBManager::ozet_yaz(qint64 boyut, int tablo_sayisi) {
    // Called with yazma_kilidi_ held (or during construction).
    const QFileInfo bilgi(db_path_);
    ozet_ = DosyaOzeti{db_path_, boyut, bilgi.lastModified().toMSecsSinceEpoch(), tablo_sayisi};
}

// Returns a copy taken under the lock; it has no value until a load or save has filled it.
std::optional<DosyaOzeti> DBManager::dosya_ozeti() const {
    std::lock_guard yazma(yazma_kilidi_);
    return ozet_;
}

// Writes the store directly. kopya stays empty, which makes anliktan_yaz read conn_. kilit_ is
// held while yazma_kilidi_ is taken inside, so code holding yazma_kilidi_ must not wait for
// kilit_, or the two could block each other.
bool DBManager::_save_encrypted_database() {
    // Its callers hold the lock throughout, so nothing changes while the image is written: it is written
    // from the store itself, and no copy stands beside it.
    std::lock_guard kilit(kilit_);
    if (durum_ != DepoDurumu::Acik || conn_ == nullptr) {
        return false;
    }
    Anlik a;
    a.nesil = nesil_.load();
    a.sifre = dosya_sifresi();
    a.zaman = olusturma_zamani().toStdString();
    // Drawn from the same counter as in anlik_al, so direct saves and copied snapshots share one
    // order, and an older copy finishing later does not replace this one.
    a.sira = ++anlik_sirasi_;
    return anliktan_yaz(std::move(a));
}

} // namespace mirvelta
