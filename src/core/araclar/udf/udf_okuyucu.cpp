/*
 * Reads a UDF document into paragraph, run and table records together with its margins, font size
 * and text. parse_udf fetches the XML and passes it to parse_xml, which walks the parsed tree and
 * turns to the text search of _regex when the tree yields no paragraph or table. Both ways read
 * attributes through the same Oznitelik function type, so defaults and number checks are shared.
 * One Sayac accompanies each pass and stops it when a document exceeds the bounds. Failures are
 * thrown as UdfOkumaHatasi, which callers have to expect.
 */
#include "udf_okuyucu.h"

#include "core/araclar/udf/udf_kapsayici.h"

#include <QRegularExpression>

#include <pugixml.hpp>

#include <functional>

namespace mirvelta::udf {

namespace {

// Attribute access shared by the structural reading and the fall-back: a name gives its value or none.
using Oznitelik = std::function<std::optional<QString>(const char*)>;

// Only the first 40 characters of the value go into the message, so a huge attribute cannot flood
// it. Since this does not return, sayi may read its result right after the check.
[[noreturn]] void sayi_degil(const char* ad, const QString& deger) {
    throw UdfOkumaHatasi(QStringLiteral("UDF belgesinde \"%1\" bir sayı olmalı: \"%2\"")
                             .arg(QString::fromLatin1(ad), deger.left(40)));
}

// The attribute read by `cevir`; the default when absent, an error when it is no number.
template <typename T, typename Cevir> T sayi(const Oznitelik& oz, const char* ad, T varsayilan, Cevir cevir) {
    // Absent and unreadable are kept apart: a missing attribute gives the default, while one that
    // is present but no number ends the reading of the document.
    const std::optional<QString> d = oz(ad);
    if (!d) {
        return varsayilan;
    }
    const std::optional<T> v = cevir(QStringView(*d));
    if (!v) {
        sayi_degil(ad, *d);
    }
    return *v;
}

qint64 tam(const Oznitelik& oz, const char* ad, qint64 varsayilan) {
    return sayi<qint64>(oz, ad, varsayilan, tam_sayi);
}

double gercel(const Oznitelik& oz, const char* ad, double varsayilan) {
    return sayi<double>(oz, ad, varsayilan, ondalik);
}

[[noreturn]] void cok_fazla(const QString& ne, qint64 sinir) {
    throw UdfOkumaHatasi(QStringLiteral("UDF belgesi gerçek bir belgenin tutabileceğinden fazla %1 içeriyor "
                                        "(en çok %2); belge işlenmedi.")
                             .arg(ne)
                             .arg(sinir));
}

// What has been read of one document so far, against the bounds of a real document.
struct Sayac {
    // The counts only grow, so one object has to be handed through a whole document for the bounds
    // to apply to the document and not to a single part.
    qint64 paragraf = 0;
    qint64 parca = 0;
    qint64 hucre = 0;

