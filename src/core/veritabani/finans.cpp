// Fees and collections, the money reader, the figures of the home pages and the data maintenance.
#include "core/araclar/turkce_metin.h"
#include "core/araclar/ucret.h"
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/calisma_modu.h"
#include "dbmanager.h"
#include "deger_okuma.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace mirvelta {

using namespace detail;

namespace {

// These texts are bound into queries and written to rows as they stand, so a changed spelling
// would no longer match the states already stored.
const QString ODENDI = QStringLiteral("Ödendi");
const QString BEKLIYOR = QStringLiteral("Bekliyor");
const QString KAPALI = QStringLiteral("Kapalı");

// Fee state: paid once something was agreed and the collections reached it.
QString ucret_durumu_kurali(double anlasilan, double tahsil) {
    // Without the first test a file with 0 agreed and 0 collected would count as paid. 1000 agreed
    // with 1000 collected is paid, with 999 it still waits.
    return anlasilan > 0 && tahsil >= anlasilan ? ODENDI : BEKLIYOR;
}

// An amount handed to the store: no value and a negative amount count as 0; a non-finite one is refused.
double tutar_al(std::optional<double> deger) {
    const double d = deger.value_or(0.0);
    // This has to come before the sign test: NaN > 0 is false, so NaN would otherwise be stored
    // silently as 0.
    if (!std::isfinite(d)) {
        throw VeritabaniHatasi(QStringLiteral("Tutar sonlu bir sayı olmalı"));
    }
    return d > 0 ? d : 0.0;
}

// How a mode counts its results: mediation counts closed files only and groups by the mediation kind;
// every other mode counts open and closed files and groups by the subject.
struct SonucKurallari {
    // Read only by get_dashboard_stats; get_en_basarili_alan looks at closed files in every mode.
    bool yalniz_kapali;
    QStringList basarili;
    QStringList basarisiz;
    // Joined into the SQL as a column name, which a placeholder cannot stand for, so it must never
    // come from input.
    QString alan_sutunu; // fixed program text
};

SonucKurallari sonuc_kurallari(const QString& mod) {
    if (mod == MOD_ARABULUCULUK) {
        return {true,
                {QStringLiteral("Anlaşma"), QStringLiteral("Kısmi Anlaşma")},
                {QStringLiteral("Anlaşamama"), QStringLiteral("Oturuma Katılmama"),
                 QStringLiteral("Başvurudan Vazgeçme"), QStringLiteral("Sürecin Sona Ermesi")},
                QStringLiteral("arabulucu_turu")};
    }
    return {false,
            {QStringLiteral("Uzlaşma Sağlandı")},
            {QStringLiteral("Uzlaşma Sağlanmadı")},
            QStringLiteral("konu")};
}

// "?, ?, ?" for n values.
QString yer_tutucular(qsizetype n) {
    QStringList s;
    for (qsizetype i = 0; i < n; ++i) {
        s << QStringLiteral("?");
    }
    return s.join(QStringLiteral(", "));
}

// Keeps the order of the list, so the values line up with the placeholders made by yer_tutucular
// for the same list.
QVariantList degerler(const QStringList& l) {
    QVariantList v;
    for (const QString& s : l) {
        v << s;
    }
    return v;
}

// The mode's files that meet `kosul` (fixed program text with `?` for `ek`).
qint64 say(DBManager& depo, const QString& mod, const QString& kosul = {}, const QVariantList& ek = {}) {
    // The mode is bound first because its placeholder comes first in the text; the values of the
    // extra condition follow in their own order.
    QVariantList v{mod};
    v << ek;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM dosyalar WHERE dosya_turu = ?");
    if (!kosul.isEmpty()) {
        // The brackets keep an OR inside the condition from reaching past the mode filter.
        sql += QStringLiteral(" AND (") + kosul + QLatin1Char(')');
    }
    return depo.tek_deger(sql, v).toLongLong();
}

// The sum of the parsed fee texts of the mode's files, all or only the paid ones.
double ucret_toplami(DBManager& depo, const QString& mod, bool yalniz_odenen) {
    // The fees are free text that plain SQL cannot add up, so the rows are fetched and each one
    // goes through _parse_money. The lock is left to the caller.
    QString sql = QStringLiteral("SELECT ucret_miktari FROM dosyalar WHERE dosya_turu = ? "
                                 "AND ucret_miktari IS NOT NULL AND ucret_miktari != ''");
    QVariantList v{mod};
    if (yalniz_odenen) {
        sql += QStringLiteral(" AND ucret_durumu = ?");
        v << ODENDI;
    }
    double toplam = 0.0;
    for (const QVariantList& r : depo.sorgula(sql, v).satirlar) {
        toplam += DBManager::_parse_money(r.at(0));
    }
    // Each parsed amount is finite, but their sum can still overflow to infinity; that is reported
    // as 0.
    return std::isfinite(toplam) ? toplam : 0.0;
}

// Accepts ASCII digits only, unlike QChar::isDigit, which also takes the digits of other scripts.
// An empty text is not a number.
bool hep_rakam(const QString& s) {
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return !s.isEmpty();
}

// Cuts after n code points, not n UTF-16 units, so a surrogate pair is never split. A lone
// surrogate counts as one, and a shorter text comes back whole.
QString ilk_kod_noktalari(const QString& s, qsizetype n) {
    qsizetype i = 0;
    for (qsizetype sayilan = 0; i < s.size() && sayilan < n; ++sayilan) {
        i += (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ? 2 : 1;
    }
    return s.left(i);
}

} // namespace

// Reads a fee typed by hand and gives 0 for whatever it cannot read, never an exception. "1.234,50
// TL" is filtered to "1.234,50", two digits follow the last separator, the bare digits "123450"
// become "1234.50" and the result is 1234.5. "1.500" has three digits after its separator and so
// reads as 1500.
double DBManager::_parse_money(const QVariant& value) {
    try {
        if (!value.isValid() || value.isNull()) {
            return 0.0;
        }
        QString metin = value.toString();
        if (metin.trimmed().isEmpty()) {
            return 0.0;
        }
        metin.remove(QStringLiteral("TL"));
        metin.remove(QChar(0x20BA)); // ₺
        QString temiz;
        // Spaces and letters are dropped and the digits around them join up, so "1 500" becomes
        // 1500.
        for (const QChar c : metin) {
            if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
                c == QLatin1Char('.') || c == QLatin1Char('-')) {
                temiz.append(c);
            }
        }
        if (temiz.isEmpty() || temiz == QStringLiteral("-")) {
            return 0.0;
        }
        // Only a leading minus is a sign. One further on stays in the text and fails the digit
        // test below, so "100-200" gives 0.
        const bool negatif = temiz.startsWith(QLatin1Char('-'));
        if (negatif) {
            temiz.remove(0, 1);
        }
        // The last separator marks the decimals when one or two digits follow it; otherwise every separator
        // groups thousands.
        const qsizetype son =
            std::max(temiz.lastIndexOf(QLatin1Char('.')), temiz.lastIndexOf(QLatin1Char(',')));
        qsizetype ondalik = 0;
        // Must run before the separators are removed, since their position is lost afterwards. A
        // trailing separator, as in "5,", has nothing behind it and leaves no decimals.
        if (son >= 0) {
            const QString sonrasi = temiz.mid(son + 1);
            if ((sonrasi.size() == 1 || sonrasi.size() == 2) && hep_rakam(sonrasi)) {
                ondalik = sonrasi.size();
            }
        }
        temiz.remove(QLatin1Char('.'));
        temiz.remove(QLatin1Char(','));
        // Also catches a text of separators alone, which is empty by now.
        if (!hep_rakam(temiz)) {
            return 0.0;
        }
        QString sayi = temiz;
        if (ondalik > 0) {
            // Reached when no digit stood before the separator: ",5" leaves "5" with one decimal
            // and becomes "0.5".
            if (temiz.size() <= ondalik) {
                sayi = QStringLiteral("0.") + temiz.rightJustified(ondalik, QLatin1Char('0'));
            } else {
                sayi = temiz.left(temiz.size() - ondalik) + QLatin1Char('.') + temiz.right(ondalik);
            }
        }
        bool tamam = false;
        const double d = sayi.toDouble(&tamam);
        // Returning a plain 0.0 for zero keeps "-0" from coming back as negative zero.
        if (!tamam || !std::isfinite(d) || d == 0.0) {
            return 0.0;
        }
        return negatif ? -d : d;
    } catch (...) {
        return 0.0;
    }
}

