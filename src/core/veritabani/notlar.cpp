// Notes with their reminders, meetings with the clash check, and expenses in the store.
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/saat.h"
#include "dbmanager.h"
#include "deger_okuma.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <atomic>
#include <cstdlib>

namespace mirvelta {

using namespace detail;

namespace {

// A list of tens of thousands of rows that grows one row at a time copies itself again and again: each list
// reserves the row count of its last reading (a few rows more or less between two readings).
struct SonSayilar {
    std::atomic<qsizetype> notlar{0};
    std::atomic<qsizetype> toplantilar{0};
};

// The two twins of the notes-and-meetings windows differ in the mode and in the number that names a file.
// The number column is fixed program text, never a caller's value.
struct ModBilgisi {
    const QString& mod;
    QString numara_sutunu;
    SonSayilar& son_sayilar;
};

ModBilgisi arabuluculuk() {
    static SonSayilar sayilar;
    return {MOD_ARABULUCULUK, QStringLiteral("d.sorusturma_no"), sayilar};
}
ModBilgisi uzlastirma() {
    static SonSayilar sayilar;
    return {MOD_UZLASTIRMA, QStringLiteral("d.uzlastirma_no"), sayilar};
}

// The rows of a list read from its kept table, reserved as many as its last reading had.
template <typename T> class AyrilmisListe {
public:
    explicit AyrilmisListe(std::atomic<qsizetype>& son) : son_(son) {
        satirlar.reserve(son_.load(std::memory_order_relaxed));
    }
    QList<T> bitir() {
        son_.store(satirlar.size(), std::memory_order_relaxed);
        return std::move(satirlar);
    }
    QList<T> satirlar;

private:
    std::atomic<qsizetype>& son_;
};

// Meeting notes that the note lists leave out and the one-time move takes over. SQL LIKE: ASCII letters
// in either case, other letters exactly.
const QString TOPLANTI_NOTU = QStringLiteral(
    "(COALESCE(n.icerik, '') LIKE '%TOPLANTI PLANLANDI%' OR COALESCE(n.icerik, '') LIKE '%Toplantı%')");

QList<DosyaNotSatiri> mod_notlari(DBManager& depo, const ModBilgisi& m, bool yardimcilar_hazir) {
    if (!yardimcilar_hazir) {
        QList<DosyaNotSatiri> sonuc;
        depo.satir_satir(
            QStringLiteral("SELECT n.dosya_id, ") + m.numara_sutunu +
                QStringLiteral(", n.tarih, n.icerik FROM notlar n JOIN dosyalar d ON n.dosya_id "
                               "= d.id WHERE d.dosya_turu = ? AND NOT ") +
                TOPLANTI_NOTU + QStringLiteral(" ORDER BY n.tarih DESC, n.id"),
            {m.mod}, [&](sqlite3_stmt* st) {
                sonuc.emplaceBack(DosyaNotSatiri{kimlik(st, 0), metin(st, 1), metin(st, 2), metin(st, 3)});
            });
        return sonuc;
    }
    // The store keeps the list's rows in its order: one walk, no sort. Equal dates (next to each other)
    // share one string. A file's number is made anew per row: sharing it reaches back to the string of an
    // earlier row anywhere in the list, a cache miss per row once the list outgrows the caches.
    AyrilmisListe<DosyaNotSatiri> liste(m.son_sayilar.notlar);
    Metin tarih;
    depo.satir_satir(
        QStringLiteral("SELECT dosya_id, metinler FROM not_listesi WHERE mod = ? "
                       "ORDER BY tarihsiz, tarih DESC, id"),
        {m.mod}, [&](sqlite3_stmt* st) {
            const qint64 dosya_id = kimlik(st, 0);
            MetinPaketi p(st, 1);
            Metin numara = p.sonraki();
            tarih = p.sonraki(&tarih);
            liste.satirlar.emplaceBack(DosyaNotSatiri{dosya_id, std::move(numara), tarih, p.sonraki()});
        });
    return liste.bitir();
}

QList<ToplantiSatiri> mod_toplantilari(DBManager& depo, const ModBilgisi& m, bool yardimcilar_hazir) {
    QList<ToplantiSatiri> sonuc;
    if (yardimcilar_hazir) {
        AyrilmisListe<ToplantiSatiri> liste(m.son_sayilar.toplantilar);
        Metin tarih;
        depo.satir_satir(
            QStringLiteral("SELECT dosya_id, whatsapp, metinler FROM toplanti_listesi WHERE mod = ? "
                           "ORDER BY tarihsiz, tarih DESC, saatsiz, saat DESC, dosya_id, id"),
            {m.mod}, [&](sqlite3_stmt* st) {
                const qint64 dosya_id = kimlik(st, 0);
                MetinPaketi p(st, 2);
                Metin numara = p.sonraki();
                tarih = p.sonraki(&tarih);
                Metin saat = p.sonraki();
                liste.satirlar.emplaceBack(ToplantiSatiri{dosya_id, std::move(numara), tarih, std::move(saat),
                                                          p.sonraki(), tamsayi(st, 1)});
            });
        return liste.bitir();
    }
    depo.satir_satir(
        QStringLiteral("SELECT t.dosya_id, ") + m.numara_sutunu +
            QStringLiteral(", t.tarih, t.saat, t.katilimcilar, t.whatsapp_gonderildi FROM toplantilar t "
                           "JOIN dosyalar d ON t.dosya_id = d.id WHERE d.dosya_turu = ? "
                           "ORDER BY t.tarih DESC, t.saat DESC, d.id, t.id"),
        {m.mod}, [&](sqlite3_stmt* st) {
            sonuc.emplaceBack(ToplantiSatiri{kimlik(st, 0), metin(st, 1), metin(st, 2), metin(st, 3),
                                             metin(st, 4), tamsayi(st, 5)});
        });
    return sonuc;
}

// A whole number written as an optional sign and digits, with white space around it allowed.
std::optional<qint64> tam_sayi_oku(const QString& parca) {
    static const QRegularExpression desen(QStringLiteral("^[+-]?[0-9]+$"));
    const QString p = parca.trimmed();
    if (!desen.match(p).hasMatch()) {
        return std::nullopt;
    }
    bool tamam = false;
    const qint64 n = p.toLongLong(&tamam);
    if (!tamam) {
        return std::nullopt;
    }
    return n;
}

// A time text as minutes of the day: hours times 60 plus minutes; a missing minute part counts 0, further
// parts are ignored, and a part that is no whole number makes the whole time 0. No value is "0:0".
qint64 dakika(const QVariant& saat) {
    const QString metin = saat.isNull() ? QStringLiteral("0:0") : saat.toString().trimmed();
    const QStringList parcalar = metin.split(QLatin1Char(':'));
    const auto saat_kismi = tam_sayi_oku(parcalar.at(0));
    if (!saat_kismi) {
        return 0;
    }
    qint64 dk = 0;
    if (parcalar.size() > 1) {
        const auto dakika_kismi = tam_sayi_oku(parcalar.at(1));
        if (!dakika_kismi) {
            return 0;
        }
        dk = *dakika_kismi;
    }
    // Only absurd texts come near the limits; they stay far from the 45-minute window.
    if (*saat_kismi > 1'000'000'000 || *saat_kismi < -1'000'000'000 || dk > 1'000'000'000 ||
        dk < -1'000'000'000) {
        return 0;
    }
    return *saat_kismi * 60 + dk;
}

// Whether two date texts name the same calendar day: the same text, or both read as the same date
// (1.3.2025, 01.03.2025 and 01/03/2025 are one day).
bool ayni_gun(const QString& a, const std::optional<QDate>& a_tarih, const QVariant& b) {
    if (b.isNull()) {
        return false;
    }
    const QString b_metin = b.toString();
    if (b_metin == a) {
        return true;
    }
    if (!a_tarih) {
        return false;
    }
    const auto b_tarih = tarih_oku(b_metin.trimmed());
    return b_tarih && *b_tarih == *a_tarih;
}

// The line of `metin` that follows the first `etiket`, up to the line break.
QString satirin_kalani(const QString& metin, const QString& etiket) {
    const qsizetype konum = metin.indexOf(etiket);
    QString kalan = metin.mid(konum + etiket.size());
    const qsizetype satir_sonu = kalan.indexOf(QLatin1Char('\n'));
    if (satir_sonu >= 0) {
        kalan.truncate(satir_sonu);
    }
    return kalan;
}

} // namespace

void DBManager::not_ekle(qint64 did, const QString& t, const QString& c,
                         const std::optional<QString>& hatirlatma_tarihi) {
    std::lock_guard kilit(kilit_);
    calistir(
        QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik, hatirlatma_tarihi) VALUES (?, ?, ?, ?)"),
        {did, t, c, hatirlatma_tarihi.value_or(QStringLiteral(""))});
}

