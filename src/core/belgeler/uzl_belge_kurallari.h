#pragma once
// The rules of the conciliation document builder that need neither a window nor a file: the template
// catalogue, which parties a document is about and which person fills the person placeholders, the
// document's file name, the expense texts, the report place, the party list and the 52-key placeholder
// dictionary.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/belgeler/evrak_okuma_verisi.h"
#include "core/veritabani/satirlar.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace mirvelta::belgeler::uzl {

// One request of the conciliation documents panel.
struct UzlIstek {
    QString belge_tipi;
    std::optional<QString> alt_tip;
    std::optional<QVariantMap> veri;
};

// --- Catalogue ---------------------------------------------------------------------------------------
// The Word template of a request ("Sablon_Teklif.docx" …), or none for an unknown type or subtype.
std::optional<QString> sablon_adi(const QString& belge_tipi, const std::optional<QString>& alt_tip);
// The 14 Word templates of the catalogue.
const QStringList& katalog_sablonlari();
// Whether UDF is offered (the four request types), whose template is the same stem with ".udf".
bool udf_sunulur(const QString& belge_tipi);
// Whether a party must be selected in the table (or chosen in the pop-up) first.
bool kisi_secimi_gerekli(const QString& belge_tipi);

// --- Target parties and person keys ------------------------------------------------------------------
using AnahtarDeger = QPair<QString, QString>;

struct HedefSecimi {
    std::vector<TarafSatiri> hedef_liste;
    // The person and counterpart keys ("{AD_SOYAD}" …) in the order they are set.
    QList<AnahtarDeger> kisi_anahtarlari;
    // The person the file name starts with, when there is one.
    std::optional<QString> dosya_adi_kisisi;
    // Set when the request must stop: the names chosen for a notification request match no party.
    std::optional<QString> hata;
};

HedefSecimi hedef_ve_kisi_sec(const std::vector<TarafSatiri>& taraflar, const QList<SeciliTaraf>& secili,
                              const UzlIstek& istek);

// The two notification texts, {isimler} being the chosen names as typed.
QString tebligat_serhi(const QString& tebligat_turu, const QString& isimler);

// --- Names and texts ---------------------------------------------------------------------------------
// The document's file name without extension, cleaned for the file system.
QString dosya_adi(const std::optional<QString>& kisi, qsizetype secili_satir_sayisi, const QString& uzlastirma_no,
                  const UzlIstek& istek);

struct MasrafMetinleri {
    QString detaylar; // "Posta (100.00 TL), Fotokopi (50.50 TL)"; "Yapılan Masraf Yoktur" without any
    QString toplam;   // "150.50 TL"; "0.00 TL" without any
};
MasrafMetinleri masraf_metinleri(const std::vector<MasrafSatiri>& masraflar);

// The typed place, else the first word of the office without "T.C." in capitals, else the stored one.
QString rapor_yeri(const std::optional<QVariantMap>& veri, const QString& bassavcilik,
                   const QString& son_rapor_yeri);

// "{TOPLU_TARAF_LISTESI}": four lines per target party.
QString toplu_taraf_listesi(const std::vector<TarafSatiri>& hedef_liste, const std::optional<QVariantMap>& veri);

// "EDİMLİ", "EDİMSİZ" or empty, from the subtype.
QString saglanma_turu(const std::optional<QString>& alt_tip);

// --- The dictionary ----------------------------------------------------------------------------------
struct SozlukGirdisi {
    UzlIstek istek;
    EvrakOkumaVerisi sayfa;               // the detail page's fields and selection
    std::optional<QString> kayitli_sonuc; // `sonuc` of the stored case row
    std::vector<TarafSatiri> taraflar;    // every party of the file, in table order
    UzlastirmaciKaydi profil;
    std::vector<MasrafSatiri> masraflar; // newest first
    QString son_rapor_yeri;
    QDate bugun;
};

struct SozlukSonucu {
    udf::VeriSozlugu sozluk; // keys 1 to 39, then the person keys in the order set
    HedefSecimi secim;
    QString dosya_adi;
};

SozlukSonucu veri_sozlugu_olustur(const SozlukGirdisi& g);

} // namespace mirvelta::belgeler::uzl