    void paragraf_ekle() {
        // Raised before the test: the paragraph that reaches the bound is still accepted and the
        // next one throws. The two counters below work the same way.
        if (++paragraf > UDF_EN_COK_PARAGRAF) {
            cok_fazla(QStringLiteral("paragraf"), UDF_EN_COK_PARAGRAF);
        }
    }
    void parca_ekle() {
        if (++parca > UDF_EN_COK_PARCA) {
            cok_fazla(QStringLiteral("metin parçası"), UDF_EN_COK_PARCA);
        }
    }
    void hucre_ekle() {
        if (++hucre > UDF_EN_COK_HUCRE) {
            cok_fazla(QStringLiteral("tablo hücresi"), UDF_EN_COK_HUCRE);
        }
    }
};

ParagrafKaydi paragraf_oznitelikleri(const Oznitelik& oz) {
    ParagrafKaydi p;
    // Clamped while still 64 bits wide, so a number too large for int becomes 99 instead of
    // changing its value in the cast.
    p.align = static_cast<int>(std::clamp<qint64>(tam(oz, "Alignment", 0), -1, 99));
    p.li = gercel(oz, "LeftIndent", 0);
    p.ri = gercel(oz, "RightIndent", 0);
    p.fli = gercel(oz, "FirstLineIndent", 0);
    p.ls = gercel(oz, "LineSpacing", 0);
    if (const auto ts = oz("TabSet")) {
        // N commas separate N + 1 entries, so reaching the bound in commas already means one stop
        // too many. Counting first avoids parsing an oversized list.
        if (ts->count(QLatin1Char(',')) >= UDF_EN_COK_SEKME) {
            cok_fazla(QStringLiteral("sekme durağı"), UDF_EN_COK_SEKME);
        }
        p.tab_stops = tab_konumlari(*ts);
        // tab repeats the last stop of the list and keeps its initial value when the list has
        // none.
        if (!p.tab_stops.isEmpty()) {
            p.tab = p.tab_stops.last();
        }
    }
    return p;
}

// varsayilan stands in for a missing startOffset and for a missing length alike; a missing bold,
// italic or underline is judged as an empty text.
RunKaydi run_kaydi(const Oznitelik& oz, qint64 varsayilan) {
    RunKaydi r;
    r.s = tam(oz, "startOffset", varsayilan);
    r.l = tam(oz, "length", varsayilan);
    r.b = dogru_mu(oz("bold").value_or(QString()));
    r.i = dogru_mu(oz("italic").value_or(QString()));
    r.u = dogru_mu(oz("underline").value_or(QString()));
    if (const auto fg = oz("foreground")) {
        r.fg = tam_sayi(*fg); // an unreadable colour is no colour
    }
    return r;
}

// The function keeps a node handle, not a copy of the node's data, so it may only be used while
// the parsed document is alive. An attribute that is present but empty gives an empty text, not
// "none".
Oznitelik dugum_oznitelikleri(const pugi::xml_node& n) {
    return [n](const char* ad) -> std::optional<QString> {
        const pugi::xml_attribute a = n.attribute(ad);
        if (!a) {
            return std::nullopt;
        }
        return QString::fromUtf8(a.value());
    };
}

// Lower-casing lets the direct children of `elements` and the runs of a paragraph match in any
// letter case. The rows, cells and cell paragraphs of a table are looked up by exact name instead.
QString kucuk(const pugi::xml_node& n) {
    return QString::fromUtf8(n.name()).toLower();
}

bool run_etiketi(const QString& ad) {
    return ad == QStringLiteral("content") || ad == QStringLiteral("space") || ad == QStringLiteral("tab");
}

// name="value" pairs of a start tag's attribute text.
Oznitelik metin_oznitelikleri(const QString& oznitelikler) {
    static const QRegularExpression cift(
        QStringLiteral(R"x(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'))x"));
    QHash<QString, QString> tablo;
    auto it = cift.globalMatch(oznitelikler);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The first of several attributes with the same name counts, as with pugixml's lookup by
        // name in the structural reading.
        if (!tablo.contains(m.captured(1))) {
            // Group 2 is the double-quoted value. Its start is tested rather than its text,
            // because a="" matches with an empty group 2, whereas a='x' leaves that group
            // unmatched with start -1.
            tablo.insert(m.captured(1), m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3));
        }
    }
    // The table is captured by value, so the function stays usable after the attribute text and
    // this call are gone.
    return [tablo](const char* ad) -> std::optional<QString> {
        const auto it = tablo.constFind(QString::fromLatin1(ad));
        if (it == tablo.cend()) {
            return std::nullopt;
        }
        return *it;
    };
}

// The index just past the element name "<ad" when followed by a blank, ">" or "/".
bool etiket_basi(const QString& xml, qsizetype i, qsizetype ad_uzunlugu) {
    // ad_uzunlugu includes the "<". For "<paragraph" found in "<paragraphs>" the character looked
    // at is "s", so the match is refused.
    const qsizetype j = i + ad_uzunlugu;
    if (j >= xml.size()) {
        return false;
    }
    const QChar c = xml.at(j);
    return c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace();
}

} // namespace

