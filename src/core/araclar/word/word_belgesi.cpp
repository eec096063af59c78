/*
 * Opens a .docx package, parses its main part into a pugixml tree, lets callers edit paragraphs in
 * that tree and writes it back into the package. Both ways of opening load the package first and
 * then share coz(), which fills `belge_`; govde(), belge_xml() and kaydet() work on that tree, so
 * they belong after a successful open. The free functions take node handles that point into the
 * tree, so an edit through a handle is what the next save writes. Property setters reach their
 * element through ppr_cocugu(), which picks the position from PPR_SIRASI.
 */
#include "word_belgesi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace mirvelta::word {

namespace {

const char* const BELGE_PARCASI = "word/document.xml";

// The order of w:pPr's children in the format's schema; a child is inserted before the first existing
// child that comes later in this list.
const char* const PPR_SIRASI[] = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap",
    "w:jc", "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId",
    "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange"};

// A name that is not in the table ranks as 36, the table's size and so behind every listed one; a
// known child is therefore placed before an unknown one.
int sira_no(const char* ad) {
    const auto bas = std::begin(PPR_SIRASI);
    const auto son = std::end(PPR_SIRASI);
    const auto it = std::find_if(bas, son, [&](const char* a) { return std::strcmp(a, ad) == 0; });
    return it == son ? static_cast<int>(std::size(PPR_SIRASI)) : static_cast<int>(it - bas);
}

// The format wants w:pPr as the first child of w:p, hence prepend and not append when it has to be
// made.
pugi::xml_node ppr(pugi::xml_node p) {
    pugi::xml_node pr = p.child("w:pPr");
    if (!pr) {
        pr = p.prepend_child("w:pPr");
    }
    return pr;
}

// The child `ad` of w:pPr, made in its place when missing.
pugi::xml_node ppr_cocugu(pugi::xml_node p, const char* ad) {
    pugi::xml_node pr = ppr(p);
    if (pugi::xml_node c = pr.child(ad)) {
        return c;
    }
    const int sira = sira_no(ad);
    // Example: w:jc ranks 26. With w:ind (22) and w:rPr (33) present, the loop passes w:ind and
    // inserts before w:rPr. With no later child it is appended.
    for (pugi::xml_node c = pr.first_child(); c; c = c.next_sibling()) {
        if (sira_no(c.name()) > sira) {
            return pr.insert_child_before(ad, c);
        }
    }
    return pr.append_child(ad);
}

// Reuses an existing attribute, because a second one of the same name on an element would make the
// XML malformed.
void nitelik(pugi::xml_node n, const char* ad, const QString& deger) {
    pugi::xml_attribute a = n.attribute(ad);
    if (!a) {
        a = n.append_attribute(ad);
    }
    // pugixml copies the string, so the temporary UTF-8 array may end with this statement.
    a.set_value(deger.toUtf8().constData());
}

// Elements whose direct w:r children count as paragraph text. Tracked deletions (w:del) are not
// among them, so deleted text stays out of the placeholder search.
bool run_kabi(const char* ad) {
    return std::strcmp(ad, "w:hyperlink") == 0 || std::strcmp(ad, "w:ins") == 0 ||
           std::strcmp(ad, "w:smartTag") == 0;
}

// Appends to `metin` without clearing it, so one string can collect several runs. Children with no
// branch here, such as w:rPr, add nothing.
void run_metni(pugi::xml_node r, QString* metin) {
    for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
        const char* ad = c.name();
        if (std::strcmp(ad, "w:t") == 0) {
            *metin += QString::fromUtf8(c.text().get());
        } else if (std::strcmp(ad, "w:tab") == 0) {
            *metin += QLatin1Char('\t');
        } else if (std::strcmp(ad, "w:br") == 0 || std::strcmp(ad, "w:cr") == 0) {
            *metin += QLatin1Char('\n');
        } else if (std::strcmp(ad, "w:noBreakHyphen") == 0) {
            *metin += QLatin1Char('-');
        }
    }
}

