#pragma once
// The texts of the mediation documents: the party block texts laid out by the UDF filler (identity
// blocks, signature, names and addressee blocks), the combined party list, the number words, and the
// closing, deadline and special paragraphs chosen by the mediation kind.

#include "core/veritabani/satirlar.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace mirvelta::belgeler::arb {

// The six block texts, in the order the system hands them on.
struct RaporMetinleri {
    QString basvurucu_blok;   // 1 identity block of the applicants
    QString karsi_taraf_blok; // 2 identity block of the other side
    QString bos;              // 3 always empty
    QString imza_blok;        // 4 signature block
    QString isim_blok;        // 5 names block
    QString sayin;            // 6 addressee block
};

// Applicant: the role in Turkish capitals contains "BAŞVURUCU", "İŞÇİ", "ALACAKLI" or "DAVACI".
bool basvurucu_mu(const TarafSatiri& t);
// The company test of the block texts: a ten-digit number, or "ŞTİ" as a word of the name.
bool blok_sirketi_mi(const TarafSatiri& t);
// The company test of the combined party list: a ten-digit number, or one of "ŞTİ", "LTD", "A.Ş", "SAN",
// "TİC", "HOLDİNG", "MÜDÜRLÜĞÜ", "BAKANLIĞI", "BANKA", "BELEDİYE" as a word of the name.
bool liste_sirketi_mi(const TarafSatiri& t);

// The block texts of `taraflar` (identity, signature and addressee blocks) and of `tum_taraflar` (names
// block; `taraflar` when not given). `veri`: the request data, of which only "e_imza" is read.
// `arabulucu_bilgisi`: the practitioner's name; empty: the signature block has no practitioner.
// `alt_tip`, `mod` and `vurgula_ilk_sira` are accepted and change nothing.
RaporMetinleri
rapor_metinlerini_hazirla(const QList<TarafSatiri>& taraflar,
                          const std::optional<QVariantMap>& veri = std::nullopt, const QString& alt_tip = {},
                          const QString& mod = QStringLiteral("Arabuluculuk"), bool vurgula_ilk_sira = false,
                          const QString& arabulucu_bilgisi = {},
                          const std::optional<QList<TarafSatiri>>& tum_taraflar = std::nullopt);

// "{TOPLU_TARAF_LISTESI}": per party its role in title case, then tab-indented name, number, address
// and (when set) representative lines with 20-character labels, and an empty line.
QString toplu_taraf_listesi(const QList<TarafSatiri>& taraflar);

// Lower-case number words with blanks, as counts are written in running text: 2 "iki", 11 "on bir",
// 21 "yirmi bir", 100 "yüz", 1000 "bin", 2025 "iki bin yirmi beş"; 0 "sıfır"; up to 999999999.
QString sayi_sozcukleri(qint64 n);
// A count in words from 2 up: anything that is no number counts as 2, its whole part is taken, a
// count below 2 is 2; above 20 the count is written as it is ("yirmi bir").
QString _sayi_turkce_yazi(const QVariant& n);

// "{MEVZUAT_KAPANIS_METNI}" of the final minutes: pages and copies in words and the legal basis of the
// kind (compared without regard to case).
QString kapanis_metni(const QString& arb_turu, const QString& sayfa_sozcukleri,
                      const QString& nusha_sozcukleri);
// The legal basis alone (empty for the family and other kinds).
QString kapanis_dayanagi(const QString& arb_turu);
// The copies of the final minutes: all parties plus one, three for a case without parties.
qint64 nusha_sayisi(qsizetype taraf_sayisi);

// "{MEVZUAT_SURE_METNI}": the opening sentence of the kind and its further paragraphs, separated by a
// blank line.
QString sure_metni(const QString& arb_turu);

QString ise_iade_paragrafi();
QString idare_paragrafi();

// "………": three horizontal-ellipsis characters, the gap left for a value to be written by hand.
inline const QString BOS_YER = QStringLiteral("………");

} // namespace mirvelta::belgeler::arb