namespace {

ParagrafKaydi paragraf_oku(const pugi::xml_node& paragraf, Sayac& sayac) {
    sayac.paragraf_ekle();
    ParagrafKaydi p = paragraf_oznitelikleri(dugum_oznitelikleri(paragraf));
    for (pugi::xml_node c = paragraf.first_child(); c; c = c.next_sibling()) {
        // Runs lacking an offset or a length are skipped here, as they point to no text. Only
        // direct children are looked at.
        if (c.type() != pugi::node_element || !run_etiketi(kucuk(c)) || !c.attribute("startOffset") ||
            !c.attribute("length")) {
            continue;
        }
        sayac.parca_ekle();
        p.contents.append(run_kaydi(dugum_oznitelikleri(c), 0));
    }
    return p;
}

TabloKaydi tablo_oku(const pugi::xml_node& tablo, Sayac& sayac) {
    const Oznitelik oz = dugum_oznitelikleri(tablo);
    TabloKaydi t;
    t.cc = tam(oz, "columnCount", 2);
    if (t.cc > UDF_EN_COK_SUTUN) {
        cok_fazla(QStringLiteral("tablo sütunu"), UDF_EN_COK_SUTUN);
    }
    if (const auto cs = oz("columnSpans")) {
        // Same comma rule as for the tab stops: as many commas as the bound means one column too
        // many.
        if (cs->count(QLatin1Char(',')) >= UDF_EN_COK_SUTUN) {
            cok_fazla(QStringLiteral("tablo sütunu"), UDF_EN_COK_SUTUN);
        }
        for (const QString& oge : cs->split(QLatin1Char(','))) {
            // Blank entries are dropped, so "4500,9500," gives two widths; any other entry that is
            // no number throws.
            if (oge.trimmed().isEmpty()) {
                continue;
            }
            const auto v = tam_sayi(oge);
            if (!v) {
                sayi_degil("columnSpans", *cs);
            }
            t.cs.append(*v);
        }
    }
    t.border = oz("border").value_or(QStringLiteral("borderNone"));
    for (pugi::xml_node r : tablo.children("row")) {
        SatirKaydi satir;
        satir.mh = gercel(dugum_oznitelikleri(r), "minHeight", 0);
        for (pugi::xml_node c : r.children("cell")) {
            // Tested before the cell is added, so a row may hold exactly the bound. This limits
            // one row, while hucre_ekle limits the cells of the whole document.
            if (satir.cells.size() >= UDF_EN_COK_SUTUN) {
                cok_fazla(QStringLiteral("tablo sütunu"), UDF_EN_COK_SUTUN);
            }
            sayac.hucre_ekle();
            HucreKaydi hucre;
            // Only paragraphs directly inside the cell are read; a table nested in a cell gives no
            // record.
            for (pugi::xml_node p : c.children("paragraph")) {
                hucre.paras.append(paragraf_oku(p, sayac));
            }
            satir.cells.append(hucre);
        }
        t.rows.append(satir);
    }
    return t;
}

} // namespace

// Starts with a fresh counter, so the bounds apply to this one paragraph and not to the document
// it comes from.
ParagrafKaydi UDFParser::_pp(const pugi::xml_node& paragraf) {
    Sayac sayac;
    return paragraf_oku(paragraf, sayac);
}

// Here too the counter is fresh: it is shared by the cells and paragraphs of this table only.
TabloKaydi UDFParser::_pt(const pugi::xml_node& tablo) {
    Sayac sayac;
    return tablo_oku(tablo, sayac);
}

