// DBManager: connection, statement helpers, lock, save timer and lifecycle.
// The file format, loading and saving live in dosya_bicimi.cpp, the settings in ayarlar.cpp.
#include "dbmanager.h"

#include "core/araclar/sifre.h"
#include "sema.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace mirvelta {

// toStdString() gives UTF-8, which is also what mesaj() and the qWarning lines decode what() from,
// so Turkish letters survive the trip through std::runtime_error.
VeritabaniHatasi::VeritabaniHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

namespace {

// Bound on deyimler_. Nothing is evicted when it is reached: a further new SQL text is simply
// prepared, run and finalized on each call.
constexpr std::size_t EN_COK_HAZIR_DEYIM = 256;

// Finalizes a statement on every way out.
struct DeyimTutucu {
    // Null before the prepare and again once the statement has moved into deyimler_;
    // sqlite3_finalize does nothing on null.
    sqlite3_stmt* st = nullptr;
    ~DeyimTutucu() { sqlite3_finalize(st); }
};

// Binds one value at the 1-based position `konum`. The type of the QVariant decides how, not the
// column's type. A value that cannot be stored faithfully throws instead of being converted, so
// calistir_ic stops before the first step and no row is touched.
void deger_bagla(sqlite3* conn, sqlite3_stmt* st, int konum, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st, konum);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(st, konum, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(st, konum, v.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // SQLite integers are signed 64-bit. 9223372036854775807 still fits; one more would
            // turn negative in the cast below.
            if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                throw VeritabaniHatasi(QStringLiteral("Tamsayı değer çok büyük: %1").arg(u));
            }
            rc = sqlite3_bind_int64(st, konum, static_cast<qint64>(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // SQLite would silently store a bound NaN as NULL, and an infinity has no JSON number
            // for the file's image.
            if (!std::isfinite(d)) {
                throw VeritabaniHatasi(QStringLiteral("Sonlu olmayan sayı saklanamaz"));
            }
            rc = sqlite3_bind_double(st, konum, d);
            break;
        }
        case QMetaType::QString: {
            const QString s = v.toString();
            // toUtf8() replaces an unpaired surrogate, so the stored text would differ from the
            // one handed in.
            if (!s.isValidUtf16()) {
                throw VeritabaniHatasi(QStringLiteral("Geçersiz Unicode metin saklanamaz"));
            }
            const QByteArray b = s.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes now, as `b` is gone before the
            // statement is stepped. The length counts UTF-8 bytes, not characters: "ş" is 2.
            rc = sqlite3_bind_text64(st, konum, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QByteArray:
            throw VeritabaniHatasi(QStringLiteral("İkili veri saklanamaz"));
        default:
            throw VeritabaniHatasi(
                QStringLiteral("Desteklenmeyen değer türü: %1").arg(QString::fromLatin1(v.typeName())));
        }
    }
    if (rc != SQLITE_OK) {
        throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn)));
    }
}

} // namespace