// An empty piece makes no w:t, so two tabs in a row do not get an empty text element between them.
void metin_ekle(pugi::xml_node r, const QString& parca) {
    if (parca.isEmpty()) {
        return;
    }
    pugi::xml_node t = r.append_child("w:t");
    // Without this attribute Word drops blanks at the ends of the text, and the runs that hold a
    // single blank would vanish.
    t.append_attribute("xml:space") = "preserve";
    t.text().set(parca.toUtf8().constData());
}

} // namespace

bool WordBelgesi::ac(const QString& yol, QString* hata) {
    if (!paket_.ac(yol, hata)) {
        return false;
    }
    return coz(hata);
}

bool WordBelgesi::baytlardan_ac(const QByteArray& baytlar, QString* hata) {
    if (!paket_.baytlardan_ac(baytlar, hata)) {
        return false;
    }
    return coz(hata);
}

// Common second half of both open methods; the package must already be loaded. `hata` is written
// through on every failure and so must not be null.
bool WordBelgesi::coz(QString* hata) {
    QByteArray xml;
    if (!paket_.oku(QString::fromLatin1(BELGE_PARCASI), &xml, hata, BELGE_UST_SINIRI)) {
        *hata = QStringLiteral("Word belgesi okunamadı: %1").arg(*hata);
        return false;
    }
    // A new document replaces the previous tree, so node handles taken before a second open are no
    // longer valid. load_buffer() works on its own copy of the bytes, which lets the local `xml`
    // go at return.
    belge_ = std::make_unique<pugi::xml_document>();
    // No DTD is read and no entity beyond the predefined ones expanded; blank-only text (a run holding
    // one space) is kept.
    const pugi::xml_parse_result r =
        belge_->load_buffer(xml.constData(), static_cast<size_t>(xml.size()),
                            pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration,
                            pugi::encoding_utf8);
    if (!r) {
        *hata = QStringLiteral("Word belgesi bozuk (%1)").arg(QString::fromUtf8(r.description()));
        return false;
    }
    // A missing w:document gives a null node, whose child is null again, so this one test covers
    // both levels.
    if (!govde()) {
        *hata = QStringLiteral("Word belgesinde gövde bulunamadı");
        return false;
    }
    return true;
}

pugi::xml_node WordBelgesi::govde() const {
    return belge_->child("w:document").child("w:body");
}

QByteArray WordBelgesi::belge_xml() const {
    std::ostringstream akis;
    // Raw output adds no indentation or line breaks between the nodes. The declaration was parsed
    // as a node and is written from the tree; the flag only stops pugixml from adding a default
    // one when the tree has none.
    belge_->save(akis, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = akis.str();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// IzinYok comes only from the two checks made before writing; a failure while the package is
// written is reported as Hata.
KayitSonucu WordBelgesi::kaydet(const QString& hedef, QString* hata) {
    const QFileInfo bilgi(hedef);
    // A target held open by another program (Windows) or write-protected cannot be replaced; say so
    // before anything is written.
    if (bilgi.exists()) {
        // ReadWrite does not truncate, so this probe leaves the old content alone. `f` closes at
        // the end of the block, before the target is replaced; on Windows an open handle would
        // stand in the way.
        QFile f(hedef);
        if (!f.open(QIODevice::ReadWrite)) {
            *hata = f.errorString();
            return KayitSonucu::IzinYok;
        }
    }
    if (!QFileInfo(bilgi.absolutePath()).isWritable()) {
        *hata = QStringLiteral("Klasöre yazılamıyor: %1").arg(bilgi.absolutePath());
        return KayitSonucu::IzinYok;
    }
    // The order matters: the edited part goes into the package first, and the package is saved
    // only if that worked.
    if (!paket_.yaz(QString::fromLatin1(BELGE_PARCASI), belge_xml(), hata) || !paket_.kaydet(hedef, hata)) {
        return KayitSonucu::Hata;
    }
    return KayitSonucu::Tamam;
}

// Joins the text of all runs, so a placeholder that is split over runs, "{SU" and "C}", still
// reads as "{SUC}". Containers are followed one level deep.
QString paragraf_metni(pugi::xml_node p) {
    QString metin;
    for (pugi::xml_node c = p.first_child(); c; c = c.next_sibling()) {
        if (std::strcmp(c.name(), "w:r") == 0) {
            run_metni(c, &metin);
        } else if (run_kabi(c.name())) {
            for (pugi::xml_node r = c.child("w:r"); r; r = r.next_sibling("w:r")) {
                run_metni(r, &metin);
            }
        }
    }
    return metin;
}

void paragrafi_bosalt(pugi::xml_node p) {
    for (pugi::xml_node c = p.first_child(); c;) {
        // Taken before the removal, since remove_child() destroys `c` and its link to the next
        // sibling.
        const pugi::xml_node sonraki = c.next_sibling();
        if (std::strcmp(c.name(), "w:pPr") != 0) {
            p.remove_child(c);
        }
        c = sonraki;
    }
}

// The children of w:rPr are appended in schema order: fonts, bold, sizes, underline. That is why
// the label's underline has a condition of its own after the sizes.
pugi::xml_node run_ekle(pugi::xml_node p, const QString& metin, RunTuru tur) {
    pugi::xml_node r = p.append_child("w:r");
    pugi::xml_node pr = r.append_child("w:rPr");
    pugi::xml_node yazi = pr.append_child("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"}) {
        yazi.append_attribute(a) = "Times New Roman";
    }
    if (tur == RunTuru::Etiket) {
        pr.append_child("w:b");
        pr.append_child("w:bCs");
    }
    // Sizes are in half-points, so 24 is 12 pt; the "Cs" element does the same for complex
    // scripts.
    pr.append_child("w:sz").append_attribute("w:val") = "24";
    pr.append_child("w:szCs").append_attribute("w:val") = "24";
    if (tur == RunTuru::Etiket) {
        pr.append_child("w:u").append_attribute("w:val") = "single";
    }
    // Collects plain characters and flushes them at each control character. "a\tb" becomes w:t
    // "a", w:tab, w:t "b", the last piece coming from the flush after the loop.
    QString parca;
    for (const QChar c : metin) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            metin_ekle(r, parca);
            parca.clear();
            r.append_child(c == QLatin1Char('\t') ? "w:tab" : "w:br");
        } else {
            parca += c;
        }
    }
    metin_ekle(r, parca);
    return r;
}