namespace {

// One element found in the XML text: [bas, son) the whole of it, its start tag's attribute text and its
// inner part (empty for a self-closing element).
struct MetinOgesi {
    // Both indexes refer to the text that was searched, so they stay valid only as long as that
    // text keeps its length.
    qsizetype bas = 0;
    qsizetype son = 0;
    QString oznitelikler;
    QString ic;
    bool kendinden_kapali = false;
};

// The next element `ad` at or after `bas`. None when there is no further start tag, or when its start tag
// or its closing tag is missing; with sona_kadar a missing closing tag runs to the end of the text.
std::optional<MetinOgesi> sonraki_oge(const QString& xml, const QString& ad, qsizetype bas,
                                      bool sona_kadar = false) {
    // For <paragraph Alignment="1">x</paragraph> at index 0, the opening part is 10 long and ">"
    // stands at 24, so the attribute text is the 14 characters from 10 on. The closing tag begins
    // at 26, the inner part is "x" and son is 38. The first closing tag found ends the element, so
    // elements of the same name are not matched as nested.
    const QString acilis = QLatin1Char('<') + ad;
    const QString kapanis = QStringLiteral("</") + ad + QLatin1Char('>');
    for (qsizetype i = xml.indexOf(acilis, bas); i >= 0; i = xml.indexOf(acilis, i + 1)) {
        if (!etiket_basi(xml, i, acilis.size())) {
            continue; // another element whose name begins so
        }
        const qsizetype kap = xml.indexOf(QLatin1Char('>'), i);
        if (kap < 0) {
            return std::nullopt;
        }
        MetinOgesi o;
        o.bas = i;
        o.kendinden_kapali = xml.at(kap - 1) == QLatin1Char('/');
        o.oznitelikler = xml.mid(i + acilis.size(), kap - i - acilis.size() - (o.kendinden_kapali ? 1 : 0));
        if (o.kendinden_kapali) {
            o.son = kap + 1;
            return o;
        }
        const qsizetype k = xml.indexOf(kapanis, kap);
        // A start tag without its closing tag ends the search, and elements found by earlier calls
        // remain with the caller.
        if (k < 0 && !sona_kadar) {
            return std::nullopt;
        }
        o.son = k < 0 ? xml.size() : k + kapanis.size();
        o.ic = xml.mid(kap + 1, (k < 0 ? xml.size() : k) - kap - 1);
        return o;
    }
    return std::nullopt;
}

} // namespace

// Returns a flat list: a paragraph inside a table cell is found like any other and comes out as a
// plain paragraph. Without a closed `elements` element the list is empty.
QList<ParagrafKaydi> UDFParser::_regex(const QString& xml) {
    // Plain searches rather than patterns over the whole text: linear on any input.
    QList<ParagrafKaydi> sonuc;
    const std::optional<MetinOgesi> ogeler = sonraki_oge(xml, QStringLiteral("elements"), 0);
    if (!ogeler) {
        return sonuc;
    }
    QString ic = ogeler->ic;
    // A footer's paragraphs are no body text.
    for (auto f = sonraki_oge(ic, QStringLiteral("footer"), 0, true); f;
         f = sonraki_oge(ic, QStringLiteral("footer"), f->son, true)) {
        // Overwritten with as many blanks as it was long, so that f->son is still the right place
        // to search on from. An unclosed footer is blanked to the end of the text.
        ic.replace(f->bas, f->son - f->bas, QString(f->son - f->bas, QLatin1Char(' ')));
    }
    // Only self-closing runs match. Excluding "<" and ">" from the attribute part keeps a match
    // inside one tag.
    static const QRegularExpression run_deseni(QStringLiteral(R"(<(content|space|tab)(\s[^<>]*?)?/>)"));
    Sayac sayac;
    for (auto p = sonraki_oge(ic, QStringLiteral("paragraph"), 0); p;
         p = sonraki_oge(ic, QStringLiteral("paragraph"), p->son)) {
        if (p->kendinden_kapali) {
            continue; // an empty paragraph element has no closing tag to read to
        }
        sayac.paragraf_ekle();
        ParagrafKaydi kayit = paragraf_oznitelikleri(metin_oznitelikleri(p->oznitelikler));
        auto it = run_deseni.globalMatch(p->ic);
        while (it.hasNext()) {
            sayac.parca_ekle();
            // Unlike paragraf_oku, this keeps a run without startOffset or length and gives the
            // missing one as 0.
            kayit.contents.append(run_kaydi(metin_oznitelikleri(it.next().captured(2)), 0));
        }
        sonuc.append(kayit);
    }
    return sonuc;
}

