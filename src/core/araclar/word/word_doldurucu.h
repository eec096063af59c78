#pragma once
// The Word template filler of the conciliation documents: replaces the placeholders of a .docx template
// paragraph by paragraph and lays out what it writes (the party list, the signature lines, the
// practitioner's signature panel, the label lines of reports, the identity blocks and the statement
// blocks). Every run it writes is Times New Roman 12; a rewritten paragraph keeps its paragraph
// properties where no rule sets them, never the character formatting of the template's runs.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/araclar/word/word_belgesi.h"
#include "core/veritabani/satirlar.h"

#include <QString>

#include <vector>

namespace mirvelta::word {

// What the filler reads of the running request besides the dictionary.
struct DoldurmaBaglami {
    std::vector<TarafSatiri> hedef_liste; // role, name and representative are read
    QString uzlastirmaci_adi;             // trimmed; empty when there is no profile
    bool rapor = false;                   // the document's file name holds "Rapor"
};

// Lengths of the layouts, in twips.
inline constexpr int GIRINTI_1_25 = santim(1.25);
inline constexpr int GIRINTI_1_5 = santim(1.5);
inline constexpr int GIRINTI_6_5 = santim(6.5);
inline constexpr int GIRINTI_10_5 = santim(10.5);
// Report paragraphs this long or longer are not split into label and value.
inline constexpr int RAPOR_ETIKET_SINIRI = 200;

// Lays `deger` into paragraph `p` in place of `anahtar` (called when the paragraph's text holds it).
void akilli_degistir(pugi::xml_node p, const QString& anahtar, const QString& deger, const DoldurmaBaglami& b);

// The walk: every paragraph of the body, then of every cell of every table of the body; in each, every
// key of the dictionary in order whose placeholder the paragraph's current text holds. Paragraphs the
// filler inserts are not searched again. Headers, footers, text boxes and nested tables are left alone.
void belgeyi_doldur(WordBelgesi& belge, const udf::VeriSozlugu& sozluk, const DoldurmaBaglami& b);

// Title case by the plain mapping: each word's first letter in capitals, the rest in small letters
// ("SSÇ" -> "Ssç", "müşteki" -> "Müşteki").
QString baslik_harfli(const QString& s);

} // namespace mirvelta::word
