#pragma once
// DBManager: the program's one data store.
//
// All data lives in one SQLite database in memory. The store reads it from the enciphered database file
// (a Fernet token over a JSON image of every table) when it is built, and writes the whole database back
// atomically: at once after case-file and party writes, on its save timer when a save is pending, and at
// shutdown. A file that cannot be read is held: the store then works in memory and never writes over it.
//
// How a store operation is written (each table group in its own .cpp, all members of DBManager):
//
//   - Take the lock first: `std::lock_guard kilit(kilit_);`. Every statement, and every sequence of
//     statements that belongs together, runs under the store's one recursive mutex. The helpers take it
//     as well, so a single helper call needs nothing more. Call nothing outside the store while holding it.
//   - Run statements only through the helpers: sorgula / tek_satir / tek_deger to read, calistir to write,
//     islem(...) around statements that must succeed or fail together (nestable; all or nothing).
//     SQL text is fixed text of the program; every value goes in bound to a `?`, never into the SQL text.
//   - Values are QVariant: QVariant() is NULL; bool and the integer types are INTEGER; double is REAL
//     (finite only); QString is TEXT (valid Unicode only). Anything else (QByteArray, dates ...) is refused.
//     Rows come back as QVariantList in column order: qlonglong, double, QString or a null QVariant.
//   - The helpers throw VeritabaniHatasi on every failure (closed store, SQL error, a value that cannot be
//     stored). Read operations catch it, print their console line with qWarning and return the empty
//     result (no value, an empty list, an empty record, 0 or false), except the few whose callers keep
//     their last figures on a failure (the detail record, the dashboard figures, the note, meeting and
//     expense lists, the clash check): those let it through, as write operations do unless their contract
//     is to return false.
//   - Every statement that changes data marks a pending save by itself, so the save timer writes it within
//     one interval. Case-file and party writes call hemen_kaydet() after their last statement: the save
//     thread starts writing the file at once (inside islem(...) when the outermost islem commits), and the
//     caller does not wait for it.
//
// A save holds the lock only while it copies the database (a page copy of a few milliseconds); the image,
// the cipher and the file write run on that copy without the lock. Saves are numbered when they copy, and
// an older copy is never written over a newer one.

#include "core/araclar/atomik_yazici.h"
#include "core/araclar/kurulum.h"
#include "core/araclar/sifre.h"
#include "core/sabitler.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecikmeler.h"
#include "satirlar.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_backup;

namespace mirvelta {

// What the store knows of its database file as it last read or wrote it: the start-up check uses it
// instead of deciphering the file a second time, as long as the file is still the same.
struct DosyaOzeti {
    QString yol;
    qint64 boyut = 0;
    qint64 degisim_ms = 0; // modification time, ms since the epoch
    int tablo_sayisi = 0;  // members of "tables" in its image
};

// The one exception type of the store.
class VeritabaniHatasi : public std::runtime_error {
public:
    explicit VeritabaniHatasi(const QString& mesaj);
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// A statement's result: the column names and the rows, each a list of values in column order.
struct SorguSonucu {
    QStringList sutunlar;
    QList<QVariantList> satirlar;
    bool bos() const { return satirlar.isEmpty(); }
};

// The store's state as the shell shows it.
enum class DepoDurumu {
    Acik,           // open: the file was loaded or converted, or there was none yet
    DosyaOkunamadi, // open, the database file held unreadable: works in memory, never writes the file
    Kapali,         // closed by shutdown() (or never opened): every operation fails, nothing is written
};

// A save the user must hear about: the last one at shutdown, or the timer's saves failing in a row.
enum class KayitHatasiTuru {
    SonKayit, // shutdown could not write the file
    Zamanli,  // ZAMANLI_HATA_SINIRI timed saves in a row failed (told once until a save succeeds)
};
using KayitHatasiBildirimi = std::function<void(KayitHatasiTuru tur, const QString& neden)>;

// Construction options; the program uses the defaults, tests shorten the interval or inject faults.
struct DBSecenekleri {
    std::chrono::milliseconds kayit_araligi{gecikme::KAYIT_ARALIGI};
    // Installation values (key phrase, file-key suffix); by default kurulum().
    std::optional<KurulumDegerleri> kurulum;
    // The machine identifier of the device-bound settings key; by default platform::makine_kimligi().
    std::optional<QString> makine_kimligi;
    // Fault seam of the file write: asked before each block with the bytes written so far and the total,
    // which is -1 until all are written (the file is written while its content is made), and once more
    // then with yazilan == toplam; false makes the write fail there (the way a full disk or a pulled drive
    // does).
    YazmaDenetimi yazma_denetimi;
    // False: the store runs without its helper tables, as it does when they cannot be built (every search
    // and figure then reads the rows themselves).
    bool yardimci_tablolar = true;
};

class DBManager {
public:
    explicit DBManager(const QString& db_name = QString::fromLatin1(DB_NAME), DBSecenekleri secenekler = {});
    ~DBManager();
    DBManager(const DBManager&) = delete;
    DBManager& operator=(const DBManager&) = delete;

