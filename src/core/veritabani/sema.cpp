// Schema of the store: tables, indices, column additions and the TR_UPPER function.
#include "sema.h"

#include "core/araclar/turkce_metin.h"
#include "dbmanager.h"

#include <sqlite3.h>

namespace mirvelta {

namespace sema {

const QStringList& tablolar() {
    static const QStringList t{QStringLiteral("dosyalar"),   QStringLiteral("taraflar"),
                               QStringLiteral("notlar"),     QStringLiteral("uzlastirmaci"),
                               QStringLiteral("ayarlar"),    QStringLiteral("masraflar"),
                               QStringLiteral("toplantilar")};
    return t;
}

bool bilinen_tablo(const QString& ad) {
    return tablolar().contains(ad);
}

QString tirnakla(const QString& ad) {
    QString ic = ad;
    ic.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + ic + QLatin1Char('"');
}

namespace {

void tr_upper(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    const auto* metin = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int uzunluk = sqlite3_value_bytes(argv[0]);
    if (metin == nullptr) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    const QByteArray sonuc = turkish_upper(QString::fromUtf8(metin, uzunluk)).toUtf8();
    sqlite3_result_text(ctx, sonuc.constData(), static_cast<int>(sonuc.size()), SQLITE_TRANSIENT);
}

} // namespace

bool tr_upper_kaydet(sqlite3* conn) {
    return sqlite3_create_function_v2(conn, "TR_UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      tr_upper, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace sema

namespace {

// First definitions of the seven tables, in creation order.
const char* const TABLO_TANIMLARI[] = {
    "CREATE TABLE IF NOT EXISTS dosyalar ("
    "id INTEGER PRIMARY KEY, "
    "sorusturma_no TEXT, "
    "uzlastirma_no TEXT, "
    "esas_no TEXT, "
    "bassavcilik TEXT, "
    "suc TEXT, "
    "konu TEXT, "
    "gorevlendirme_tarihi TEXT, "
    "kapanma_tarihi TEXT, "
    "durum TEXT DEFAULT 'Açık', "
    "acilis_tarihi TEXT, "
    "ek_sure_1 INTEGER DEFAULT 0, "
    "ek_sure_2 INTEGER DEFAULT 0, "
    "ucret_miktari TEXT, "
    "ucret_durumu TEXT DEFAULT 'Bekliyor', "
    "sonuc TEXT, "
    "dosya_turu TEXT DEFAULT 'Uzlaştırma', "
    "arabulucu_turu TEXT, "
    "basvuru_tarihi TEXT)",

    "CREATE TABLE IF NOT EXISTS taraflar ("
    "id INTEGER PRIMARY KEY, "
    "dosya_id INTEGER REFERENCES dosyalar(id), "
    "tur TEXT, "
    "ad_soyad TEXT, "
    "tckn TEXT, "
    "baba_adi TEXT, "
    "anne_adi TEXT, "
    "dogum_tarihi TEXT, "
    "adres TEXT, "
    "telefon TEXT, "
    "vekil TEXT, "
    "vekil_telefon TEXT)",

    "CREATE TABLE IF NOT EXISTS notlar ("
    "id INTEGER PRIMARY KEY, "
    "dosya_id INTEGER REFERENCES dosyalar(id), "
    "tarih TEXT, "
    "icerik TEXT)",

    "CREATE TABLE IF NOT EXISTS uzlastirmaci ("
    "id INTEGER PRIMARY KEY DEFAULT 1, "
    "tckn TEXT, "
    "ad_soyad TEXT, "
    "sicil_no TEXT, "
    "telefon TEXT, "
    "adres TEXT, "
    "banka_bilgileri TEXT, "
    "iban TEXT, "
    "arabulucu_sicil TEXT, "
    "mail TEXT)",

    "CREATE TABLE IF NOT EXISTS ayarlar ("
    "anahtar TEXT PRIMARY KEY, "
    "deger TEXT)",

    "CREATE TABLE IF NOT EXISTS masraflar ("
    "id INTEGER PRIMARY KEY, "
    "dosya_id INTEGER REFERENCES dosyalar(id), "
    "aciklama TEXT, "
    "miktar REAL, "
    "tarih TEXT)",

    "CREATE TABLE IF NOT EXISTS toplantilar ("
    "id INTEGER PRIMARY KEY, "
    "dosya_id INTEGER REFERENCES dosyalar(id), "
    "tarih TEXT, "
    "saat TEXT, "
    "katilimcilar TEXT, "
    "whatsapp_gonderildi INTEGER DEFAULT 0, "
    "olusturma_tarihi TEXT)",
};

const char* const INDEKSLER[] = {
    "CREATE INDEX IF NOT EXISTS idx_sorusturma ON dosyalar(sorusturma_no)",
    "CREATE INDEX IF NOT EXISTS idx_uzlastirma ON dosyalar(uzlastirma_no)",
    "CREATE INDEX IF NOT EXISTS idx_ad_soyad ON taraflar(ad_soyad)",
    "CREATE INDEX IF NOT EXISTS idx_dosya_turu_durum ON dosyalar(dosya_turu, durum)",
    "CREATE INDEX IF NOT EXISTS idx_dosya_turu ON dosyalar(dosya_turu)",
    "CREATE INDEX IF NOT EXISTS idx_dosya_durum ON dosyalar(durum)",
    "CREATE INDEX IF NOT EXISTS idx_taraflar_dosya_id ON taraflar(dosya_id)",
};

// Later column additions, in the order they were introduced.
const char* const SUTUN_EKLERI[] = {
    "ALTER TABLE dosyalar ADD COLUMN ucret_anlasilan REAL DEFAULT 0",
    "ALTER TABLE dosyalar ADD COLUMN ucret_tahsil_edilen REAL DEFAULT 0",
    "ALTER TABLE uzlastirmaci ADD COLUMN komisyon TEXT",
    "ALTER TABLE dosyalar ADD COLUMN gorev_yeri TEXT",
    "ALTER TABLE dosyalar ADD COLUMN unvan TEXT",
    "ALTER TABLE taraflar ADD COLUMN vekil_mail TEXT",
    "ALTER TABLE dosyalar ADD COLUMN harcama_birimi TEXT",
    "ALTER TABLE notlar ADD COLUMN hatirlatma_tarihi TEXT",
};

} // namespace

void DBManager::create_tables() {
    std::lock_guard kilit(kilit_);
    for (const char* sql : TABLO_TANIMLARI) {
        calistir(QString::fromUtf8(sql));
    }
}

void DBManager::create_indices() {
    std::lock_guard kilit(kilit_);
    for (const char* sql : INDEKSLER) {
        try {
            calistir(QString::fromUtf8(sql));
        } catch (const VeritabaniHatasi&) {
            // An index is an aid to speed only; the store works without it.
        }
    }
}

void DBManager::update_schema() {
    std::lock_guard kilit(kilit_);
    for (const char* sql : SUTUN_EKLERI) {
        try {
            calistir(QString::fromUtf8(sql));
        } catch (const VeritabaniHatasi& e) {
            // The column exists already: the schema was built before.
            if (!e.mesaj().contains(QStringLiteral("duplicate column name"))) {
                throw;
            }
        }
    }
}

void DBManager::_create_new_database() {
    std::lock_guard kilit(kilit_);
    create_tables();
    create_indices();
    try {
        update_schema();
    } catch (const VeritabaniHatasi&) {
        // The tables stay as their first definitions made them; every operation reports its own failure.
    }
}

} // namespace mirvelta
