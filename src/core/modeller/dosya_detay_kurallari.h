#pragma once
// The rules of the case detail pages of both modes, as plain functions: where the back button leads, the
// date rule of the card, the mediation kind keywords, the card filled from the stored row and the record
// saved from the card, and what differs between the two modes' pages (DetayTanimi).

#include "core/belgeler/evrak_okuma_verisi.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satirlar.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta {

// One column of a parties table: heading, width and the TarafSatiri field it shows ("" for the running
// number).
struct TarafSutunu {
    QString baslik;
    int genislik;
    QString alan;
};

// One field of the parties form: key, label and the TarafSatiri field the selected row gives it.
struct TarafFormAlani {
    QString anahtar;
    QString etiket;
    QString alan;
};

// What the two detail pages (and their parties panels) differ by.
struct DetayTanimi {
    CalismaModu mod;
    QString mod_metni; // "Arabuluculuk" / "Uzlaştırma": the archive's mod and dosya_turu
    QString kart_basligi;
    QString kaydet_metni;
    QString geri_metni;
    QString kaydet_mesaji;
    // detay_entries keys in card order, and which of them are dates normalised on focus-out.
    QStringList alanlar;
    QStringList odak_tarih_alanlari;
    // The date columns the save normalises.
    QStringList kayit_tarih_alanlari;
    bool alti_haneli_tarih; // conciliation: ddmmyy accepted
    bool metinleri_kirp;    // mediation: loaded texts trimmed, "None" as empty
    bool bos_sonuc_acik;    // mediation: an empty result shown and saved as "Açık"
    QStringList sonuclar;   // DosyaSonuclari, first entry empty
    bool masraf_dugmesi;    // conciliation: "💸 Masraf"
    QString sure_penceresi_basligi;
    QString sure_basligi;
    QString masraf_penceresi_basligi;
    QString evrak_paneli_basligi;
    QString evrak_paneli_hatasi;
    QString taraf_paneli_hatasi; // console prefix when the parties panel cannot be built
    // Parties panel.
    QString taraf_basligi;
    QList<TarafSutunu> taraf_sutunlari;
    QList<TarafFormAlani> taraf_form_ust; // first row
    QList<TarafFormAlani> taraf_form_alt; // second row
    QStringList taraf_sifatlari;
    QString guncellendi_mesaji;
    QString silme_sorusu;
    QString whatsapp_mod; // "arabuluculuk" / "uzlastirma"
};

const DetayTanimi& detay_tanimi(CalismaModu mod);

// "Açık" for a file without a result on the mediation page.
inline const QString ACIK_SONUC = QStringLiteral("Açık");
// ArabuluculukTurleri in box order.
const QStringList& arabuluculuk_turleri();

// --- Back navigation ------------------------------------------------------------------------------
struct DonusHedefi {
    SayfaAnahtari sayfa;
    GecisVerisi veri; // invalid: no data
    bool operator==(const DonusHedefi& o) const { return sayfa == o.sayfa && veri == o.veri; }
};
// The return target of a detail page of `mod` opened with `gelen`.
DonusHedefi donus_hedefi(const ModTanimi& mod, const DetayGecisVerisi& gelen);

// --- Date rule ------------------------------------------------------------------------------------
// The text in dd.mm.yyyy when one of the rule's cases applies (eight digits; six digits where
// `alti_haneli`; three all-digit parts split on "/" or else "-", or on ","); no value otherwise (the
// text stays as typed). Empty text gives no value.
std::optional<QString> tarih_duzelt(const QString& metin, bool alti_haneli);
// The rule applied by the save: the normalised text, or the trimmed text when no case applies.
QString tarih_kurali(const QString& metin, bool alti_haneli);

// --- Mediation kind -------------------------------------------------------------------------------
// The full kind for a stored kind by its keywords (exact, case-sensitive; the first that holds); the
// stored text itself when none does.
QString arabuluculuk_turu_eslestir(const QString& saklanan);

// --- Card -------------------------------------------------------------------------------------------
// The card's on-screen contents.
struct DetayKarti {
    QMap<QString, QString> alanlar; // detay_entries by key
    QString konu;
    QString sonuc;
    QString arb_turu; // mediation only
};
// The page state kept beside the card.
struct DosyaUcretDurumu {
    qint64 ek1 = 0;
    qint64 ek2 = 0;
    QString ucret;
    QString durum;
};
// The card from a stored row, by the fill rules of the mode.
DetayKarti kart_doldur(const DetayTanimi& t, const DosyaDetaySatiri& r, DosyaUcretDurumu* ucret = nullptr);
// The record the save hands to dosya_guncelle: the card as on screen, the subject trimmed, the dates by
// the date rule.
DosyaKaydi kayit_olustur(const DetayTanimi& t, const DetayKarti& kart);

// --- Parties panel: WhatsApp recipients ----------------------------------------------------------------
// "Av. " + name unless the name begins with "AV." in any letter case; "Sayın İlgili" when empty.
QString vekil_gorunen_adi(const QString& ad);
// A cleaned number that counts (at least ten digits), or no value.
std::optional<QString> sayilan_telefon(const QString& telefon);

struct ArbWaSecimi {
    enum class Tur { NumaraYok, Taraf, Vekil, Ikisi };
    Tur tur = Tur::NumaraYok;
    QString taraf_no, vekil_no;   // cleaned
    QString taraf_adi, vekil_adi; // vekil_adi is the display name
};
// The mediation rule from the row's party phone, representative phone, party name and representative
// name (each trimmed first).
ArbWaSecimi arb_wa_secimi(const QString& tel, const QString& vekil_tel, const QString& ad,
                          const QString& vekil_ad);

} // namespace mirvelta
