/*
 * Turns a template's text and a dictionary of values into a new UDF document. create_udf hands
 * over to yaz, which chooses the text, fills and cleans it and splits it into lines; a line
 * becomes a paragraph or a row buffered for the next table. The text is stored once, in CDATA, and
 * paragraphs and cells point into it by start offset and length, so the running counter has to
 * advance by what each line takes up in the stored text. Signature lines are carried through the
 * text by marks that are removed before it is stored.
 */
#include "udf_manager.h"

#include "core/araclar/turkce_metin.h"
#include "core/araclar/udf/udf_kapsayici.h"
#include "core/sabitler.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

namespace mirvelta::udf {

namespace {

// yaz puts this before each line of a signature panel, so that the line is still recognised once
// the text has been split. "IMZA|" has the same effect when a template or a value brings it along.
const QString OTO_IMZA = QStringLiteral("##OTO_IMZA##");
const QString IMZA_ISARETI = QStringLiteral("IMZA|");
// The blanks are part of the separator: "Adı : Ali" is split into label and value, while "KONU:
// Evrak" is not and stays a paragraph.
const QString AYRAC = QStringLiteral(" : ");

// Keys and labels both pass through here before they are compared. Folding "İ" into "I" after
// upper-casing makes spellings that differ only in the dot of the capital match.
QString normal(const QString& s) {
    QString b = tr_upper(s);
    b.replace(QChar(0x0130), QLatin1Char('I'));
    return b;
}

const QStringList& satir_anahtarlari() {
    static const QStringList liste = [] {
        QStringList l;
        for (const char* k :
             {"Adı", "Soyadı", "Ünvanı", "Unvanı", "Kimlik", "Vergi", "Adresi", "Tel", "Cep", "Vekili",
              "Baro", "Sicil", "Dosya", "Konu", "TARAF", "ARABULUCU", "UZLAŞTIRMACI", "VEKİLİ", "BOŞLUK"}) {
            // Normalised once, on first use, because yaz looks for these keys inside a label that
            // has been normalised the same way.
            l.append(normal(QString::fromUtf8(k)));
        }
        return l;
    }();
    return liste;
}

// Offsets count code points, not UTF-16 units: a character outside the Basic Multilingual Plane
// adds 1 here but 2 to QString::size(). A length taken with size() would shift what follows such a
// character.
qint64 uzunluk(const QString& s) {
    return static_cast<qint64>(s.toStdU32String().size());
}

// At least one cased letter and none in lower or title case.
bool hep_buyuk(const QString& s) {
    bool harf = false;
    for (const char32_t c : s.toStdU32String()) {
        if (QChar::isLower(c) || QChar::isTitleCase(c)) {
            return false;
        }
        harf = harf || QChar::isUpper(c);
    }
    return harf;
}

// The first matching case wins, so the order matters. "TARAF" and "VEKİL" lines are written in
// capitals too and must be caught before the heading test, which would centre them. "T.C." has
// only capitals and no colon, so it becomes a centred heading; "KONU: Evrak" fails that test and
// gets Alignment 0 through its colon. The limit of 100 is measured on the untrimmed line.
QString paragraf_oznitelikleri(const QString& satir, const QString& temiz, bool imza) {
    if (imza) {
        return QStringLiteral(R"(Alignment="1" LeftIndent="280.0" FirstLineIndent="0.0" RightIndent="5.0")");
    }
    if (temiz.startsWith(QStringLiteral("TARAF")) || temiz.startsWith(QStringLiteral("VEKİL")) ||
        temiz.isEmpty()) {
        return QStringLiteral(R"(Alignment="0")");
    }
    if (hep_buyuk(temiz) && !temiz.contains(QLatin1Char(':')) && uzunluk(satir) < 100) {
        return QStringLiteral(R"(Alignment="1")");
    }
    if (temiz.contains(QLatin1Char(':'))) {
        return QStringLiteral(R"(Alignment="0")");
    }
    return QStringLiteral(R"(Alignment="3" FirstLineIndent="35.0")");
}

QString run(qint64 bas, qint64 uz, const QString& oznitelik = {}) {
    return QStringLiteral("<content %1startOffset=\"%2\" length=\"%3\" />")
        .arg(oznitelik.isEmpty() ? QString() : oznitelik + QLatin1Char(' '))
        .arg(bas)
        .arg(uz);
}

const char* const SAYFA_BICIMI =
    R"(<properties><pageFormat mediaSizeName="1" leftMargin="42.525" rightMargin="42.525" topMargin="42.525" )"
    R"(bottomMargin="42.525" paperOrientation="1" headerFOffset="20.0" footerFOffset="20.0"/></properties>)";
// The `elements` tag written by yaz names "hvl-default" as its resolver, so the style of that name
// here and the resolver there have to change together.
const char* const STILLER =
    R"(<styles><style name="default" description="Geçerli" family="Times New Roman" size="12" bold="false" )"
    R"(italic="false" FONT_ATTRIBUTE_KEY="javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,)"
    R"(style=plain,size=12]" foreground="-13421773"/><style name="hvl-default" family="Times New Roman" )"
    R"(size="12" description="Gövde"/></styles>)";

