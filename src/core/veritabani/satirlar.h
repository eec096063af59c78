#pragma once
// Row shapes and records of the store's case files, parties, practitioner, notes, meetings, expenses,
// finance and statistics. Fields carry the column names in column order; values are as stored:
// a text column gives its text or no value for NULL, an integer or real column its number.

#include "core/sozluk/dosya_filtresi.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace mirvelta {

using Metin = std::optional<QString>;
using Tamsayi = std::optional<qint64>;
using Gercek = std::optional<double>;

// --- Case files, parties, practitioner ------------------------------------------------------------------

// A case file as the pages hand it to dosya_ekle and dosya_guncelle. A key left without value is missing:
// a missing required key makes the write fail before anything is written.
//   dosya_ekle:     sorusturma_no .. gorevlendirme_tarihi required; dosya_turu optional ("Uzlaştırma");
//                   arabulucu_turu, basvuru_tarihi optional (empty text); kapanma_tarihi, sonuc not read.
//   dosya_guncelle: sorusturma_no .. gorevlendirme_tarihi, kapanma_tarihi, sonuc required;
//                   arabulucu_turu, basvuru_tarihi optional (empty text); dosya_turu not read.
struct DosyaKaydi {
    Metin sorusturma_no;
    Metin uzlastirma_no;
    Metin esas_no;
    Metin bassavcilik;
    Metin suc;
    Metin konu;
    Metin gorevlendirme_tarihi;
    Metin kapanma_tarihi;
    Metin sonuc;
    Metin dosya_turu;
    Metin arabulucu_turu;
    Metin basvuru_tarihi;
};

// A party as the pages hand it to taraf_ekle and taraf_guncelle_db. Required: tur .. adres; optional
// (empty text): telefon, vekil, vekil_telefon, vekil_mail. baba, anne and dogum go into baba_adi,
// anne_adi and dogum_tarihi.
struct TarafKaydi {
    Metin tur;
    Metin ad_soyad;
    Metin tckn;
    Metin baba;
    Metin anne;
    Metin dogum;
    Metin adres;
    Metin telefon;
    Metin vekil;
    Metin vekil_telefon;
    Metin vekil_mail;
};

// The practitioner's profile (row 1 of uzlastirmaci); banka is the column banka_bilgileri.
struct UzlastirmaciKaydi {
    Metin tckn;
    Metin ad_soyad;
    Metin sicil_no;
    Metin telefon;
    Metin adres;
    Metin banka;
    Metin iban;
    Metin arabulucu_sicil;
    Metin mail;
    Metin komisyon;

    // The empty record: no profile entered yet.
    bool bos() const {
        return !tckn && !ad_soyad && !sicil_no && !telefon && !adres && !banka && !iban && !arabulucu_sicil &&
               !mail && !komisyon;
    }
};

// One row of the case lists.
struct DosyaListeSatiri {
    qint64 id = 0;
    Metin sorusturma_no;
    Metin uzlastirma_no;
    Metin suc;
    Metin durum;
    Metin kapanma_tarihi;
    Metin gorevlendirme_tarihi;
    Metin basvuru_tarihi;
    Tamsayi ek_sure_1;
    Tamsayi ek_sure_2;
    Metin ucret_miktari;
    Metin ucret_durumu;
    Metin sonuc;
    Metin arabulucu_turu;
};

// One case file as the detail pages read it; the two amounts are 0 when NULL.
struct DosyaDetaySatiri {
    qint64 id = 0;
    Metin sorusturma_no;
    Metin uzlastirma_no;
    Metin esas_no;
    Metin bassavcilik;
    Metin suc;
    Metin konu;
    Metin gorevlendirme_tarihi;
    Metin kapanma_tarihi;
    Metin durum;
    Tamsayi ek_sure_1;
    Tamsayi ek_sure_2;
    Metin ucret_miktari;
    Metin ucret_durumu;
    Metin sonuc;
    Metin dosya_turu;
    Metin arabulucu_turu;
    Metin basvuru_tarihi;
    double ucret_anlasilan = 0.0;
    double ucret_tahsil_edilen = 0.0;
};

// A whole taraflar row.
struct TarafSatiri {
    qint64 id = 0;
    Tamsayi dosya_id;
    Metin tur;
    Metin ad_soyad;
    Metin tckn;
    Metin baba_adi;
    Metin anne_adi;
    Metin dogum_tarihi;
    Metin adres;
    Metin telefon;
    Metin vekil;
    Metin vekil_telefon;
    Metin vekil_mail;
};

// All 24 dosyalar columns of one case file.
struct DosyaSozlugu {
    qint64 id = 0;
    Metin sorusturma_no;
    Metin uzlastirma_no;
    Metin esas_no;
    Metin bassavcilik;
    Metin suc;
    Metin konu;
    Metin gorevlendirme_tarihi;
    Metin kapanma_tarihi;
    Metin durum;
    Metin acilis_tarihi;
    Tamsayi ek_sure_1;
    Tamsayi ek_sure_2;
    Metin ucret_miktari;
    Metin ucret_durumu;
    Metin sonuc;
    Metin dosya_turu;
    Metin arabulucu_turu;
    Metin basvuru_tarihi;
    Gercek ucret_anlasilan;
    Gercek ucret_tahsil_edilen;
    Metin gorev_yeri;
    Metin unvan;
    Metin harcama_birimi;
};

