// Auto-fill of the conciliation new-case page from the text of referral documents.
//
// The text is first made one line (every white-space run one space); every rule then runs on that text.
// Rules that the wording calls "the shortest text up to X" are found in two plain searches (the start,
// then the first X after it) rather than with a lazy quantifier, so that a long text without X is read
// once and not once per possible start.

#include "oto_doldur.h"

#include "belge_yapisi.h"
#include "core/araclar/turkce_eslesme.h"
#include "core/araclar/turkce_metin.h"
#include "doldurma_ic.h"
#include "metin_bicimi.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <vector>

namespace mirvelta::doldurma {

namespace {

using ic::bosluklari_teklestir;
using ic::kelime_karakteri;
using ic::kod_noktasi_sayisi;

constexpr auto DUYARLI = TrDesen::Harf::Duyarli;

// Title case by Turkish rules: in every run of letters the first is put in Turkish capitals, the others
// in the Turkish lower form.
QString baslik_harfleri(const QString& metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    bool kelimede = false;
    qsizetype i = 0;
    while (i < metin.size()) {
        char32_t kod = metin[i].unicode();
        qsizetype boy = 1;
        if (metin[i].isHighSurrogate() && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            kod = QChar::surrogateToUcs4(metin[i], metin[i + 1]);
            boy = 2;
        }
        const QString parca = metin.mid(i, boy);
        if (QChar::isLetter(kod)) {
            sonuc.append(kelimede ? tr_lower(parca) : tr_upper(parca));
            kelimede = true;
        } else {
            sonuc.append(parca);
            kelimede = false;
        }
        i += boy;
    }
    return sonuc;
}

// The earliest occurrence (ignoring case) at or after bas of any of the texts; -1 when none occurs.
qsizetype ilk_gecen(const TrMetin& m, std::initializer_list<QStringView> igneler, qsizetype bas = 0) {
    qsizetype en_erken = -1;
    for (const QStringView igne : igneler) {
        const qsizetype i = m.bul(igne, bas);
        if (i >= 0 && (en_erken < 0 || i < en_erken)) {
            en_erken = i;
        }
    }
    return en_erken;
}

// Every occurrence of igne (ignoring case) removed.
QString hepsini_sil(const QString& metin, QStringView igne) {
    const TrMetin m(metin);
    QString sonuc;
    qsizetype son = 0;
    for (qsizetype i = m.bul(igne); i >= 0; i = m.bul(igne, son)) {
        sonuc.append(QStringView(metin).mid(son, i - son));
        son = i + igne.size();
    }
    sonuc.append(QStringView(metin).mid(son));
    return sonuc;
}

// ---- The document's structure: lines and labels ----

// The one-line text of the rules together with the lines it was made of: line i starts at bas[i] of the
// one-line text and reads satirlar[i] (trimmed, white space made single).
struct Yapi {
    QList<TrMetin> satirlar;
    QList<TrMetin> sekmeli; // the same lines with their tabs (the cells of a table printed by a system)
    std::vector<qsizetype> bas;
    // Places of the one-line text where a line opens with a label that is no party's: a party section, a
    // summary or an offence ends there at the latest.
    std::vector<qsizetype> duraklar;
    // Party tables printed by office systems.
    std::vector<yapi::Tablo> tablolar;
};

// The role a party table's cell names ("Müşteki", "Şüpheli", …), when it names one.
std::optional<QString> tablo_rolu(const QString& hucre) {
    static const std::pair<const char16_t*, const char16_t*> roller[] = {
        {u"Müşteki Şüpheli", u"Müşteki Şüpheli"},
        {u"Şüpheli Müşteki", u"Şüpheli Müşteki"},
        {u"Müşteki", u"Müşteki"},
        {u"Müştekiler", u"Müşteki"},
        {u"Mağdur", u"Mağdur"},
        {u"Suçtan Zarar Gören", u"Müşteki"},
        {u"Katılan", u"Katılan"},
        {u"Şüpheli", u"Şüpheli"},
        {u"Sanık", u"Sanık"},
        {u"Suça Sürüklenen Çocuk", u"SSÇ"},
        {u"SSÇ", u"SSÇ"},
        {u"S.S.Ç", u"SSÇ"},
        {u"İhbar Eden", u"İhbar Eden"},
    };
    const QString k = tr_katla(ic::bosluklari_teklestir(hucre).trimmed());
    for (const auto& [yazim, rol] : roller) {
        if (k == tr_katla(yazim)) {
            return QString::fromUtf16(rol);
        }
    }
    return std::nullopt;
}

// The labels of referral documents that belong to no party. A section of parties ends at the first line
// that opens with one of them; so does the summary.
const std::vector<yapi::Etiket>& durak_etiketleri() {
    static const std::vector<yapi::Etiket> t = [] {
        const char16_t* const yazimlar[] = {
            u"SUÇ",
            u"SUÇLAR",
            u"SUÇ ADI",
            u"SUÇ TÜRÜ",
            u"SUÇ TARİHİ",
            u"SUÇ YERİ",
            u"SEVK MADDESİ",
            u"SUÇ MADDESİ",
            u"KANUN MADDESİ",
            u"OLAY ÖZETİ",
            u"OLAYIN ÖZETİ",
            u"İDDİANAME",
            u"İDDİANAME NO",
            u"İDDİANAMEDE ÖZETLE",
            u"TERCÜMAN",
            u"TERCÜMANI",
            u"BİLİRKİŞİ",
            u"TANIK",
            u"TANIKLAR",
            u"UZLAŞTIRMACI",
            u"GEREĞİ DÜŞÜNÜLDÜ",
            u"HÜKÜM",
            u"KARAR",
            u"HAKİM",
            u"KATİP",
            u"ZABIT KATİBİ",
            u"CUMHURİYET SAVCISI",
            u"UZLAŞTIRMA BÜROSU",
            u"DAVACI",
            u"ESAS NO",
            u"SORUŞTURMA NO",
            u"UZLAŞTIRMA NO",
            u"GÖREVLENDİRME TARİHİ",
            u"KARAR TARİHİ",
            u"TARİH",
            u"BİLGİ İÇİN",
            u"GEREĞİNİN",
            u"E-İMZA",
            u"E-İMZALI",
            u"E-İMZALIDIR",
            u"SAYFA",
            u"BU ÇIKTI",
            u"EKLER",
            u"EK",
            u"TARAF BİLGİLERİ",
            u"KARAR VERİLDİ",
            u"OYBİRLİĞİYLE",
            u"DAİR",
            u"SAYIN",
            u"KONU",
            u"UZLAŞTIRMA İŞLEMLERİ",
            u"UZLAŞTIRMA İŞLEMLERİNE",
        };
        std::vector<yapi::Etiket> v;
        for (const char16_t* y : yazimlar) {
            v.push_back(yapi::etiket(QStringLiteral("durak"), {QStringView(y)}));
        }
        return v;
    }();
    return t;
}

Yapi yapi_oku(const QString& metin) {
    static const QRegularExpression satir_sonu(QStringLiteral("\\R"));
    Yapi y;
    QString tek;
    tek.reserve(metin.size());
    for (const QStringView ham : QStringView(metin).split(satir_sonu)) {
        const QString satir = bosluklari_teklestir(ham.toString()).trimmed();
        if (satir.isEmpty()) {
            continue;
        }
        if (!tek.isEmpty()) {
            tek.append(u' ');
        }
        y.bas.push_back(tek.size());
        tek.append(satir);
        y.satirlar.append(TrMetin(satir));
        // only a line with tabs needs a copy of its own
        static const QRegularExpression bosluk_sekmesiz(QStringLiteral("[^\\S\\t]+"),
                                                        QRegularExpression::UseUnicodePropertiesOption);
        y.sekmeli.append(ham.contains(u'\t')
                             ? TrMetin(ham.toString().replace(bosluk_sekmesiz, QStringLiteral(" ")).trimmed())
                             : y.satirlar.last());
    }
    for (qsizetype i = 0; i < y.satirlar.size(); ++i) {
        if (yapi::satir_etiketi(y.satirlar[i], durak_etiketleri(), true)) {
            y.duraklar.push_back(y.bas[i]);
        }
    }
    y.tablolar = yapi::tablolari_oku(y.sekmeli, [](const QString& h) { return tablo_rolu(h).has_value(); });
    for (const yapi::Tablo& t : y.tablolar) {
        y.duraklar.push_back(y.bas[t.ilk_satir]);
    }
    std::sort(y.duraklar.begin(), y.duraklar.end());
    return y;
}

// The first stop after `bas` (the end of the text when none).
qsizetype sonraki_durak(const Yapi& y, qsizetype bas, qsizetype son) {
    const auto it = std::upper_bound(y.duraklar.begin(), y.duraklar.end(), bas);
    return it == y.duraklar.end() ? son : std::min(son, *it);
}

// ---- R1 to R5: office, numbers, assignment date ----

QString savcilik_bul(const TrMetin& m) {
    static const TrDesen tc(QStringLiteral("T\\.C\\.\\s*"));
    static const TrDesen baslik(QStringLiteral("CUMHURİYET\\s+BAŞSAVCILIĞI"));
    const TrEslesme t = tc.ara(m);
    if (!t.var()) {
        return {};
    }
    // When the first "T.C." has no heading after it, no later one has.
    const TrEslesme b = baslik.ara(m, t.son());
    if (!b.var()) {
        return {};
    }
    // The value starts after the last "T.C." before the heading, so that a court's name written above it
    // (a court letter sent to the conciliation office) does not become part of the office.
    qsizetype bas = t.son();
    for (TrEslesme s = tc.ara(m, t.son()); s.var() && s.son() <= b.bas(); s = tc.ara(m, s.son())) {
        bas = s.son();
    }
    return m.parca(bas, b.son()).trimmed();
}

// The office as its heading writes it, on one or two lines: "T.C. ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI",
// "ÖRNEKKENT" above "CUMHURİYET BAŞSAVCILIĞI", or the addressee "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI'NA"
// without its suffix. The heading is in capitals and the phrase a whole word, so "…Başsavcılığının" in a
// sentence names no office.
QString savcilik_satirdan(const Yapi& y) {
    static const TrDesen baslik(
        QStringLiteral("^(?:T\\.?C\\.?\\s+)?((?:[\\p{L}\\p{M}]+\\s+){0,3})CUMHURİYET\\s+BAŞSAVCILIĞI(?:['’]?"
                       "N[AE])?(?![\\p{L}\\p{M}])"));
    for (qsizetype i = 0; i < y.satirlar.size(); ++i) {
        const TrMetin& satir = y.satirlar[i];
        const TrEslesme e = baslik.ara(satir);
        if (!e.var() || tr_upper(e.metin()) != e.metin()) {
            continue;
        }
        QString il = e.metin(1).trimmed();
        if (il.isEmpty() && i > 0) {
            // the province on the line above, alone
            const QString once = y.satirlar[i - 1].asil();
            static const QRegularExpression tek_kelime(
                QStringLiteral("^[\\p{L}\\p{M}]+(?:\\s[\\p{L}\\p{M}]+)?$"),
                QRegularExpression::UseUnicodePropertiesOption);
            if (tek_kelime.match(once).hasMatch() && tr_upper(once) == once) {
                il = once;
            }
        }
        if (il.isEmpty()) {
            continue;
        }
        return il + QStringLiteral(" CUMHURİYET BAŞSAVCILIĞI");
    }
    return {};
}

// True when the text in front of bas, without the spaces, colons and dots (dotted leaders) before bas,
// ends with one of the labels (ignoring case).
bool etiketten_sonra(const TrMetin& m, qsizetype bas, std::initializer_list<QStringView> etiketler) {
    const QString& k = m.katli();
    qsizetype son = bas;
    while (son > 0 &&
           (k[son - 1].isSpace() || k[son - 1] == u':' || k[son - 1] == u'.' || k[son - 1] == u'/')) {
        --son;
    }
    const QStringView once = QStringView(k).left(son);
    for (const QStringView etiket : etiketler) {
        if (once.endsWith(tr_katla(etiket))) {
            return true;
        }
    }
    return false;
}

// The assignment date: a labelled one wins; then the document's own date ("Tarih :", "Karar Tarihi :");
// otherwise the latest date that is no deadline ("en geç …", "… tarihine kadar"), offence, proposal,
// reply, birth or hearing date. Dates written in words count as well.
QString gorevlendirme_tarihi_bul(const TrMetin& m) {
    static const TrDesen tarih(QStringLiteral("(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(202\\d)"));
    static const TrDesen kadar(QStringLiteral("\\s*tarihine\\s+kadar"));
    static const TrDesen en_gec(QStringLiteral("en\\s+geç\\s*$"));
    static const TrDesen dogumlu(QStringLiteral("\\s*(?:doğumlu|dogumlu)"));
    static const TrDesen durusma_sonra(QStringLiteral("\\s*(?:günü\\s+saat|tarihli\\s+duruşma|saat\\s+\\d)"));
    static const TrDesen durusma_once(QStringLiteral("(?:duruşma|duruşmanın|celse)[^.]{0,30}$"));
    struct Aday {
        qsizetype bas;
        qsizetype son;
        QDate tarih;
    };
    std::vector<Aday> adaylar;
    for (const TrEslesme& e : tarih.hepsi(m)) {
        const QDate d(e.metin(3).toInt(), e.metin(2).toInt(), e.metin(1).toInt());
        adaylar.push_back({e.bas(), e.son(), d});
    }
    for (const yapi::TarihYeri& t : yapi::yaziyla_tarihler(m)) {
        if (t.tarih.year() >= 2021 && t.tarih.year() <= 2029) {
            adaylar.push_back({t.bas, t.son, t.tarih});
        }
    }
    std::sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.bas < b.bas; });
    std::optional<QDate> en_gec_etiketli;
    std::optional<QDate> belge_tarihi;
    std::optional<QDate> en_gec_tarih;
    for (const Aday& e : adaylar) {
        const QDate& d = e.tarih;
        if (!d.isValid() || d.year() == 2020) {
            continue;
        }
        if (etiketten_sonra(m, e.bas,
                            {u"Görevlendirme Tarihi", u"Görevlendirme", u"Tevdi Tarihi", u"Havale Tarihi"})) {
            if (!en_gec_etiketli || d > *en_gec_etiketli) {
                en_gec_etiketli = d;
            }
            continue;
        }
        if (!belge_tarihi && etiketten_sonra(m, e.bas, {u" Tarih", u"Karar Tarihi", u"Yazı Tarihi"})) {
            belge_tarihi = d;
            continue;
        }
        const TrMetin once(m.parca(std::max<qsizetype>(0, e.bas - 40), e.bas));
        if (kadar.burada(m, e.son).var() || dogumlu.burada(m, e.son).var() || en_gec.eslesir(once) ||
            durusma_sonra.burada(m, e.son).var() || durusma_once.eslesir(once) ||
            etiketten_sonra(m, e.bas,
                            {u"Suç Tarihi", u"Teklif Tarihi", u"Cevap Tarihi", u"Doğum Tarihi", u"doğumlu",
                             u"Duruşma Tarihi"})) {
            continue;
        }
        if (!en_gec_tarih || d > *en_gec_tarih) {
            en_gec_tarih = d;
        }
    }
    const std::optional<QDate> secilen =
        en_gec_etiketli ? en_gec_etiketli : (belge_tarihi ? belge_tarihi : en_gec_tarih);
    return secilen ? secilen->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ---- R6: offence ----

// One offence value cleaned: what stands before the first "(" and before a numbered item, without ":".
QString suc_temizle(QString deger) {
    static const QRegularExpression madde(QStringLiteral(" \\d+[-.]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype parantez = deger.indexOf(u'(');
    if (parantez >= 0) {
        deger.truncate(parantez);
    }
    const qsizetype numara = deger.indexOf(madde);
    if (numara >= 0) {
        deger.truncate(numara);
    }
    deger.remove(u':');
    return deger.trimmed();
}

void suc_ekle(QStringList& tutulan, const QString& deger) {
    if (kod_noktasi_sayisi(deger) <= 2) {
        return;
    }
    const bool onceden_var =
        std::any_of(tutulan.cbegin(), tutulan.cend(), [&](const QString& t) { return tr_esit(t, deger); });
    if (!onceden_var) {
        tutulan.append(deger);
    }
}

const TrDesen& suc_durdurucu() {
    static const TrDesen d(
        QStringLiteral(" suç tarihi| sevk| kanun| gözaltı| yakalama| \\d+[-.] |t\\.c\\.|davacı"));
    return d;
}

// The offence lines: "SUÇ : …", "Suç Adı / …", "Suç<tab>…", the value on the label's line (or alone on
// the next line), up to a stopper of the loose rule; a list of offences keeps every one.
std::optional<QString> suc_satirlardan(const Yapi& y) {
    static const std::vector<yapi::Etiket> etiketler = {
        yapi::etiket(QStringLiteral("suc"), {u"SUÇ", u"SUÇLAR", u"SUÇ ADI", u"SUÇ TÜRÜ", u"SUÇUN ADI",
                                             u"SUÇ(LAR)", u"İSNAT EDİLEN SUÇ"}),
        yapi::etiket(QStringLiteral("tarih"), {u"SUÇ TARİHİ", u"SUÇ YERİ", u"SUÇ MADDESİ"}),
    };
    QStringList tutulan;
    bool bulundu = false;
    for (qsizetype i = 0; i < y.sekmeli.size(); ++i) {
        const TrMetin& satir = y.sekmeli[i];
        const auto e = yapi::satir_etiketi(satir, etiketler);
        if (!e || e->anahtar != QStringLiteral("suc") || !e->ayracli) {
            continue;
        }
        QString deger = ic::bosluklari_teklestir(satir.asil().mid(e->deger_bas)).trimmed();
        if (deger.isEmpty() && i + 1 < y.satirlar.size() &&
            !yapi::satir_etiketi(y.satirlar[i + 1], durak_etiketleri(), true)) {
            deger = y.satirlar[i + 1].asil();
        }
        bulundu = true;
        // the line may hold several labels of the loose rule ("SUÇ : A SUÇ TARİHİ : … SUÇ : B")
        const TrMetin dm(deger);
        const TrEslesme d = suc_durdurucu().ara(dm);
        const QString ilk = d.var() ? dm.parca(0, d.bas()) : deger;
        for (const QString& parca : ilk.split(u',')) {
            suc_ekle(tutulan, suc_temizle(parca));
        }
        if (d.var()) {
            static const TrDesen yer(QStringLiteral("suç\\s*\\.*\\s*[:.]\\s*"));
            qsizetype konum = d.bas();
            while (true) {
                const TrEslesme s = yer.ara(dm, konum);
                if (!s.var()) {
                    break;
                }
                // a later place on the line yields a value only up to a stopper, as in the loose rule
                const TrEslesme s2 = suc_durdurucu().ara(dm, s.son());
                if (!s2.var()) {
                    break;
                }
                suc_ekle(tutulan, suc_temizle(dm.parca(s.son(), s2.bas())));
                konum = std::max(s2.bas(), s.son());
            }
        }
    }
    if (!bulundu) {
        return std::nullopt;
    }
    return baslik_harfleri(tutulan.join(QStringLiteral(", ")));
}

QString suc_bul(const TrMetin& m, const Yapi& y) {
    if (const auto satirdan = suc_satirlardan(y)) {
        return *satirdan;
    }
    // Dotted leaders between the label and its colon ("SUÇ.......:") belong to the label.
    static const TrDesen yer(QStringLiteral("suç\\s*\\.*\\s*[:.]\\s*"));
    QStringList tutulan;
    qsizetype konum = 0;
    while (true) {
        const TrEslesme t = yer.ara(m, konum);
        if (!t.var()) {
            break;
        }
        // The value ends at the first stopper; a place with no stopper after it (and so every later
        // place) yields nothing.
        const TrEslesme d = suc_durdurucu().ara(m, t.son());
        if (!d.var()) {
            break;
        }
        konum = d.bas();
        suc_ekle(tutulan, suc_temizle(m.parca(t.son(), d.bas())));
    }
    return baslik_harfleri(tutulan.join(QStringLiteral(", ")));
}

// ---- R7: summary ----

bool rol_satiri_mi(const TrMetin& satir);

QString ozet_bul(const TrMetin& m, const Yapi& y) {
    qsizetype bas = -1;
    for (const QStringView capa :
         {QStringView(u"SORUŞTURMA EVRAKI İNCELENDİ"), QStringView(u"OLAYIN ÖZETİ"),
          QStringView(u"OLAY ÖZETİ"), QStringView(u"İDDİANAMEDE ÖZETLE"), QStringView(u"GÖNDERME KARARI")}) {
        const qsizetype i = m.bul(capa);
        if (i >= 0) {
            bas = i + capa.size();
            break;
        }
    }
    if (bas < 0) {
        return QStringLiteral("Özet otomatik ayrıştırılamadı.");
    }
    // the colon or dash after the anchor is no part of the summary
    while (bas < m.uzunluk() && (m.asil()[bas].isSpace() || QStringView(u":;-–,").contains(m.asil()[bas]))) {
        ++bas;
    }
    qsizetype son =
        ilk_gecen(m,
                  {u"Şüpheli hakkında isnat edilen", u"Şüpheliler hakkında isnat edilen",
                   u"Sanık hakkında isnat edilen", u"Sanıklar hakkında isnat edilen",
                   u"Suça sürüklenen çocuk hakkında isnat edilen",
                   u"Suça sürüklenen çocuklar hakkında isnat edilen", u"Müşteki şüpheliler hakkında",
                   u"5271 sayılı Kanunun", u"kamu davası açılmadan önce", u"Uzlaşma teklifi"},
                  bas);
    if (son < 0) {
        son = m.uzunluk();
    }
    // nor does the next labelled line (the parties, the offence, the court's orders, the signature)
    son = sonraki_durak(y, bas, son);
    for (qsizetype i = 0; i < y.satirlar.size(); ++i) {
        if (y.bas[i] > bas && y.bas[i] < son && rol_satiri_mi(y.satirlar[i])) {
            son = y.bas[i];
            break;
        }
    }
    QString ozet = m.parca(bas, son).trimmed();

    {
        // the opening phrases count as written (with their capital) or where a sentence starts: a
        // "şüphelinin" inside a sentence opens nothing
        static const QStringView girisler[] = {u"Yukarıda açık kimlik", u"Olay tarihinde", u"İddiaya göre",
                                               u"Müştekinin", u"Şüphelinin"};
        const TrMetin om(ozet);
        qsizetype giris = -1;
        for (const QStringView g : girisler) {
            for (qsizetype i = om.bul(g); i > 0; i = om.bul(g, i + 1)) {
                qsizetype j = i;
                while (j > 0 && ozet[j - 1].isSpace()) {
                    --j;
                }
                if (QStringView(ozet).mid(i, g.size()) == g || j == 0 ||
                    QStringView(u".:;").contains(ozet[j - 1])) {
                    if (giris < 0 || i < giris) {
                        giris = i;
                    }
                    break;
                }
            }
        }
        if (giris > 0) {
            ozet = ozet.mid(giris);
        }
    }

    ozet = hepsini_sil(ozet, u"SUÇ TARİHİ");
    ozet = hepsini_sil(ozet, u"KANUN MADDESİ");
    {
        // "bilgileri yazılı" up to the nearest "ailesinin" after it, both included
        const QStringView acilis = u"bilgileri yazılı";
        const QStringView kapanis = u"ailesinin";
        const TrMetin om(ozet);
        QString kalan;
        qsizetype konum = 0;
        while (true) {
            const qsizetype a = om.bul(acilis, konum);
            if (a < 0) {
                break;
            }
            const qsizetype k = om.bul(kapanis, a + acilis.size());
            if (k < 0) {
                break;
            }
            kalan.append(QStringView(ozet).mid(konum, a - konum));
            konum = k + kapanis.size();
        }
        kalan.append(QStringView(ozet).mid(konum));
        ozet = kalan.trimmed();
    }

    // Ending, case-sensitive.
    const QString anlasilmakla = QStringLiteral("anlaşılmakla");
    const QString olayda = QStringLiteral("olayda");
    auto son_kelimeyi_degistir = [&ozet](const QString& kelime, const QString& yerine) {
        if (ozet.endsWith(kelime + u',')) {
            ozet = ozet.left(ozet.size() - kelime.size() - 1) + yerine;
        } else if (ozet.endsWith(kelime)) {
            ozet = ozet.left(ozet.size() - kelime.size()) + yerine;
        }
    };
    if (ic::son_kod_noktalari(ozet, 15).contains(anlasilmakla)) {
        son_kelimeyi_degistir(anlasilmakla, QStringLiteral("anlaşılmıştır."));
    } else if (ic::son_kod_noktalari(ozet, 10).contains(olayda)) {
        son_kelimeyi_degistir(olayda, QStringLiteral("olayının gerçekleştiği anlaşılmıştır."));
    } else if (ozet.endsWith(u',')) {
        ozet.chop(1);
        ozet.append(u'.');
    }
    if (!ozet.endsWith(u'.')) {
        ozet.append(u'.');
    }
    return ozet;
}

// ---- R8: party sections ----

struct EtiketDeseni {
    TrDesen desen;
    QString rol;
    bool temsilci;
    bool taraf_degil = false; // an interpreter, expert, witness, conciliator or court clerk: no party
};

struct EtiketYeri {
    qsizetype bas;
    qsizetype son;
    QString rol;
    bool temsilci;
    bool taraf_degil = false;
};

const std::vector<EtiketDeseni>& etiket_desenleri() {
    static const std::vector<EtiketDeseni> desenler = [] {
        struct Tanim {
            const char16_t* desen;
            const char16_t* rol;
        };
        const Tanim roller[] = {
            {u"müşteki[\\s-]*şüpheli(?:ler|lar)?", u"Müşteki Şüpheli"},
            {u"şüpheli[\\s-]*müşteki(?:ler|lar)?", u"Şüpheli Müşteki"},
            {u"müşteki(?:ler|lar)?", u"Müşteki"},
            {u"mağdur(?:lar)?(?:\\s+çocuk(?:lar)?)?", u"Mağdur"},
            {u"suçtan zarar gören(?:ler)?", u"Müşteki"},
            {u"katılan(?:lar)?", u"Katılan"},
            {u"şüpheli(?:ler|lar)?", u"Şüpheli"},
            {u"sanık(?:lar)?", u"Sanık"},
            {u"suça sürüklenen çocuk(?:lar)?", u"SSÇ"},
            {u"s\\.s\\.ç(?:ler)?", u"SSÇ"},
            {u"ssç(?:ler)?", u"SSÇ"},
            {u"ihbar eden", u"İhbar Eden"},
        };
        // "VEKİLİ :", "VELİSİ :" and the plural forms are labels as well.
        const Tanim temsilciler[] = {
            {u"vekil(?:i|leri)?", u"Vekil"},
            {u"vasi(?:si)?", u"Vasi"},
            {u"veli(?:si|leri)?", u"Veli"},
            {u"müdafi(?:i|leri)?", u"Müdafii"},
        };
        std::vector<EtiketDeseni> v;
        QStringList rol_desenleri;
        for (const Tanim& t : roller) {
            v.push_back({TrDesen(QString::fromUtf16(t.desen) + QStringLiteral("\\s*:")),
                         QString::fromUtf16(t.rol), false});
            rol_desenleri.append(QString::fromUtf16(t.desen));
        }
        // A representative named after a role ("MÜŞTEKİ VEKİLİ :", "ŞÜPHELİ MÜDAFİİ :"); listed before the
        // bare labels, so that at one start the longer label is kept.
        const QString rol_oneki = QStringLiteral("(?:") + rol_desenleri.join(u'|') + QStringLiteral(")\\s+");
        v.push_back(
            {TrDesen(rol_oneki + QStringLiteral("vekil(?:i|leri)?\\s*:")), QStringLiteral("Vekil"), true});
        v.push_back(
            {TrDesen(rol_oneki + QStringLiteral("müdafi(?:i|leri)?\\s*:")), QStringLiteral("Müdafii"), true});
        v.push_back(
            {TrDesen(rol_oneki + QStringLiteral("vel[iı](?:si|leri)?\\s*:")), QStringLiteral("Veli"), true});
        for (const Tanim& t : temsilciler) {
            v.push_back({TrDesen(QString::fromUtf16(t.desen) + QStringLiteral("\\s*:")),
                         QString::fromUtf16(t.rol), true});
        }
        // Persons of the proceedings who are no party: their section holds none.
        for (const char16_t* d : {u"tercüman[ıi]?", u"bilirkişi(?:ler)?", u"tanık(?:lar)?", u"uzlaştırmacı",
                                  u"zabıt katibi", u"katip", u"hakim", u"davacı", u"cumhuriyet savcısı"}) {
            EtiketDeseni e{TrDesen(QString::fromUtf16(d) + QStringLiteral("\\s*:")), QString(), false};
            e.taraf_degil = true;
            v.push_back(e);
        }
        return v;
    }();
    return desenler;
}

// Where the occurrence of a label found at `bas` really starts: at the start of the text, at the space
// before it, or (role labels) at the numbering "2-" / "2." before it. -1 when it stands elsewhere.
qsizetype etiket_basi(const QString& metin, qsizetype bas, bool temsilci) {
    if (bas == 0) {
        return 0;
    }
    const QChar once = metin[bas - 1];
    if (once.isSpace()) {
        return bas - 1;
    }
    if (!temsilci && (once == u'-' || once == u'.') && bas >= 2 && metin[bas - 2].isDigit()) {
        qsizetype b = bas - 2;
        while (b > 0 && metin[b - 1].isDigit()) {
            --b;
        }
        return b;
    }
    return -1;
}

// True when the line opens with a party's or a representative's label ("MÜŞTEKİ :", "2- ŞÜPHELİ :").
bool rol_satiri_mi(const TrMetin& satir) {
    static const TrDesen numara(QStringLiteral("^(?:\\d+\\s*[-.)]?\\s*)?"));
    const TrEslesme n = numara.ara(satir);
    const qsizetype bas = n.var() ? n.son() : 0;
    for (const EtiketDeseni& d : etiket_desenleri()) {
        if (!d.taraf_degil && d.desen.burada(satir, bas).var()) {
            return true;
        }
    }
    return false;
}

std::vector<EtiketYeri> etiketleri_bul(const TrMetin& m) {
    std::vector<EtiketYeri> hepsi;
    for (const EtiketDeseni& d : etiket_desenleri()) {
        qsizetype konum = 0;
        while (true) {
            const TrEslesme e = d.desen.ara(m, konum);
            if (!e.var()) {
                break;
            }
            const qsizetype bas = etiket_basi(m.asil(), e.bas(), d.temsilci);
            if (bas < 0) {
                konum = e.bas() + 1;
                continue;
            }
            hepsi.push_back({bas, e.son(), d.rol, d.temsilci, d.taraf_degil});
            konum = e.son();
        }
    }
    std::stable_sort(hepsi.begin(), hepsi.end(),
                     [](const EtiketYeri& a, const EtiketYeri& b) { return a.bas < b.bas; });
    std::vector<EtiketYeri> tutulan;
    for (const EtiketYeri& y : hepsi) {
        if (tutulan.empty() || y.bas >= tutulan.back().son) {
            tutulan.push_back(y);
        }
    }
    return tutulan;
}

// ---- R9: persons of a section ----

QStringList kisilere_bol(const QString& bolum) {
    // A marker's number has one or two digits, so the ")" after an identity number in brackets ends no
    // item; numbering inside an address ("5. Sok.", "2. Etap", "3. Ada") is no marker.
    static const TrDesen isaret(
        QStringLiteral("\\s\\d{1,2}[-).]\\s(?!(?:sk|sok|cd|cad|blv|mh|mah|no|kat|daire|"
                       "blok|ap|sokak|sokağı|cadde|caddesi|bulvarı|"
                       "mahallesi|etap|kısım|bölge|levent|ada|parsel|km|"
                       "sitesi|giriş)\\b)"));
    const TrMetin m(u' ' + bolum);
    QStringList parcalar;
    qsizetype son = 0;
    for (const TrEslesme& e : isaret.hepsi(m)) {
        parcalar.append(m.parca(son, e.bas()));
        son = e.son();
    }
    parcalar.append(m.parca(son, m.uzunluk()));
    return parcalar;
}

QString numarasiz(const QString& metin) {
    static const QRegularExpression numara(QStringLiteral("^\\d+[-.\\s]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return metin.trimmed().remove(numara).trimmed();
}

// A name keeps no trailing "," or ";".
QString ad_temizle(const QString& ad) {
    QString s = numarasiz(ad);
    while (!s.isEmpty() && (s.back() == u',' || s.back() == u';' || s.back().isSpace())) {
        s.chop(1);
    }
    return s;
}

QString baba_bul(const TrMetin& m) {
    static const TrDesen oglu(QStringLiteral("(?<=\\w)\\s+(?:oğlu|oglu|kızı)"));
    const TrEslesme e = oglu.ara(m);
    if (!e.var()) {
        return {};
    }
    // The run of letters and spaces in front of it; a digit ends it like any other sign.
    const QString& s = m.asil();
    qsizetype b = e.bas();
    while (b > 0 && (s[b - 1].isSpace() || (kelime_karakteri(s[b - 1]) && !s[b - 1].isNumber()))) {
        --b;
    }
    return s.mid(b, e.bas() - b).trimmed();
}

QString anne_bul(const TrMetin& m) {
    // "Oğlu" as a word of its own: a surname such as "KARAOĞLU" opens no parents' text.
    static const TrDesen oglu(QStringLiteral("(?<!\\w)(?:oğlu|oglu|kızı)\\s+"));
    static const TrDesen olma(QStringLiteral("['´`’](?:den|dan|ten|tan) olma"));
    const TrEslesme o = oglu.ara(m);
    if (o.var()) {
        const TrEslesme d = olma.ara(m, o.son());
        if (d.var()) {
            return m.parca(o.son(), d.bas()).trimmed();
        }
    }
    // The run of word characters and spaces in front of the first "'den olma" that has one.
    const QString& s = m.asil();
    for (const TrEslesme& d : olma.hepsi(m)) {
        qsizetype b = d.bas();
        while (b > 0 && (kelime_karakteri(s[b - 1]) || s[b - 1].isSpace())) {
            --b;
        }
        while (b < d.bas() && s[b].isSpace()) {
            ++b;
        }
        if (b < d.bas()) {
            return s.mid(b, d.bas() - b).trimmed();
        }
    }
    return {};
}

QString adres_bul(const TrMetin& m) {
    static const TrDesen nufus(QStringLiteral("nüfus(?:a|una)\\s+kayıtlı\\s*"));
    static const TrDesen ikamet(QStringLiteral("\\s*(?:ikamet\\s+eder|oturur|adresinde)"));
    static const TrDesen suc(QStringLiteral("\\s*suç\\s*:"));
    static const TrDesen oturur(QStringLiteral("ikamet eder|oturur|adresinde"));

    QString adres;
    const TrEslesme n = nufus.ara(m);
    if (n.var()) {
        const TrEslesme i = ikamet.ara(m, n.son());
        if (i.var()) {
            adres = m.parca(n.son(), i.bas());
        } else {
            const TrEslesme s = suc.ara(m, n.son());
            adres = m.parca(n.son(), s.var() ? s.bas() : m.uzunluk());
        }
    } else {
        const TrEslesme o = oturur.ara(m);
        QString once = o.var() ? m.parca(0, o.bas()) : m.asil();
        // Without a registry place the address follows the person's own fields: it starts after the last
        // of "… doğumlu", "… olma", "… uyruklu", the identity number and a passport number.
        static const TrDesen kisi_alani(QStringLiteral(
            "(?:doğumlu|dogumlu|olma|uyruklu|pasaport\\s*(?:no|numarası)?\\s*[:.]?\\s*[A-Z0-9]+|"
            "\\b(?:T\\.C\\.|TC)[^,;]{0,20}?\\d{11}\\)?)\\s*[,;]"));
        const QList<TrEslesme> alanlar = kisi_alani.hepsi(TrMetin(once));
        if (!alanlar.isEmpty() && o.var()) {
            once = once.mid(alanlar.last().son());
        }
        const QStringList kelimeler = once.split(ic::bosluk_dizisi(), Qt::SkipEmptyParts);
        adres = kelimeler.mid(std::max<qsizetype>(0, kelimeler.size() - 15)).join(u' ');
    }

    static const TrDesen tarih(QStringLiteral("\\btarih\\b"));
    static const TrDesen dogumlu(QStringLiteral("(?:\\d{2}[./]\\d{2}[./]\\d{4}\\s*)?(?:doğumlu|dogumlu)"));
    // "(?<!\S)" lets the long form start only where a run of non-space characters starts, which is where
    // its leftmost match starts anyway, and keeps the search linear on long runs.
    static const TrDesen olma(QStringLiteral("(?<!\\S)\\S+['´`’](?:den|dan|ten|tan)\\s*olma|olma"));
    static const TrDesen akrabalik(QStringLiteral("\\b(?:oğlu|oglu|kızı|çocuğu|çocugu)\\b"));
    for (const TrDesen* d : {&tarih, &dogumlu, &olma, &akrabalik}) {
        adres = d->degistir(TrMetin(adres), QString());
    }
    qsizetype b = 0;
    while (b < adres.size() && (adres[b].isSpace() || QStringView(u".,-:;").contains(adres[b]))) {
        ++b;
    }
    return adres.mid(b).trimmed();
}

// The phone after "Tel", "Gsm" or "Telefon": "+90" with or without spaces, a bracketed area code with or
// without its "0" ("0 (536) …", "(0532) …"), a foreign number with its country code, or digits with
// spaces or hyphens ("0546-209-33-71"). The value is its digits, at most "0" and ten (or "90" and ten), so
// the number of a following item is never glued on.
QString telefon_bul(const TrMetin& m) {
    static const TrDesen tel(QStringLiteral(
        "(?:tel|gsm|telefon)\\s*:?\\s*((?:\\+\\s*9\\s*0|0)?\\s*\\(\\s*0?\\d{3}\\s*\\)(?:[\\d\\s]|-(?=\\d))+|"
        "\\+\\s*9\\s*0[\\d\\s]+|\\+\\s*\\d[\\d\\s]+|\\d(?:[\\d\\s]|-(?=\\d))+)"));
    const TrEslesme e = tel.ara(m);
    if (!e.var()) {
        return {};
    }
    // a foreign number keeps its country code: "+49 151 2345 6789" gives "+4915123456789"
    if (const auto yabanci = yapi::yabanci_telefon(m.parca(e.bas(1), std::min(m.uzunluk(), e.bas(1) + 24)))) {
        if (m.asil()[e.bas(1)] == u'+') {
            return *yabanci;
        }
    }
    QString rakamlar;
    for (const QChar c : e.metin(1)) {
        if (c.isDigit()) {
            rakamlar.append(c);
        }
    }
    const qsizetype en_cok = rakamlar.startsWith(QStringLiteral("90")) && rakamlar.size() >= 12 ? 12
                             : rakamlar.startsWith(u'0')                                        ? 11
                                                                                                : 10;
    rakamlar.truncate(en_cok);
    return rakamlar;
}

// A company acting through a person: "X LİMİTED ŞİRKETİ (Vergi No: …) adına yetkili Y (TC: …)", "X A.Ş.,
// Vergi No: …, <address> adresinde mukim, şirketi temsilen müdür Y (TC: …)". The company is the party,
// with its tax number; the person goes to the representative cell.
std::optional<TarafGirdisi> sirket_oku(const QString& parca, const QString& rol) {
    static const TrDesen vergi(
        QStringLiteral("(?:vergi\\s*(?:kimlik)?\\s*(?:no|numarası)|vkn)\\s*[:.]?\\s*(\\d{10})(?!\\d)"));
    static const TrDesen kisi(QStringLiteral("(?:adına|şirketi|şirket)?\\s*(?:yetkilisi|yetkili|temsilen|"
                                             "temsilcisi)\\s+(?:(?:müdür|müdürü|yönetici|"
                                             "yöneticisi|başkanı|ortak|ortağı|yetkili)\\s+)?([^(,]+?)\\s*\\("
                                             "\\s*(?:T\\.C\\.|TC)\\s*(?:kimlik\\s*no)?\\s*:?\\s*"
                                             "(\\d{11})\\s*\\)"));
    const TrMetin m(parca);
    const TrEslesme v = vergi.ara(m);
    if (!v.var()) {
        return std::nullopt;
    }
    const TrEslesme y = kisi.ara(m);
    if (!y.var()) {
        return std::nullopt;
    }
    TarafGirdisi k;
    k.tur = rol;
    k.tckn = v.metin(1);
    qsizetype ad_sonu = parca.size();
    for (const QChar c : {QChar(u'('), QChar(u',')}) {
        const qsizetype i = parca.indexOf(c);
        if (i > 0) {
            ad_sonu = std::min(ad_sonu, i);
        }
    }
    k.ad_soyad = ad_temizle(parca.left(std::min(ad_sonu, v.bas())));
    if (k.ad_soyad.isEmpty()) {
        return std::nullopt;
    }
    k.vekil =
        QStringLiteral("Yetkili: ") + y.metin(1).trimmed() + QStringLiteral(" (TC: ") + y.metin(2) + u')';
    // The address is what is left once the name, the tax number and the person are taken out.
    QString kalan = parca.mid(ad_sonu);
    kalan = kisi.degistir(TrMetin(kalan), QStringLiteral(","));
    kalan = vergi.degistir(TrMetin(kalan), QStringLiteral(","));
    static const TrDesen mersis(QStringLiteral("mersis\\s*(?:no)?\\s*[:.]?\\s*\\d+"));
    kalan = mersis.degistir(TrMetin(kalan), QStringLiteral(","));
    static const QRegularExpression parantez(QStringLiteral("[()]"));
    kalan.replace(parantez, QStringLiteral(","));
    static const TrDesen tel(QStringLiteral("\\b(?:tel|gsm|telefon)\\b.*$"));
    kalan = tel.degistir(TrMetin(kalan), QString());
    static const TrDesen mukim(QStringLiteral("\\s*(?:adresinde|adresli)\\b.*$"));
    kalan = mukim.degistir(TrMetin(kalan), QString());
    QStringList parcalar;
    for (const QString& p : kalan.split(u',')) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) {
            parcalar << t;
        }
    }
    k.adres = parcalar.join(QStringLiteral(", "));
    while (k.adres.endsWith(u'.') || k.adres.endsWith(u',')) {
        k.adres.chop(1);
    }
    k.telefon = telefon_bul(m);
    return k;
}

// Reads one piece of a section into a party entry; no value when the piece names no one.
std::optional<TarafGirdisi> kisi_oku(const QString& parca, const QString& rol) {
    const TrMetin m(parca);
    // "TC" and "T.C." as written; "Kimlik No" in any case, also after them ("T.C. Kimlik No", "TC KİMLİK
    // NO").
    static const QString kimlik = QStringLiteral("[Kk][İIıi][Mm][Ll][İIıi][Kk]\\s*[Nn][Oo]\\.?");
    static const TrDesen tc(QStringLiteral("(?:T\\.C\\.K\\.N\\.|TCKN|(?:T\\.C\\.|TC)(?:\\s*") + kimlik +
                                QStringLiteral(")?|") + kimlik + QStringLiteral(")\\s*:?\\s*(\\d{11})"),
                            DUYARLI);
    static const TrDesen yasak(QStringLiteral("\\b(?:suc|suç|basit|yaralama)\\b"));
    static const TrDesen dogum(QStringLiteral("(\\d{2}/\\d{2}/\\d{4})\\s*(?:doğumlu|dogumlu)"), DUYARLI);
    // "15.06.2010 Tepebaşı doğumlu": a date with dots, and the place of birth between it and the word
    static const TrDesen dogum_yerli(
        QStringLiteral(
            "(\\d{2})[./](\\d{2})[./](\\d{4})\\s*(?:[\\p{Lu}][\\p{L}\\p{M}]*\\s+){0,2}(?:doğumlu|dogumlu)"),
        DUYARLI);
    static const TrDesen pasaport(
        QStringLiteral("pasaport\\s*(?:no|numarası)?\\s*[:.]?\\s*([A-Z0-9]{6,12})\\b"));

    TarafGirdisi k;
    k.tur = rol;
    if (const std::optional<TarafGirdisi> sirket = sirket_oku(parca, rol)) {
        return sirket;
    }
    const TrEslesme t = tc.ara(m);
    if (t.var()) {
        k.tckn = t.metin(1);
        QString ad = parca.left(t.bas());
        const qsizetype iki_nokta = ad.lastIndexOf(u':');
        if (iki_nokta >= 0) {
            ad = ad.mid(iki_nokta + 1);
        }
        const qsizetype parantez = ad.indexOf(u'(');
        if (parantez >= 0) {
            ad.truncate(parantez);
        }
        k.ad_soyad = ad_temizle(ad);
    } else {
        // the name ends at the first comma, and before a bracketed note ("Av. X (CMK)")
        const qsizetype virgul = parca.indexOf(u',');
        QString ad = virgul >= 0 ? parca.left(virgul) : parca;
        const qsizetype parantez = ad.indexOf(u'(');
        if (parantez > 0) {
            ad.truncate(parantez);
        }
        k.ad_soyad = ad_temizle(ad);
    }
    if (k.ad_soyad.isEmpty()) {
        return std::nullopt;
    }
    // An offence line is no person; a name that merely holds those letters ("SUCUOĞLU") is one.
    if (yasak.eslesir(TrMetin(k.ad_soyad))) {
        return std::nullopt;
    }
    if (k.tckn.isEmpty()) {
        // a foreign national's passport number stands for the identity number
        const TrEslesme p = pasaport.ara(m);
        if (p.var()) {
            k.tckn = p.metin(1);
        }
    }
    k.baba = baba_bul(m);
    k.anne = anne_bul(m);
    // "Serkan ve Derya oğlu": the father and the mother
    static const TrDesen ve(QStringLiteral("^(.+?)\\s+ve\\s+(.+)$"));
    if (const TrEslesme v = ve.ara(TrMetin(k.baba)); v.var()) {
        if (k.anne.isEmpty()) {
            k.anne = v.metin(2).trimmed();
        }
        k.baba = v.metin(1).trimmed();
    }
    const TrEslesme d = dogum.ara(m);
    if (d.var()) {
        k.dogum = d.metin(1);
    } else if (const TrEslesme dy = dogum_yerli.ara(m); dy.var()) {
        k.dogum = dy.metin(1) + u'/' + dy.metin(2) + u'/' + dy.metin(3);
    }
    k.adres = adres_bul(m);
    k.telefon = telefon_bul(m);
    return k;
}

// The party list being built, with the first party of every identity number and the representative
// items of every party at hand, so that a long text with many persons is placed in linear time.
class TarafListesi {
public:
    void yerlestir(const TarafGirdisi& k, bool temsilci) {
        if (temsilci && !liste_.isEmpty()) {
            const qsizetype son = liste_.size() - 1;
            const QString kalem =
                k.tur + QStringLiteral(": ") + k.ad_soyad + QStringLiteral(" (TC: ") + k.tckn + u')';
            // the party's text is made of these items alone, so an item stands in it when it is one of them
            if (kalemler_[son].contains(kalem)) {
                return;
            }
            kalemler_[son].insert(kalem);
            QString& vekil = liste_[son].vekil;
            if (!vekil.isEmpty()) {
                vekil += QStringLiteral(" / ");
            }
            vekil += kalem;
            return;
        }
        if (!k.tckn.isEmpty()) {
            const auto ilk = tckn_ilk_.constFind(k.tckn);
            if (ilk != tckn_ilk_.cend()) {
                TarafGirdisi& p = liste_[*ilk];
                if (p.telefon.isEmpty()) {
                    p.telefon = k.telefon;
                }
                if (p.baba.isEmpty()) {
                    p.baba = k.baba;
                }
                if (p.anne.isEmpty()) {
                    p.anne = k.anne;
                }
                if (k.adres.size() > p.adres.size()) {
                    p.adres = k.adres;
                }
                return;
            }
            tckn_ilk_.insert(k.tckn, liste_.size());
        }
        liste_.append(k);
    }

    QList<TarafGirdisi> liste() const { return liste_; }

private:
    QList<TarafGirdisi> liste_;
    QHash<QString, qsizetype> tckn_ilk_;
    QHash<qsizetype, QSet<QString>> kalemler_;
};

// A bar association's text in a piece: "(X Barosu Sicil No …)" in brackets, or ", X Barosu" with its
// registry number; the person in the piece stays.
QString baro_metnini_sil(const QString& parca) {
    static const TrDesen parantezli(QStringLiteral("\\s*\\([^()]*barosu[^()]*\\)"));
    // after a separator the city may have two words; without one, the word before "Barosu" is the city
    static const TrDesen duz(
        QStringLiteral("(?:\\s*[,;–-]\\s*(?:[\\p{L}\\p{M}]+\\s+){0,2}|\\s+[\\p{L}\\p{M}]+\\s+)barosu\\b"
                       "(?:\\s*sicil\\s*(?:no)?\\s*[:.]?\\s*\\d*)?"));
    QString s = parantezli.degistir(TrMetin(parca), QString());
    return duz.degistir(TrMetin(s), QString());
}

// The parties of a table, each row one party with its cells as written.
void tablodan_taraflar(const yapi::Tablo& t, TarafListesi& liste) {
    for (const auto& satir : t.satirlar) {
        TarafGirdisi k;
        for (const auto& [anahtar, deger] : satir) {
            if (anahtar == QStringLiteral("tur")) {
                k.tur = tablo_rolu(deger).value_or(deger);
            } else if (anahtar == QStringLiteral("ad_soyad")) {
                k.ad_soyad = deger;
            } else if (anahtar == QStringLiteral("tckn")) {
                k.tckn = deger;
            } else if (anahtar == QStringLiteral("baba")) {
                k.baba = deger;
            } else if (anahtar == QStringLiteral("anne")) {
                k.anne = deger;
            } else if (anahtar == QStringLiteral("dogum")) {
                k.dogum = QString(deger).replace(u'.', u'/');
            } else if (anahtar == QStringLiteral("adres")) {
                k.adres = deger;
            } else if (anahtar == QStringLiteral("telefon")) {
                for (const QChar c : deger) {
                    if (c.isDigit() || (c == u'+' && k.telefon.isEmpty())) {
                        k.telefon.append(c);
                    }
                }
            } else if (anahtar == QStringLiteral("vekil") && !deger.isEmpty()) {
                k.vekil = QStringLiteral("Vekil: ") + deger + QStringLiteral(" (TC: )");
            }
        }
        if (!k.ad_soyad.isEmpty()) {
            liste.yerlestir(k, false);
        }
    }
}

QList<TarafGirdisi> taraflari_bul(const TrMetin& m, const Yapi& y) {
    TarafListesi liste;
    const std::vector<EtiketYeri> etiketler = etiketleri_bul(m);
    std::optional<QString> son_rol; // the role of the last party section, if any
    std::size_t sonraki_tablo = 0;
    auto tablolari_yerlestir = [&](qsizetype konum) {
        while (sonraki_tablo < y.tablolar.size() && y.bas[y.tablolar[sonraki_tablo].ilk_satir] <= konum) {
            tablodan_taraflar(y.tablolar[sonraki_tablo++], liste);
        }
    };
    for (std::size_t i = 0; i < etiketler.size(); ++i) {
        const EtiketYeri& e = etiketler[i];
        tablolari_yerlestir(e.bas);
        // A section ends at the next label of any kind: a party's, or one that opens a line and belongs
        // to no party (offence, court orders, interpreter, signature, page furniture).
        const qsizetype son =
            sonraki_durak(y, e.son - 1, i + 1 < etiketler.size() ? etiketler[i + 1].bas : m.uzunluk());
        if (e.taraf_degil) {
            continue;
        }
        const QString bolum = m.parca(e.son, son).trimmed();
        if (!e.temsilci) {
            son_rol = e.rol;
        }
        // A representative section names one person; within a party section, the pieces after that person
        // are parties of that section again ("1- A … VEKİLİ : Av. B 2- C …"). A further lawyer ("Av. …")
        // of a numbered list of representatives stays a representative.
        static const TrDesen avukat(QStringLiteral("^(?:av\\.|avukat\\b)"));
        bool temsilci_bulundu = false;
        for (const QString& ham : kisilere_bol(bolum)) {
            const QString parca = baro_metnini_sil(ham).trimmed();
            if (kod_noktasi_sayisi(parca) < 5) {
                continue;
            }
            const bool temsilci =
                e.temsilci && (!temsilci_bulundu || !son_rol || avukat.eslesir(TrMetin(numarasiz(parca))));
            const QString rol = temsilci || !son_rol ? e.rol : *son_rol;
            if (const std::optional<TarafGirdisi> k = kisi_oku(parca, rol)) {
                liste.yerlestir(*k, temsilci);
                temsilci_bulundu = temsilci_bulundu || temsilci;
            }
        }
    }
    tablolari_yerlestir(m.uzunluk());
    return liste.liste();
}

} // namespace

DoldurmaSonucu verileri_cek_uzl(const QString& birlesik_metin) {
    DoldurmaSonucu sonuc;
    // Text read from some PDF files holds decomposed letters (S and a combining cedilla): matched composed.
    QString metin = nfc_bicimi(birlesik_metin);
    // Capitals of Turkish text read with the Western European code page.
    metin.replace(u'Ý', u'İ').replace(u'Þ', u'Ş').replace(u'Ð', u'Ğ');
    if (kod_noktasi_sayisi(metin.trimmed()) < 10) {
        sonuc.mesaj = DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Uyarı"), QStringLiteral("Veri yok.")};
        return sonuc;
    }
    sonuc.uygulanir = true;
    sonuc.sayfa_temizlenir = true;
    try {
        const Yapi y = yapi_oku(metin);
        QString tek;
        {
            QStringList parcalar;
            for (const TrMetin& satir : y.satirlar) {
                parcalar.append(satir.asil());
            }
            tek = parcalar.join(u' ');
        }
        const TrMetin m(tek);
        auto yaz = [&sonuc](const char* anahtar, const QString& deger) {
            if (!deger.isEmpty()) {
                sonuc.alanlar.insert(QString::fromLatin1(anahtar), deger);
            }
        };

        QString savcilik = savcilik_satirdan(y);
        if (savcilik.isEmpty()) {
            savcilik = savcilik_bul(m);
            // the loose rule's value spans at most a heading, never a court's lines above the office
            if (savcilik.split(u' ', Qt::SkipEmptyParts).size() > 5) {
                savcilik.clear();
            }
        }
        yaz("bassavcilik", savcilik);

        static const TrDesen numara(QStringLiteral("202\\d/\\d+"));
        static const TrDesen sorusturma(QStringLiteral(
            "(?:Soruşturma|Sor\\.?|Hazırlık)\\s*(?:No|Numarası|Evrak No)\\s*[:.]?\\s*(\\d{4}/\\d+)|"
            "(\\d{4}/\\d+)\\s+(?:Soruşturma|Sor\\.|Hazırlık)(?![\\p{L}\\p{M}])"
            "(?!\\s*(?:No|Numarası|Dosya|Evrak)(?![\\p{L}\\p{M}]))"));
        static const TrDesen uzlastirma(QStringLiteral(
            "(?:Uzlaştırma|Uzlaşma|Büro|Uzl\\.?)\\s*(?:No|Numarası|Dosya No)\\s*[:.]?\\s*(\\d{4}/\\d+)|"
            "(\\d{4}/\\d+)\\s+(?:Uzlaştırma|Uzl\\.)(?![\\p{L}\\p{M}])"
            "(?!\\s*(?:No|Numarası|Dosya|Bürosu)(?![\\p{L}\\p{M}]))"));
        static const TrDesen esas(QStringLiteral("Esas\\s*(?:No|Numarası)\\s*[:.]?\\s*(\\d{4}/\\d+)|(\\d{4}/"
                                                 "\\d+)\\s+(?:Esas|E\\.)(?![\\p{L}\\p{M}])"
                                                 "(?!\\s*(?:No|Numarası)(?![\\p{L}\\p{M}]))"));
        // A number written beside a label of another kind (a docket, an indictment, a decision) is never
        // guessed into the investigation or conciliation number.
        static const TrDesen baska_etiket_once(QStringLiteral(
            "(?:Esas|İddianame|Karar|Sayı|Dosya|Soruşturma|Uzlaştırma|Büro|Hazırlık|Sor|Uzl|İcra|Talimat)"
            "\\.?\\s*(?:No|Numarası|Numaralı)?\\s*[:.]?\\s*$"));
        static const TrDesen baska_etiket_sonra(
            QStringLiteral("^\\s*(?:Esas|E\\.|K\\.|Karar|İddianame|Soruşturma|Sor\\.|Uzlaştırma|Uzl\\.|"
                           "Hazırlık|İcra|D\\.İş|Talimat)"
                           "(?![\\p{L}\\p{M}])"));
        auto iki_gruptan = [](const TrEslesme& e) { return e.yakalandi(1) ? e.metin(1) : e.metin(2); };
        QList<QString> serbest;
        const QList<TrEslesme> numaralar = numara.hepsi(m);
        bool son_serbest = false;
        for (const TrEslesme& e : numaralar) {
            const TrMetin once(m.parca(std::max<qsizetype>(0, e.bas() - 30), e.bas()));
            const TrMetin sonra(m.parca(e.son(), std::min(m.uzunluk(), e.son() + 20)));
            son_serbest = !baska_etiket_once.eslesir(once) && !baska_etiket_sonra.eslesir(sonra);
            if (son_serbest) {
                serbest.append(e.metin());
            }
        }
        const TrEslesme so = sorusturma.ara(m);
        QString sorusturma_no = so.var() ? iki_gruptan(so) : QString();
        if (sorusturma_no.isEmpty() && !serbest.isEmpty()) {
            sorusturma_no = serbest.first();
        }
        yaz("sorusturma_no", sorusturma_no);
        const TrEslesme uz = uzlastirma.ara(m);
        QString uzlastirma_no = uz.var() ? iki_gruptan(uz) : QString();
        // the last of two or more numbers, when no label of another kind stands beside it
        if (uzlastirma_no.isEmpty() && numaralar.size() >= 2 && son_serbest &&
            numaralar.last().metin() != sorusturma_no) {
            uzlastirma_no = numaralar.last().metin();
        }
        yaz("uzlastirma_no", uzlastirma_no);
        const TrEslesme es = esas.ara(m);
        if (es.var()) {
            yaz("esas_no", iki_gruptan(es));
        }

        yaz("gorevlendirme_tarihi", gorevlendirme_tarihi_bul(m));
        yaz("suc", suc_bul(m, y));
        sonuc.konu = ozet_bul(m, y);
        sonuc.taraflar_listesi = taraflari_bul(m, y);
    } catch (const std::exception& hata) {
        sonuc.mesaj = DoldurmaMesaji{MesajTuru::Hata, QStringLiteral("Oto-Doldur Hatası"),
                                     QStringLiteral("Veriler işlenirken hata oluştu.\n\n") +
                                         QString::fromLocal8Bit(hata.what())};
        return sonuc;
    }

    if (sonuc.taraflar_listesi.isEmpty()) {
        sonuc.mesaj = DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Uyarı"),
                                     QStringLiteral("Taraf bilgileri otomatik çekilemedi.")};
    } else {
        sonuc.mesaj = DoldurmaMesaji{MesajTuru::Bilgi, QStringLiteral("İşlem Tamam"),
                                     QStringLiteral("Uzlaştırma verileri ayıklandı.\n%1 taraf bulundu.")
                                         .arg(sonuc.taraflar_listesi.size())};
    }
    return sonuc;
}

} // namespace mirvelta::doldurma