    // --- Lifecycle -------------------------------------------------------------------------------------
    const QString& db_path() const { return db_path_; }
    DepoDurumu durum() const;
    // Whether the database file was held unreadable in this run; still true after shutdown(), so the exit
    // can tell it makes no backup of a file it could not read.
    bool dosya_okunamadi() const;
    // Writes the whole database file now; true when it was written (clears the pending mark).
    bool force_save();
    // Marks a pending save; the next tick of the save timer writes the file.
    void auto_save();
    // Whether a save is pending.
    bool kayit_bekliyor() const;
    // A number that changes whenever a statement changes data, so a reader can tell whether what it
    // read earlier may have changed since.
    quint64 veri_surumu() const { return veri_surumu_.load(); }
    // Case-file and party writes call this after their last statement: the save thread starts writing the
    // file at once (deferred to the commit of the outermost islem when called inside one); a write that
    // lands while a save runs is written by one more save right after it. The outcome goes to the console
    // only; on failure the save stays pending.
    void hemen_kaydet();
    // Waits until every save handed to the save thread so far has run; false when `sure` ran out first.
    bool kayitlari_bekle(std::chrono::milliseconds sure = std::chrono::seconds(60));
    // For an operation the user waits on (a new case, an edit, a close, a delete): waits for the saves
    // handed to the save thread so far and gives the system's reason when the file could not be written
    // (the data stays in memory and a later save writes it). No value when it was written, when the store
    // holds an unreadable file it never writes, or when the wait ran out.
    std::optional<QString> bekleyen_kayit_hatasi(std::chrono::milliseconds sure = std::chrono::seconds(30));
    // What the operation's own message adds for such a failure.
    static QString bellekte_tutuluyor_metni(const QString& neden);
    // The database file as the store last read or wrote it; no value when it has done neither.
    std::optional<DosyaOzeti> dosya_ozeti() const;
    // Stops the save timer, writes the file one last time when anything changed since the last completed
    // save (or the file does not exist yet) and closes the store. Returns once the file on disk is
    // complete; afterwards nothing is written. Safe from any thread and any number of times: a
    // later call waits for the first and returns. True when the last write succeeded (false also when the
    // store was held unreadable or already closed).
    bool shutdown();
    // The system's reason of the last failed save of the file; empty after a successful one.
    QString son_kayit_hatasi() const;
    // Called (outside the store's lock, on the thread of shutdown or on the timer's thread) when the last
    // save at shutdown fails or the timer's saves fail ZAMANLI_HATA_SINIRI times in a row.
    void kayit_hatasi_bildirimi_ayarla(KayitHatasiBildirimi bildirim);
    static constexpr int ZAMANLI_HATA_SINIRI = 3;

    // --- Schema ----------------------------------------------------------------------------------------
    void create_tables();
    void create_indices();
    void update_schema();
    void _create_new_database();