// Returns the agreed and the collected amount, in that order. An unknown file and a failed query
// both give two zeros, so the caller cannot tell them from a file without a fee. The fee text is
// not consulted here, as it is in finans_listesi_getir.
std::pair<double, double> DBManager::dosya_finans_getir(qint64 did) {
    try {
        std::lock_guard kilit(kilit_);
        const auto r = tek_satir(
            QStringLiteral("SELECT ucret_anlasilan, ucret_tahsil_edilen FROM dosyalar WHERE id = ?"), {did});
        if (!r) {
            return {0.0, 0.0};
        }
        return {gercek_sifir(r->at(0)), gercek_sifir(r->at(1))};
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Finans getirme hatası: "), e);
        return {0.0, 0.0};
    }
}

// Replaces both amounts: one left out is written as 0, it does not keep its old value. The fee
// text and the state are derived from the same amounts in the same UPDATE, so the totals, which
// read the text, follow the numbers.
bool DBManager::dosya_finans_guncelle(qint64 did, std::optional<double> ucret_anlasilan,
                                      std::optional<double> ucret_tahsil_edilen) {
    try {
        std::lock_guard kilit(kilit_);
        // Both amounts are checked before anything is written; a refused one throws into the catch
        // below and the row stays as it was.
        const double anlasilan = tutar_al(ucret_anlasilan);
        const double tahsil = tutar_al(ucret_tahsil_edilen);
        calistir(QStringLiteral("UPDATE dosyalar SET ucret_anlasilan = ?, ucret_tahsil_edilen = ?, "
                                "ucret_miktari = ?, ucret_durumu = ? WHERE id = ?"),
                 {anlasilan, tahsil, para_bicimi(anlasilan),
                  ucret_durumu_kurali(anlasilan, tahsil), did});
        return true;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Finans güncelleme hatası: "), e);
        return false;
    }
}