// Where the template of the name lies, whether or not it exists.
QString sablon_yolu(const QString& sablon_adi, CalismaModu mod) {
    return QDir(KAYNAK_DIZINI())
        .filePath(
            QStringLiteral("SABLONLAR/%1/%2").arg(mod_tanimi(mod).sablon_klasoru, udf_uzantili(sablon_adi)));
}

IslemSonucu yaz(const QString& dosya_yolu, const VeriSozlugu& veri, const QString& sablon_adi) {
    // get_template_path refuses such a name as well, but only by returning no value, which would
    // lead to the built-in text. Testing it here turns a bad name into an error.
    if (!guvenli_ad(sablon_adi)) {
        return {false, QStringLiteral("UDF Oluşturma Hatası: Geçersiz şablon adı: %1").arg(sablon_adi)};
    }
    const CalismaModu mod =
        sablon_adi.contains(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk : CalismaModu::Uzlastirma;
    QString metin;
    const std::optional<QString> sablon = UDFManager::get_template_path(sablon_adi, mod);
    if (sablon) {
        QByteArray xml;
        QByteArray cdata;
        QString hata;
        if (!icerik_xml_oku(*sablon, &xml, &hata)) {
            qWarning().noquote()
                << QStringLiteral("UDF şablonu okunamadı, varsayılan metin kullanılıyor: %1").arg(hata);
        } else if (!ilk_cdata(xml, &cdata) || cdata.isEmpty()) {
            qWarning().noquote()
                << QStringLiteral("UDF şablonunda metin yok, varsayılan metin kullanılıyor: %1").arg(*sablon);
        } else {
            metin = QString::fromUtf8(cdata);
        }
    } else {
        const QString beklenen = sablon_yolu(sablon_adi, mod);
        qWarning().noquote()
            << QStringLiteral("UDF şablonu bulunamadı, varsayılan metin kullanılıyor: %1").arg(beklenen);
    }
    // An unreadable template, one without text and a missing one all leave metin empty, so this
    // one test covers the three cases.
    const bool varsayilan = metin.isEmpty();
    if (varsayilan) {
        metin = UDFManager::varsayilan_metin();
    }

    for (const auto& [anahtar, deger] : veri.ogeler()) {
        // QString::replace with an empty search text would insert the value around every
        // character.
        if (anahtar.isEmpty()) {
            continue;
        }
        QString v = VeriSozlugu::metin_yap(deger);
        if (anahtar == QStringLiteral("{UZLASTIRMACI_IMZA_PANELI}") ||
            anahtar == QStringLiteral("{ARABULUCU_IMZA_PANELI}")) {
            // Line ends are unified before the split because a lone "\r" left in the value would
            // become a line break further down, and the line after it would carry no mark. With
            // "A\r\nB" both "A" and "B" get the mark.
            v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(QLatin1Char('\r'), QLatin1Char('\n'));
            QStringList satirlar = v.split(QLatin1Char('\n'));
            for (QString& s : satirlar) {
                s.prepend(OTO_IMZA);
            }
            v = satirlar.join(QLatin1Char('\n'));
        }
        metin.replace(anahtar, v);
    }
    // These run after the placeholders are filled, so they also clean the inserted values. Five or
    // more in a row are removed whole; four stay.
    static const QRegularExpression alt_cizgi(QStringLiteral("_{5,}"));
    static const QRegularExpression tire(QStringLiteral("-{5,}"));
    metin.remove(alt_cizgi);
    metin.remove(tire);
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // The text that goes into the CDATA section. The loop below removes the same marks from each
    // line before measuring it, which keeps the offsets in step with this copy.
    QString saklanan = metin;
    saklanan.remove(OTO_IMZA).remove(IMZA_ISARETI);

    QString ogeler;
    QList<UDFManager::TabloSatiri> tampon;
    qint64 sayac = 0;
    // Writes the buffered rows as one table and moves sayac past them. sayac stands still while
    // rows are being buffered, so this has to run before the next paragraph takes its offset.
    const auto tabloyu_yaz = [&] {
        if (!tampon.isEmpty()) {
            auto [xml, son] = UDFManager::_xml_tablo_olustur(tampon, sayac);
            ogeler += xml;
            sayac = son;
            tampon.clear();
        }
    };
    for (const QString& ham : metin.split(QLatin1Char('\n'))) {
        QString satir = ham;
        // Has to be read before the marks are removed on the next line.
        const bool imza = satir.contains(OTO_IMZA) || satir.contains(IMZA_ISARETI);
        satir.remove(OTO_IMZA).remove(IMZA_ISARETI);
        const QString temiz = satir.trimmed();
        const qsizetype ayrac = temiz.indexOf(AYRAC);
        // A separator alone makes no table row; the label must also contain one of the keys. "Adı
        // Soyadı : Ali" is buffered because its label contains "Adı", while "Not : Ali" goes on as
        // a paragraph.
        if (ayrac >= 0) {
            const QString etiket = temiz.left(ayrac).trimmed();
            const QString ne = normal(etiket);
            const auto& anahtarlar = satir_anahtarlari();
            if (std::any_of(anahtarlar.begin(), anahtarlar.end(),
                            [&](const QString& k) { return ne.contains(k); })) {
                // The untrimmed line goes along because the table's offsets are measured on it,
                // blanks included.
                tampon.append({etiket, temiz.mid(ayrac + AYRAC.size()).trimmed(), satir});
                continue;
            }
        }
        tabloyu_yaz();
        // The added 1 stands for the line break that the split took away.
        const qint64 uz = uzunluk(satir) + 1;
        ogeler += QStringLiteral("<paragraph %1>").arg(paragraf_oznitelikleri(satir, temiz, imza)) +
                  run(sayac, uz) + QStringLiteral("</paragraph>");
        sayac += uz;
    }
    // Writes the table when the text ends with identity lines, as no paragraph follows to do it.
    tabloyu_yaz();

    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template format_id=\"1.8\">\n"
                       "<content>") +
        cdata_bolumu(saklanan) + QStringLiteral("</content>\n") + QString::fromUtf8(SAYFA_BICIMI) +
        QStringLiteral("\n<elements resolver=\"hvl-default\">") + ogeler + QStringLiteral("</elements>\n") +
        QString::fromUtf8(STILLER) + QStringLiteral("\n</template>\n");
    QString hata;
    if (!udf_yaz(dosya_yolu, xml.toUtf8(), &hata)) {
        return {false, QStringLiteral("UDF Oluşturma Hatası: ") + hata};
    }
    return {true, varsayilan
                      ? QStringLiteral("Belge oluşturuldu (şablon bulunamadı, varsayılan metin kullanıldı).")
                      : QStringLiteral("Belge oluşturuldu.")};
}

} // namespace

