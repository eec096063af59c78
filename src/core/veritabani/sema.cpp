// Schema of the store: tables, indices, column additions and the TR_UPPER function.
#include "sema.h"

#include "core/araclar/turkce_metin.h"
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/calisma_modu.h"
#include "dbmanager.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

void tarih_anahtari(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString metin = QString::fromUtf8(p != nullptr ? p : "", sqlite3_value_bytes(argv[0]));
    const QByteArray anahtar = gun_anahtari(metin).toUtf8();
    sqlite3_result_text(ctx, anahtar.constData(), static_cast<int>(anahtar.size()), SQLITE_TRANSIENT);
}

void para(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_double(
        ctx, DBManager::_parse_money(QString::fromUtf8(p != nullptr ? p : "", sqlite3_value_bytes(argv[0]))));
}

void duz_toplam_adim(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* toplam = static_cast<double*>(sqlite3_aggregate_context(ctx, sizeof(double)));
    if (toplam != nullptr && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        *toplam += sqlite3_value_double(argv[0]);
    }
}

void duz_toplam_son(sqlite3_context* ctx) {
    auto* toplam = static_cast<double*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_double(ctx, toplam != nullptr ? *toplam : 0.0);
}

// The day number of an assignment or closing date as the average closing time reads it: "." taken as
// "/", d/m/yyyy; NULL when it reads as no date.
void gun_no(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString metin = QString::fromUtf8(p != nullptr ? p : "", sqlite3_value_bytes(argv[0]));
    const auto gun = tarih_oku(metin.trimmed().replace(QLatin1Char('.'), QLatin1Char('/')));
    if (!gun) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, gun->toJulianDay());
}

// HATIRLATMA_GUNU(metin): the day number of a reminder date as the reminders read it (d.m.yyyy or d/m/yyyy,
// white space around it allowed); NULL when it reads as no date. A number is never a date.
void hatirlatma_gunu(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int tur = sqlite3_value_type(argv[0]);
    if (tur != SQLITE_TEXT && tur != SQLITE_BLOB) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString metin = QString::fromUtf8(p != nullptr ? p : "", sqlite3_value_bytes(argv[0]));
    const auto gun = tarih_oku(metin.trimmed());
    if (!gun) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, gun->toJulianDay());
}

// METINLER(a, b, ...): the texts of its arguments as the store's readers make them of a column, packed in
// one value for a list's row (see MetinPaketi).
void metinler(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QByteArray paket;
    for (int i = 0; i < argc; ++i) {
        QString metin;
        qint32 uzunluk = -1;
        const int tur = sqlite3_value_type(argv[i]);
        if (tur != SQLITE_NULL) {
            if (tur == SQLITE_INTEGER) {
                metin = QVariant(static_cast<qlonglong>(sqlite3_value_int64(argv[i]))).toString();
            } else if (tur == SQLITE_FLOAT) {
                metin = QVariant(sqlite3_value_double(argv[i])).toString();
            } else if (tur == SQLITE_BLOB) {
                const auto* p = static_cast<const char*>(sqlite3_value_blob(argv[i]));
                metin = QVariant(QByteArray(p, sqlite3_value_bytes(argv[i]))).toString();
            } else {
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
                metin = QString::fromUtf8(p, sqlite3_value_bytes(argv[i]));
            }
            uzunluk = static_cast<qint32>(metin.size());
        }
        paket.append(reinterpret_cast<const char*>(&uzunluk), sizeof uzunluk);
        paket.append(reinterpret_cast<const char*>(metin.constData()),
                     static_cast<qsizetype>(metin.size() * 2));
    }
    sqlite3_result_blob(ctx, paket.constData(), static_cast<int>(paket.size()), SQLITE_TRANSIENT);
}

// ICERIR(metin, parca): 1 when the UTF-8 bytes of `parca` occur in those of `metin` (for valid UTF-8 the
// same as instr() finding it), 0 when not, NULL when `metin` is NULL.
void icerir(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* h = sqlite3_value_text(argv[0]);
    const int hn = sqlite3_value_bytes(argv[0]);
    const auto* n = sqlite3_value_text(argv[1]);
    const int nn = sqlite3_value_bytes(argv[1]);
    if (h == nullptr || n == nullptr) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const std::string_view metin(reinterpret_cast<const char*>(h), static_cast<size_t>(hn));
    const std::string_view parca(reinterpret_cast<const char*>(n), static_cast<size_t>(nn));
    sqlite3_result_int(ctx, metin.find(parca) != std::string_view::npos ? 1 : 0);
}