    // --- Statement helpers (all under the lock; throw VeritabaniHatasi) --------------------------------
    SorguSonucu sorgula(const QString& sql, const QVariantList& degerler = {});
    // The first row, or no value when there is none.
    std::optional<QVariantList> tek_satir(const QString& sql, const QVariantList& degerler = {});
    // The first column of the first row; a null QVariant when there is no row.
    QVariant tek_deger(const QString& sql, const QVariantList& degerler = {});
    // Runs a statement that changes data; returns the number of rows it changed.
    qint64 calistir(const QString& sql, const QVariantList& degerler = {});
    // The row id of the last inserted row on the store's connection; ask under the same lock as the insert
    // (inside the same islem, or holding kilit_), since another thread may insert in between.
    qint64 son_eklenen_id();
    // Runs a read and hands each row as the statement itself, read straight into a row shape with the
    // readers of deger_okuma.h (inside the store's own files only).
    void satir_satir(const QString& sql, const QVariantList& degerler,
                     const std::function<void(sqlite3_stmt*)>& satir);
    // Runs `govde` as one unit: every statement in it takes effect, or (when it throws) none does.
    template <typename F> decltype(auto) islem(F&& govde);

    // --- Settings (ayarlar.cpp) ------------------------------------------------------------------------
    // The value stored under `k`; `d` when `k` is empty, there is no row, the value is NULL, an enciphered
    // value no key opens, or on any failure. Never throws.
    QString ayar_getir(const QString& k, const QString& d = {});
    // Stores `v` under `k` (an enciphered key as "enc:" + token) and marks a pending save. Returns whether
    // it was stored (never for an empty key); an enciphered key is never stored in the clear. Never throws.
    bool ayar_kaydet(const QString& k, const QString& v);
    // The keys whose values are kept enciphered.
    static const QStringList& sifreli_anahtarlar();

    // Case files, parties and practitioner
    // (dosyalar.cpp) Case-file and party writes save the file at once; the other writes mark a pending save.
    // Writes throw VeritabaniHatasi, a missing required key included; reads as noted.

    // The new file's id. acilis_tarihi is today's UTC date (yyyy-mm-dd); other columns take their defaults.
    qint64 dosya_ekle(const DosyaKaydi& d);
    void dosya_guncelle(qint64 did, const DosyaKaydi& d);
    // The durations-and-fee pop-up: flags, fee text and state, the agreed amount read from the fee text
    // and, when the state is "Ödendi", the same as collected. False on failure.
    bool dosya_sure_ucret_guncelle(qint64 did, qint64 e1, qint64 e2, const QString& u, const QString& d);
    void dosya_durum_degistir(qint64 did, const QString& s);
    // Deletes the file with its notes, parties, expenses and meetings, all or nothing.
    void dosya_sil_tamamen(qint64 did);
    // No value when there is no such file or on failure.
    std::optional<DosyaSozlugu> dosya_getir(qint64 dosya_id);
    // The mode's files that pass the filter and the search, newest id first; empty on failure.
    // `okundu`, when given, tells an empty result from a failure (false after a failure).
    QList<DosyaListeSatiri> dosyalari_getir(const DosyaFiltresi& s = {}, const QString& search_term = {},
                                            const QString& aktif_mod = MOD_UZLASTIRMA,
                                            bool* okundu = nullptr);
    QList<DosyaListeSatiri> dosya_ara(const DosyaFiltresi& s = {}, const QString& search_term = {},
                                      const QString& aktif_mod = MOD_UZLASTIRMA, bool* okundu = nullptr);
    // The rows of dosyalari_getir(s, {}, aktif_mod) with the kept texts its search looks in, in one read;
    // empty with `okundu` false on failure.
    AranabilirListe aranabilir_liste(const DosyaFiltresi& s, const QString& aktif_mod,
                                     bool* okundu = nullptr);
    // Whether a search for `terim` (trimmed, not empty) can be answered from such a list: it holds no
    // wildcard and no joining character (those are matched field by field by the store).
    static bool bellekte_aranir(const QString& terim);
    // The positions in `liste` (among `adaylar` when given, in their order) of the rows that
    // dosya_ara(s, terim, aktif_mod) finds, by the same rule on the kept texts; `liste.metinli` and
    // bellekte_aranir(terim) must hold.
    static std::vector<int> bellekte_ara(const AranabilirListe& liste, const QString& terim,
                                         const std::vector<int>* adaylar = nullptr);
    // The file's row (no value when there is none) and its parties in table order. Throws on failure.
    std::pair<std::optional<DosyaDetaySatiri>, QList<TarafSatiri>> dosya_detay_getir(qint64 did);
    // The texts the home pages' live search looks into besides the file rows, for every file of the mode,
    // in two bound reads under the lock: the ten searched columns of its parties and the text of its
    // notes, each in table order. A read that fails leaves its part empty (console line); never throws.
    AramaMetinleri canli_arama_metinleri(const QString& aktif_mod);
    void taraf_ekle(qint64 did, const TarafKaydi& t);
    // A new case file with its parties (in list order) as one unit: when any statement fails, neither the
    // file nor any of its parties is stored and the error comes back. The new file's id; the database
    // file is written once, after the unit.
    qint64 dosya_ve_taraflar_ekle(const DosyaKaydi& d, const QList<TarafKaydi>& taraflar);
    void taraf_guncelle_db(qint64 tid, const TarafKaydi& t);
    void taraf_sil_db(qint64 tid);
    // Replaces profile row 1; a key without value is stored as NULL.
    void uzlastirmaci_kaydet(const UzlastirmaciKaydi& d);
    // Profile row 1; the empty record when there is none or on failure.
    UzlastirmaciKaydi uzlastirmaci_getir();
    // The practitioner's workplace and title as the documents print them: `gorev_yeri` and `unvan` of the
    // first case row (of any mode, in row order) on which either is set; empty texts when there is none
    // or on failure (console line). Never throws.
    std::pair<QString, QString> mesleki_bilgiler_getir();
    // Sets the workplace and title on every case row of the mode `aktif_mod` and marks a pending save;
    // the number of rows changed. Throws VeritabaniHatasi.
    qint64 mesleki_bilgileri_kaydet(const QString& aktif_mod, const QString& gorev_yeri, const QString& unvan);

