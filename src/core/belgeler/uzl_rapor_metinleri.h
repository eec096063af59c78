#pragma once
// The conciliation reports' texts about the document's target parties: the identity block, the
// interview lines, the statements worded by report type and the text signature lines. They fill
// "{TARAFLAR_KIMLIK_BLOK}", "{GORUSME_ICERIK_BLOK}", "{KABUL_BEYANLARI_BLOK}" and "{IMZA_BLOK}".

#include "core/veritabani/satirlar.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mirvelta::belgeler::uzl {

struct RaporMetinleri {
    QString kimlik_blok;
    QString gorusme_blok;
    QString kabul_blok;
    QString imza_blok;
};

// The four texts for `taraflar` (every text empty when there are none). `veri` is the request's data
// from its pop-up (none for plain buttons); `rapor_tipi` the request's subtype ("Edimsiz", "Edimli",
// "Saglanamadi", "Kismi", another or none).
RaporMetinleri rapor_metinlerini_hazirla(const std::vector<TarafSatiri>& taraflar,
                                         const std::optional<QVariantMap>& veri,
                                         const std::optional<QString>& rapor_tipi);

// The rules the texts rest on, open for the builder and the tests.
// Complainant side: the role holds (letter case as written) "Müşteki", "Mağdur", "Katılan", "Suçtan Zarar
// Gören" or "Davacı".
bool musteki_tarafi_mi(const QString& rol);
// A legal person: ten digits as identity number, or a legal-person mark in the name ("ŞTİ", "LTD", "A.Ş",
// "SAN", "TİC" as words or abbreviations of their own; "HOLDİNG", "BANKA", "BELEDİYE", "MÜDÜRLÜĞÜ",
// "BAKANLIĞI" and the written-out "SANAYİ", "TİCARET", "LİMİTED", "ANONİM" at the start of a word,
// suffixes allowed), with İ and I folded together in any letter case.
bool tuzel_kisi_mi(const QString& ad, const QString& kimlik_no);
// "Vekili", "Velisi", "Vasisi", "Kanuni Temsilcisi" or "Temsilcisi" from the representative's text.
QString temsilci_etiketi(const QString& vekil);

} // namespace mirvelta::belgeler::uzl
