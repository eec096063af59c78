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
// The text in Unicode normalisation form C (composed letters), in time linear in its length whatever it
// holds: the text is cut into chunks of a few hundred characters at points where composition cannot
// reach across (before a letter below U+0300, or a base character of the Greek to Arabic, Latin
// extended, punctuation and East Asian blocks), and only chunks with a character from U+0300 up are
// normalised. The result equals QString::normalized(QString::NormalizationForm_C).
QString nfc_bicimi(const QString& metin);

} // namespace mirvelta