// Adds one collection to what was collected so far. With 1000 agreed and 600 collected, adding 400
// gives 1000 and turns the state to paid. Zero, negative and non-finite amounts are refused before
// the store is touched.
bool DBManager::dosya_tahsilat_ekle(qint64 did, double miktar) {
    if (!std::isfinite(miktar) || !(miktar > 0)) {
        return false;
    }
    try {
        // Held over both the read and the write, so that two collections added at once through
        // this object cannot overwrite each other's sum.
        std::lock_guard kilit(kilit_);
        const auto r = tek_satir(
            QStringLiteral("SELECT ucret_anlasilan, ucret_tahsil_edilen FROM dosyalar WHERE id = ?"), {did});
        // An unknown file writes nothing and still reports true; false stands for a refused amount
        // or an exception.
        if (!r) {
            return true;
        }
        const double anlasilan = gercek_sifir(r->at(0));
        const double tahsil = gercek_sifir(r->at(1)) + miktar;
        // The fee text is left alone because it follows the agreed amount, which does not change
        // here.
        calistir(QStringLiteral("UPDATE dosyalar SET ucret_tahsil_edilen = ?, ucret_durumu = ? WHERE id = ?"),
                 {tahsil, ucret_durumu_kurali(anlasilan, tahsil), did});
        return true;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Tahsilat ekleme hatası: "), e);
        return false;
    }
}

