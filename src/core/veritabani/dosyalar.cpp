// Case files, parties and the practitioner's profile in the store.
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/saat.h"
#include "dbmanager.h"
#include "deger_okuma.h"

#include "core/araclar/turkce_metin.h"

#include <QDate>

#include <string_view>

namespace mirvelta {

using namespace detail;

namespace {

// The value of a required key; a missing key fails the write before any statement runs.
QVariant gerekli(const Metin& deger, const char* anahtar) {
    // Only an unset optional throws. A key that is present with empty text passes and is written
    // as empty text, so this check proves that a field was supplied, not that it was filled in.
    if (!deger) {
        throw VeritabaniHatasi(QStringLiteral("Eksik alan: %1").arg(QLatin1String(anahtar)));
    }
    return *deger;
}

// The value of an optional key, empty text when missing.
QVariant istege_bagli(const Metin& deger) {
    return deger.value_or(QStringLiteral(""));
}

// liste_satiri reads these fourteen columns by position, so a change of order or number here needs
// the same change there. aranabilir_liste also counts the commas of this text to find where its
// own extra columns begin, so no entry may be an expression that holds a comma, and new columns
// belong at the end.
const QString LISTE_SUTUNLARI = QStringLiteral(
    "d.id, d.sorusturma_no, d.uzlastirma_no, d.suc, d.durum, d.kapanma_tarihi, d.gorevlendirme_tarihi, "
    "d.basvuru_tarihi, d.ek_sure_1, d.ek_sure_2, d.ucret_miktari, d.ucret_durumu, d.sonuc, d.arabulucu_turu");

// Reads one row of LISTE_SUTUNLARI by zero-based column index. Columns after index 13 are ignored,
// which lets aranabilir_liste append two search columns to the same select and still use this
// reader.
DosyaListeSatiri liste_satiri(sqlite3_stmt* st) {
    DosyaListeSatiri s;
    s.id = kimlik(st, 0);
    s.sorusturma_no = metin(st, 1);
    s.uzlastirma_no = metin(st, 2);
    s.suc = metin(st, 3);
    s.durum = metin(st, 4);
    s.kapanma_tarihi = metin(st, 5);
    s.gorevlendirme_tarihi = metin(st, 6);
    s.basvuru_tarihi = metin(st, 7);
    s.ek_sure_1 = tamsayi(st, 8);
    s.ek_sure_2 = tamsayi(st, 9);
    s.ucret_miktari = metin(st, 10);
    s.ucret_durumu = metin(st, 11);
    s.sonuc = metin(st, 12);
    s.arabulucu_turu = metin(st, 13);
    return s;
}

// The first ten columns must stay in the same order as in SOZLUK_SQL, because ilk_on_sutun reads
// both statements. From index 10 on the two differ, and each has its own reader.
const QString DETAY_SQL = QStringLiteral(
    "SELECT id, sorusturma_no, uzlastirma_no, esas_no, bassavcilik, suc, konu, gorevlendirme_tarihi, "
    "kapanma_tarihi, durum, ek_sure_1, ek_sure_2, ucret_miktari, ucret_durumu, sonuc, dosya_turu, "
    "arabulucu_turu, basvuru_tarihi, ucret_anlasilan, ucret_tahsil_edilen FROM dosyalar WHERE id = ?");

// The first ten columns, the same in the detail row and the full record (id .. durum).
template <typename Satir> void ilk_on_sutun(Satir& s, sqlite3_stmt* st) {
    // Works for any row type with these ten field names. Moving a column among the first ten of
    // only one of the two statements would still compile and would fill the fields of that row
    // with each other's values.
    s.id = kimlik(st, 0);
    s.sorusturma_no = metin(st, 1);
    s.uzlastirma_no = metin(st, 2);
    s.esas_no = metin(st, 3);
    s.bassavcilik = metin(st, 4);
    s.suc = metin(st, 5);
    s.konu = metin(st, 6);
    s.gorevlendirme_tarihi = metin(st, 7);
    s.kapanma_tarihi = metin(st, 8);
    s.durum = metin(st, 9);
}

// Continues after ilk_on_sutun at index 10. The two amounts at the end go through gercek_sifir,
// whereas sozluk reads the same columns through gercek, so the readers are not interchangeable
// between the two row types.
DosyaDetaySatiri detay_satiri(sqlite3_stmt* st) {
    DosyaDetaySatiri s;
    ilk_on_sutun(s, st);
    s.ek_sure_1 = tamsayi(st, 10);
    s.ek_sure_2 = tamsayi(st, 11);
    s.ucret_miktari = metin(st, 12);
    s.ucret_durumu = metin(st, 13);
    s.sonuc = metin(st, 14);
    s.dosya_turu = metin(st, 15);
    s.arabulucu_turu = metin(st, 16);
    s.basvuru_tarihi = metin(st, 17);
    s.ucret_anlasilan = gercek_sifir(st, 18);
    s.ucret_tahsil_edilen = gercek_sifir(st, 19);
    return s;
}

// The order by id gives the parties of a file in a stable order from one read to the next.
// taraf_satiri depends on the column positions of this select.
const QString TARAF_SQL = QStringLiteral(
    "SELECT id, dosya_id, tur, ad_soyad, tckn, baba_adi, anne_adi, dogum_tarihi, adres, telefon, vekil, "
    "vekil_telefon, vekil_mail FROM taraflar WHERE dosya_id = ? ORDER BY id");

TarafSatiri taraf_satiri(sqlite3_stmt* st) {
    TarafSatiri s;
    s.id = kimlik(st, 0);
    s.dosya_id = tamsayi(st, 1);
    s.tur = metin(st, 2);
    s.ad_soyad = metin(st, 3);
    s.tckn = metin(st, 4);
    s.baba_adi = metin(st, 5);
    s.anne_adi = metin(st, 6);
    s.dogum_tarihi = metin(st, 7);
    s.adres = metin(st, 8);
    s.telefon = metin(st, 9);
    s.vekil = metin(st, 10);
    s.vekil_telefon = metin(st, 11);
    s.vekil_mail = metin(st, 12);
    return s;
}

// Holds acilis_tarihi at index 10, which DETAY_SQL lacks, so each column the two share after it
// sits one place further here: ek_sure_1 is index 10 there and 11 here. The last three columns
// exist only in this statement.
const QString SOZLUK_SQL = QStringLiteral(
    "SELECT id, sorusturma_no, uzlastirma_no, esas_no, bassavcilik, suc, konu, gorevlendirme_tarihi, "
    "kapanma_tarihi, durum, acilis_tarihi, ek_sure_1, ek_sure_2, ucret_miktari, ucret_durumu, sonuc, "
    "dosya_turu, arabulucu_turu, basvuru_tarihi, ucret_anlasilan, ucret_tahsil_edilen, gorev_yeri, unvan, "
    "harcama_birimi FROM dosyalar WHERE id = ?");

DosyaSozlugu sozluk(sqlite3_stmt* st) {
    DosyaSozlugu s;
    ilk_on_sutun(s, st);
    s.acilis_tarihi = metin(st, 10);
    s.ek_sure_1 = tamsayi(st, 11);
    s.ek_sure_2 = tamsayi(st, 12);
    s.ucret_miktari = metin(st, 13);
    s.ucret_durumu = metin(st, 14);
    s.sonuc = metin(st, 15);
    s.dosya_turu = metin(st, 16);
    s.arabulucu_turu = metin(st, 17);
    s.basvuru_tarihi = metin(st, 18);
    s.ucret_anlasilan = gercek(st, 19);
    s.ucret_tahsil_edilen = gercek(st, 20);
    s.gorev_yeri = metin(st, 21);
    s.unvan = metin(st, 22);
    s.harcama_birimi = metin(st, 23);
    return s;
}

// The values of a party in the column order tur .. vekil_mail.
QVariantList taraf_degerleri(const TarafKaydi& t) {
    // Gives eleven values, seven required and four optional, without any id: taraf_ekle puts the
    // file id before them and taraf_guncelle_db puts the party id after them. The record calls
    // three fields baba, anne and dogum where the table has baba_adi, anne_adi and dogum_tarihi,
    // and an error message names the record's form.
    return {gerekli(t.tur, "tur"),         gerekli(t.ad_soyad, "ad_soyad"), gerekli(t.tckn, "tckn"),
            gerekli(t.baba, "baba"),       gerekli(t.anne, "anne"),         gerekli(t.dogum, "dogum"),
            gerekli(t.adres, "adres"),     istege_bagli(t.telefon),         istege_bagli(t.vekil),
            istege_bagli(t.vekil_telefon), istege_bagli(t.vekil_mail)};
}

} // namespace

// Adds one file and returns its new id. It can be called on its own or from
// dosya_ve_taraflar_ekle, where the lock and the islem of the caller are already open around it.
qint64 DBManager::dosya_ekle(const DosyaKaydi& d) {
    std::lock_guard kilit(kilit_);
    // A braced list is evaluated from left to right, so with several required keys unset the
    // exception names the first one in this order. It is built before islem starts, so such a
    // failure leaves nothing begun. The order must match the ten placeholders of the insert; an
    // unset dosya_turu becomes MOD_UZLASTIRMA.
    const QVariantList degerler{gerekli(d.sorusturma_no, "sorusturma_no"),
                                gerekli(d.uzlastirma_no, "uzlastirma_no"),
                                gerekli(d.esas_no, "esas_no"),
                                gerekli(d.bassavcilik, "bassavcilik"),
                                gerekli(d.suc, "suc"),
                                gerekli(d.konu, "konu"),
                                gerekli(d.gorevlendirme_tarihi, "gorevlendirme_tarihi"),
                                d.dosya_turu.value_or(MOD_UZLASTIRMA),
                                istege_bagli(d.arabulucu_turu),
                                istege_bagli(d.basvuru_tarihi)};
    const qint64 id = islem([&] {
        // The opening date is not taken from the record: SQLite fills it in with date('now'),
        // which gives the form YYYY-MM-DD in UTC. The other dates are stored as the text the
        // caller passes.
        calistir(
            QStringLiteral("INSERT INTO dosyalar (sorusturma_no, uzlastirma_no, esas_no, bassavcilik, suc, "
                           "konu, gorevlendirme_tarihi, dosya_turu, arabulucu_turu, basvuru_tarihi, "
                           "acilis_tarihi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, date('now'))"),
            degerler);
        // Has to be read right after the insert, under the same lock, since another insert on the
        // connection would replace the value.
        return son_eklenen_id();
    });
    // Comes after this method's own islem has ended, but still runs inside the outer one when
    // dosya_ve_taraflar_ekle is the caller.
    hemen_kaydet();
    return id;
}

// Overwrites the descriptive fields of a file. Unlike dosya_ekle it also requires kapanma_tarihi
// and sonuc. It leaves durum, dosya_turu and the fee columns alone; the first has its own method,
// dosya_durum_degistir, and the fees go through dosya_sure_ucret_guncelle.
void DBManager::dosya_guncelle(qint64 did, const DosyaKaydi& d) {
    std::lock_guard kilit(kilit_);
    // The order follows the placeholders of the update, with did last for the WHERE clause.
    // basvuru_tarihi comes before arabulucu_turu here, the reverse of dosya_ekle, so the two lists
    // cannot be copied from one another. An unset optional key does not keep the stored value but
    // replaces it with empty text.
    const QVariantList degerler{gerekli(d.sorusturma_no, "sorusturma_no"),
                                gerekli(d.uzlastirma_no, "uzlastirma_no"),
                                gerekli(d.esas_no, "esas_no"),
                                gerekli(d.bassavcilik, "bassavcilik"),
                                gerekli(d.suc, "suc"),
                                gerekli(d.konu, "konu"),
                                gerekli(d.gorevlendirme_tarihi, "gorevlendirme_tarihi"),
                                gerekli(d.kapanma_tarihi, "kapanma_tarihi"),
                                gerekli(d.sonuc, "sonuc"),
                                istege_bagli(d.basvuru_tarihi),
                                istege_bagli(d.arabulucu_turu),
                                did};
    calistir(
        QStringLiteral("UPDATE dosyalar SET sorusturma_no = ?, uzlastirma_no = ?, esas_no = ?, "
                       "bassavcilik = ?, suc = ?, konu = ?, gorevlendirme_tarihi = ?, kapanma_tarihi = ?, "
                       "sonuc = ?, basvuru_tarihi = ?, arabulucu_turu = ? WHERE id = ?"),
        degerler);
    hemen_kaydet();
}

// Reports a failure as false and a console line instead of an exception, unlike the other writes
// here. The fee is stored twice: u as it was typed in ucret_miktari, and its parsed number in
// ucret_anlasilan.
bool DBManager::dosya_sure_ucret_guncelle(qint64 did, qint64 e1, qint64 e2, const QString& u,
                                          const QString& d) {
    try {
        // The lock lives inside the try block, so it is already released when the handler writes
        // to the console.
        std::lock_guard kilit(kilit_);
        const double tutar = _parse_money(u);
        islem([&] {
            double tahsil = tutar;
            // Decides the collected amount. With a parsed fee of 1500 and the state "Ödendi", 1500
            // is written as collected. With any other state and 400 already stored, 400 is read
            // back and written again, so changing the fee does not lose what was collected. The
            // comparison ignores white space around the state, but d is stored untrimmed.
            if (d.trimmed() != QStringLiteral("Ödendi")) {
                tahsil = gercek_sifir(tek_deger(
                    QStringLiteral("SELECT ucret_tahsil_edilen FROM dosyalar WHERE id = ?"), {did}));
            }
            calistir(
                QStringLiteral("UPDATE dosyalar SET ek_sure_1 = ?, ek_sure_2 = ?, ucret_miktari = ?, "
                               "ucret_durumu = ?, ucret_anlasilan = ?, ucret_tahsil_edilen = ? WHERE id = ?"),
                {e1, e2, u, d, tutar, tahsil, did});
        });
        return true;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Süre/Ücret güncelleme hatası: "), e);
        return false;
    }
}

void DBManager::dosya_durum_degistir(qint64 did, const QString& s) {
    std::lock_guard kilit(kilit_);
    calistir(QStringLiteral("UPDATE dosyalar SET durum = ? WHERE id = ?"), {s, did});
}

void DBManager::dosya_sil_tamamen(qint64 did) {
    std::lock_guard kilit(kilit_);
    // The rows that refer to the file go first and the file itself last, so at no step does a row
    // carry the dosya_id of a deleted file. A new table with a dosya_id column needs its own
    // delete here, before the last one.
    islem([&] {
        calistir(QStringLiteral("DELETE FROM notlar WHERE dosya_id = ?"), {did});
        calistir(QStringLiteral("DELETE FROM taraflar WHERE dosya_id = ?"), {did});
        calistir(QStringLiteral("DELETE FROM masraflar WHERE dosya_id = ?"), {did});
        calistir(QStringLiteral("DELETE FROM toplantilar WHERE dosya_id = ?"), {did});
        calistir(QStringLiteral("DELETE FROM dosyalar WHERE id = ?"), {did});
    });
    hemen_kaydet();
}

// Returns the full record of one file. No value can mean that the id has no row or that the read
// failed; only the console line tells the two apart.
std::optional<DosyaSozlugu> DBManager::dosya_getir(qint64 dosya_id) {
    try {
        std::lock_guard kilit(kilit_);
        std::optional<DosyaSozlugu> sonuc;
        satir_satir(SOZLUK_SQL, {dosya_id}, [&](sqlite3_stmt* st) {
            if (!sonuc) {
                sonuc = sozluk(st);
            }
        });
        return sonuc;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Veritabanı Hatası (dosya_getir): "), e);
        return std::nullopt;
    }
}

namespace {

// The condition of a list filter, appended to a statement over `dosyalar d`.
void filtre_kosulu(const DosyaFiltresi& s, QString& sql, QVariantList& degerler) {
    // The caller's statement must already have a WHERE clause, since each condition starts with
    // AND. Each placeholder added to sql gets its value appended to degerler in the same step,
    // because binding goes by position: the caller's mode value comes first, the filter's after it
    // and any search term last.
    const QString& f = s.deger;
    if (f == DosyaFiltresi::HEPSI) {
        // every file of the mode
    } else if (f == DosyaFiltresi::BU_AY) {
        // The date column is text with the day first, so the month is matched as an ending. In
        // June 2025 the two patterns are "%/06/2025" and "%.06.2025", which find both "14/06/2025"
        // and "14.06.2025". The MM format keeps the leading zero that the stored text needs to
        // match.
        const QDate bugun = saat().bugun();
        const QString ay = bugun.toString(QStringLiteral("MM"));
        const QString yil = bugun.toString(QStringLiteral("yyyy"));
        sql += QStringLiteral(" AND (d.gorevlendirme_tarihi LIKE ? OR d.gorevlendirme_tarihi LIKE ?)");
        degerler << QStringLiteral("%/") + ay + QLatin1Char('/') + yil
                 << QStringLiteral("%.") + ay + QLatin1Char('.') + yil;
    } else if (f == DosyaFiltresi::ODEME_BEKLEYEN) {
        sql += QStringLiteral(" AND d.ucret_durumu = ?");
        degerler << QStringLiteral("Bekliyor");
    } else if (f == DosyaFiltresi::UZLASMA_SAGLANDI || f == DosyaFiltresi::UZLASMA_SAGLANMADI) {
        sql += QStringLiteral(" AND d.sonuc = ?");
        // The filter constant itself is bound as the value, so these two constants must stay equal
        // to the texts stored in sonuc.
        degerler << f;
    } else {
        // "Açık" and any other durum value
        sql += QStringLiteral(" AND d.durum = ?");
        // Nothing checks the value here: a text that no file has as its durum gives an empty list,
        // not an error.
        degerler << f;
    }
}

// SQLite's upper(): ASCII letters only.
QByteArray ascii_buyuk(QByteArray s) {
    // Safe on UTF-8 because every byte of a multi-byte character lies outside the range a to z, so
    // "ı" or "ş" passes through unchanged while "ab1" becomes "AB1".
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// Compares bytes, which is enough for UTF-8: a valid sequence cannot match starting in the middle
// of another character. An empty parca is found in every text.
bool icerir(const QByteArray& metin, const QByteArray& parca) {
    return std::string_view(metin.constData(), static_cast<std::size_t>(metin.size()))
               .find(std::string_view(parca.constData(), static_cast<std::size_t>(parca.size()))) !=
           std::string_view::npos;
}

} // namespace

// Tells whether a term can be matched as a plain substring. In the LIKE search % and _ are
// wildcards, which a substring search would take literally, and the character 0x1F separates the
// joined fields in the kept texts, so a term with it could match across two fields.
bool DBManager::bellekte_aranir(const QString& terim) {
    return !terim.contains(QLatin1Char('%')) && !terim.contains(QLatin1Char('_')) &&
           !terim.contains(QChar(0x1F));
}

// Searches a list from aranabilir_liste without touching the store and returns indexes into its
// satirlar. Unless the term is blank, the list must have been read with metinli set, because
// otherwise metinler and tcknler are empty and indexing them is out of range. Terms should first
// pass bellekte_aranir.
std::vector<int> DBManager::bellekte_ara(const AranabilirListe& liste, const QString& terim,
                                         const std::vector<int>* adaylar) {
    const QString t = terim.trimmed();
    // The term is prepared in two ways, mirroring the SQL in dosyalari_getir: Turkish folding for
    // the general text and ASCII upper case for tckn. A change to either side has to be made in
    // both places, or the two searches will give different results.
    const QByteArray katlanmis = turkish_upper(t).toUtf8();
    const QByteArray tckn = ascii_buyuk(t.toUtf8());
    std::vector<int> sonuc;
    const auto dene = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        // A term of white space only keeps every file of the filter, as the store's search does.
        if (t.isEmpty() || icerir(liste.metinler[k], katlanmis) || icerir(liste.tcknler[k], tckn)) {
            sonuc.push_back(i);
        }
    };
    // With candidates, only those indexes are tried and their order is kept. This allows a term
    // that grows letter by letter to be narrowed: what contains "ABC" also contains "AB", so the
    // earlier result can serve as candidates. They must come from the same list.
    if (adaylar != nullptr) {
        sonuc.reserve(adaylar->size());
        for (const int i : *adaylar) {
            dene(i);
        }
    } else {
        for (int i = 0; i < liste.satirlar.size(); ++i) {
            dene(i);
        }
    }
    return sonuc;
}

// Reads all files of the mode and filter, newest id first, with their search texts where these are
// ready. A failure gives an empty list, so okundu, which may be null, is what separates it from a
// filter that matches nothing.
AranabilirListe DBManager::aranabilir_liste(const DosyaFiltresi& s, const QString& aktif_mod, bool* okundu) {
    if (okundu) {
        *okundu = true;
    }
    try {
        std::lock_guard kilit(kilit_);
        AranabilirListe sonuc;
        // Taken under the same lock as the rows, so the version belongs to exactly the data read
        // below.
        sonuc.surum = veri_surumu();
        sonuc.metinli = yardimcilar_hazir();
        QString sql =
            QStringLiteral("SELECT ") + LISTE_SUTUNLARI +
            (sonuc.metinli ? QStringLiteral(", a.metin, a.tckn FROM dosyalar d LEFT JOIN arama_metni a "
                                            "ON a.id = d.id")
                           : QStringLiteral(" FROM dosyalar d")) +
            QStringLiteral(" WHERE d.dosya_turu = ?");
        QVariantList degerler{aktif_mod};
        filtre_kosulu(s, sql, degerler);
        sql += QStringLiteral(" ORDER BY d.id DESC");
        // Index of the first column after the shared ones: thirteen commas plus one gives 14 for
        // a.metin, and a.tckn follows at 15.
        const int sutun = static_cast<int>(LISTE_SUTUNLARI.count(QLatin1Char(',')) + 1);
        const auto bayt = [](sqlite3_stmt* st, int i) {
            // The text call has to come before the bytes call, because it may convert the value
            // and the length must be that of the converted UTF-8. A null pointer, as for a NULL
            // from the left join, becomes an empty array.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return p != nullptr ? QByteArray(p, sqlite3_column_bytes(st, i)) : QByteArray();
        };
        satir_satir(sql, degerler, [&](sqlite3_stmt* st) {
            sonuc.satirlar << liste_satiri(st);
            if (sonuc.metinli) {
                // One entry is added for every row, even an empty one, so that satirlar, metinler
                // and tcknler keep the same index for the same file. bellekte_ara relies on this.
                sonuc.metinler.push_back(bayt(st, sutun));
                sonuc.tcknler.push_back(bayt(st, sutun + 1));
            }
        });
        return sonuc;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Arama Hatası: "), e);
        if (okundu) {
            *okundu = false;
        }
        return {};
    }
}

// Runs the list search in the store in one of two ways, by the kept folded texts or by LIKE over
// the single fields. An empty search_term adds no condition at all. As in aranabilir_liste, okundu
// separates a failed read from an empty result.
QList<DosyaListeSatiri> DBManager::dosyalari_getir(const DosyaFiltresi& s, const QString& search_term,
                                                   const QString& aktif_mod, bool* okundu) {
    if (okundu) {
        *okundu = true;
    }
    try {
        std::lock_guard kilit(kilit_);
        const bool ara = !search_term.isEmpty();
        const QString terim = search_term.trimmed();
        // A term holding a wildcard (or the joining character of the kept texts) is matched field by field
        // as it always was; any other term against the folded texts the store keeps on every write.
        const bool katlanmis_metinle = yardimcilar_hazir() && bellekte_aranir(terim);
        // DISTINCT is needed for the join below, which yields one row per party: a file with three
        // matching parties would otherwise be listed three times.
        QString sql =
            QStringLiteral("SELECT DISTINCT ") + LISTE_SUTUNLARI + QStringLiteral(" FROM dosyalar d");
        if (ara && !katlanmis_metinle) {
            // A left join, so that a file without parties can still match on its own fields.
            sql += QStringLiteral(" LEFT JOIN taraflar t ON t.dosya_id = d.id");
        }
        sql += QStringLiteral(" WHERE d.dosya_turu = ?");
        QVariantList degerler{aktif_mod};
        filtre_kosulu(s, sql, degerler);

        if (ara && katlanmis_metinle) {
            // A term of white space only keeps every file of the filter, as the pattern "%%" does.
            if (!terim.isEmpty()) {
                // A subquery instead of a join keeps one row per file. The term is bound twice,
                // folded in C++ for metin and as typed for tckn, where SQL applies upper().
                sql += QStringLiteral(" AND d.id IN (SELECT id FROM arama_metni WHERE ICERIR(metin, ?) "
                                      "OR ICERIR(tckn, upper(?)))");
                degerler << turkish_upper(terim) << terim;
            }
        } else if (ara) {
            const QString desen = QLatin1Char('%') + terim + QLatin1Char('%');
            // The brackets around the OR chain are essential: without them a match on a later
            // field would bypass the mode and filter conditions. There are six placeholders, and
            // the loop below binds the same pattern to each, so another field here means raising
            // its count.
            sql += QStringLiteral(" AND (TR_UPPER(d.sorusturma_no) LIKE TR_UPPER(?)"
                                  " OR TR_UPPER(d.uzlastirma_no) LIKE TR_UPPER(?)"
                                  " OR TR_UPPER(d.suc) LIKE TR_UPPER(?)"
                                  " OR TR_UPPER(d.esas_no) LIKE TR_UPPER(?)"
                                  " OR TR_UPPER(t.ad_soyad) LIKE TR_UPPER(?)"
                                  " OR t.tckn LIKE ?)");
            for (int i = 0; i < 6; ++i) {
                degerler << desen;
            }
        }
        sql += QStringLiteral(" ORDER BY d.id DESC");

        QList<DosyaListeSatiri> sonuc;
        satir_satir(sql, degerler, [&](sqlite3_stmt* st) { sonuc << liste_satiri(st); });
        return sonuc;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Arama Hatası: "), e);
        if (okundu) {
            *okundu = false;
        }
        return {};
    }
}

QList<DosyaListeSatiri> DBManager::dosya_ara(const DosyaFiltresi& s, const QString& search_term,
                                             const QString& aktif_mod, bool* okundu) {
    return dosyalari_getir(s, search_term, aktif_mod, okundu);
}

// Fetches a file and its parties under one lock, so no write falls between the two reads. An
// unknown id leaves the first part without a value. Errors are not caught here, unlike in
// dosya_getir, and reach the caller.
std::pair<std::optional<DosyaDetaySatiri>, QList<TarafSatiri>> DBManager::dosya_detay_getir(qint64 did) {
    std::lock_guard kilit(kilit_);
    std::pair<std::optional<DosyaDetaySatiri>, QList<TarafSatiri>> sonuc;
    satir_satir(DETAY_SQL, {did}, [&](sqlite3_stmt* st) {
        if (!sonuc.first) {
            sonuc.first = detay_satiri(st);
        }
    });
    satir_satir(TARAF_SQL, {did}, [&](sqlite3_stmt* st) { sonuc.second << taraf_satiri(st); });
    return sonuc;
}

void DBManager::taraf_ekle(qint64 did, const TarafKaydi& t) {
    std::lock_guard kilit(kilit_);
    QVariantList degerler{did};
    // Appends the elements of the list one by one, giving twelve values in all with the file id in
    // front, as the insert expects.
    degerler << taraf_degerleri(t);
    calistir(QStringLiteral("INSERT INTO taraflar (dosya_id, tur, ad_soyad, tckn, baba_adi, anne_adi, "
                            "dogum_tarihi, adres, telefon, vekil, vekil_telefon, vekil_mail) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             degerler);
    hemen_kaydet();
}

qint64 DBManager::dosya_ve_taraflar_ekle(const DosyaKaydi& d, const QList<TarafKaydi>& taraflar) {
    // dosya_ekle and taraf_ekle take the same lock again on this thread, so kilit_ must stay a
    // recursive mutex; islem is nested in the same way through dosya_ekle.
    std::lock_guard kilit(kilit_);
    return islem([&] {
        const qint64 id = dosya_ekle(d);
        for (const TarafKaydi& t : taraflar) {
            // The required keys of a party are checked only at this point, after the file has been
            // inserted. An exception from here leaves through the islem that surrounds the file
            // and all its parties.
            taraf_ekle(id, t);
        }
        return id;
    });
}

void DBManager::taraf_guncelle_db(qint64 tid, const TarafKaydi& t) {
    std::lock_guard kilit(kilit_);
    QVariantList degerler = taraf_degerleri(t);
    // The party id goes last, for the WHERE clause. The file a party belongs to is not among the
    // updated columns, so this method cannot move a party to another file.
    degerler << tid;
    calistir(
        QStringLiteral("UPDATE taraflar SET tur = ?, ad_soyad = ?, tckn = ?, baba_adi = ?, anne_adi = ?, "
                       "dogum_tarihi = ?, adres = ?, telefon = ?, vekil = ?, vekil_telefon = ?, "
                       "vekil_mail = ? WHERE id = ?"),
        degerler);
    hemen_kaydet();
}

void DBManager::taraf_sil_db(qint64 tid) {
    std::lock_guard kilit(kilit_);
    calistir(QStringLiteral("DELETE FROM taraflar WHERE id = ?"), {tid});
    hemen_kaydet();
}

// The table is used as a single record with the fixed id 1, which uzlastirmaci_getir reads back.
// REPLACE writes a whole new row, so nothing of the earlier profile survives: callers must pass
// the complete record, and a new column must be added to this statement as well as to the read.
void DBManager::uzlastirmaci_kaydet(const UzlastirmaciKaydi& d) {
    std::lock_guard kilit(kilit_);
    calistir(
        QStringLiteral("INSERT OR REPLACE INTO uzlastirmaci (id, tckn, ad_soyad, sicil_no, telefon, adres, "
                       "banka_bilgileri, iban, arabulucu_sicil, mail, komisyon) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {bagla(d.tckn), bagla(d.ad_soyad), bagla(d.sicil_no), bagla(d.telefon), bagla(d.adres),
         bagla(d.banka), bagla(d.iban), bagla(d.arabulucu_sicil), bagla(d.mail), bagla(d.komisyon)});
}

// An empty record is returned both when no profile has been saved and when the read fails. The
// indexes below follow the column order of the select.
UzlastirmaciKaydi DBManager::uzlastirmaci_getir() {
    try {
        std::lock_guard kilit(kilit_);
        const auto r =
            tek_satir(QStringLiteral("SELECT tckn, ad_soyad, sicil_no, telefon, adres, banka_bilgileri, "
                                     "iban, arabulucu_sicil, mail, komisyon FROM uzlastirmaci "
                                     "WHERE id = 1"));
        if (!r) {
            return {};
        }
        UzlastirmaciKaydi k;
        k.tckn = metin(r->at(0));
        k.ad_soyad = metin(r->at(1));
        k.sicil_no = metin(r->at(2));
        k.telefon = metin(r->at(3));
        k.adres = metin(r->at(4));
        k.banka = metin(r->at(5));
        k.iban = metin(r->at(6));
        k.arabulucu_sicil = metin(r->at(7));
        k.mail = metin(r->at(8));
        k.komisyon = metin(r->at(9));
        return k;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Veritabanı Hatası (uzlastirmaci_getir): "), e);
        return {};
    }
}

// Takes both values from the first file, by rowid, in which at least one is filled; COALESCE makes
// NULL count as empty. They are never combined from two rows: a first match with only unvan set
// gives an empty gorev_yeri, even if a later file has one.
std::pair<QString, QString> DBManager::mesleki_bilgiler_getir() {
    try {
        std::lock_guard kilit(kilit_);
        const auto r = tek_satir(
            QStringLiteral("SELECT gorev_yeri, unvan FROM dosyalar WHERE COALESCE(gorev_yeri, '') <> '' "
                           "OR COALESCE(unvan, '') <> '' ORDER BY rowid LIMIT 1"));
        if (!r) {
            return {};
        }
        return {metin(r->at(0)).value_or(QString()), metin(r->at(1)).value_or(QString())};
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Veritabanı Hatası (mesleki_bilgiler_getir): "), e);
        return {};
    }
}

// The values have no row of their own but are copied onto every file of the mode, so with no such
// file nothing is kept. dosya_ekle does not set these columns on files added later. Returns the
// result of calistir.
qint64 DBManager::mesleki_bilgileri_kaydet(const QString& aktif_mod, const QString& gorev_yeri,
                                           const QString& unvan) {
    std::lock_guard kilit(kilit_);
    return calistir(QStringLiteral("UPDATE dosyalar SET gorev_yeri = ?, unvan = ? WHERE dosya_turu = ?"),
                    {gorev_yeri, unvan, aktif_mod});
}

// Collects the searchable texts of a mode's files by file id, in two independent parts: if the
// notes cannot be read, the party texts are still returned, and the reverse. Only a failure
// outside the two reads reaches the caller.
AramaMetinleri DBManager::canli_arama_metinleri(const QString& aktif_mod) {
    AramaMetinleri sonuc;
    std::lock_guard kilit(kilit_);
    // Under the lock no write comes between the version and the two reads.
    sonuc.surum = veri_surumu();
    // The values of one row after its first column (the file id), empty and NULL ones left out.
    const auto ekle = [](QHash<qint64, QStringList>& hedef, const QVariantList& r) {
        // Creates the entry on first use, so a file whose values are all empty still gets an empty
        // list. Several rows of one file add to the same list in query order.
        QStringList& liste = hedef[r.at(0).toLongLong()];
        for (qsizetype i = 1; i < r.size(); ++i) {
            const QVariant& v = r.at(i);
            if (v.isValid() && !v.isNull()) {
                QString metin = v.toString();
                if (!metin.isEmpty()) {
                    liste.append(std::move(metin));
                }
            }
        }
    };
    // One read into its part; a failure leaves that part empty.
    const auto oku = [&](const QString& sql, QHash<qint64, QStringList>& hedef, const QString& hata) {
        try {
            // The loop binds directly to a member of the returned temporary, which keeps the whole
            // result alive until the loop ends.
            for (const QVariantList& r : sorgula(sql, {aktif_mod}).satirlar) {
                ekle(hedef, r);
            }
        } catch (const std::exception& e) {
            // Rows added before the failure are dropped, so a part is either complete or empty and
            // never half filled.
            hedef.clear();
            konsol(hata, e);
        }
    };
    // The first column must be the file id, which ekle uses as the key; every later column becomes
    // a searchable text. Adding a field to the search therefore takes only another column at the
    // end of the select.
    oku(QStringLiteral("SELECT t.dosya_id, t.ad_soyad, t.tckn, t.telefon, t.adres, t.vekil, t.vekil_telefon, "
                       "t.baba_adi, t.anne_adi, t.dogum_tarihi, t.tur FROM taraflar t "
                       "JOIN dosyalar d ON d.id = t.dosya_id WHERE d.dosya_turu = ? ORDER BY t.id"),
        sonuc.taraflar, QStringLiteral("Taraf bilgileri çekilemedi: "));
    oku(QStringLiteral("SELECT n.dosya_id, n.icerik FROM notlar n JOIN dosyalar d ON d.id = n.dosya_id "
                       "WHERE d.dosya_turu = ? ORDER BY n.id"),
        sonuc.notlar, QStringLiteral("Not bilgileri çekilemedi: "));
    return sonuc;
}

} // namespace mirvelta