QList<HatirlatmaSatiri> DBManager::hatirlatma_bekleyen_notlar() {
    std::lock_guard kilit(kilit_);
    const QDate bugun = saat().bugun();
    QList<HatirlatmaSatiri> sonuc;
    if (yardimcilar_hazir()) {
        // The store keeps each reminder's day number and the number that names its file, in the list's
        // order. Equal reminders (next to each other) share one string; a file's number is made per row
        // (see mod_notlari).
        static std::atomic<qsizetype> son_sayi{0};
        AyrilmisListe<HatirlatmaSatiri> liste(son_sayi);
        Metin hatirlatma;
        satir_satir(QStringLiteral("SELECT id, metinler FROM hatirlatma_listesi WHERE gun <= ? "
                                   "ORDER BY hatirlatma, id"),
                    {bugun.toJulianDay()}, [&](sqlite3_stmt* st) {
                        MetinPaketi p(st, 1);
                        Metin numara = p.sonraki();
                        Metin icerik = p.sonraki();
                        hatirlatma = p.sonraki(&hatirlatma);
                        liste.satirlar.emplaceBack(
                            HatirlatmaSatiri{kimlik(st, 0), numara.value_or(QString()), std::move(icerik),
                                             hatirlatma.value_or(QString()).trimmed()});
                    });
        return liste.bitir();
    }
    const auto satirlar =
        sorgula(QStringLiteral(
                    "SELECT n.id, d.uzlastirma_no, d.sorusturma_no, d.id, n.icerik, n.hatirlatma_tarihi "
                    "FROM notlar n JOIN dosyalar d ON n.dosya_id = d.id "
                    "WHERE n.hatirlatma_tarihi IS NOT NULL AND n.hatirlatma_tarihi != '' "
                    "ORDER BY n.hatirlatma_tarihi ASC"))
            .satirlar;
    for (const QVariantList& r : satirlar) {
        const QString tarih_metni = r.at(5).toString().trimmed();
        if (tarih_metni.isEmpty()) {
            continue;
        }
        const auto tarih = tarih_oku(tarih_metni);
        if (!tarih || *tarih > bugun) {
            continue;
        }
        // The file's conciliation number, else its investigation number, else its id.
        QString dosya_no = metin_bos(r.at(1));
        if (dosya_no.isEmpty()) {
            dosya_no = metin_bos(r.at(2));
        }
        if (dosya_no.isEmpty()) {
            dosya_no = QString::number(r.at(3).toLongLong());
        }
        sonuc.emplaceBack(HatirlatmaSatiri{r.at(0).toLongLong(), dosya_no, metin(r.at(4)), tarih_metni});
    }
    return sonuc;
}