// Gives one row per file, highest id first. On failure the list is empty, just as for a mode
// without files.
QList<FinansSatiri> DBManager::finans_listesi_getir(const QString& mod) {
    try {
        std::lock_guard kilit(kilit_);
        // The subquery takes the party with the lowest id; a plain join would repeat a file once
        // for each of its parties.
        const auto satirlar =
            sorgula(QStringLiteral("SELECT d.id, d.uzlastirma_no, (SELECT t.ad_soyad FROM taraflar t "
                                   "WHERE t.dosya_id = d.id ORDER BY t.id LIMIT 1), d.ucret_anlasilan, "
                                   "d.ucret_tahsil_edilen, d.ucret_miktari, d.ucret_durumu, d.bassavcilik "
                                   "FROM dosyalar d WHERE d.dosya_turu = ? ORDER BY d.id DESC"),
                    {mod})
                .satirlar;
        QList<FinansSatiri> sonuc;
        for (const QVariantList& r : satirlar) {
            double anlasilan = gercek_sifir(r.at(3));
            double tahsil = gercek_sifir(r.at(4));
            const QString ucret_metni = metin_bos(r.at(5));
            const QString durum = metin(r.at(6)).value_or(BEKLIYOR);
            // Files that carry only a fee text get their amounts from it, for this list alone;
            // nothing is written back. "1.500 TL" marked as paid gives 1500 agreed and 1500
            // collected. As soon as either number is non-zero, the numbers win.
            if (anlasilan == 0.0 && tahsil == 0.0 && !ucret_metni.isEmpty()) {
                anlasilan = _parse_money(ucret_metni);
                if (durum.trimmed() == ODENDI) {
                    tahsil = anlasilan;
                }
            }
            FinansSatiri f;
            f.id = r.at(0).toLongLong();
            f.dosya_no = metin_bos(r.at(1));
            f.taraf = metin_bos(r.at(2));
            f.bassavcillik = metin_bos(r.at(7));
            f.ucret_anlasilan = anlasilan;
            f.ucret_tahsil = tahsil;
            // Negative when more was collected than agreed. With zero or less remaining the row
            // shows as completed, and that includes a file without any fee, which
            // ucret_durumu_kurali would leave waiting.
            f.kalan = anlasilan - tahsil;
            f.durum = f.kalan <= 0 ? QStringLiteral("Tamamlandı") : QStringLiteral("Ödeme Bekliyor");
            sonuc << f;
        }
        return sonuc;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Finans listesi hatası: "), e);
        return {};
    }
}