void paragraf_metni_ayarla(pugi::xml_node p, const QString& metin) {
    paragrafi_bosalt(p);
    run_ekle(p, metin);
}

// `onceki` gives the position and `ozellik_kaynagi` the look. They may differ: a filler passes its
// last paragraph and its first one.
pugi::xml_node paragraf_ekle_sonra(pugi::xml_node onceki, pugi::xml_node ozellik_kaynagi) {
    pugi::xml_node yeni = onceki.parent().insert_child_after("w:p", onceki);
    if (pugi::xml_node pr = ozellik_kaynagi.child("w:pPr")) {
        pugi::xml_node kopya = yeni.append_copy(pr);
        // A section break is no paragraph property to repeat: it stays one, after the last paragraph.
        kopya.remove_child("w:sectPr");
    }
    // A w:sectPr ends its section at the paragraph that holds it. Left on `onceki`, it would push
    // the new paragraph into the next section, so it moves along.
    pugi::xml_node onceki_pr = onceki.child("w:pPr");
    if (pugi::xml_node bolum = onceki_pr.child("w:sectPr")) {
        const pugi::xml_node yer = ppr_cocugu(yeni, "w:sectPr"); // an empty one in its place
        // insert_copy_before() needs a node to stand before, which the empty element supplies; it
        // is removed once the real copy is in.
        ppr(yeni).insert_copy_before(bolum, yer);
        ppr(yeni).remove_child(yer);
        onceki_pr.remove_child(bolum);
    }
    return yeni;
}

void hiza_ayarla(pugi::xml_node p, Hiza h) {
    const char* deger = "left";
    switch (h) {
    case Hiza::Sol:
        deger = "left";
        break;
    case Hiza::Orta:
        deger = "center";
        break;
    case Hiza::Sag:
        deger = "right";
        break;
    // The format's word for justified text is "both".
    case Hiza::IkiYana:
        deger = "both";
        break;
    }
    nitelik(ppr_cocugu(p, "w:jc"), "w:val", QString::fromLatin1(deger));
}