QList<NotSatiri> DBManager::notlari_getir(const QVariant& did) {
    std::lock_guard kilit(kilit_);
    bool genel = !did.isValid() || did.isNull();
    if (!genel && did.typeId() == QMetaType::QString) {
        const QString s = did.toString();
        genel = s.isEmpty() || s == QStringLiteral("GLOBAL");
    } else if (!genel) {
        bool sayi = false;
        const qlonglong n = did.toLongLong(&sayi);
        genel = sayi && n == 0;
    }
    QList<NotSatiri> sonuc;
    const auto oku = [&](sqlite3_stmt* st) {
        sonuc << NotSatiri{kimlik(st, 0), metin(st, 1), metin(st, 2), sutun_degeri(st, 3)};
    };
    if (genel) {
        satir_satir(
            // Newest first straight from the table, each note's file looked up by its id.
            QStringLiteral("SELECT n.id, n.tarih, n.icerik, d.uzlastirma_no FROM notlar n NOT INDEXED "
                           "JOIN dosyalar d NOT INDEXED ON n.dosya_id = d.id WHERE d.durum = ? "
                           "ORDER BY n.id DESC"),
            {QStringLiteral("Açık")}, oku);
    } else {
        satir_satir(QStringLiteral("SELECT id, tarih, icerik, dosya_id FROM notlar WHERE dosya_id = ? "
                                   "ORDER BY id DESC"),
                    {did}, oku);
    }
    return sonuc;
}

bool DBManager::not_sil(qint64 not_id) {
    try {
        std::lock_guard kilit(kilit_);
        calistir(QStringLiteral("DELETE FROM notlar WHERE id = ?"), {not_id});
        return true;
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Not silme hatası: "), e);
        return false;
    }
}