// Fills the home page figures either in one query over the prepared amounts or, when those are not
// ready, with one query per figure. A change to one branch needs the same change in the other.
// There is no catch here, so an exception from the counts reaches the caller.
IstatistikSozlugu DBManager::get_dashboard_stats(const QString& mod) {
    // The methods called further down take this lock again on the same thread, so it has to be a
    // recursive one.
    std::lock_guard kilit(kilit_);
    const SonucKurallari k = sonuc_kurallari(mod);
    IstatistikSozlugu s;
    // This text and the value list below belong together: both are filled or both are empty,
    // otherwise the placeholders and values no longer match.
    const QString kapali_kosulu = k.yalniz_kapali ? QStringLiteral("durum = ? AND ") : QString();
    const QVariantList kapali_degeri = k.yalniz_kapali ? QVariantList{KAPALI} : QVariantList{};
    if (yardimcilar_hazir()) {
        // Every count and both sums in one pass over the mode's files; the fee texts are kept read as
        // amounts by the store.
        QVariantList v{QStringLiteral("Açık"), ODENDI, BEKLIYOR};
        // The order must follow the placeholders in the SQL from left to right. Mediation binds 3
        // + 1 + 2 + 1 + 4 + 1 + 1 = 13 values, every other mode 7.
        v << kapali_degeri << degerler(k.basarili) << kapali_degeri << degerler(k.basarisiz) << ODENDI << mod;
        // An aggregate without GROUP BY returns exactly one row even for a mode without files, so
        // the result is used unchecked. TOTAL adds up the 1 or 0 of each comparison and gives 0.0
        // where SUM would give NULL; its result is a real, hence the casts. The inner join counts
        // only files that have a row in dosya_sayilari.
        const auto r = tek_satir(
            QStringLiteral(
                "SELECT COUNT(*), TOTAL(durum = ?), TOTAL(ucret_durumu = ?), TOTAL(ucret_durumu = ?), "
                "TOTAL(") +
                kapali_kosulu + QStringLiteral("sonuc IN (") + yer_tutucular(k.basarili.size()) +
                QStringLiteral(")), TOTAL(") + kapali_kosulu + QStringLiteral("sonuc IN (") +
                yer_tutucular(k.basarisiz.size()) +
                QStringLiteral(")), DUZ_TOPLAM(CASE WHEN ucret_miktari IS NOT NULL AND ucret_miktari != '' "
                               "THEN a.tutar END), DUZ_TOPLAM(CASE WHEN ucret_miktari IS NOT NULL AND "
                               "ucret_miktari != '' AND ucret_durumu = ? THEN a.tutar END) "
                               "FROM dosyalar d JOIN dosya_sayilari a ON a.id = d.id WHERE dosya_turu = ?"),
            v);
        s.toplam = r->at(0).toLongLong();
        s.acik = static_cast<qint64>(r->at(1).toDouble());
        // Everything that is not open counts as closed here, even a file with no state, while the
        // mediation results ask for the closed state itself.
        s.kapali = s.toplam - s.acik;
        s.odendi = static_cast<qint64>(r->at(2).toDouble());
        s.odenmeyen = static_cast<qint64>(r->at(3).toDouble());
        s.saglanan = static_cast<qint64>(r->at(4).toDouble());
        s.saglanmayan = static_cast<qint64>(r->at(5).toDouble());
        const double toplam = r->at(6).toDouble();
        const double odenen = r->at(7).toDouble();
        s.toplam_tutar = std::isfinite(toplam) ? toplam : 0.0;
        s.odendi_tutar = std::isfinite(odenen) ? odenen : 0.0;
    } else {
        s.toplam = say(*this, mod);
        s.acik = say(*this, mod, QStringLiteral("durum = ?"), {QStringLiteral("Açık")});
        s.kapali = s.toplam - s.acik;
        s.odendi = say(*this, mod, QStringLiteral("ucret_durumu = ?"), {ODENDI});
        s.odenmeyen = say(*this, mod, QStringLiteral("ucret_durumu = ?"), {BEKLIYOR});
        // The closed state precedes the results in both the text and the values; say puts the mode
        // in front of both.
        s.saglanan = say(*this, mod,
                         kapali_kosulu + QStringLiteral("sonuc IN (") + yer_tutucular(k.basarili.size()) +
                             QLatin1Char(')'),
                         kapali_degeri + degerler(k.basarili));
        s.saglanmayan = say(*this, mod,
                            kapali_kosulu + QStringLiteral("sonuc IN (") + yer_tutucular(k.basarisiz.size()) +
                                QLatin1Char(')'),
                            kapali_degeri + degerler(k.basarisiz));
        s.toplam_tutar = get_toplam_ucret(mod);
        s.odendi_tutar = get_odenen_ucret(mod);
    }
    s.ortalama_kapanis = get_ortalama_kapanis_suresi(mod);
    // Without a qualifying group the two leader fields keep their initial values.
    if (const auto lider = get_en_basarili_alan(mod)) {
        s.lider_alan = lider->first;
        s.lider_oran = lider->second;
    }
    return s;
}

double DBManager::get_toplam_ucret(const QString& mod) {
    try {
        std::lock_guard kilit(kilit_);
        return ucret_toplami(*this, mod, false);
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Toplam ücret hatası: "), e);
        return 0.0;
    }
}