void calistir(sqlite3* conn, const char* sql) {
    char* hata = nullptr;
    if (sqlite3_exec(conn, sql, nullptr, nullptr, &hata) != SQLITE_OK) {
        const QString metin = QString::fromUtf8(hata != nullptr ? hata : "bilinmeyen hata");
        sqlite3_free(hata);
        throw VeritabaniHatasi(metin);
    }
}

} // namespace

QString gun_anahtari(const QString& metin) {
    if (const auto gun = tarih_oku(metin.trimmed())) {
        return QStringLiteral("D:") + gun->toString(Qt::ISODate);
    }
    return QStringLiteral("M:") + metin;
}

bool tr_upper_kaydet(sqlite3* conn) {
    return sqlite3_create_function_v2(conn, "TR_UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      tr_upper, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool yardimci_islevleri_kaydet(sqlite3* conn) {
    return sqlite3_create_function_v2(conn, "TARIH_ANAHTARI", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      tarih_anahtari, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "ICERIR", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, icerir,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "GUN_NO", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, gun_no,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "METINLER", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      metinler, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "HATIRLATMA_GUNU", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      hatirlatma_gunu, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "PARA", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, para,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(conn, "DUZ_TOPLAM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      nullptr, duz_toplam_adim, duz_toplam_son, nullptr) == SQLITE_OK;
}

namespace {

// The unit separator joins the kept texts; it never comes from a search term (a term holding it is
// searched the general way).
const std::string AYRAC = "char(31)";

// The row of arama_metni for the case files that meet `kosul`: the four search fields folded and joined,
// then the folded names of the file's parties; and the parties' identity numbers in ASCII capitals (as
// LIKE compares them), joined the same way.
std::string arama_sec(const std::string& kosul) {
    return "SELECT d.id, TR_UPPER(d.sorusturma_no) || " + AYRAC + " || TR_UPPER(d.uzlastirma_no) || " +
           AYRAC + " || TR_UPPER(d.suc) || " + AYRAC + " || TR_UPPER(d.esas_no) || " + AYRAC +
           " || coalesce((SELECT group_concat(TR_UPPER(t.ad_soyad), " + AYRAC +
           ") FROM main.taraflar t WHERE t.dosya_id = d.id), ''), (SELECT group_concat(upper(t.tckn), " +
           AYRAC + ") FROM main.taraflar t WHERE t.dosya_id = d.id) FROM main.dosyalar d WHERE " + kosul;
}

// The row of dosya_sayilari: the fee text read as an amount, the assignment and closing dates as day
// numbers.
std::string sayi_sec(const std::string& kosul) {
    return "SELECT d.id, PARA(d.ucret_miktari), GUN_NO(d.gorevlendirme_tarihi), GUN_NO(d.kapanma_tarihi) "
           "FROM main.dosyalar d WHERE " +
           kosul;
}

// Whether a note (`n` its row) is a meeting note, by the rule of the note lists.
std::string toplanti_notu(const std::string& n) {
    return "(COALESCE(" + n + ".icerik, '') LIKE '%TOPLANTI PLANLANDI%' OR COALESCE(" + n +
           ".icerik, '') LIKE '%Toplantı%')";
}

// The number that names a file (`d` its row) in the lists of its mode.
std::string dosya_numarasi() {
    return "CASE WHEN d.dosya_turu = '" + MOD_ARABULUCULUK.toStdString() +
           "' THEN d.sorusturma_no ELSE d.uzlastirma_no END";
}

// The rows of not_listesi for the notes that meet `kosul` (n the note, d its file): the notes of files
// with a mode, without the meeting notes; the file's number, the date and the text packed as the list
// reads them.
std::string not_listesi_sec(const std::string& kosul) {
    return "SELECT d.dosya_turu, n.tarih IS NULL, COALESCE(n.tarih, ''), n.id, n.dosya_id, METINLER(" +
           dosya_numarasi() +
           ", n.tarih, n.icerik) FROM main.notlar n JOIN main.dosyalar d ON d.id = n.dosya_id "
           "WHERE d.dosya_turu IS NOT NULL AND NOT " +
           toplanti_notu("n") + " AND " + kosul;
}

// The rows of hatirlatma_listesi: the notes of existing files whose reminder reads as a date, with the
// number that names the file (its conciliation number, else its investigation number, else its id; a
// value counts as empty when its text is), the note's text and the reminder packed.
std::string hatirlatma_listesi_sec(const std::string& kosul) {
    return "SELECT n.hatirlatma_tarihi, n.id, HATIRLATMA_GUNU(n.hatirlatma_tarihi), d.id, "
           "METINLER(CASE WHEN CAST(d.uzlastirma_no AS TEXT) != '' THEN d.uzlastirma_no "
           "WHEN CAST(d.sorusturma_no AS TEXT) != '' THEN d.sorusturma_no ELSE d.id END, n.icerik, "
           "n.hatirlatma_tarihi) FROM main.notlar n JOIN main.dosyalar d ON d.id = n.dosya_id "
           "WHERE n.hatirlatma_tarihi != '' AND HATIRLATMA_GUNU(n.hatirlatma_tarihi) IS NOT NULL AND " +
           kosul;
}

// The rows of toplanti_listesi: the meetings of files with a mode (t the meeting, d its file), with the
// file's number, the date, the time and the participants packed.
std::string toplanti_listesi_sec(const std::string& kosul) {
    return "SELECT d.dosya_turu, t.tarih IS NULL, COALESCE(t.tarih, ''), t.saat IS NULL, "
           "COALESCE(t.saat, ''), d.id, t.id, t.whatsapp_gonderildi, METINLER(" +
           dosya_numarasi() +
           ", t.tarih, t.saat, t.katilimcilar) FROM main.toplantilar t JOIN main.dosyalar d "
           "ON d.id = t.dosya_id WHERE d.dosya_turu IS NOT NULL AND " +
           kosul;
}

// The statements of a trigger on a case file: the notes and meetings of the files `cikan` leave the lists,
// and those of the file `giren` (when given) go in as they are now.
std::string dosya_listeleri(const std::vector<std::string>& cikan, const std::string& giren) {
    std::string sql;
    for (const std::string& id : cikan) {
        const std::string notlari = " WHERE id IN (SELECT id FROM main.notlar WHERE dosya_id = " + id + "); ";
        sql += "DELETE FROM not_listesi" + notlari + "DELETE FROM hatirlatma_listesi" + notlari +
               "DELETE FROM toplanti_listesi WHERE id IN (SELECT id FROM main.toplantilar WHERE dosya_id = " +
               id + "); ";
    }
    if (!giren.empty()) {
        sql += "INSERT INTO not_listesi " + not_listesi_sec("n.dosya_id = " + giren) +
               "; INSERT INTO hatirlatma_listesi " + hatirlatma_listesi_sec("n.dosya_id = " + giren) +
               "; INSERT INTO toplanti_listesi " + toplanti_listesi_sec("t.dosya_id = " + giren) + "; ";
    }
    return sql;
}

// The statements of a trigger on a note: the note `cikan` leaves both note lists, and the note `giren`
// (when given) goes in as it is now.
std::string not_listeleri(const std::string& cikan, const std::string& giren) {
    std::string sql = "DELETE FROM not_listesi WHERE id = " + cikan +
                      "; DELETE FROM hatirlatma_listesi WHERE id = " + cikan + "; ";
    if (!giren.empty()) {
        sql += "DELETE FROM not_listesi WHERE id = " + giren +
               "; DELETE FROM hatirlatma_listesi WHERE id = " + giren + "; INSERT INTO not_listesi " +
               not_listesi_sec("n.id = " + giren) + "; INSERT INTO hatirlatma_listesi " +
               hatirlatma_listesi_sec("n.id = " + giren) + "; ";
    }
    return sql;
}

std::vector<std::string> yardimci_sql() {
    return {
        "DROP TABLE IF EXISTS temp.arama_metni",
        "DROP TABLE IF EXISTS temp.dosya_sayilari",
        "DROP TABLE IF EXISTS temp.toplanti_gunu",
        "DROP TABLE IF EXISTS temp.not_listesi",
        "DROP TABLE IF EXISTS temp.hatirlatma_listesi",
        "DROP TABLE IF EXISTS temp.toplanti_listesi",
        "CREATE TEMP TABLE arama_metni (id INTEGER PRIMARY KEY, metin TEXT, tckn TEXT)",
        "CREATE TEMP TABLE dosya_sayilari (id INTEGER PRIMARY KEY, tutar REAL, gorev_gun INTEGER, "
        "kapanis_gun INTEGER)",
        "CREATE TEMP TABLE toplanti_gunu (id INTEGER PRIMARY KEY, gun TEXT)",
        "CREATE INDEX temp.toplanti_gunu_gun ON toplanti_gunu (gun)",
        // Kept in each list's order, so a list is one walk with no sort: NULL dates (and times) last, as
        // the descending text order has them; equal ones in table order (meetings: by file, then table
        // order).
        "CREATE TEMP TABLE not_listesi (mod NOT NULL, tarihsiz INTEGER NOT NULL, tarih NOT NULL, "
        "id INTEGER NOT NULL, dosya_id, metinler, PRIMARY KEY (mod, tarihsiz, tarih DESC, id)) WITHOUT ROWID",
        "CREATE INDEX temp.not_listesi_id ON not_listesi (id)",
        "CREATE TEMP TABLE hatirlatma_listesi (hatirlatma NOT NULL, id INTEGER NOT NULL, "
        "gun INTEGER NOT NULL, dosya_id, metinler, PRIMARY KEY (hatirlatma, id)) WITHOUT ROWID",
        "CREATE INDEX temp.hatirlatma_listesi_id ON hatirlatma_listesi (id)",
        "CREATE TEMP TABLE toplanti_listesi (mod NOT NULL, tarihsiz INTEGER NOT NULL, tarih NOT NULL, "
        "saatsiz INTEGER NOT NULL, saat NOT NULL, dosya_id NOT NULL, id INTEGER NOT NULL, whatsapp, "
        "metinler, PRIMARY KEY (mod, tarihsiz, tarih DESC, saatsiz, saat DESC, dosya_id, id)) WITHOUT ROWID",
        "CREATE INDEX temp.toplanti_listesi_id ON toplanti_listesi (id)",
        // Filled from the tables as they are now ...
        "INSERT INTO arama_metni " + arama_sec("1"),
        "INSERT INTO dosya_sayilari " + sayi_sec("1"),
        "INSERT INTO toplanti_gunu SELECT id, TARIH_ANAHTARI(tarih) FROM main.toplantilar",
        "INSERT INTO not_listesi " + not_listesi_sec("1"),
        "INSERT INTO hatirlatma_listesi " + hatirlatma_listesi_sec("1"),
        "INSERT INTO toplanti_listesi " + toplanti_listesi_sec("1"),
        // ... and kept up to date on every write.
        "CREATE TEMP TRIGGER arama_dosya_ekle AFTER INSERT ON main.dosyalar BEGIN "
        "INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = NEW.id") + "; INSERT OR REPLACE INTO dosya_sayilari " +
            sayi_sec("d.id = NEW.id") + "; END",
        "CREATE TEMP TRIGGER arama_dosya_degis AFTER UPDATE OF id, sorusturma_no, uzlastirma_no, suc, "
        "esas_no, "
        "ucret_miktari, gorevlendirme_tarihi, kapanma_tarihi ON main.dosyalar BEGIN "
        "DELETE FROM arama_metni WHERE id = OLD.id; DELETE FROM dosya_sayilari WHERE id = OLD.id; "
        "INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = NEW.id") + "; INSERT OR REPLACE INTO dosya_sayilari " +
            sayi_sec("d.id = NEW.id") + "; END",
        "CREATE TEMP TRIGGER arama_dosya_sil AFTER DELETE ON main.dosyalar BEGIN "
        "DELETE FROM arama_metni WHERE id = OLD.id; DELETE FROM dosya_sayilari WHERE id = OLD.id; END",
        "CREATE TEMP TRIGGER arama_taraf_ekle AFTER INSERT ON main.taraflar BEGIN "
        "INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = NEW.dosya_id") + "; END",
        "CREATE TEMP TRIGGER arama_taraf_degis AFTER UPDATE OF dosya_id, ad_soyad, tckn ON main.taraflar "
        "BEGIN "
        "INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = OLD.dosya_id") + "; INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = NEW.dosya_id") + "; END",
        "CREATE TEMP TRIGGER arama_taraf_sil AFTER DELETE ON main.taraflar BEGIN "
        "INSERT OR REPLACE INTO arama_metni " +
            arama_sec("d.id = OLD.dosya_id") + "; END",
        "CREATE TEMP TRIGGER toplanti_gunu_ekle AFTER INSERT ON main.toplantilar BEGIN "
        "INSERT OR REPLACE INTO toplanti_gunu VALUES (NEW.id, TARIH_ANAHTARI(NEW.tarih)); END",
        "CREATE TEMP TRIGGER toplanti_gunu_degis AFTER UPDATE OF id, tarih ON main.toplantilar BEGIN "
        "DELETE FROM toplanti_gunu WHERE id = OLD.id; "
        "INSERT OR REPLACE INTO toplanti_gunu VALUES (NEW.id, TARIH_ANAHTARI(NEW.tarih)); END",
        "CREATE TEMP TRIGGER toplanti_gunu_sil AFTER DELETE ON main.toplantilar BEGIN "
        "DELETE FROM toplanti_gunu WHERE id = OLD.id; END",
        "CREATE TEMP TRIGGER not_listeleri_ekle AFTER INSERT ON main.notlar BEGIN " +
            not_listeleri("NEW.id", "NEW.id") + "END",
        "CREATE TEMP TRIGGER not_listeleri_degis AFTER UPDATE OF id, dosya_id, tarih, icerik, "
        "hatirlatma_tarihi ON main.notlar BEGIN " +
            not_listeleri("OLD.id", "NEW.id") + "END",
        "CREATE TEMP TRIGGER not_listeleri_sil AFTER DELETE ON main.notlar BEGIN " +
            not_listeleri("OLD.id", "") + "END",
        "CREATE TEMP TRIGGER toplanti_listesi_ekle AFTER INSERT ON main.toplantilar BEGIN "
        "DELETE FROM toplanti_listesi WHERE id = NEW.id; INSERT INTO toplanti_listesi " +
            toplanti_listesi_sec("t.id = NEW.id") + "; END",
        "CREATE TEMP TRIGGER toplanti_listesi_degis AFTER UPDATE OF id, dosya_id, tarih, saat, katilimcilar, "
        "whatsapp_gonderildi ON main.toplantilar BEGIN DELETE FROM toplanti_listesi WHERE id = OLD.id; "
        "DELETE FROM toplanti_listesi WHERE id = NEW.id; INSERT INTO toplanti_listesi " +
            toplanti_listesi_sec("t.id = NEW.id") + "; END",
        "CREATE TEMP TRIGGER toplanti_listesi_sil AFTER DELETE ON main.toplantilar BEGIN "
        "DELETE FROM toplanti_listesi WHERE id = OLD.id; END",
        "CREATE TEMP TRIGGER dosya_listeleri_ekle AFTER INSERT ON main.dosyalar BEGIN " +
            dosya_listeleri({"NEW.id"}, "NEW.id") + "END",
        "CREATE TEMP TRIGGER dosya_listeleri_degis AFTER UPDATE OF id, dosya_turu, sorusturma_no, "
        "uzlastirma_no "
        "ON main.dosyalar WHEN OLD.id IS NOT NEW.id OR OLD.dosya_turu IS NOT NEW.dosya_turu OR "
        "OLD.sorusturma_no IS NOT NEW.sorusturma_no OR OLD.uzlastirma_no IS NOT NEW.uzlastirma_no BEGIN " +
            dosya_listeleri({"OLD.id", "NEW.id"}, "NEW.id") + "END",
        "CREATE TEMP TRIGGER dosya_listeleri_sil AFTER DELETE ON main.dosyalar BEGIN " +
            dosya_listeleri({"OLD.id"}, "") + "END",
    };
}

} // namespace