    // Notes, reminders, meetings, expenses
    // (notlar.cpp) Every write marks a pending save; writes and the lists throw VeritabaniHatasi unless
    // noted.

    // The reminder is stored as empty text when none is given.
    void not_ekle(qint64 did, const QString& t, const QString& c,
                  const std::optional<QString>& hatirlatma_tarihi = std::nullopt);
    // Notes of existing files whose reminder date (d.m.yyyy or d/m/yyyy) is today or earlier, by
    // reminder text ascending, equal ones in table order.
    QList<HatirlatmaSatiri> hatirlatma_bekleyen_notlar();
    // With a file id: its notes. With no value, 0, empty text or "GLOBAL": the notes of every open file
    // of either mode. Newest note first.
    QList<NotSatiri> notlari_getir(const QVariant& did = {});
    // False on failure.
    bool not_sil(qint64 not_id);
    // The mode's notes without the meeting notes, by tarih descending as text (NULL last), equal ones in
    // table order.
    QList<DosyaNotSatiri> tum_notlari_getir_arb();
    QList<DosyaNotSatiri> tum_notlari_getir_uzl();
    // The mode's meetings by tarih, then saat, descending as text (NULL last), equal ones by file, then in
    // table order.
    QList<ToplantiSatiri> toplantilari_getir_arb();
    QList<ToplantiSatiri> toplantilari_getir_uzl();
    void toplanti_ekle(qint64 dosya_id, const QString& tarih, const QString& saat,
                       const QString& katilimcilar, qint64 whatsapp_gonderildi = 0);
    // Meetings of any file on the same calendar day: (same minute, 1 to 45 minutes apart), in table order.
    std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>>
    toplanti_cakisma_kontrol(const QString& tarih, const QString& saat,
                             std::optional<qint64> haric_dosya_id = std::nullopt);
    QList<ToplantiTarafSatiri> toplanti_taraflari_getir(qint64 dosya_id);
    // The one-time move of meeting notes of mediation files into meetings, all or nothing; the number of
    // meetings made, 0 once done or on failure.
    int notlardan_toplantilari_migrate_et();
    // tarih is today; miktar must be a finite number.
    void masraf_ekle(qint64 did, const QString& aciklama, double miktar);
    QList<MasrafSatiri> masraflari_getir(qint64 did);
    void masraf_sil(qint64 mid);