// Adds the whole fee of the files marked as paid, not the sums collected, so a partly paid file
// adds nothing.
double DBManager::get_odenen_ucret(const QString& mod) {
    try {
        std::lock_guard kilit(kilit_);
        return ucret_toplami(*this, mod, true);
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Ödenen ücret hatası: "), e);
        return 0.0;
    }
}

// Averages the whole days from assignment to closing over closed files. A file that closes before
// it was assigned is left out of both sum and count: spans of 10, 20 and -3 days give 15. Without
// a usable file, or on failure, the result is 0.
double DBManager::get_ortalama_kapanis_suresi(const QString& mod) {
    try {
        std::lock_guard kilit(kilit_);
        if (yardimcilar_hazir()) {
            // The store keeps both dates read as day numbers.
            const auto r = tek_satir(
                QStringLiteral("SELECT SUM(a.kapanis_gun - a.gorev_gun), COUNT(*) FROM dosyalar d "
                               "JOIN dosya_sayilari a ON a.id = d.id WHERE d.dosya_turu = ? AND d.durum = ? "
                               "AND a.gorev_gun IS NOT NULL AND a.kapanis_gun IS NOT NULL "
                               "AND a.kapanis_gun >= a.gorev_gun"),
                {mod, KAPALI});
            // The count decides, because SUM is NULL when no row matches.
            const qint64 sayi = r->at(1).toLongLong();
            return sayi > 0 ? static_cast<double>(r->at(0).toLongLong()) / static_cast<double>(sayi) : 0.0;
        }
        const auto satirlar =
            sorgula(QStringLiteral("SELECT gorevlendirme_tarihi, kapanma_tarihi FROM dosyalar "
                                   "WHERE dosya_turu = ? AND durum = ? "
                                   "AND gorevlendirme_tarihi IS NOT NULL AND gorevlendirme_tarihi != '' "
                                   "AND kapanma_tarihi IS NOT NULL AND kapanma_tarihi != ''"),
                    {mod, KAPALI})
                .satirlar;
        qint64 toplam = 0;
        qint64 sayi = 0;
        for (const QVariantList& r : satirlar) {
            // Dots become slashes first, so "01.02.2024" and "01/02/2024" reach tarih_oku in the
            // same form.
            const auto oku = [](const QVariant& v) {
                return tarih_oku(v.toString().trimmed().replace(QLatin1Char('.'), QLatin1Char('/')));
            };
            const auto baslangic = oku(r.at(0));
            const auto bitis = oku(r.at(1));
            // A date that cannot be read drops the file, matching the NULL tests of the query
            // above.
            if (!baslangic || !bitis) {
                continue;
            }
            const qint64 gun = baslangic->daysTo(*bitis);
            if (gun < 0) {
                continue;
            }
            toplam += gun;
            ++sayi;
        }
        return sayi > 0 ? static_cast<double>(toplam) / static_cast<double>(sayi) : 0.0;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Ortalama kapanış süresi hatası: "), e);
        return 0.0;
    }
}