// A column of the current row as a value.
QVariant sutun_degeri(sqlite3_stmt* st, int i) {
    // Goes by the type stored in this row, not by the declared column type, so one column can give
    // different types from row to row.
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8
        // form. The explicit length also keeps text behind an embedded zero character.
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        // QByteArray copies the bytes; SQLite's pointer holds only until the next step or reset.
        return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

// The lock is held to the end, so the save thread started last cannot touch the store before the
// state and both counters are settled.
DBManager::DBManager(const QString& db_name, DBSecenekleri secenekler)
    : db_path_(QDir(BASE_DIR()).filePath(db_name)), secenekler_(std::move(secenekler)) {
    std::lock_guard kilit(kilit_);
    if (!secenekler_.kurulum) {
        secenekler_.kurulum = kurulum();
    }
    // Only a store under the default name runs dosya_tasi(); one built with another name leaves it
    // out.
    if (db_name == QString::fromLatin1(DB_NAME)) {
        dosya_tasi();
    }
    if (baglanti_ac()) {
        try {
            // False leads to a new database, an exception does not: it ends in the catch below
            // with the store closed, so a failing load is never followed by a fresh database.
            if (!_load_encrypted_database()) {
                _create_new_database();
            }
        } catch (const std::exception& e) {
            // Without a working database the store stays closed: nothing is read from or written to the file.
            qWarning().noquote() << QStringLiteral("Veritabanı açılamadı: ") + QString::fromUtf8(e.what());
            baglanti_kapat();
            durum_ = DepoDurumu::Kapali;
        }
    }
    // Comes before yazilan_nesil_ is set, so whatever these statements count as a change is not
    // taken for user data waiting to be saved.
    sonlu_sayi_denetimi_kur();
    // Raised only after the triggers are made: their statements pass through calistir_ic, which
    // does the deferred build as soon as it sees this flag.
    ertelenen_kurulum_ = conn_ != nullptr && durum_ != DepoDurumu::Kapali;
    // Building the schema and loading the file change none of the user's data; a converted older file that
    // could not be saved yet is still to be written.
    yazilan_nesil_ = donusum_kaydedilmedi_ ? 0 : nesil_.load();
    // A save is pending while yazilan_nesil_ is below nesil_. With both at 0 the converted file
    // would look saved; 0 against 1 makes it pending.
    if (donusum_kaydedilmedi_ && nesil_.load() == 0) {
        nesil_ = 1;
    }
    zamanlayici_baslat();
}

// Saves what is pending when shutdown() was not called. The thread is stopped before the lock is
// taken, and after a shutdown the state is Kapali, so nothing further happens.
DBManager::~DBManager() {
    zamanlayici_durdur();
    std::lock_guard kilit(kilit_);
    if (durum_ == DepoDurumu::Kapali) {
        return;
    }
    try {
        if (kayit_bekliyor()) {
            _save_encrypted_database();
        }
    } catch (...) {
        // The destructor reports nothing.
    }
    {
        std::lock_guard yazma(yazma_kilidi_);
        yazma_kapali_ = true;
    }
    baglanti_kapat();
    durum_ = DepoDurumu::Kapali;
}

// Gives each numeric column of the known tables two triggers, one for inserts and one for updates,
// that refuse an infinite value. They are TEMP triggers: they belong to this connection, stay out
// of the main schema and must be made anew for every store.
void DBManager::sonlu_sayi_denetimi_kur() {
    if (conn_ == nullptr || durum_ == DepoDurumu::Kapali) {
        return;
    }
    // After the load: an image that holds such a value still loads (the export writes it as null).
    try {
        const auto tablolar = sorgula(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
        for (const QVariantList& t : tablolar.satirlar) {
            const QString tablo = t.value(0).toString();
            if (!sema::bilinen_tablo(tablo)) {
                continue;
            }
            const auto sutunlar =
                sorgula(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?)"), {tablo});
            for (const QVariantList& c : sutunlar.satirlar) {
                const QString sutun = c.value(0).toString();
                const QString tur = c.value(1).toString();
                // Primary key columns are passed over. The rest are matched by parts of the
                // declared type, as SQLite itself does for affinity: INTEGER and BIGINT contain
                // INT, while a TEXT column gets no trigger.
                if (c.value(2).toLongLong() != 0 ||
                    !(tur.contains(QLatin1String("INT")) || tur.contains(QLatin1String("REAL")) ||
                      tur.contains(QLatin1String("FLOA")) || tur.contains(QLatin1String("DOUB")) ||
                      tur.contains(QLatin1String("NUM")))) {
                    continue;
                }
                const QString mesaj =
                    QStringLiteral("Sonlu olmayan sayı saklanamaz: %1.%2").arg(tablo, sutun);
                // SQLite reads the literal 9e999 as infinity because it is beyond the range of a
                // double. NaN needs no test, since SQLite stores it as NULL.
                const QString kosul = QStringLiteral("NEW.%1 IN (9e999, -9e999)").arg(sema::tirnakla(sutun));
                // RAISE takes its message as an SQL string literal, so a single quote in a table
                // or column name has to be doubled.
                const QString govde =
                    QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1'); END")
                        .arg(QString(mesaj).replace(QLatin1Char('\''), QStringLiteral("''")));
                // RAISE(ABORT) undoes the whole statement. sqlite3_step then fails and calistir_ic
                // throws with `mesaj`, which names the table and column.
                calistir(
                    QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER INSERT ON main.%2 WHEN %3 %4")
                        .arg(sema::tirnakla(QStringLiteral("sonlu_ekle_%1_%2").arg(tablo, sutun)),
                             sema::tirnakla(tablo), kosul, govde));
                // UPDATE OF fires only when the statement sets this column, so other updates of
                // the row do not pay for the test.
                calistir(QStringLiteral(
                             "CREATE TEMP TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON main.%3 WHEN %4 %5")
                             .arg(sema::tirnakla(QStringLiteral("sonlu_guncelle_%1_%2").arg(tablo, sutun)),
                                  sema::tirnakla(sutun), sema::tirnakla(tablo), kosul, govde));
            }
        }
    } catch (const std::exception& e) {
        // The store stays open in this case, with the triggers made up to the failure.
        qWarning().noquote() << QStringLiteral("Sayı denetimi kurulamadı: ") + QString::fromUtf8(e.what());
    }
}

bool DBManager::baglanti_ac() {
    // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, so kilit_ must cover
    // every use of conn_. The tests joined by || stop at the first failure, so the later steps
    // only see an opened connection. A negative cache_size is in KiB: 65536 KiB are 64 MiB.
    if (sqlite3_open_v2(":memory:", &conn_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK ||
        !sema::tr_upper_kaydet(conn_) || !sema::yardimci_islevleri_kaydet(conn_) ||
        sqlite3_exec(conn_, "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -65536", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        // The message is read before baglanti_kapat(), which closes the connection it belongs to.
        // conn_ is null only when SQLite could not even allocate the handle.
        const QString hata =
            conn_ != nullptr ? QString::fromUtf8(sqlite3_errmsg(conn_)) : QStringLiteral("bellek yetersiz");
        baglanti_kapat();
        durum_ = DepoDurumu::Kapali;
        qWarning().noquote() << QStringLiteral("Veritabanı açılamadı: ") + hata;
        return false;
    }
    return true;
}

void DBManager::yardimcilari_kur() {
    // Becomes true only after both steps below succeed, so a half-built set of tables is never
    // reported as ready.
    yardimcilar_hazir_ = false;
    if (conn_ == nullptr || durum_ == DepoDurumu::Kapali || !secenekler_.yardimci_tablolar) {
        return;
    }
    try {
        sema::ek_indeksleri_kur(conn_);
        sema::yardimci_tablolari_kur(conn_);
        yardimcilar_hazir_ = true;
    } catch (const std::exception& e) {
        // The searches then fold every row as they read it.
        qWarning().noquote() << QStringLiteral("Arama tabloları kurulamadı: ") + QString::fromUtf8(e.what());
    }
}

void DBManager::ertelenen_kurulumu_yap() {
    std::lock_guard kilit(kilit_);
    if (!ertelenen_kurulum_) {
        return;
    }
    // Cleared before the work: the lock is recursive, so a nested call could enter again, and a
    // build that throws is not repeated by every later statement.
    ertelenen_kurulum_ = false;
    if (conn_ != nullptr && durum_ != DepoDurumu::Kapali) {
        // Straight on the connection: the indices change no data, so no save is due for them.
        sema::indeksleri_kur(conn_);
    }
    yardimcilari_kur();
}

bool DBManager::yardimcilar_hazir() {
    std::lock_guard kilit(kilit_);
    // Does a build still outstanding first, so the answer is not a false that would change moments
    // later.
    ertelenen_kurulumu_yap();
    return yardimcilar_hazir_;
}

// The order matters: the half-done backup and the kept statements both hang on conn_, so they go
// before it is closed. The caller holds kilit_ and sets durum_ itself.
void DBManager::baglanti_kapat() {
    yarim_kopyayi_birak();
    for (auto& [sql, d] : deyimler_) {
        sqlite3_finalize(d.st);
    }
    deyimler_.clear();
    if (conn_ != nullptr) {
        sqlite3_close_v2(conn_);
        conn_ = nullptr;
    }
}

DepoDurumu DBManager::durum() const {
    std::lock_guard kilit(kilit_);
    return durum_;
}

bool DBManager::dosya_okunamadi() const {
    std::lock_guard kilit(kilit_);
    return dosya_tutuldu_;
}

void DBManager::acik_olmali() const {
    // DosyaOkunamadi passes: such a store still works in memory, and only its saves are held back.
    if (conn_ == nullptr || durum_ == DepoDurumu::Kapali) {
        throw VeritabaniHatasi(QStringLiteral("Veritabanı kapalı"));
    }
}

void DBManager::kayit_isaretle() {
    // nesil_ tells whether a save is due, veri_surumu_ tells readers that the data may differ.
    // auto_save() raises only the first, since it changes no data.
    ++nesil_;
    ++veri_surumu_;
}

// --- Statement helpers --------------------------------------------------------------------------------

void DBManager::calistir_ic(const QString& sql, const QVariantList& degerler,
                            const std::function<void(sqlite3_stmt*)>& satir, QStringList* sutunlar) {
    // The path every helper takes: find or prepare the statement, bind, step to the end, then
    // count a change. The lock is held throughout, also while `satir` runs on each row.
    std::lock_guard kilit(kilit_);
    acik_olmali();
    ertelenen_kurulumu_yap();
    // Statements are prepared once and kept; one already running (a nested use) gets a fresh copy.
    HazirDeyim* hazir = nullptr;
    // Declared before `birak`, so it is destroyed after it: an uncached statement is reset first
    // and finalized last.
    DeyimTutucu gecici;
    if (auto it = deyimler_.find(sql); it != deyimler_.end() && !it->second.kullanimda) {
        hazir = &it->second;
    } else {
        const QByteArray metin = sql.toUtf8();
        const char* kalan = nullptr;
        if (sqlite3_prepare_v3(conn_, metin.constData(), static_cast<int>(metin.size()),
                               SQLITE_PREPARE_PERSISTENT, &gecici.st, &kalan) != SQLITE_OK) {
            throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn_)));
        }
        // SQLite reports success but gives no statement for text that holds only blanks or
        // comments.
        if (gecici.st == nullptr) {
            throw VeritabaniHatasi(QStringLiteral("Boş SQL deyimi"));
        }
        // SQLite compiles the first statement and leaves the rest in `kalan`. "SELECT 1;" leaves
        // nothing and passes; "SELECT 1; SELECT 2" leaves " SELECT 2" and is refused rather than
        // half run.
        if (kalan != nullptr && !QByteArray(kalan).trimmed().isEmpty()) {
            throw VeritabaniHatasi(QStringLiteral("Tek seferde tek SQL deyimi çalıştırılır"));
        }
        // An SQL text that is already kept but in use fails the first test: its second copy stays
        // in `gecici` and lives for this call only.
        if (it == deyimler_.end() && deyimler_.size() < EN_COK_HAZIR_DEYIM) {
            // The pointer stays good while nested calls add statements, as an unordered_map does
            // not move its elements when it grows.
            hazir = &deyimler_.emplace(sql, HazirDeyim{gecici.st, false}).first->second;
            // The map owns the statement from here on; without this line `gecici` would finalize
            // it on return.
            gecici.st = nullptr;
        }
    }
    sqlite3_stmt* st = hazir != nullptr ? hazir->st : gecici.st;
    struct Birak {
        HazirDeyim* h;
        sqlite3_stmt* st;
        // Runs on every way out, also when binding or `satir` throws. The reset ends the read, and
        // clearing the bindings keeps a later run from seeing old values. Only then is the
        // statement free for reuse.
        ~Birak() {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (h != nullptr) {
                h->kullanimda = false;
            }
        }
    } birak{hazir, st};
    if (hazir != nullptr) {
        // From here a nested call with the same SQL, made from `satir`, prepares its own copy
        // instead of resetting the one being stepped.
        hazir->kullanimda = true;
    }

    const int beklenen = sqlite3_bind_parameter_count(st);
    // SQLite would treat a missing value as NULL without an error, so the counts must match
    // exactly.
    if (beklenen != degerler.size()) {
        throw VeritabaniHatasi(QStringLiteral("Değer sayısı uymuyor: %1 beklenirken %2 verildi")
                                   .arg(beklenen)
                                   .arg(degerler.size()));
    }
    for (int i = 0; i < degerler.size(); ++i) {
        deger_bagla(conn_, st, i + 1, degerler.at(i));
    }
    if (sutunlar != nullptr) {
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            *sutunlar << QString::fromUtf8(sqlite3_column_name(st, i));
        }
    }
    // Asks what the statement is able to do, not what it did: an UPDATE that matches no row still
    // counts as a change. SAVEPOINT and RELEASE are read-only to SQLite and mark nothing.
    const bool degistirir = sqlite3_stmt_readonly(st) == 0;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (satir) {
                satir(st);
            }
            continue;
        }
        if (rc == SQLITE_DONE) {
            break;
        }
        // Leaves before the change is counted, so a failed statement makes no save due.
        throw VeritabaniHatasi(QString::fromUtf8(sqlite3_errmsg(conn_)));
    }
    if (degistirir) {
        kayit_isaretle();
    }
}

