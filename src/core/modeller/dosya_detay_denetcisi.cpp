/*
 * Carries out the saving, closing, fee and expense actions of a case's detail page against the
 * store and reports each outcome as message text. Closing works in two stages: the record and
 * status go to the store first, and only then is the archive folder looked up and moved. A failed
 * move therefore leaves the case closed with its folder unmoved.
 */
#include "dosya_detay_denetcisi.h"

#include "core/araclar/arsiv.h"
#include "core/araclar/ucret.h"
#include "core/veritabani/dbmanager.h"

#include <QDir>
#include <QFileInfo>

namespace mirvelta {

namespace {

QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// A close the database file could not take says so in its own message.
void kayit_durumunu_ekle(DBManager& depo, KapatmaSonucu& s) {
    // Only the message grows; the status set before stays, because the change was accepted by the
    // store.
    if (const auto neden = depo.bekleyen_kayit_hatasi()) {
        s.mesaj += QStringLiteral("\n\n") + DBManager::bellekte_tutuluyor_metni(*neden);
    }
}

} // namespace

DetaySonucu dosya_kaydet(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, const DetayKarti& kart) {
    try {
        const DosyaKaydi kayit = kayit_olustur(t, kart);
        // Checked before the update, so a refused number leaves the stored record as it was; a
        // missing number is checked as empty text.
        if (const auto hata = ArchiveManager::numara_hatasi(kayit.uzlastirma_no.value_or(QString()))) {
            return {false, *hata};
        }
        depo.dosya_guncelle(dosya_id, kayit);
        // The update has already been made here, so the result stays true and the reason is added
        // to the message.
        if (const auto neden = depo.bekleyen_kayit_hatasi()) {
            return {true, t.kaydet_mesaji + QStringLiteral("\n\n") + DBManager::bellekte_tutuluyor_metni(*neden)};
        }
        return {true, t.kaydet_mesaji};
    } catch (const std::exception& e) {
        return {false, hata_metni(e)};
    }
}

KapatmaSonucu dosya_kapat(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, DetayKarti kart,
                          const QDate& bugun) {
    KapatmaSonucu s;
    QString saklanan_no;
    try {
        const auto satir = depo.dosya_detay_getir(dosya_id).first;
        if (!satir) {
            s.mesaj = QStringLiteral("Dosya bulunamadı");
            return s;
        }
        // Taken before the update, because the card may carry a new number while the folder search
        // below goes by the old one.
        saklanan_no = satir->uzlastirma_no.value_or(QString());
        // A missing key is inserted as empty, so it is treated like a blank date: closing on 1
        // March 2025 fills in "01.03.2025". The card is a copy, so the caller learns of the date
        // only through the result.
        QString& kapanma = kart.alanlar[QStringLiteral("kapanma_tarihi")];
        if (kapanma.trimmed().isEmpty()) {
            kapanma = bugun.toString(QStringLiteral("dd.MM.yyyy"));
            s.kapanma_tarihi = kapanma;
        }
        const DosyaKaydi kayit = kayit_olustur(t, kart);
        if (const auto hata = ArchiveManager::numara_hatasi(kayit.uzlastirma_no.value_or(QString()))) {
            // Nothing was stored, so the filled-in date must not be reported.
            s.kapanma_tarihi.clear();
            s.mesaj = *hata;
            return s;
        }
        // An exception from either call ends in the catch below, before any folder is touched.
        depo.islem([&] {
            depo.dosya_guncelle(dosya_id, kayit);
            depo.dosya_durum_degistir(dosya_id, DosyaFiltresi::KAPALI);
        });
    } catch (const std::exception& e) {
        s.kapanma_tarihi.clear();
        s.mesaj = hata_metni(e);
        return s;
    }

    // The folder of the stored number, unless another case file of the mode would find it as well.
    if (const auto klasor = ArchiveManager::_klasor_bul_path(saklanan_no, t.mod_metni)) {
        const QString ad = QFileInfo(*klasor).fileName();
        for (const DosyaListeSatiri& d : depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, t.mod_metni)) {
            // The case itself is skipped, as its own number could match the folder. For a match
            // with another case the closing still counts as done, with the folder left in place.
            if (d.id != dosya_id &&
                ArchiveManager::klasor_numaraya_ait(ad, d.uzlastirma_no.value_or(QString()))) {
                s.durum = KapatmaSonucu::Durum::Tamam;
                s.mesaj = QStringLiteral("Dosya kapatıldı. Klasör aynı numaralı başka bir dosyaya da ait "
                                         "olduğu için taşınmadı:\n") +
                          QDir::toNativeSeparators(*klasor);
                kayit_durumunu_ekle(depo, s);
                return s;
            }
        }
    }
    const auto [tasindi, mesaj] = ArchiveManager::dosyayi_kapat_ve_tasi(saklanan_no, t.mod_metni);
    s.durum = tasindi ? KapatmaSonucu::Durum::Tamam : KapatmaSonucu::Durum::TasimaHatasi;
    s.mesaj = tasindi ? mesaj : QStringLiteral("Dosya kapatıldı, ancak klasörü taşınamadı.\n") + mesaj;
    kayit_durumunu_ekle(depo, s);
    return s;
}

DetaySonucu sure_ucret_kaydet(DBManager& depo, const DetayTanimi& t, qint64 dosya_id, qint64 ek1, qint64 ek2,
                              const QString& ucret, const QString& durum) {
    try {
        return depo.islem([&]() -> DetaySonucu {
            const auto dosya = depo.dosya_getir(dosya_id);
            if (!dosya) {
                return {false, QStringLiteral("Dosya bulunamadı")};
            }
            // In this mode the passed extensions are ignored and the stored ones written back:
            // stored 3 and null with 7 passed as the first gives 3 and 0.
            const bool arb = t.mod == CalismaModu::Arabuluculuk;
            const qint64 e1 = arb ? dosya->ek_sure_1.value_or(0) : ek1;
            const qint64 e2 = arb ? dosya->ek_sure_2.value_or(0) : ek2;
            // A false return becomes an exception, so it leaves the islem call by throwing and
            // reaches the caller as a failed result through the catch.
            if (!depo.dosya_sure_ucret_guncelle(dosya_id, e1, e2, ucret, durum)) {
                throw VeritabaniHatasi(QStringLiteral("Süre ve ücret bilgileri kaydedilemedi."));
            }
            return {true, QStringLiteral("Süre ve Ücret bilgileri güncellendi.")};
        });
    } catch (const std::exception& e) {
        return {false, hata_metni(e)};
    }
}

DetaySonucu masraf_ekle_metinden(DBManager& depo, qint64 dosya_id, const QString& aciklama,
                                 const QString& tutar) {
    const QString hata = QStringLiteral("Tutar sayı olmalı.");
    // Parsed before the store is used, so an unreadable amount adds no expense.
    const auto miktar = tutar_oku(tutar);
    if (!miktar) {
        return {false, hata};
    }
    try {
        depo.masraf_ekle(dosya_id, aciklama, *miktar);
        return {true, {}};
    } catch (const std::exception&) {
        return {false, hata};
    }
}

} // namespace mirvelta