QList<DosyaNotSatiri> DBManager::tum_notlari_getir_arb() {
    std::lock_guard kilit(kilit_);
    return mod_notlari(*this, arabuluculuk(), yardimcilar_hazir());
}

QList<DosyaNotSatiri> DBManager::tum_notlari_getir_uzl() {
    std::lock_guard kilit(kilit_);
    return mod_notlari(*this, uzlastirma(), yardimcilar_hazir());
}

QList<ToplantiSatiri> DBManager::toplantilari_getir_arb() {
    std::lock_guard kilit(kilit_);
    return mod_toplantilari(*this, arabuluculuk(), yardimcilar_hazir());
}

QList<ToplantiSatiri> DBManager::toplantilari_getir_uzl() {
    std::lock_guard kilit(kilit_);
    return mod_toplantilari(*this, uzlastirma(), yardimcilar_hazir());
}

void DBManager::toplanti_ekle(qint64 dosya_id, const QString& tarih, const QString& saat,
                              const QString& katilimcilar, qint64 whatsapp_gonderildi) {
    std::lock_guard kilit(kilit_);
    const QString simdi = mirvelta::saat().simdi().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    calistir(
        QStringLiteral("INSERT INTO toplantilar (dosya_id, tarih, saat, katilimcilar, whatsapp_gonderildi, "
                       "olusturma_tarihi) VALUES (?, ?, ?, ?, ?, ?)"),
        {dosya_id, tarih, saat, katilimcilar, whatsapp_gonderildi, simdi});
}

std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>>
DBManager::toplanti_cakisma_kontrol(const QString& tarih, const QString& saat,
                                    std::optional<qint64> haric_dosya_id) {
    std::lock_guard kilit(kilit_);
    const std::optional<QDate> gun = tarih_oku(tarih.trimmed());
    const qint64 yeni = dakika(saat);
    std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>> sonuc;
    // The store keeps each meeting's calendar day; only that day's meetings are read.
    const auto satirlar =
        yardimcilar_hazir()
            ? sorgula(QStringLiteral("SELECT t.dosya_id, d.uzlastirma_no, d.sorusturma_no, t.tarih, t.saat "
                                     "FROM toplanti_gunu g JOIN toplantilar t ON t.id = g.id "
                                     "JOIN dosyalar d ON t.dosya_id = d.id WHERE g.gun = ? ORDER BY t.id"),
                      {sema::gun_anahtari(tarih)})
                  .satirlar
            : sorgula(QStringLiteral("SELECT t.dosya_id, d.uzlastirma_no, d.sorusturma_no, t.tarih, t.saat "
                                     "FROM toplantilar t JOIN dosyalar d ON t.dosya_id = d.id ORDER BY t.id"))
                  .satirlar;
    for (const QVariantList& r : satirlar) {
        if (!ayni_gun(tarih, gun, r.at(3))) {
            continue;
        }
        if (haric_dosya_id && r.at(0).toLongLong() == *haric_dosya_id) {
            continue;
        }
        const qint64 fark = std::llabs(dakika(r.at(4)) - yeni);
        if (fark > 45) {
            continue;
        }
        QString no;
        if (!r.at(1).isNull()) {
            no = r.at(1).toString();
        } else if (!r.at(2).isNull()) {
            no = r.at(2).toString();
        }
        CakismaKaydi k{no, metin(r.at(3)), metin(r.at(4))};
        (fark == 0 ? sonuc.first : sonuc.second) << k;
    }
    return sonuc;
}

QList<ToplantiTarafSatiri> DBManager::toplanti_taraflari_getir(qint64 dosya_id) {
    std::lock_guard kilit(kilit_);
    QList<ToplantiTarafSatiri> sonuc;
    const auto satirlar = sorgula(QStringLiteral("SELECT id, tur, ad_soyad, telefon, vekil, vekil_telefon "
                                                 "FROM taraflar WHERE dosya_id = ? ORDER BY id"),
                                  {dosya_id})
                              .satirlar;
    for (const QVariantList& r : satirlar) {
        sonuc << ToplantiTarafSatiri{r.at(0).toLongLong(), metin(r.at(1)), metin(r.at(2)),
                                     metin(r.at(3)),       metin(r.at(4)), metin(r.at(5))};
    }
    return sonuc;
}