// --- Notes, reminders, meetings, expenses ---------------------------------------------------------------

// A note: the fourth value is the file's dosya_id for one file's notes, its uzlastirma_no for the notes
// of all open files.
struct NotSatiri {
    qint64 id = 0;
    Metin tarih;
    Metin icerik;
    QVariant dosya_id_veya_uzlastirma_no;
};

// A due reminder: dosya_no is uzlastirma_no when not empty, else sorusturma_no when not empty, else the
// file id as text; hatirlatma_tarihi without surrounding white space.
struct HatirlatmaSatiri {
    qint64 id = 0;
    QString dosya_no;
    Metin icerik;
    QString hatirlatma_tarihi;
};

// A note of the notes-and-meetings windows: dosya_no is sorusturma_no for mediation, uzlastirma_no for
// conciliation.
struct DosyaNotSatiri {
    qint64 dosya_id = 0;
    Metin dosya_no;
    Metin tarih;
    Metin icerik;
};

// A meeting of the notes-and-meetings windows; dosya_no as in DosyaNotSatiri.
struct ToplantiSatiri {
    qint64 dosya_id = 0;
    Metin dosya_no;
    Metin tarih;
    Metin saat;
    Metin katilimcilar;
    Tamsayi whatsapp_gonderildi;
};

// A toplantilar row; olusturma_tarihi is set by the store (dd.mm.yyyy HH:MM).
struct ToplantiKaydi {
    qint64 id = 0;
    Tamsayi dosya_id;
    Metin tarih;
    Metin saat;
    Metin katilimcilar;
    Tamsayi whatsapp_gonderildi;
    Metin olusturma_tarihi;
};

// A party as the meeting tools read it.
struct ToplantiTarafSatiri {
    qint64 id = 0;
    Metin tur;
    Metin ad_soyad;
    Metin telefon;
    Metin vekil;
    Metin vekil_telefon;
};

// A clashing meeting: dosya_no is uzlastirma_no when not NULL, else sorusturma_no when not NULL, else
// empty text; tarih and saat as stored.
struct CakismaKaydi {
    QString dosya_no;
    Metin tarih;
    Metin saat;
};

// An expense; miktar is 0 when NULL.
struct MasrafSatiri {
    qint64 id = 0;
    Metin aciklama;
    double miktar = 0.0;
    Metin tarih;
};

// --- Finance and statistics -----------------------------------------------------------------------------

// The figures of one mode. kritik is not computed by the store: the home-page refresh sets it.
struct IstatistikSozlugu {
    qint64 toplam = 0;
    qint64 acik = 0;
    qint64 kapali = 0;
    qint64 odendi = 0;
    qint64 odenmeyen = 0;
    qint64 saglanan = 0;
    qint64 saglanmayan = 0;
    double toplam_tutar = 0.0;
    double odendi_tutar = 0.0;
    double ortalama_kapanis = 0.0;
    QString lider_alan = QStringLiteral("--");
    double lider_oran = 0.0;
    std::optional<qint64> kritik;
};

// One entry of the finance list (bassavcillik spelt as the finance windows read it).
struct FinansSatiri {
    qint64 id = 0;
    QString dosya_no;
    QString taraf;
    QString bassavcillik;
    double ucret_anlasilan = 0.0;
    double ucret_tahsil = 0.0;
    double kalan = 0.0;
    QString durum;
};

// The data-state figures of the settings page: file size in bytes and row counts. The row count of
// notlar is not_ (`not` is a word of C++).
struct VeriDurumSozlugu {
    qint64 boyut = 0;
    qint64 dosya = 0;
    qint64 taraf = 0;
    qint64 not_ = 0;
};

// --- Live search of the home pages --------------------------------------------------------------------

// Per file id, in table order: of each party the non-empty values of ad_soyad, tckn, telefon, adres, vekil,
// vekil_telefon, baba_adi, anne_adi, dogum_tarihi and tur; of each note its non-empty icerik. `surum` is
// the store's data version read before the two reads.
struct AramaMetinleri {
    quint64 surum = 0;
    QHash<qint64, QStringList> taraflar;
    QHash<qint64, QStringList> notlar;
};

// --- A case list searched without the store ---------------------------------------------------------

// The files of a list (dosyalari_getir without a term) with, per row in the same order, the texts the
// store's search looks in and keeps on every write: the folded search fields and party names, and the
// parties' identity numbers (UTF-8, joined by U+001F). `surum` is the data version the rows were read
// at; `metinli` is false when the store keeps no such texts (then every search goes to the store).
struct AranabilirListe {
    quint64 surum = 0;
    bool metinli = false;
    QList<DosyaListeSatiri> satirlar;
    std::vector<QByteArray> metinler;
    std::vector<QByteArray> tcknler;
};

} // namespace mirvelta
