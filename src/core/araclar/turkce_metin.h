#pragma once
// Turkish text rules shared by the store's searches and the pages.

#include <QString>

namespace mirvelta {

// Folds ğ/Ğ→G, ü/Ü→U, ş/Ş→S, ı/I/i/İ→I, ö/Ö→O, ç/Ç→C, then upper-cases with the language-independent
// mapping. Never throws; an empty input gives empty text. Registered in the store as TR_UPPER.
QString turkish_upper(const QString& metin);

// Characters as code points (a letter outside the basic plane counts once).
qsizetype kod_noktasi_sayisi(const QString& s);
// The first `n` code points of `s` (a pair of surrogates is never split).
QString kod_noktasi_ile_kisalt(const QString& s, qsizetype n);
// The Turkish letters as their plain Latin letters, keeping the case: ğ→g Ğ→G, ü→u Ü→U, ş→s Ş→S, ı→i İ→I,
// ö→o Ö→O, ç→c Ç→C; everything else unchanged.
QString turkce_harfleri_duzle(const QString& metin);

// Turkish capital form: "i" becomes "İ" and "ı" becomes "I", then the default upper-case mapping
// ("ılık irmik" gives "ILIK İRMİK"). QString::toUpper is the language-independent mapping ("i" gives "I");
// texts the program shows in Turkish are cased by these functions instead.
QString tr_upper(const QString& metin);
// Turkish lower form: "İ" becomes "i" and "I" becomes "ı", then the default lower-case mapping.
QString tr_lower(const QString& metin);
// The Turkish lower form with its first character (code point) alone in its Turkish capital form:
// "İZMİR" gives "İzmir", "ihbar" "İhbar", "IŞIK" "Işık".
QString tr_capitalize(const QString& metin);
// Every word (a run of letters; any other character ends it) capitalised as by tr_capitalize; everything
// else unchanged: "ALİ VELİ-yılmaz" gives "Ali Veli-Yılmaz".
QString tr_title(const QString& metin);

} // namespace mirvelta