// Finds the group with the best success rate among closed files and returns its name, shortened
// for display, with the rate in percent. Only groups of at least two files take part; without one,
// or on failure, there is no result.
std::optional<std::pair<QString, double>> DBManager::get_en_basarili_alan(const QString& mod) {
    try {
        std::lock_guard kilit(kilit_);
        const SonucKurallari k = sonuc_kurallari(mod);
        const QString& alan = k.alan_sutunu;
        // The successful results come first because their placeholders stand in the SELECT list,
        // ahead of those in WHERE.
        QVariantList v = degerler(k.basarili);
        v << mod << KAPALI;
        const auto satirlar = sorgula(QStringLiteral("SELECT ") + alan +
                                          QStringLiteral(", COUNT(*), SUM(CASE WHEN sonuc IN (") +
                                          yer_tutucular(k.basarili.size()) +
                                          QStringLiteral(") THEN 1 ELSE 0 END) FROM dosyalar "
                                                         "WHERE dosya_turu = ? AND durum = ? AND ") +
                                          alan + QStringLiteral(" IS NOT NULL AND ") + alan +
                                          QStringLiteral(" != '' GROUP BY ") + alan +
                                          QStringLiteral(" HAVING COUNT(*) >= 2 ORDER BY ") + alan,
                                      v)
                                  .satirlar;
        // Highest rate; on a tie the group with more files, then the name first in text order.
        const QVariantList* en_iyi = nullptr;
        qint64 en_iyi_dosya = 0;
        qint64 en_iyi_basari = 0;
        for (const QVariantList& r : satirlar) {
            const qint64 dosya = r.at(1).toLongLong();
            const qint64 basari = r.at(2).toLongLong();
            // Cross-multiplying compares the two rates in whole numbers, so equal rates are truly
            // equal. With 2 of 3 as the best so far and 4 of 6 in this row, both products are 12
            // and the larger group wins.
            const qint64 sol = basari * en_iyi_dosya;
            const qint64 sag = en_iyi_basari * dosya;
            // Rows arrive sorted by name and a full tie replaces nothing, so the earlier name
            // stays. The first row is always taken, so a leader can have a rate of 0.
            if (en_iyi == nullptr || sol > sag || (sol == sag && dosya > en_iyi_dosya)) {
                // Points into satirlar, which must stay alive and unchanged until the name is read
                // below.
                en_iyi = &r;
                en_iyi_dosya = dosya;
                en_iyi_basari = basari;
            }
        }
        if (en_iyi == nullptr) {
            return std::nullopt;
        }
        QString ad = en_iyi->at(0).toString();
        // Twelve code points and three dots make 15, so a shortened name never exceeds the limit.
        if (kod_noktasi_sayisi(ad) > 15) {
            ad = ilk_kod_noktalari(ad, 12) + QStringLiteral("...");
        }
        const double oran = static_cast<double>(en_iyi_basari) / static_cast<double>(en_iyi_dosya) * 100.0;
        return std::make_pair(ad, oran);
    } catch (const std::exception& e) {
        konsol(QStringLiteral("En başarılı alan hatası: "), e);
        return std::nullopt;
    }
}

// SQLite refuses VACUUM inside an open transaction, so call this only when none is running;
// otherwise it reports false.
bool DBManager::optimize_database() {
    try {
        std::lock_guard kilit(kilit_);
        calistir(QStringLiteral("VACUUM"));
        return true;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("VACUUM Hatası: "), e);
        return false;
    }
}

bool DBManager::integrity_check() {
    try {
        std::lock_guard kilit(kilit_);
        const QVariant cevap = tek_deger(QStringLiteral("PRAGMA integrity_check"));
        // SQLite answers with the single text "ok" when it finds nothing wrong and with
        // descriptions of the problems otherwise. A check that could not run also ends as false.
        return !cevap.isNull() && cevap.toString() == QStringLiteral("ok");
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Integrity check hatası: "), e);
        return false;
    }
}

// The figures are filled one after the other; if a query throws, those already read are kept and
// the rest stay at their initial values.
VeriDurumSozlugu DBManager::get_db_stats() {
    VeriDurumSozlugu s;
    try {
        std::lock_guard kilit(kilit_);
        const QFileInfo bilgi(db_path_);
        // Measures the file at db_path_ alone; a file that does not exist counts as 0 bytes.
        s.boyut = bilgi.exists() ? bilgi.size() : 0;
        s.dosya = tek_deger(QStringLiteral("SELECT COUNT(*) FROM dosyalar")).toLongLong();
        s.taraf = tek_deger(QStringLiteral("SELECT COUNT(*) FROM taraflar")).toLongLong();
        s.not_ = tek_deger(QStringLiteral("SELECT COUNT(*) FROM notlar")).toLongLong();
    } catch (const std::exception& e) {
        konsol(QStringLiteral("DB stats hatası: "), e);
    }
    return s;
}

} // namespace mirvelta