    // Finance and statistics
    // (finans.cpp) Writes mark a pending save. Every amount is a finite number.

    // (agreed, collected), NULL as 0; (0, 0) for a missing file or on failure.
    std::pair<double, double> dosya_finans_getir(qint64 did);
    // No value counts as 0 and a negative amount as 0; a non-finite one fails. The fee text becomes the
    // agreed amount in the money format (1.250,50). False on failure.
    bool dosya_finans_guncelle(qint64 did, std::optional<double> ucret_anlasilan,
                               std::optional<double> ucret_tahsil_edilen);
    // False for an amount that is not a finite number above 0, or on failure; true for a missing file.
    bool dosya_tahsilat_ekle(qint64 did, double miktar);
    QList<FinansSatiri> finans_listesi_getir(const QString& mod = MOD_ARABULUCULUK);
    // Throws on failure.
    IstatistikSozlugu get_dashboard_stats(const QString& mod = MOD_UZLASTIRMA);
    double get_toplam_ucret(const QString& mod = MOD_UZLASTIRMA);
    double get_odenen_ucret(const QString& mod = MOD_UZLASTIRMA);
    double get_ortalama_kapanis_suresi(const QString& mod = MOD_UZLASTIRMA);
    // (area, success rate in percent) of the best group of at least two closed files; ties go to the group
    // with more closed files, then to the name first in text order. No value when none or on failure.
    std::optional<std::pair<QString, double>> get_en_basarili_alan(const QString& mod = MOD_UZLASTIRMA);
    bool optimize_database();
    bool integrity_check();
    VeriDurumSozlugu get_db_stats();
    // A free fee text to an amount; always a finite number, 0.0 for what does not read.
    static double _parse_money(const QVariant& value);

private:
    bool baglanti_ac();
    void baglanti_kapat();
    void acik_olmali() const;
    void kayit_isaretle();
    void calistir_ic(const QString& sql, const QVariantList& degerler,
                     const std::function<void(sqlite3_stmt*)>& satir, QStringList* sutunlar = nullptr);
    struct HazirDeyim {
        sqlite3_stmt* st;
        bool kullanimda;
    };
    struct MetinOzeti {
        std::size_t operator()(const QString& s) const { return qHash(s); }
    };
    std::unordered_map<QString, HazirDeyim, MetinOzeti> deyimler_;
    void islem_baslat();
    void islem_onayla();
    void islem_geri_al();

    // Timer
    void zamanlayici_baslat();
    void zamanlayici_durdur();
    void zamanlayici_dongusu();
    bool tik(); // false: the store is closed, the timer ends

    // File (dosya_bicimi.cpp)
    void dosya_tasi();
    bool _load_encrypted_database();
    // Keeps the file as it was beside it when part of it could not be loaded; false when that failed.
    bool eksik_yukleme_kopyasi();
    bool _migrate_old_sqlite_to_blob();
    bool _save_encrypted_database();
    std::optional<std::string> _export_to_json();
    // A save in two steps: the copy of the database under the lock, then image, cipher and file write
    // without it.
    struct Anlik {
        struct Silici {
            void operator()(sqlite3* c) const;
        };
        // The copy, a database of its own; none when the caller holds the lock until the save is done
        // (the image is then written from the store's own connection).
        std::unique_ptr<sqlite3, Silici> kopya;
        quint64 nesil = 0;                      // changes it holds
        quint64 sira = 0;                       // order of the copies
        const Fernet* sifre = nullptr;
        std::string zaman; // "created_at"
    };
    // How the copy is taken: in steps of a megabyte with the lock released in between (the save thread,
    // which gives up when it is being stopped, and force_save). A caller that holds the lock throughout
    // (shutdown, the destructor, a conversion) takes no copy: _save_encrypted_database.
    enum class Kopyalama { AdimAdim, IsParcacigindanAdimAdim };
    std::optional<Anlik> anlik_al(Kopyalama kip);
    // A copy the save thread left half done when it was stopped; shutdown finishes it.
    struct YarimKopya {
        sqlite3_backup* yedek = nullptr;
        std::unique_ptr<sqlite3, Anlik::Silici> kopya;
    };
    YarimKopya yarim_kopya_;
    void yarim_kopyayi_birak();
    bool anliktan_yaz(Anlik&& a);
    void kayit_iste();
    bool arka_kaydet(bool tik_mi);
    void ozet_yaz(qint64 boyut, int tablo_sayisi);
    // The reason of the last failed save, kept under yazma_kilidi_.
    void kayit_hatasi_yaz(const QString& neden);
    // Restores an image; returns the number of tables it names. Throws when the text is not an image.
    int _restore_from_json(const std::string& metin);
    // The fast way for an image in the writer's form, else _restore_from_json.
    int goruntu_yukle(const char* metin, std::size_t uzunluk);
    // The store's own search tables and indices, built once the data is in memory.
    void yardimcilari_kur();
    bool yardimcilar_hazir_ = false;
    // After a load the indices and search tables are built by the save thread as it starts, so the store
    // is usable at once; the first statement (or reader of yardimcilar_hazir) to come before builds them
    // itself. Both under the lock.
    bool ertelenen_kurulum_ = false;
    void ertelenen_kurulumu_yap();
    bool yardimcilar_hazir();
    void dosyayi_tut();
    const Fernet* dosya_sifresi();
    // Numeric columns refuse a value SQLite turns into an infinite number (text such as "1e999").
    void sonlu_sayi_denetimi_kur();
    void kayit_hatasini_bildir(KayitHatasiTuru tur, const QString& neden);