void DBManager::satir_satir(const QString& sql, const QVariantList& degerler,
                            const std::function<void(sqlite3_stmt*)>& satir) {
    // `satir` must take what it needs from the statement before it returns, since the next step
    // replaces the row.
    calistir_ic(sql, degerler, satir);
}

SorguSonucu DBManager::sorgula(const QString& sql, const QVariantList& degerler) {
    SorguSonucu sonuc;
    // The column names are filled before the first step, so they are there even when the result
    // has no rows.
    calistir_ic(
        sql, degerler,
        [&](sqlite3_stmt* st) {
            const int n = sqlite3_column_count(st);
            QVariantList satir;
            satir.reserve(n);
            for (int i = 0; i < n; ++i) {
                satir << sutun_degeri(st, i);
            }
            sonuc.satirlar << satir;
        },
        &sonuc.sutunlar);
    return sonuc;
}

std::optional<QVariantList> DBManager::tek_satir(const QString& sql, const QVariantList& degerler) {
    // The statement runs to its end and the other rows are dropped afterwards, so a LIMIT 1 in the
    // SQL saves reading them.
    SorguSonucu s = sorgula(sql, degerler);
    if (s.satirlar.isEmpty()) {
        return std::nullopt;
    }
    return s.satirlar.first();
}

QVariant DBManager::tek_deger(const QString& sql, const QVariantList& degerler) {
    const auto satir = tek_satir(sql, degerler);
    // A missing row and a NULL in the first column look the same to the caller; tek_satir tells
    // them apart.
    if (!satir || satir->isEmpty()) {
        return {};
    }
    return satir->first();
}

