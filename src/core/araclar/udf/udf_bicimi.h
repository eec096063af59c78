#pragma once
// The UDF document model shared by the writers and the readers: the document text counted in code points,
// the CDATA form of the text, the attribute values writers emit and readers accept, and the run
// addressing with clipping.

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <string>

namespace mirvelta::udf {

// The document text as code points: every offset and length in a UDF file counts these.
using KodMetni = std::u32string;

KodMetni kod_metni(const QString& metin);
QString qmetin(const KodMetni& metin);
QString qmetin(const KodMetni& metin, std::size_t bas, std::size_t uzunluk);

// Drops the characters XML 1.0 does not allow (control characters other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, unpaired surrogates), so no value can make a document unreadable.
QString xml_metni_temizle(const QString& metin);

// The text as CDATA: one section, every "]]>" written as "]]]]><![CDATA[>".
QString cdata_bolumu(const QString& metin);

// Attribute numbers, read whole-string and locale-free ("12abc", "1,5" and "" are no numbers). Blanks
// around the number are allowed; infinities and NaN are not numbers.
std::optional<qint64> tam_sayi(QStringView deger);
std::optional<double> ondalik(QStringView deger);

// "true" in any letter case.
bool dogru_mu(QStringView deger);

// A signed 32-bit ARGB value taken modulo 2^32; the low 24 bits are red, green and blue, alpha ignored.
QColor java_rengi(qint64 deger);

// Tab-stop positions of a TabSet value ("168.0:0:0,72:0:0"): the number before each entry's first colon;
// entries whose position is not a number are skipped. Ascending.
QList<double> tab_konumlari(const QString& tab_set);

// The characters a run [bas, bas + uzunluk) shows, clipped to the text: empty when the length is not
// positive or the run starts at or beyond the end.
KodMetni run_metni(const KodMetni& metin, qint64 bas, qint64 uzunluk);

// Template name with ".udf" appended unless it already ends so in any letter case.
QString udf_uzantili(const QString& ad);
// A template name or mode that stays inside its folder: not empty, no path separator, no "..".
bool guvenli_ad(const QString& ad);

// The placeholder dictionary: keys with their braces ("{ARB_NO}"), values of any kind written as their
// text (a missing or null value as empty text), kept in insertion order, which is the order of
// replacement. Setting a key that exists keeps its place.
class VeriSozlugu {
public:
    using Oge = QPair<QString, QVariant>;
    VeriSozlugu() = default;
    VeriSozlugu(std::initializer_list<Oge> ogeler);
    void ayarla(const QString& anahtar, const QVariant& deger);
    bool iceriyor(const QString& anahtar) const;
    // The value as text, cleaned for XML; empty when the key is missing or its value null.
    QString metin(const QString& anahtar) const;
    static QString metin_yap(const QVariant& deger);
    const QList<Oge>& ogeler() const { return ogeler_; }

private:
    QList<Oge> ogeler_;
};

} // namespace mirvelta::udf
