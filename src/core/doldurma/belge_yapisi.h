#pragma once
// The structure of a document as the auto-fill rules read it: its lines, the labels that open them, the
// party tables printed by office systems, and dates written in words. Both modes' rules take their values
// from this structure first and fall back to their loose text rules only where it names nothing.

#include "core/araclar/turkce_eslesme.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace mirvelta::doldurma::yapi {

// One label of a mode's label table: its written forms (Turkish-folded, whole words) and the key the rules
// know it by. Tables are made with `etiket`, which folds the forms once.
struct Etiket {
    QString anahtar;
    QStringList yazimlar; // folded
};

Etiket etiket(const QString& anahtar, std::initializer_list<QStringView> yazimlar);

// A label found at the start of a line or of a table cell.
struct EtiketYeri {
    QString anahtar;
    qsizetype deger_bas = 0; // where the value starts on the line (after the label and its ":" or "/")
    bool ayracli = false;    // the label was followed by ":" or "/" (or a tab)
};

// The label that opens the line (or its first cell), when the line starts with one of `etiketler` as whole
// words, followed by ":", "/", a tab, the end of the line or (when `ayracsiz`) a space and the value.
std::optional<EtiketYeri> satir_etiketi(const TrMetin& satir, const std::vector<Etiket>& etiketler,
                                        bool ayracsiz = false);

// A party table: a header row of column names (on one line, cells split by tabs or " | ", or one cell per
// line), then one row per party. Each row maps a column key to its cell ("-" is an empty cell).
struct Tablo {
    qsizetype ilk_satir = 0; // the header's first line
    qsizetype son_satir = 0; // one past the last line of the table
    QList<QList<std::pair<QString, QString>>> satirlar;
};

// Column names (Turkish-folded) and their keys: "tur", "ad_soyad", "tckn", "baba", "anne", "dogum",
// "adres", "telefon", "vekil".
const std::vector<Etiket>& sutun_etiketleri();

// Every party table of the lines; a row must start with a cell that `rol_mu` accepts.
std::vector<Tablo> tablolari_oku(const QList<TrMetin>& satirlar,
                                 const std::function<bool(const QString&)>& rol_mu);

// A date found in a text: digits ("4.3.2024", "04/03/2024") or words ("11 Nisan 2025").
struct TarihYeri {
    qsizetype bas = 0;
    qsizetype son = 0;
    QDate tarih;
    bool yaziyla = false;
};

// Dates written in words: a day, a Turkish month name (any case) and a four-digit year.
QList<TarihYeri> yaziyla_tarihler(const TrMetin& metin);

// The first date of a line, in digits (day, month, year with "." or "/" between) or in words.
std::optional<TarihYeri> ilk_tarih(const TrMetin& satir);

// A foreign phone number written with its country code ("+49 151 2345 6789"): "+" and its digits. Turkish
// numbers (+90) are not foreign.
std::optional<QString> yabanci_telefon(const QString& metin);

} // namespace mirvelta::doldurma::yapi