qint64 DBManager::calistir(const QString& sql, const QVariantList& degerler) {
    // Held over both calls, because the count below belongs to the connection and another thread's
    // statement could replace it in between.
    std::lock_guard kilit(kilit_);
    calistir_ic(sql, degerler, {});
    // Meaningful after INSERT, UPDATE and DELETE; other statements leave the count of an earlier
    // one standing.
    return static_cast<qint64>(sqlite3_changes64(conn_));
}

qint64 DBManager::son_eklenen_id() {
    std::lock_guard kilit(kilit_);
    acik_olmali();
    return static_cast<qint64>(sqlite3_last_insert_rowid(conn_));
}

void DBManager::islem_baslat() {
    // Nested units reuse one name, as SQLite resolves it to the innermost savepoint. The depth is
    // raised only after success, so a failing SAVEPOINT leaves nothing to undo.
    calistir_ic(QStringLiteral("SAVEPOINT mirvelta_islem"), {}, {});
    ++islem_derinligi_;
}

void DBManager::islem_onayla() {
    // If this throws, the depth is not yet lowered; the catch in islem() then calls
    // islem_geri_al(), which does it.
    calistir_ic(QStringLiteral("RELEASE mirvelta_islem"), {}, {});
    --islem_derinligi_;
    // Going from depth 2 to 1 passes nothing on; only from 1 to 0 is the noted request handed to
    // the save thread.
    if (islem_derinligi_ == 0 && islem_sonunda_kaydet_) {
        islem_sonunda_kaydet_ = false;
        kayit_iste();
    }
}

