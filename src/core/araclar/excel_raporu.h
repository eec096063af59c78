#pragma once
// A spreadsheet report: one workbook (.xlsx) with one sheet, a header row and the rows below it. Every
// cell is written as what it is, text or number, never as a formula: a text beginning with "=", "+", "-"
// or "@" stays that text. The file appears whole or not at all.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mirvelta {

// Writes `baslik` and `satirlar` to `yol`. A value of an integer or real type is a number cell, every
// other value a text cell (no value: an empty cell). On failure returns false with the reason in `hata`,
// and `yol` is left as it was.
bool excel_raporu_yaz(const QString& yol, const QStringList& baslik, const QList<QVariantList>& satirlar,
                      QString* hata, const QString& sayfa_adi = QStringLiteral("Dosyalar"));

} // namespace mirvelta