std::optional<QString> UDFManager::get_template_path(const QString& sablon_adi, CalismaModu mod) {
    if (!guvenli_ad(sablon_adi)) {
        return std::nullopt;
    }
    const QString yol = sablon_yolu(sablon_adi, mod);
    // A directory of that name counts as missing too.
    if (!QFileInfo(yol).isFile()) {
        return std::nullopt;
    }
    return yol;
}

// Each row takes up its whole line plus the line break, shared between two cells: the left one
// covers the label and " : ", the right one the rest. For "Adı : Ali" at offset 10 the left run is
// 10 with length 6, the right run is 16 with length 4, and the next row begins at 20. The value
// field is not read, since the cells only point into the stored text.
std::pair<QString, qint64> UDFManager::_xml_tablo_olustur(const QList<TabloSatiri>& veri_listesi,
                                                          qint64 baslangic_offset) {
    static const QStringList girintili{
        QStringLiteral("Adı"),    QStringLiteral("Soyadı"), QStringLiteral("Ünvanı"),
        QStringLiteral("Unvanı"), QStringLiteral("Kimlik"), QStringLiteral("Vergi"),
        QStringLiteral("Adresi"), QStringLiteral("Cep"),    QStringLiteral("Tel"),
        QStringLiteral("Vekili"), QStringLiteral("Baro")};
    const QString hucre = QStringLiteral(R"(<cell border="borderNone" borderWidth="0.5">)");
    qint64 sayac = baslangic_offset;
    QString xml = QStringLiteral(R"(<table tableName="Tablo%1" columnCount="2" columnSpans="4500,9500" )"
                                 R"(border="borderNone" borderSpec="31" borderColor="-16777216" )"
                                 R"(borderStyle="borderStyle-plain" borderWidth="1.0">)")
                      .arg(baslangic_offset);
    int no = 0;
    for (const TabloSatiri& r : veri_listesi) {
        ++no;
        const qint64 satir_uz = uzunluk(r.satir);
        const QString etiket = r.etiket.trimmed();
        // A spacer row: both cells hold a run of length 0, so the line's text is not displayed by
        // them, yet the offset still moves past it because it remains in the stored text. The
        // match is case-sensitive, unlike the key test in yaz, so a label "Boşluk" gives an
        // ordinary row.
        if (etiket.contains(QStringLiteral("BOŞLUK"))) {
            const QString bos =
                hucre + QStringLiteral("<paragraph>") + run(sayac, 0) + QStringLiteral("</paragraph></cell>");
            xml += QStringLiteral(R"(<row rowName="spacer%1" rowType="dataRow" border="borderNone" )"
                                  R"(borderWidth="0.5" minHeight="30.0">)")
                       .arg(no) +
                   bos + bos + QStringLiteral("</row>");
            sayac += satir_uz + 1;
            continue;
        }
        const bool girinti = std::any_of(girintili.begin(), girintili.end(),
                                         [&](const QString& k) { return etiket.contains(k); });
        const qsizetype ayrac = r.satir.indexOf(AYRAC);
        // Without a separator the left cell takes the whole line and the right one is left with
        // length 1, the line break.
        const qint64 etiket_uz = ayrac < 0 ? satir_uz : uzunluk(r.satir.left(ayrac)) + AYRAC.size();
        const QString sol = QStringLiteral(R"(Alignment="0" LeftIndent="%1" RightIndent="5.0")")
                                .arg(girinti ? QStringLiteral("35.0") : QStringLiteral("1.0"));
        const QString sag = QStringLiteral(R"(Alignment="0" LeftIndent="5.0" RightIndent="1.0")");
        xml +=
            QStringLiteral(R"(<row rowName="row%1" rowType="dataRow" border="borderNone" borderWidth="0.5">)")
                .arg(no);
        xml += hucre + QStringLiteral("<paragraph %1>").arg(sol) + run(sayac, etiket_uz, sol) +
               QStringLiteral("</paragraph></cell>");
        xml += hucre + QStringLiteral("<paragraph %1>").arg(sag) +
               run(sayac + etiket_uz, satir_uz - etiket_uz + 1, sag) + QStringLiteral("</paragraph></cell>");
        xml += QStringLiteral("</row>");
        sayac += satir_uz + 1;
    }
    xml += QStringLiteral("</table>");
    return {xml, sayac};
}

// The placeholders are filled by the same loop as a template's. {IMZA_BLOK} is not one of the two
// panel keys, so its lines are laid out as signature lines only where the value itself brings a
// mark.
QString UDFManager::varsayilan_metin() {
    return QStringLiteral("T.C.\n{BASSAVCILIK}\n\nDOSYA NO: {UZLASTIRMA_NO}\n\nKONU: Evrak\n\n{IMZA_BLOK}");
}

IslemSonucu UDFManager::create_udf(const QString& dosya_yolu, const VeriSozlugu& veri_sozlugu,
                                   const QString& sablon_adi) {
    // yaz reports expected failures through its result; a std::exception thrown on the way is
    // turned into the same kind of failed result here.
    try {
        return yaz(dosya_yolu, veri_sozlugu, sablon_adi);
    } catch (const std::exception& e) {
        return {false, QStringLiteral("UDF Oluşturma Hatası: ") + QString::fromUtf8(e.what())};
    }
}

} // namespace mirvelta::udf
