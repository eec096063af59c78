/*
 * Fills a template by keeping three things in step: the code-point text, the runs that address it,
 * and a list of edits against the unchanged inner XML. Ordinary placeholders are replaced first,
 * and each replacement shifts the runs. Block placeholders are then overwritten with equally many
 * spaces and their content is appended to the end of the text, so existing runs stay put. The
 * edits use original XML positions and are applied in one pass, after which both ranges are
 * spliced into the raw bytes. The target is written last, so an earlier failure leaves it
 * untouched.
 */
#include "udf_islemleri.h"

#include "core/araclar/turkce_metin.h"
#include "core/araclar/udf/udf_kapsayici.h"
#include "core/sabitler.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace mirvelta::udf {

namespace {

const QString BOSLUK = QStringLiteral("BOŞLUK");
const QString ISIM_BLOK = QStringLiteral("{ISIM_BLOK}");
const QString SAYIN = QStringLiteral("{SAYIN}");
const QString PARAGRAF_SONU = QStringLiteral("</paragraph>");
constexpr const char* KIRMIZI = "-65536";

// A run of the elements: any self-closing element whose startOffset and length are decimal digits. The
// positions are those of the digits in the original inner XML, so only the digits are rewritten.
struct Run {
    qsizetype eleman_sonu = 0; // index just past the element's "/>"
    qsizetype s_konum = 0, s_uzunluk = 0;
    qsizetype l_konum = 0, l_uzunluk = 0;
    // Offset and length in code points. runlari_kaydir changes these two, while the positions
    // above keep pointing into the original XML.
    qint64 s = 0;
    qint64 l = 0;
};

std::vector<Run> runlari_bul(const QString& ic) {
    static const QRegularExpression eleman(QStringLiteral(R"(<[A-Za-z0-9_:\-]+(\s[^<>]*?)?/>)"));
    // The name must follow a blank or the start, so an attribute that merely ends in the same
    // letters does not match, and \1 requires the closing quote to equal the opening one.
    static const QRegularExpression bas_oz(QStringLiteral(R"((?:^|\s)startOffset\s*=\s*(["'])(\d+)\1)"));
    static const QRegularExpression uz_oz(QStringLiteral(R"((?:^|\s)length\s*=\s*(["'])(\d+)\1)"));
    std::vector<Run> runlar;
    auto it = eleman.globalMatch(ic);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // An element without attributes, such as "<br/>", leaves the group empty.
        if (m.capturedLength(1) == 0) {
            continue;
        }
        const QString oznitelikler = m.captured(1);
        // The two attribute patterns run on the attribute text alone, so taban is added to turn
        // their positions into positions in ic.
        const qsizetype taban = m.capturedStart(1);
        const QRegularExpressionMatch ms = bas_oz.match(oznitelikler);
        const QRegularExpressionMatch ml = uz_oz.match(oznitelikler);
        if (!ms.hasMatch() || !ml.hasMatch()) {
            continue;
        }
        const auto s = tam_sayi(ms.capturedView(2));
        const auto l = tam_sayi(ml.capturedView(2));
        if (!s || !l) {
            continue; // more digits than a number holds: no run
        }
        Run r;
        r.eleman_sonu = m.capturedEnd(0);
        r.s_konum = taban + ms.capturedStart(2);
        r.s_uzunluk = ms.capturedLength(2);
        r.l_konum = taban + ml.capturedStart(2);
        r.l_uzunluk = ml.capturedLength(2);
        r.s = *s;
        r.l = *l;
        runlar.push_back(r);
    }
    return runlar;
}

// A placeholder at i of length L replaced by V characters. A run that holds the placeholder's first
// character (or the whole of it) takes the value; runs wholly after it move; a run that begins inside
// it begins after the value, so a placeholder the template split over runs is shown once.
void runlari_kaydir(std::vector<Run>& runlar, qint64 i, qint64 L, qint64 V) {
    // With i = 2, L = 3 and V = 5, d is 2: a run [0,2) stays, [2,5) becomes [2,7), [5,7) becomes
    // [7,9), and [0,4), which ends inside the placeholder, becomes [0,7).
    const qint64 d = V - L;
    if (d == 0) {
        return;
    }
    for (Run& r : runlar) {
        const qint64 s = r.s;
        const qint64 e = r.s + r.l;
        if (e <= i) {
            continue;
        }
        qint64 yeni_s = s;
        if (s >= i + L) {
            yeni_s = s + d;
        } else if (s > i) {
            yeni_s = i + V;
        }
        qint64 yeni_e = e;
        if (e >= i + L) {
            yeni_e = e + d;
        } else {
            yeni_e = i + V; // ends inside the placeholder
        }
        r.s = yeni_s;
        // A run lying wholly inside the placeholder after its first character gets both ends at i
        // + V, so its length becomes 0 and the value is not shown twice.
        r.l = std::max<qint64>(0, yeni_e - yeni_s);
    }
}

// Builds the tab-set paragraphs of one block, appending their text.
class BlokYazici {
public:
    BlokYazici(KodMetni& metin) : metin_(metin) {}

    // Turns each pair into one paragraph per output line. The text is appended to metin_ while the
    // XML is built, and each paragraph's text ends with a line feed.
    QString paragraflar(const QList<EtiketDeger>& ciftler) {
        QString xml;
        for (const auto& [ham_etiket, ham_deger] : ciftler) {
            const QString etiket = ham_etiket.trimmed();
            const QString deger = ham_deger.trimmed();
            if (etiket.isEmpty()) {
                continue;
            }
            const QString buyuk = tr_upper(etiket);
            if (buyuk.contains(BOSLUK)) {
                xml += paragraf(false, run({}, ekle(QStringLiteral("\n"))));
                continue;
            }
            const bool imza = buyuk == QStringLiteral("İMZA");
            // The label has to be appended before anything of its value, because ekle takes the
            // offset from the current end of the text.
            const QString etiket_run = ekle(etiket + QLatin1Char('\t'));
            // A label without a value is written as a heading followed by a colon; the labels of
            // the two parties are underlined as well.
            if (deger.isEmpty()) {
                const bool alti_cizili = !imza && (buyuk.startsWith(QStringLiteral("BAŞVURUCU")) ||
                                                   buyuk.startsWith(QStringLiteral("KARŞI TARAF")));
                const QString kalin = run(alti_cizili ? QStringLiteral("bold=\"true\" underline=\"true\"")
                                                      : QStringLiteral("bold=\"true\""),
                                          etiket_run);
                xml += paragraf(false, kalin + run({}, ekle(QStringLiteral(":\n"))));
                continue;
            }
            // satirlara_bol returns at least one line, so first() below is valid.
            const QStringList satirlar =
                UDFIslemcisi::satirlara_bol(deger, UDFIslemcisi::sarma_genisligi(etiket));
            const QString kalin = run(QStringLiteral("bold=\"true\""), etiket_run);
            const QString renk =
                imza ? QStringLiteral("foreground=\"%1\"").arg(QLatin1String(KIRMIZI)) : QString();
            // The colon gets a run of its own here, so that only the value carries the foreground
            // colour.
            if (imza) {
                const QString iki_nokta = run({}, ekle(QStringLiteral(": ")));
                xml += paragraf(false,
                                kalin + iki_nokta + run(renk, ekle(satirlar.first() + QLatin1Char('\n'))));
            } else {
                xml += paragraf(false, kalin + run({}, ekle(QStringLiteral(": ") + satirlar.first() +
                                                            QLatin1Char('\n'))));
            }
            // Wrapped lines become paragraphs of their own, indented to 168.0, the same position
            // as the tab stop that the label's tab jumps to.
            for (qsizetype k = 1; k < satirlar.size(); ++k) {
                xml += paragraf(true, run(renk, ekle(satirlar.at(k) + QLatin1Char('\n'))));
            }
        }
        return xml;
    }

private:
    // Appends text; returns the run attributes that address it.
    QString ekle(const QString& parca) {
        const KodMetni k = kod_metni(parca);
        // The size is read before the append, so it is the offset of the new piece: after 10 code
        // points, "Ad" plus a tab gives startOffset 10 and length 3.
        const QString adres =
            QStringLiteral("startOffset=\"%1\" length=\"%2\"").arg(metin_.size()).arg(k.size());
        metin_ += k;
        return adres;
    }
    static QString run(const QString& bicim, const QString& adres) {
        return QStringLiteral("<content ") + (bicim.isEmpty() ? QString() : bicim + QLatin1Char(' ')) +
               adres + QStringLiteral(" />");
    }
    static QString paragraf(bool devam, const QString& runlar) {
        return QStringLiteral("<paragraph Alignment=\"0\" TabSet=\"168.0:0:0\" LineSpacing=\"0.25\"") +
               (devam ? QStringLiteral(" FirstLineIndent=\"168.0\"") : QString()) + QLatin1Char('>') +
               runlar + PARAGRAF_SONU;
    }

    // A reference to the caller's document text, which must outlive the writer. Sharing it makes
    // the new offsets continue from the existing text.
    KodMetni& metin_;
};

// The inner part of the first `<elements ...>` ... `</elements>` that starts in [bas, son) of the XML.
bool elements_bul(const QByteArray& xml, qsizetype bas, qsizetype son, qsizetype* ic_bas, qsizetype* ic_son) {
    // son limits only where the opening tag may start; the closing tag may lie beyond it. The
    // outputs are byte positions and are set only on success.
    static const QByteArray ACILIS = QByteArrayLiteral("<elements");
    static const QByteArray KAPANIS = QByteArrayLiteral("</elements>");
    for (qsizetype i = xml.indexOf(ACILIS, bas); i >= 0 && i < son; i = xml.indexOf(ACILIS, i + 1)) {
        const qsizetype j = i + ACILIS.size();
        if (j >= xml.size()) {
            return false;
        }
        const char c = xml.at(j);
        if (c != '>' && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '/') {
            continue; // another element whose name begins so
        }
        const qsizetype kap = xml.indexOf('>', j);
        if (kap < 0 || xml.at(kap - 1) == '/') {
            return false; // unclosed, or `<elements/>` without an inner part
        }
        const qsizetype bitis = xml.indexOf(KAPANIS, kap + 1);
        if (bitis < 0) {
            return false;
        }
        *ic_bas = kap + 1;
        *ic_son = bitis;
        return true;
    }
    return false;
}

// One edit of the inner XML: silinen characters at konum give way to yeni. Positions refer to the
// original string, and a silinen of 0 makes it a pure insertion.
struct Duzenleme {
    qsizetype konum;
    qsizetype silinen;
    QString yeni;
    int sira; // keeps insertions at one point in their recording order
};

// Applies all edits in one pass. Because positions refer to the original, no edit has to account
// for the length changes of another: on "ab12cd", the edit {2, 2, "7"} gives "ab7cd".
QString duzenle(const QString& ic, std::vector<Duzenleme> duzenlemeler) {
    std::stable_sort(duzenlemeler.begin(), duzenlemeler.end(), [](const Duzenleme& a, const Duzenleme& b) {
        return a.konum != b.konum ? a.konum < b.konum : a.sira < b.sira;
    });
    QString sonuc;
    sonuc.reserve(ic.size() + 1024);
    qsizetype imlec = 0;
    for (const Duzenleme& d : duzenlemeler) {
        // Copies the untouched stretch between the previous edit and this one, which requires
        // sorted edits that do not overlap.
        sonuc += QStringView(ic).mid(imlec, d.konum - imlec);
        sonuc += d.yeni;
        imlec = d.konum + d.silinen;
    }
    sonuc += QStringView(ic).mid(imlec);
    return sonuc;
}

IslemSonucu doldur(const QString& hedef_yolu, const VeriSozlugu& veri, const QString& sablon_adi,
                   CalismaModu mod) {
    // The name is checked before it becomes part of a path.
    if (!guvenli_ad(sablon_adi)) {
        return {false, QStringLiteral("Hata: Geçersiz şablon adı: %1").arg(sablon_adi)};
    }
    const QString sablon = QDir(KAYNAK_DIZINI())
                               .filePath(QStringLiteral("SABLONLAR/%1/%2")
                                             .arg(mod_tanimi(mod).sablon_klasoru, udf_uzantili(sablon_adi)));
    if (!QFileInfo(sablon).isFile()) {
        return {false, QStringLiteral("Şablon bulunamadı: ") + sablon};
    }
    QByteArray xml;
    QString hata;
    if (!icerik_xml_oku(sablon, &xml, &hata)) {
        return {false, QStringLiteral("Hata: ") + hata};
    }
    QByteArray cdata;
    qsizetype cdata_bas = 0;
    qsizetype cdata_son = 0;
    // The range covers all adjoining sections with their markers, so the new text later replaces
    // them as a whole.
    if (!ilk_cdata(xml, &cdata, &cdata_bas, &cdata_son)) {
        return {false, QStringLiteral("Şablon içeriği (CDATA) okunamadı.")};
    }
    // The first `elements` section outside the text (the text holder comes first in a template).
    qsizetype ic_bas = -1;
    qsizetype ic_son = -1;
    // Searching on either side of the text keeps a literal "<elements" within the document's own
    // words from being taken for the section.
    if (!elements_bul(xml, cdata_son, xml.size(), &ic_bas, &ic_son) &&
        !elements_bul(xml, 0, cdata_bas, &ic_bas, &ic_son)) {
        return {false, QStringLiteral("Şablon elements bölümü okunamadı.")};
    }
    // From here two units are in use: positions in ic count UTF-16 units, while the run values
    // read from it count code points of metin.
    const QString ic = QString::fromUtf8(xml.constData() + ic_bas, ic_son - ic_bas);

    KodMetni metin = kod_metni(QString::fromUtf8(cdata));
    std::vector<Run> runlar = runlari_bul(ic);
    const QStringList& bloklar = UDFIslemcisi::blok_anahtarlari();

    // Ordinary placeholders, in insertion order.
    for (const auto& [anahtar, deger] : veri.ogeler()) {
        // An empty key would be found at every position and the loop below would never end. Block
        // keys are left for the second pass.
        if (anahtar.isEmpty() || bloklar.contains(anahtar)) {
            continue;
        }
        const KodMetni k = kod_metni(anahtar);
        const KodMetni v = kod_metni(VeriSozlugu::metin_yap(deger));
        std::size_t i = metin.find(k);
        while (i != KodMetni::npos) {
            metin.replace(i, k.size(), v);
            // The runs must follow each replacement at once, because the next i refers to the
            // changed text.
            runlari_kaydir(runlar, static_cast<qint64>(i), static_cast<qint64>(k.size()),
                           static_cast<qint64>(v.size()));
            // The search resumes behind the inserted value, so a value that contains its own key
            // is not expanded again. A key that comes later in the dictionary is still replaced
            // inside it.
            i = metin.find(k, i + v.size());
        }
    }

    // Block placeholders: blanked in place, their paragraphs placed after the paragraph that held them.
    struct Yer {
        // Insertion point in ic, just past a closing paragraph tag. It stays empty when no run
        // covers the placeholder or no such tag follows, and the block then goes to the end of the
        // section.
        std::optional<qsizetype> nokta;
        QString anahtar;
    };
    // yerler gets one entry per occurrence, while kayit_sirasi lists each key that was found once.
    std::vector<Yer> yerler;
    QStringList kayit_sirasi;
    for (const QString& anahtar : bloklar) {
        const KodMetni k = kod_metni(anahtar);
        std::size_t i = metin.find(k);
        if (i == KodMetni::npos) {
            continue;
        }
        kayit_sirasi.append(anahtar);
        const bool satir_basi = anahtar == ISIM_BLOK || anahtar == SAYIN;
        // Searching from the start again still ends, since each occurrence is overwritten with
        // spaces before the next search.
        for (; i != KodMetni::npos; i = metin.find(k)) {
            std::size_t ek = i;
            // For these two keys the line break before the placeholder is blanked too, and the
            // lookup below uses its position, so the block follows the paragraph that held the
            // break. With "{SAYIN}" at 10, ek is 9 and 8 characters become spaces, leaving the
            // text length unchanged.
            if (satir_basi && i > 0 && metin[i - 1] == U'\n') {
                ek = i - 1;
                metin.replace(ek, k.size() + 1, KodMetni(k.size() + 1, U' '));
            } else {
                metin.replace(i, k.size(), KodMetni(k.size(), U' '));
            }
            Yer yer{std::nullopt, anahtar};
            const auto idx = static_cast<qint64>(ek);
            for (const Run& r : runlar) {
                // The first run that covers the position decides; the paragraph end is then
                // searched from behind that run's element.
                if (r.s <= idx && idx < r.s + r.l) {
                    const qsizetype son = ic.indexOf(PARAGRAF_SONU, r.eleman_sonu);
                    if (son >= 0) {
                        yer.nokta = son + PARAGRAF_SONU.size();
                    }
                    break;
                }
            }
            yerler.push_back(yer);
        }
    }
    // Each block's paragraphs are built once per key. If a placeholder occurs twice, both places
    // receive the same XML and address the same stretch of text.
    QHash<QString, QString> blok_xml;
    for (const QString& anahtar : kayit_sirasi) {
        // Makes the appended block start on a new line; the two exempt keys are appended directly.
        // Growth at the end moves no existing run.
        if (anahtar != ISIM_BLOK && anahtar != SAYIN && (metin.empty() || metin.back() != U'\n')) {
            metin.push_back(U'\n');
        }
        BlokYazici yazici(metin);
        // Block text is appended after both placeholder passes, so braces inside it are not
        // searched for keys.
        blok_xml.insert(anahtar, yazici.paragraflar(UDFIslemcisi::blok_ciftleri(veri.metin(anahtar))));
    }

    std::vector<Duzenleme> duzenlemeler;
    int sira = 0;
    for (const Run& r : runlar) {
        // Only the digits are replaced, so quotes, spacing and other attributes of the element
        // survive.
        duzenlemeler.push_back({r.s_konum, r.s_uzunluk, QString::number(r.s), sira++});
        duzenlemeler.push_back({r.l_konum, r.l_uzunluk, QString::number(r.l), sira++});
    }
    QString sona;
    for (const Yer& y : yerler) {
        const QString& p = blok_xml.value(y.anahtar);
        if (y.nokta) {
            // Blocks that share an insertion point come out in the order of yerler, because sira
            // keeps rising.
            duzenlemeler.push_back({*y.nokta, 0, p, sira++});
        } else {
            sona += p;
        }
    }
    // Blocks without a place of their own go just ahead of the closing elements tag, and behind
    // other blocks that were inserted at that same point.
    duzenlemeler.push_back({ic.size(), 0, sona, sira++});
    const QString yeni_ic = duzenle(ic, std::move(duzenlemeler));

    // The two rewritten ranges; every other byte of the template stays as it was.
    const QByteArray yeni_metin = cdata_bolumu(qmetin(metin)).toUtf8();
    QByteArray yeni;
    // All four positions refer to the original bytes, so the pieces are joined from left to right
    // according to which range comes first.
    if (ic_bas > cdata_son) {
        yeni = xml.left(cdata_bas) + yeni_metin + xml.mid(cdata_son, ic_bas - cdata_son) + yeni_ic.toUtf8() +
               xml.mid(ic_son);
    } else {
        yeni = xml.left(ic_bas) + yeni_ic.toUtf8() + xml.mid(ic_son, cdata_bas - ic_son) + yeni_metin +
               xml.mid(cdata_son);
    }
    if (!udf_yaz(hedef_yolu, yeni, &hata)) {
        return {false, QStringLiteral("Hata: ") + hata};
    }
    return {true, QStringLiteral("Belge oluşturuldu.")};
}

} // namespace

const QStringList& UDFIslemcisi::blok_anahtarlari() {
    // This order decides how block text is appended and how blocks that share an insertion point
    // follow each other.
    static const QStringList anahtarlar{SAYIN, QStringLiteral("{IMZA_BLOK}"), ISIM_BLOK,
                                        QStringLiteral("{BASVURUCU_BLOK}"),
                                        QStringLiteral("{KARSI_TARAF_BLOK}")};
    return anahtarlar;
}

QList<EtiketDeger> UDFIslemcisi::blok_ciftleri(const QString& blok_metni) {
    QList<EtiketDeger> ciftler;
    QString metin = blok_metni;
    metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList satirlar = metin.split(QLatin1Char('\n'));
    for (const QString& ham : satirlar) {
        const QString satir = ham.trimmed();
        if (satir.isEmpty()) {
            continue;
        }
        if (satir == BOSLUK) {
            ciftler.append({BOSLUK, QString()});
            continue;
        }
        // A line containing "##" is never split and becomes a label without a value.
        const bool bolunmez = satir.contains(QStringLiteral("##"));
        const qsizetype ayrac = satir.indexOf(QStringLiteral(" : "));
        // The first separator splits the line, so "Ad : X : Y" gives "Ad" and "X : Y".
        if (!bolunmez && ayrac >= 0) {
            ciftler.append({satir.left(ayrac).trimmed(), satir.mid(ayrac + 3).trimmed()});
        } else if (!bolunmez && satir.endsWith(QStringLiteral(" :"))) {
            ciftler.append({satir.chopped(2).trimmed(), QString()});
        } else {
            ciftler.append({satir, QString()});
        }
    }
    return ciftler;
}

int UDFIslemcisi::sarma_genisligi(const QString& etiket) {
    const QString b = tr_upper(etiket.trimmed());
    // This test comes first, so a label such as "BAŞVURUCU ADRES" gets 50 and not the 45 below.
    if (b.contains(QStringLiteral("ADRES")) || b.contains(QStringLiteral("ÜNVAN")) ||
        b.contains(QStringLiteral("UNVAN"))) {
        return 50;
    }
    if (b.startsWith(QStringLiteral("BAŞVURUCU")) || b.startsWith(QStringLiteral("KARŞI TARAF")) ||
        b.startsWith(QStringLiteral("ARABULUCU"))) {
        return 45;
    }
    if (b == QStringLiteral("SAYIN") || b == QStringLiteral("VEKİLİ") || b == QStringLiteral("VEKILI")) {
        // Wide enough to keep an ordinary value on one line.
        return 9999;
    }
    return 60;
}

QStringList UDFIslemcisi::satirlara_bol(const QString& deger, int genislik) {
    // Line breaks and repeated blanks in the value collapse to single spaces, so its own line
    // structure does not affect the wrapping.
    const QString sade = deger.simplified();
    if (sade.isEmpty()) {
        return {QString()};
    }
    // A width below 1 would keep the cutting loop below from advancing.
    const auto g = static_cast<std::size_t>(std::max(1, genislik));
    std::vector<KodMetni> kelimeler;
    for (const QString& kelime : sade.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const KodMetni k = kod_metni(kelime);
        // A word longer than the width is cut into pieces: at width 5, "abcdefgh" gives "abcde"
        // and "fgh".
        for (std::size_t i = 0; i < k.size(); i += g) {
            kelimeler.push_back(k.substr(i, g));
        }
    }
    QStringList satirlar;
    KodMetni satir;
    for (const KodMetni& k : kelimeler) {
        if (satir.empty()) {
            satir = k;
        } else if (satir.size() + 1 + k.size() <= g) {
            satir += U' ';
            satir += k;
        } else {
            satirlar.append(qmetin(satir));
            satir = k;
        }
    }
    // The last line is still pending when the loop ends.
    satirlar.append(qmetin(satir));
    return satirlar;
}

IslemSonucu UDFIslemcisi::create_udf(const QString& hedef_yolu, const VeriSozlugu& veri_sozlugu,
                                     const QString& sablon_adi, CalismaModu mod) {
    try {
        return doldur(hedef_yolu, veri_sozlugu, sablon_adi, mod);
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Hata: ") + QString::fromUtf8(e.what())};
    }
}

} // namespace mirvelta::udf