    // Settings keys (ayarlar.cpp)
    const Fernet* cihaz_sifresi();
    const Fernet* eski_sifre();

    mutable std::recursive_mutex kilit_;
    QString db_path_;
    DBSecenekleri secenekler_;
    sqlite3* conn_ = nullptr;
    DepoDurumu durum_ = DepoDurumu::Acik;
    bool dosya_tutuldu_ = false;
    bool geri_yukleme_eksik_ = false;
    // Every change counts one more; the count that the file on disk holds. A save is pending while they
    // differ.
    std::atomic<quint64> nesil_{0};
    std::atomic<quint64> yazilan_nesil_{0};
    // Copies are numbered under kilit_; the number of the last one written is kept under yazma_kilidi_,
    // which is held only while the file is written: its holder never waits for kilit_.
    std::atomic<quint64> anlik_sirasi_{0};
    mutable std::mutex yazma_kilidi_;
    quint64 yazilan_sira_ = 0;
    bool yazma_kapali_ = false;
    std::optional<DosyaOzeti> ozet_;
    std::atomic<quint64> veri_surumu_{0};
    int islem_derinligi_ = 0;
    bool islem_sonunda_kaydet_ = false;
    bool donusum_kaydedilmedi_ = false;
    QString son_kayit_hatasi_;
    int zamanli_hata_sayisi_ = 0;
    std::mutex bildirim_kilidi_;
    KayitHatasiBildirimi bildirim_;
    // Held while the save timer is being stopped, so that two shutdowns never join it at once.
    std::mutex durdurma_kilidi_;

    // Keys, derived once at first use; a failure to derive one is kept as well.
    std::optional<std::optional<Fernet>> dosya_sifresi_;
    std::optional<std::optional<Fernet>> cihaz_sifresi_;
    std::optional<std::optional<Fernet>> eski_sifre_;

    // Save thread: the timer's ticks and the immediate saves of case-file and party writes.
    mutable std::mutex zamanlayici_kilidi_;
    std::condition_variable zamanlayici_uyandir_;
    std::condition_variable bosta_;
    bool zamanlayici_dur_ = false;
    bool hemen_istegi_ = false;
    bool kayit_suruyor_ = false;
    std::thread zamanlayici_;
};

// The program's store, built on first use (before any window). Tests build their own DBManager.
DBManager& db();

template <typename F> decltype(auto) DBManager::islem(F&& govde) {
    std::lock_guard kilit(kilit_);
    islem_baslat();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::forward<F>(govde)();
            islem_onayla();
        } else {
            auto sonuc = std::forward<F>(govde)();
            islem_onayla();
            return sonuc;
        }
    } catch (...) {
        islem_geri_al();
        throw;
    }
}

} // namespace mirvelta