void DBManager::islem_geri_al() {
    if (islem_derinligi_ <= 0) {
        return;
    }
    if (conn_ != nullptr) {
        // Run directly, not through calistir_ic, which could throw over the error being handled.
        // ROLLBACK TO undoes the changes but keeps the savepoint, so the RELEASE must follow to
        // remove it.
        sqlite3_exec(conn_, "ROLLBACK TO mirvelta_islem", nullptr, nullptr, nullptr);
        sqlite3_exec(conn_, "RELEASE mirvelta_islem", nullptr, nullptr, nullptr);
    }
    --islem_derinligi_;
    // An inner rollback keeps the save request for the outer unit, which may still commit; with
    // the outermost one it is dropped.
    if (islem_derinligi_ == 0) {
        islem_sonunda_kaydet_ = false;
    }
}

// --- Saving ---------------------------------------------------------------------------------------------

bool DBManager::force_save() {
    try {
        // The copy in steps: other threads' reads go on while it is taken.
        auto a = anlik_al(Kopyalama::AdimAdim);
        if (a && anliktan_yaz(std::move(*a))) {
            return true;
        }
    } catch (const std::exception& e) {
        kayit_hatasi_yaz(QString::fromUtf8(e.what()));
        qWarning().noquote() << QStringLiteral("Veritabanı kaydetme hatası: ") + QString::fromUtf8(e.what());
    } catch (...) {
        kayit_hatasi_yaz(QStringLiteral("bilinmeyen hata"));
        qWarning().noquote() << QStringLiteral("Veritabanı kaydetme hatası: bilinmeyen hata");
    }
    return false;
}