OkunanUdf UDFParser::parse_xml(const QByteArray& xml) {
    // Malformed XML still counts as success here, with belge null; the structural part is then
    // skipped and the text search takes over.
    const UdfIcerigi icerik = udf_xml_coz(xml);
    if (!icerik.basarili) {
        throw UdfOkumaHatasi(icerik.hata);
    }
    OkunanUdf d;
    d.cdata = icerik.metin;
    if (icerik.belge) {
        const pugi::xml_document& belge = *icerik.belge;
        if (const pugi::xml_node pf = belge.find_node([](pugi::xml_node n) {
                return n.type() == pugi::node_element && QByteArray(n.name()) == "pageFormat";
            })) {
            // More lenient than gercel: a margin that ondalik cannot read leaves the record's
            // initial value in place instead of throwing.
            const auto kenar = [&](const char* ad, double& hedef) {
                if (const auto v = ondalik(QString::fromUtf8(pf.attribute(ad).value()))) {
                    hedef = *v;
                }
            };
            kenar("leftMargin", d.pf.lm);
            kenar("rightMargin", d.pf.rm);
            kenar("topMargin", d.pf.tm);
            kenar("bottomMargin", d.pf.bm);
        }
        // Either style may give the font size; when both have a readable one, the style visited
        // last decides.
        for (pugi::xpath_node x : belge.select_nodes("//style[@name='default' or @name='hvl-default']")) {
            if (const auto v = ondalik(QString::fromUtf8(x.node().attribute("size").value()))) {
                d.fsz = *v;
            }
        }
        // When there is no such element the node is null, the loop below does not run and the text
        // search is tried.
        const pugi::xml_node ogeler = belge.find_node([](pugi::xml_node n) {
            return n.type() == pugi::node_element && QByteArray(n.name()) == "elements";
        });
        Sayac sayac;
        for (pugi::xml_node c = ogeler.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) {
                continue;
            }
            // Elements other than paragraphs and tables, a footer for example, are passed over, in
            // line with the blanking of footers in _regex.
            const QString ad = kucuk(c);
            if (ad == QStringLiteral("paragraph")) {
                d.elems.append(paragraf_oku(c, sayac));
            } else if (ad == QStringLiteral("table")) {
                d.elems.append(tablo_oku(c, sayac));
            }
        }
    }
    const QString metin = QString::fromUtf8(xml);
    // Reached for malformed XML, but also for well-formed XML with no paragraph or table directly
    // under `elements`, for instance when they sit inside a further element.
    if (d.elems.isEmpty()) {
        for (ParagrafKaydi& p : _regex(metin)) {
            d.elems.append(std::move(p));
        }
    }
    // Searched in the raw text, so it works whether or not the XML could be parsed. Only the first
    // footer start tag is looked at.
    static const QRegularExpression altbilgi(QStringLiteral(R"(<footer(\s[^<>]*)?>)"));
    const QRegularExpressionMatch m = altbilgi.match(metin);
    d.footer_pn = m.hasMatch() && m.captured(1).contains(QStringLiteral("pageNumber-spec"));
    return d;
}

OkunanUdf UDFParser::parse_udf(const QString& udf_path) {
    QByteArray xml;
    QString hata;
    // Fetches the XML without parsing it, so that the parsing happens once, in parse_xml.
    if (!icerik_xml_oku(udf_path, &xml, &hata)) {
        throw UdfOkumaHatasi(hata);
    }
    return parse_xml(xml);
}

} // namespace mirvelta::udf