// Attributes that say the same thing in another way are removed before a value is set, so that no
// old one competes with the new one.
void girinti_ayarla(pugi::xml_node p, std::optional<int> sol, std::optional<int> sag,
                    std::optional<int> ilk_satir) {
    pugi::xml_node ind = ppr_cocugu(p, "w:ind");
    if (sol) {
        // w:start and w:end are the format's other names for w:left and w:right.
        ind.remove_attribute("w:start");
        nitelik(ind, "w:left", QString::number(*sol));
    }
    if (sag) {
        ind.remove_attribute("w:end");
        nitelik(ind, "w:right", QString::number(*sag));
    }
    if (ilk_satir) {
        ind.remove_attribute("w:firstLine");
        ind.remove_attribute("w:hanging");
        ind.remove_attribute("w:firstLineChars");
        ind.remove_attribute("w:hangingChars");
        // The sign selects the attribute, as w:hanging holds a positive amount: -3685 is written
        // as w:hanging="3685". The two exclude each other, hence the removal of both above.
        if (*ilk_satir < 0) {
            nitelik(ind, "w:hanging", QString::number(-*ilk_satir));
        } else {
            nitelik(ind, "w:firstLine", QString::number(*ilk_satir));
        }
    }
}

void bosluk_ayarla(pugi::xml_node p, std::optional<int> once, std::optional<int> sonra,
                   std::optional<double> satir_araligi) {
    pugi::xml_node s = ppr_cocugu(p, "w:spacing");
    if (once) {
        // With automatic spacing switched on, Word ignores the number in w:before; w:after has the
        // same pairing.
        s.remove_attribute("w:beforeAutospacing");
        nitelik(s, "w:before", QString::number(*once));
    }
    if (sonra) {
        s.remove_attribute("w:afterAutospacing");
        nitelik(s, "w:after", QString::number(*sonra));
    }
    // Adding 0.5 before the cast rounds to the nearest unit: 1.15 gives 276.5, cut to 276.
    if (satir_araligi) {
        // A multiple of single spacing, in 240ths of a line.
        nitelik(s, "w:line", QString::number(static_cast<int>(*satir_araligi * 240.0 + 0.5)));
        // Under "auto" w:line counts 240ths of a line; under the other rules it would be read as
        // twips.
        nitelik(s, "w:lineRule", QStringLiteral("auto"));
    }
}

// Stops are appended in call order with no look for an equal one, so call it from left to right
// and once per position.
void sekme_ekle(pugi::xml_node p, int konum) {
    pugi::xml_node sekmeler = ppr_cocugu(p, "w:tabs");
    pugi::xml_node t = sekmeler.append_child("w:tab");
    t.append_attribute("w:val") = "left";
    t.append_attribute("w:pos") = konum;
}

// The list is a snapshot: paragraphs inserted while a caller walks it are not visited, and the
// handles in it stay valid as long as their nodes are not removed.
std::vector<pugi::xml_node> govde_paragraflari(pugi::xml_node govde) {
    std::vector<pugi::xml_node> v;
    for (pugi::xml_node p = govde.child("w:p"); p; p = p.next_sibling("w:p")) {
        v.push_back(p);
    }
    return v;
}

std::vector<pugi::xml_node> govde_tablolari(pugi::xml_node govde) {
    std::vector<pugi::xml_node> v;
    for (pugi::xml_node t = govde.child("w:tbl"); t; t = t.next_sibling("w:tbl")) {
        v.push_back(t);
    }
    return v;
}

// `hucreler` may be null; otherwise the cells are appended to it in the same walk. Only direct
// children are followed, which keeps nested tables out.
std::vector<pugi::xml_node> hucre_paragraflari(pugi::xml_node tablo, std::vector<pugi::xml_node>* hucreler) {
    std::vector<pugi::xml_node> v;
    for (pugi::xml_node tr = tablo.child("w:tr"); tr; tr = tr.next_sibling("w:tr")) {
        for (pugi::xml_node tc = tr.child("w:tc"); tc; tc = tc.next_sibling("w:tc")) {
            if (hucreler) {
                hucreler->push_back(tc);
            }
            for (pugi::xml_node p = tc.child("w:p"); p; p = p.next_sibling("w:p")) {
                v.push_back(p);
            }
        }
    }
    return v;
}

} // namespace mirvelta::word