void DBManager::auto_save() {
    ++nesil_;
}

bool DBManager::kayit_bekliyor() const {
    // With 5 changes counted and 4 on disk a save is pending. A change that lands while the copy
    // of 5 is being written makes it 6, so the store stays pending afterwards.
    return yazilan_nesil_.load() < nesil_.load();
}

void DBManager::hemen_kaydet() {
    std::lock_guard kilit(kilit_);
    // Inside a unit the request is only noted: islem_onayla() of the outermost unit passes it on,
    // a full rollback discards it.
    if (islem_derinligi_ > 0) {
        islem_sonunda_kaydet_ = true;
        return;
    }
    kayit_iste();
}

void DBManager::kayit_iste() {
    {
        std::lock_guard k(zamanlayici_kilidi_);
        if (zamanlayici_dur_) {
            return;
        }
        // Several requests made before the thread picks this up become one save.
        hemen_istegi_ = true;
    }
    zamanlayici_uyandir_.notify_all();
}

bool DBManager::kayitlari_bekle(std::chrono::milliseconds sure) {
    std::unique_lock k(zamanlayici_kilidi_);
    // The save thread swaps hemen_istegi_ for kayit_suruyor_ under this same lock, so a request is
    // never invisible in between. A caller holding kilit_ would keep that thread from copying and
    // wait out the whole of `sure`.
    return bosta_.wait_for(k, sure, [this] { return !hemen_istegi_ && !kayit_suruyor_; });
}

std::optional<QString> DBManager::bekleyen_kayit_hatasi(std::chrono::milliseconds sure) {
    if (durum() != DepoDurumu::Acik || !kayitlari_bekle(sure) || !kayit_bekliyor()) {
        return std::nullopt;
    }
    const QString neden = son_kayit_hatasi();
    // A pending save without a reason is no failure: a newer change may have come in after the
    // last good write.
    if (neden.isEmpty()) {
        return std::nullopt;
    }
    return neden;
}

QString DBManager::bellekte_tutuluyor_metni(const QString& neden) {
    return QStringLiteral("⚠️ Veritabanı dosyası diske yazılamadı: %1\nDeğişiklikler bellekte tutuluyor; "
                          "diskte yer açıldığında kaydedilecek. Program kapanmadan önce yer açın.")
        .arg(neden);
}

bool DBManager::shutdown() {
    // The timer thread stops first, outside the store's lock, so the two can never wait for each other.
    zamanlayici_durdur();
    bool yazildi = false;
    QString neden;
    {
        // A second shutdown waits here for the first to finish, then finds the store closed.
        std::lock_guard kilit(kilit_);
        if (durum_ == DepoDurumu::Kapali) {
            return false;
        }
        // Nothing searches any more: the closing save needs neither indices nor search tables.
        ertelenen_kurulum_ = false;
        // A store that holds an unreadable file skips the write and returns false, leaving the
        // file as it is.
        const bool yazilmali = durum_ == DepoDurumu::Acik;
        // Only a change since the last completed save (or a file not written yet) is written: an exit with
        // nothing new never needs room on the disk.
        const bool degisti = yazilmali && (kayit_bekliyor() || !QFileInfo::exists(db_path_));
        try {
            // With nothing new to write this gives true without touching the file.
            yazildi = degisti ? _save_encrypted_database() : yazilmali;
        } catch (const std::exception& e) {
            kayit_hatasi_yaz(QString::fromUtf8(e.what()));
            qWarning().noquote() << QStringLiteral("Veritabanı kapatma hatası: ") +
                                        QString::fromUtf8(e.what());
        } catch (...) {
            kayit_hatasi_yaz(QStringLiteral("bilinmeyen hata"));
            qWarning().noquote() << QStringLiteral("Veritabanı kapatma hatası: bilinmeyen hata");
        }
        {
            // Nothing is written after this point, also not by a save another thread had copied before.
            std::lock_guard yazma(yazma_kilidi_);
            yazma_kapali_ = true;
        }
        // From here kayit_bekliyor() answers false, also after a failed write: a closed store has
        // no data left to save.
        yazilan_nesil_ = nesil_.load();
        baglanti_kapat();
        durum_ = DepoDurumu::Kapali;
        if (yazilmali && !yazildi) {
            neden = son_kayit_hatasi();
            if (neden.isEmpty()) {
                neden = QStringLiteral("bilinmeyen hata");
            }
        }
    }
    // Told after kilit_ is released, so other threads are not held up while the callback runs.
    if (!neden.isEmpty()) {
        kayit_hatasini_bildir(KayitHatasiTuru::SonKayit, neden);
    }
    return yazildi;
}

