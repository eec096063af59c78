#pragma once
// The placeholder dictionary of a mediation document: 59 base keys in a fixed order, the final-minutes
// keys of the two final minutes and the four fee keys of the fee documents (72 in all), each a whole
// placeholder with its braces.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/belgeler/evrak_okuma_verisi.h"
#include "core/veritabani/satirlar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace mirvelta::belgeler::arb {

// The request keys of the two final minutes and of the three fee documents.
bool son_tutanak_mi(const QString& belge_tipi);
bool ucret_belgesi_mi(const QString& belge_tipi);

// What the dictionary is built from.
struct SozlukGirdisi {
    QString belge_tipi;
    QString alt_tip;
    std::optional<QVariantMap> veri; // the request data, or none
    QString arb_turu;                // the mediation kind ("İş Hukuku" when the page has none)
    QList<TarafSatiri> tum_taraflar;
    QList<TarafSatiri> hedef_liste;
    QList<TarafSatiri> blok_icin_liste;
    bool tek_satir_secili = false;
    UzlastirmaciKaydi profil;
    QList<MasrafSatiri> masraflar;
    EvrakOkumaVerisi sayfa; // the detail page's values
    // (gorev_yeri, unvan) of the first case file with either set; none when there is none or the read
    // failed (the fee documents then take the profile's address and "Arabulucu").
    std::optional<std::pair<QString, QString>> gorev_yeri_unvan;
    // The place of the minutes when the request names none and there is no profile (setting).
    QString varsayilan_tutanak_yeri;
    // The page count of the final minutes in words (the builder corrects it after writing).
    QString sayfa_sozcukleri = QStringLiteral("iki");
};

// The dictionary of one request. Values are text; a value without content is empty text.
udf::VeriSozlugu veri_sozlugu_olustur(const SozlukGirdisi& g);

// The 59 base keys in their order; the nine final-minutes keys; the four fee keys.
const QStringList& taban_anahtarlari();
const QStringList& son_tutanak_anahtarlari();
const QStringList& ucret_anahtarlari();

// "{ANLASAMAMA_DETAYI}" and its parts for the non-agreement minutes, in the order they are set.
QList<std::pair<QString, QString>> anlasamama_anahtarlari(const std::optional<QVariantMap>& veri);

} // namespace mirvelta::belgeler::arb