void yardimci_tablolari_kur(sqlite3* conn) {
    // arama_metni: per case file, the folded text its search looks in (see arama_sec). dosya_sayilari: per
    // case file, its amount and day numbers. toplanti_gunu: per meeting, its calendar day. not_listesi,
    // hatirlatma_listesi, toplanti_listesi: the rows of the note lists, the reminders and the meeting lists
    // with what they show of the file, in their order.
    calistir(conn, "SAVEPOINT yardimci");
    try {
        for (const std::string& sql : yardimci_sql()) {
            calistir(conn, sql.c_str());
        }
        calistir(conn, "RELEASE yardimci");
    } catch (...) {
        sqlite3_exec(conn, "ROLLBACK TO yardimci; RELEASE yardimci", nullptr, nullptr, nullptr);
        throw;
    }
}

void ek_indeksleri_kur(sqlite3* conn) {
    calistir(conn, "CREATE INDEX IF NOT EXISTS ek_notlar_dosya_id ON notlar(dosya_id);"
                   "CREATE INDEX IF NOT EXISTS ek_masraflar_dosya_id ON masraflar(dosya_id);"
                   "CREATE INDEX IF NOT EXISTS ek_toplantilar_dosya_id ON toplantilar(dosya_id);");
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

namespace sema {

void indeksleri_kur(sqlite3* conn) {
    for (const char* sql : INDEKSLER) {
        // An index is an aid to speed only; the store works without it.
        sqlite3_exec(conn, sql, nullptr, nullptr, nullptr);
    }
}

} // namespace sema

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
