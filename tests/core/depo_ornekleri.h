#pragma once
// Sample records and small checks shared by the store's operation tests.

#include "core/veritabani/dbmanager.h"

#include <QDate>
#include <QFileInfo>

namespace mirvelta::test {

inline DosyaKaydi ornek_dosya(const QString& uzlastirma_no,
                              const QString& mod = QStringLiteral("Uzlaştırma")) {
    DosyaKaydi d;
    d.sorusturma_no = QStringLiteral("2025/") + uzlastirma_no;
    d.uzlastirma_no = uzlastirma_no;
    d.esas_no = QStringLiteral("");
    d.bassavcilik = QStringLiteral("Ankara");
    d.suc = QStringLiteral("Hakaret");
    d.konu = QStringLiteral("konu");
    d.gorevlendirme_tarihi = QStringLiteral("01.03.2025");
    d.dosya_turu = mod;
    return d;
}

inline TarafKaydi ornek_taraf(const QString& ad_soyad, const QString& tckn = QStringLiteral("11111111110")) {
    TarafKaydi t;
    t.tur = QStringLiteral("Müşteki");
    t.ad_soyad = ad_soyad;
    t.tckn = tckn;
    t.baba = QStringLiteral("Ali");
    t.anne = QStringLiteral("Ayşe");
    t.dogum = QStringLiteral("01.01.1980");
    t.adres = QStringLiteral("Ankara");
    return t;
}

inline QString gun_metni(const QDate& d, QChar ayrac = QLatin1Char('.')) {
    return d.toString(QStringLiteral("dd") + ayrac + QStringLiteral("MM") + ayrac + QStringLiteral("yyyy"));
}

// Runs a statement on the store that makes the next matching write fail (a trigger raising an error), so a
// test can see what a failure in the middle of an operation leaves behind.
inline void hata_tetikleyici(DBManager& depo, const QString& ad, const QString& olay) {
    depo.calistir(QStringLiteral("CREATE TRIGGER ") + ad + QLatin1Char(' ') + olay +
                  QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'deneme hatası'); END"));
}

// Makes the insert of any case file's third party fail (until the trigger "ucuncu_taraf" is dropped).
inline void ucuncu_taraf_hatasi(DBManager& depo) {
    depo.calistir(QStringLiteral("CREATE TRIGGER ucuncu_taraf BEFORE INSERT ON taraflar WHEN "
                                 "(SELECT COUNT(*) FROM taraflar WHERE dosya_id = NEW.dosya_id) >= 2 "
                                 "BEGIN SELECT RAISE(ABORT, 'deneme hatası'); END"));
}

inline qint64 satir_sayisi(DBManager& depo, const QString& tablo) {
    return depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM ") + tablo).toLongLong();
}

} // namespace mirvelta::test