QString DBManager::son_kayit_hatasi() const {
    // Uses yazma_kilidi_, not kilit_, so it does not wait for running statements, but it may wait
    // for a file write in progress.
    std::lock_guard yazma(yazma_kilidi_);
    return son_kayit_hatasi_;
}

void DBManager::kayit_hatasi_yaz(const QString& neden) {
    std::lock_guard yazma(yazma_kilidi_);
    son_kayit_hatasi_ = neden;
}

void DBManager::kayit_hatasi_bildirimi_ayarla(KayitHatasiBildirimi bildirim) {
    std::lock_guard k(bildirim_kilidi_);
    bildirim_ = std::move(bildirim);
}

void DBManager::kayit_hatasini_bildir(KayitHatasiTuru tur, const QString& neden) {
    KayitHatasiBildirimi b;
    {
        std::lock_guard k(bildirim_kilidi_);
        // The callback is copied and then called without the lock, so it may itself call
        // kayit_hatasi_bildirimi_ayarla(); the mutex is not recursive.
        b = bildirim_;
    }
    if (!b) {
        return;
    }
    // On the save thread an exception escaping from here would end the process.
    try {
        b(tur, neden);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Kayıt hatası bildirilemedi: ") + neden;
    }
}

// --- Save timer -----------------------------------------------------------------------------------------

void DBManager::zamanlayici_baslat() {
    {
        std::lock_guard k(zamanlayici_kilidi_);
        zamanlayici_dur_ = false;
    }
    zamanlayici_ = std::thread([this] { zamanlayici_dongusu(); });
    qInfo().noquote() << QStringLiteral("Periodic auto-save başlatıldı (her 1 dakikada bir)");
}

void DBManager::zamanlayici_durdur() {
    std::lock_guard durdurma(durdurma_kilidi_);
    {
        std::lock_guard k(zamanlayici_kilidi_);
        // Set under the lock the thread waits with, so the wake-up cannot fall between its test of
        // the flag and its sleep.
        zamanlayici_dur_ = true;
    }
    zamanlayici_uyandir_.notify_all();
    if (zamanlayici_.joinable()) {
        // A thread cannot join itself. This happens when the failure callback, run on the save
        // thread, calls shutdown(); the loop then ends by itself through zamanlayici_dur_.
        if (zamanlayici_.get_id() == std::this_thread::get_id()) {
            zamanlayici_.detach();
        } else {
            zamanlayici_.join();
        }
    }
}

// Body of the save thread: first the deferred build, then a loop that sleeps until a stop, an
// immediate request or the next tick. A stop is tested first, so it wins over a waiting request.
void DBManager::zamanlayici_dongusu() {
    {
        // First the indices and search tables of the loaded rows, unless a statement came first; the
        // wait for the lock gives up when shutdown stops this thread.
        std::unique_lock kilit(kilit_, std::defer_lock);
        bool alindi = false;
        // A plain lock() could hang for good: shutdown() may be called with kilit_ held and then
        // joins this thread. Trying every 2 ms lets the stop flag end the wait.
        while (!(alindi = kilit.try_lock())) {
            std::unique_lock k(zamanlayici_kilidi_);
            if (zamanlayici_uyandir_.wait_for(k, std::chrono::milliseconds(2),
                                              [this] { return zamanlayici_dur_; })) {
                break;
            }
        }
        if (alindi) {
            ertelenen_kurulumu_yap();
        }
    }
    std::unique_lock k(zamanlayici_kilidi_);
    // Immediate saves do not move this time. With a 60 s interval, a request served at 20 s still
    // leaves the tick due at 60 s.
    auto tik_zamani = std::chrono::steady_clock::now() + secenekler_.kayit_araligi;
    while (!zamanlayici_dur_) {
        zamanlayici_uyandir_.wait_until(k, tik_zamani, [this] { return zamanlayici_dur_ || hemen_istegi_; });
        if (zamanlayici_dur_) {
            break;
        }
        if (hemen_istegi_) {
            // Cleared before the save, so a request that arrives while it runs sets it again and
            // brings one more save.
            hemen_istegi_ = false;
            kayit_suruyor_ = true;
            // Must be released: arka_kaydet() takes this lock itself, and kayit_iste() should not
            // block for the length of a save.
            k.unlock();
            const bool devam = arka_kaydet(false);
            k.lock();
            kayit_suruyor_ = false;
            bosta_.notify_all();
            if (!devam) {
                break;
            }
            continue;
        }
        if (std::chrono::steady_clock::now() < tik_zamani) {
            continue;
        }
        kayit_suruyor_ = true;
        k.unlock();
        const bool devam = tik();
        k.lock();
        kayit_suruyor_ = false;
        bosta_.notify_all();
        // Counted from the end of the save, so a slow disk does not make ticks pile up.
        tik_zamani = std::chrono::steady_clock::now() + secenekler_.kayit_araligi;
        if (!devam) {
            break;
        }
    }
    // Frees anyone still in kayitlari_bekle(); no thread is left to serve the request.
    hemen_istegi_ = false;
    kayit_suruyor_ = false;
    bosta_.notify_all();
}