int DBManager::notlardan_toplantilari_migrate_et() {
    const QString ISARET = ayar::TOPLANTI_MIGRATION_V2.anahtar();
    try {
        std::lock_guard kilit(kilit_);
        const QVariant yapildi =
            tek_deger(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?"), {ISARET});
        if (!yapildi.isNull() && yapildi.toString() == QStringLiteral("1")) {
            return 0;
        }
        return islem([&] {
            int sayac = 0;
            const auto notlar = sorgula(QStringLiteral("SELECT n.dosya_id, n.icerik FROM notlar n "
                                                       "JOIN dosyalar d ON n.dosya_id = d.id "
                                                       "WHERE d.dosya_turu = ? AND ") +
                                            TOPLANTI_NOTU + QStringLiteral(" ORDER BY n.id"),
                                        {MOD_ARABULUCULUK})
                                    .satirlar;
            static const QString TARIH = QStringLiteral("Tarih:");
            static const QString KATILIMCILAR = QStringLiteral("Katılımcılar:");
            static const QRegularExpression bosluk(QStringLiteral("\\s+"));
            for (const QVariantList& r : notlar) {
                const qint64 dosya_id = r.at(0).toLongLong();
                const QString icerik = r.at(1).toString();
                const qint64 whatsapp = icerik.contains(QStringLiteral("WhatsApp")) ? 1 : 0;
                if (!icerik.contains(TARIH)) {
                    continue;
                }
                const QString tarih_saat = satirin_kalani(icerik, TARIH).trimmed();
                QString tarih = tarih_saat;
                QString saat = QStringLiteral("00:00");
                if (tarih_saat.contains(QLatin1Char(' '))) {
                    const QStringList parcalar = tarih_saat.split(bosluk, Qt::SkipEmptyParts);
                    tarih = parcalar.at(0);
                    saat = parcalar.at(1);
                }
                if (tarih.isEmpty()) {
                    continue;
                }
                QString katilimcilar;
                if (icerik.contains(KATILIMCILAR)) {
                    QString kalan = icerik.mid(icerik.indexOf(KATILIMCILAR) + KATILIMCILAR.size()).trimmed();
                    katilimcilar = kalan.left(kalan.indexOf(QLatin1Char('\n'))).trimmed();
                }
                const QVariant var =
                    tek_deger(QStringLiteral("SELECT COUNT(*) FROM toplantilar WHERE dosya_id = ? "
                                             "AND tarih = ? AND saat = ?"),
                              {dosya_id, tarih, saat});
                if (var.toLongLong() == 0) {
                    toplanti_ekle(dosya_id, tarih, saat, katilimcilar, whatsapp);
                    ++sayac;
                }
            }
            calistir(QStringLiteral("INSERT OR REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"),
                     {ISARET, QStringLiteral("1")});
            return sayac;
        });
    } catch (const std::exception& e) {
        konsol(QStringLiteral("Migration hatası: "), e);
        return 0;
    }
}

void DBManager::masraf_ekle(qint64 did, const QString& aciklama, double miktar) {
    std::lock_guard kilit(kilit_);
    if (!std::isfinite(miktar)) {
        throw VeritabaniHatasi(QStringLiteral("Tutar sayı olmalı."));
    }
    calistir(QStringLiteral("INSERT INTO masraflar (dosya_id, aciklama, miktar, tarih) VALUES (?, ?, ?, ?)"),
             {did, aciklama, miktar, saat().bugun().toString(QStringLiteral("dd.MM.yyyy"))});
}

QList<MasrafSatiri> DBManager::masraflari_getir(qint64 did) {
    std::lock_guard kilit(kilit_);
    QList<MasrafSatiri> sonuc;
    const auto satirlar = sorgula(QStringLiteral("SELECT id, aciklama, miktar, tarih FROM masraflar "
                                                 "WHERE dosya_id = ? ORDER BY id DESC"),
                                  {did})
                              .satirlar;
    for (const QVariantList& r : satirlar) {
        sonuc << MasrafSatiri{r.at(0).toLongLong(), metin(r.at(1)), gercek_sifir(r.at(2)), metin(r.at(3))};
    }
    return sonuc;
}

void DBManager::masraf_sil(qint64 mid) {
    std::lock_guard kilit(kilit_);
    calistir(QStringLiteral("DELETE FROM masraflar WHERE id = ?"), {mid});
}

} // namespace mirvelta