bool DBManager::tik() {
    return arka_kaydet(true);
}

// Returns false only when the thread is to end (stopped or closed). A failed save returns true, so
// the loop goes on and a later tick tries again.
bool DBManager::arka_kaydet(bool tik_mi) {
    QString neden;
    try {
        std::optional<Anlik> a;
        {
            // Wait for the store's lock, but give up at once when shutdown is stopping this thread:
            // shutdown may be called by a thread that holds the lock already.
            std::unique_lock kilit(kilit_, std::defer_lock);
            while (!kilit.try_lock()) {
                std::unique_lock k(zamanlayici_kilidi_);
                if (zamanlayici_uyandir_.wait_for(k, std::chrono::milliseconds(2),
                                                  [this] { return zamanlayici_dur_; })) {
                    return false;
                }
            }
            if (durum_ == DepoDurumu::Kapali) {
                return false;
            }
            // A tick with nothing pending ends here and does not touch the failure count.
            if (!kayit_bekliyor() || durum_ != DepoDurumu::Acik) {
                return true;
            }
        }
        // Called after the block above has let go of the lock, since this copy is taken in steps
        // with the lock released in between.
        a = anlik_al(Kopyalama::IsParcacigindanAdimAdim);
        // The image, the cipher and the write run without the lock.
        bool yazildi = false;
        try {
            // No copy counts as not written, just like a failed write.
            yazildi = a && anliktan_yaz(std::move(*a));
        } catch (const std::exception& e) {
            kayit_hatasi_yaz(QString::fromUtf8(e.what()));
            qWarning().noquote() << (tik_mi ? QStringLiteral("Periodic save hatası: ")
                                            : QStringLiteral("Veritabanı kaydetme hatası: ")) +
                                        QString::fromUtf8(e.what());
        } catch (...) {
            // Nothing may leave the save thread's body: the process would end.
            kayit_hatasi_yaz(QStringLiteral("bilinmeyen hata"));
            qWarning().noquote() << (tik_mi ? QStringLiteral("Periodic save hatası: bilinmeyen hata")
                                            : QStringLiteral("Veritabanı kaydetme hatası: bilinmeyen hata"));
        }
        if (!tik_mi) {
            // A failed immediate save stays pending; the timer's ticks try again and report.
            return true;
        }
        if (yazildi) {
            zamanli_hata_sayisi_ = 0;
            qInfo().noquote() << QStringLiteral("Veritabanı periodik kaydedildi: ") +
                                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            return true;
        }
        // Reports exactly once per run of failures: the first and second return here, the third
        // goes on to the callback, the fourth and later return again. A timed save that succeeds
        // sets the count back to 0.
        if (++zamanli_hata_sayisi_ != ZAMANLI_HATA_SINIRI) {
            return true;
        }
        neden = son_kayit_hatasi();
        if (neden.isEmpty()) {
            neden = QStringLiteral("bilinmeyen hata");
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Periodic save hatası: ") + QString::fromUtf8(e.what());
        return true;
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Periodic save hatası: bilinmeyen hata");
        return true;
    }
    // Outside the try block and without kilit_; kayit_hatasini_bildir() catches what the callback
    // throws.
    kayit_hatasini_bildir(KayitHatasiTuru::Zamanli, neden);
    return true;
}

DBManager& db() {
    // C++ builds a local static once even when several threads arrive together, and destroys it at
    // program exit, where the destructor saves what is still pending.
    static DBManager depo;
    return depo;
}

} // namespace mirvelta
