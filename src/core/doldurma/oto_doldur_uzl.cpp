// Auto-fill of the conciliation new-case page from the text of referral documents.
//
// The text is first made one line (every white-space run one space); every rule then runs on that text.
// Rules that the wording calls "the shortest text up to X" are found in two plain searches (the start,
// then the first X after it) rather than with a lazy quantifier, so that a long text without X is read
// once and not once per possible start.

#include "oto_doldur.h"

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

QString etiketli_numara(const TrMetin& m, const TrDesen& desen) {
    const TrEslesme e = desen.ara(m);
    return e.var() ? e.metin(1) : QString();
}

// True when the text in front of bas, without the spaces, colons and dots (dotted leaders) before bas,
// ends with one of the labels (ignoring case).
bool etiketten_sonra(const TrMetin& m, qsizetype bas, std::initializer_list<QStringView> etiketler) {
    const QString& k = m.katli();
    qsizetype son = bas;
    while (son > 0 && (k[son - 1].isSpace() || k[son - 1] == u':' || k[son - 1] == u'.')) {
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

// The assignment date: a labelled one wins; otherwise the latest date that is no deadline ("en geç …",
// "… tarihine kadar"), offence, proposal, reply or birth date.
QString gorevlendirme_tarihi_bul(const TrMetin& m) {
    static const TrDesen tarih(QStringLiteral("(\\d{1,2})\\s*[./-]\\s*(\\d{1,2})\\s*[./-]\\s*(202\\d)"));
    static const TrDesen kadar(QStringLiteral("\\s*tarihine\\s+kadar"));
    static const TrDesen en_gec(QStringLiteral("en\\s+geç\\s*$"));
    static const TrDesen dogumlu(QStringLiteral("\\s*(?:doğumlu|dogumlu)"));
    std::optional<QDate> en_gec_etiketli;
    std::optional<QDate> en_gec_tarih;
    for (const TrEslesme& e : tarih.hepsi(m)) {
        const QDate d(e.metin(3).toInt(), e.metin(2).toInt(), e.metin(1).toInt());
        if (!d.isValid() || d.year() == 2020) {
            continue;
        }
        if (etiketten_sonra(m, e.bas(),
                            {u"Görevlendirme Tarihi", u"Görevlendirme", u"Tevdi Tarihi", u"Havale Tarihi"})) {
            if (!en_gec_etiketli || d > *en_gec_etiketli) {
                en_gec_etiketli = d;
            }
            continue;
        }
        const TrMetin once(m.parca(std::max<qsizetype>(0, e.bas() - 40), e.bas()));
        if (kadar.burada(m, e.son()).var() || dogumlu.burada(m, e.son()).var() || en_gec.eslesir(once) ||
            etiketten_sonra(
                m, e.bas(),
                {u"Suç Tarihi", u"Teklif Tarihi", u"Cevap Tarihi", u"Doğum Tarihi", u"doğumlu"})) {
            continue;
        }
        if (!en_gec_tarih || d > *en_gec_tarih) {
            en_gec_tarih = d;
        }
    }
    const std::optional<QDate> secilen = en_gec_etiketli ? en_gec_etiketli : en_gec_tarih;
    return secilen ? secilen->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ---- R6: offence ----

QString suc_bul(const TrMetin& m) {
    // Dotted leaders between the label and its colon ("SUÇ.......:") belong to the label.
    static const TrDesen yer(QStringLiteral("suç\\s*\\.*\\s*[:.]\\s*"));
    static const TrDesen durdurucu(
        QStringLiteral(" suç tarihi| sevk| kanun| gözaltı| yakalama| \\d+[-.] |t\\.c\\.|davacı"));
    static const QRegularExpression madde(QStringLiteral(" \\d+[-.]"),
                                          QRegularExpression::UseUnicodePropertiesOption);

    QStringList tutulan;
    qsizetype konum = 0;
    while (true) {
        const TrEslesme y = yer.ara(m, konum);
        if (!y.var()) {
            break;
        }
        // The value ends at the first stopper; a place with no stopper after it (and so every later
        // place) yields nothing.
        const TrEslesme d = durdurucu.ara(m, y.son());
        if (!d.var()) {
            break;
        }
        konum = d.bas();
        QString deger = m.parca(y.son(), d.bas());
        const qsizetype parantez = deger.indexOf(u'(');
        if (parantez >= 0) {
            deger.truncate(parantez);
        }
        const qsizetype numara = deger.indexOf(madde);
        if (numara >= 0) {
            deger.truncate(numara);
        }
        deger.remove(u':');
        deger = deger.trimmed();
        if (kod_noktasi_sayisi(deger) <= 2) {
            continue;
        }
        const bool onceden_var = std::any_of(tutulan.cbegin(), tutulan.cend(),
                                             [&](const QString& t) { return tr_esit(t, deger); });
        if (!onceden_var) {
            tutulan.append(deger);
        }
    }
    return baslik_harfleri(tutulan.join(QStringLiteral(", ")));
}

// ---- R7: summary ----

QString ozet_bul(const TrMetin& m) {
    qsizetype bas = -1;
    for (const QStringView capa : {QStringView(u"SORUŞTURMA EVRAKI İNCELENDİ"), QStringView(u"OLAYIN ÖZETİ"),
                                   QStringView(u"GÖNDERME KARARI")}) {
        const qsizetype i = m.bul(capa);
        if (i >= 0) {
            bas = i + capa.size();
            break;
        }
    }
    if (bas < 0) {
        return QStringLiteral("Özet otomatik ayrıştırılamadı.");
    }
    qsizetype son = ilk_gecen(m,
                              {u"Şüpheli hakkında isnat edilen", u"Müşteki şüpheliler hakkında",
                               u"5271 sayılı Kanunun", u"kamu davası açılmadan önce", u"Uzlaşma teklifi"},
                              bas);
    if (son < 0) {
        son = m.uzunluk();
    }
    QString ozet = m.parca(bas, son).trimmed();

    {
        const TrMetin om(ozet);
        const qsizetype giris = ilk_gecen(
            om, {u"Yukarıda açık kimlik", u"Olay tarihinde", u"İddiaya göre", u"Müştekinin", u"Şüphelinin"});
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
};

struct EtiketYeri {
    qsizetype bas;
    qsizetype son;
    QString rol;
    bool temsilci;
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
            {u"mağdur(?:lar)?", u"Mağdur"},
            {u"suçtan zarar gören(?:ler)?", u"Müşteki"},
            {u"katılan(?:lar)?", u"Katılan"},
            {u"şüpheli(?:ler|lar)?", u"Şüpheli"},
            {u"sanık(?:lar)?", u"Sanık"},
            {u"suça sürüklenen çocuk(?:lar)?", u"SSÇ"},
            {u"s\\.s\\.ç(?:ler)?", u"SSÇ"},
            {u"ssç(?:ler)?", u"SSÇ"},
            {u"ihbar eden", u"İhbar Eden"},
        };
        const Tanim temsilciler[] = {
            {u"vekil", u"Vekil"},
            {u"vasi", u"Vasi"},
            {u"veli", u"Veli"},
            {u"müdafii", u"Müdafii"},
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
        v.push_back({TrDesen(rol_oneki + QStringLiteral("vekili?\\s*:")), QStringLiteral("Vekil"), true});
        v.push_back({TrDesen(rol_oneki + QStringLiteral("müdafii?\\s*:")), QStringLiteral("Müdafii"), true});
        for (const Tanim& t : temsilciler) {
            v.push_back({TrDesen(QString::fromUtf16(t.desen) + QStringLiteral("\\s*:")),
                         QString::fromUtf16(t.rol), true});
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
            hepsi.push_back({bas, e.son(), d.rol, d.temsilci});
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
        const QString once = o.var() ? m.parca(0, o.bas()) : m.asil();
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

// The phone after "Tel", "Gsm" or "Telefon": "+90" with or without spaces, a "0" before a bracketed area
// code, or digits and spaces. The value is its digits, at most "0" and ten (or "90" and ten), so the
// number of a following item is never glued on.
QString telefon_bul(const TrMetin& m) {
    static const TrDesen tel(
        QStringLiteral("(?:tel|gsm|telefon)\\s*:?\\s*((?:\\+\\s*9\\s*0|0)?\\s*\\(\\s*\\d{3}\\s*\\)[\\d\\s]+|"
                       "\\+\\s*9\\s*0[\\d\\s]+|\\d[\\d\\s]+)"));
    const TrEslesme e = tel.ara(m);
    if (!e.var()) {
        return {};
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

    TarafGirdisi k;
    k.tur = rol;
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
        const qsizetype virgul = parca.indexOf(u',');
        k.ad_soyad = ad_temizle(virgul >= 0 ? parca.left(virgul) : parca);
    }
    if (k.ad_soyad.isEmpty()) {
        return std::nullopt;
    }
    // An offence line is no person; a name that merely holds those letters ("SUCUOĞLU") is one.
    if (yasak.eslesir(TrMetin(k.ad_soyad))) {
        return std::nullopt;
    }
    k.baba = baba_bul(m);
    k.anne = anne_bul(m);
    const TrEslesme d = dogum.ara(m);
    if (d.var()) {
        k.dogum = d.metin(1);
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

QList<TarafGirdisi> taraflari_bul(const TrMetin& m) {
    TarafListesi liste;
    const std::vector<EtiketYeri> etiketler = etiketleri_bul(m);
    std::optional<QString> son_rol; // the role of the last party section, if any
    for (std::size_t i = 0; i < etiketler.size(); ++i) {
        const EtiketYeri& e = etiketler[i];
        const qsizetype son = i + 1 < etiketler.size() ? etiketler[i + 1].bas : m.uzunluk();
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
        const TrMetin m(bosluklari_teklestir(std::move(metin)));
        auto yaz = [&sonuc](const char* anahtar, const QString& deger) {
            if (!deger.isEmpty()) {
                sonuc.alanlar.insert(QString::fromLatin1(anahtar), deger);
            }
        };

        yaz("bassavcilik", savcilik_bul(m));

        static const TrDesen numara(QStringLiteral("202\\d/\\d+"));
        static const TrDesen sorusturma(QStringLiteral(
            "(?:Soruşturma|Sor|Hazırlık)\\s*(?:No|Numarası|Evrak No)\\s*[:.]?\\s*(\\d{4}/\\d+)"));
        static const TrDesen uzlastirma(QStringLiteral(
            "(?:Uzlaştırma|Uzlaşma|Büro)\\s*(?:No|Numarası|Dosya No)\\s*[:.]?\\s*(\\d{4}/\\d+)"));
        const QList<TrEslesme> numaralar = numara.hepsi(m);
        QString sorusturma_no = etiketli_numara(m, sorusturma);
        if (sorusturma_no.isEmpty() && !numaralar.isEmpty()) {
            sorusturma_no = numaralar.first().metin();
        }
        yaz("sorusturma_no", sorusturma_no);
        QString uzlastirma_no = etiketli_numara(m, uzlastirma);
        if (uzlastirma_no.isEmpty() && numaralar.size() >= 2) {
            uzlastirma_no = numaralar.last().metin();
        }
        yaz("uzlastirma_no", uzlastirma_no);

        yaz("gorevlendirme_tarihi", gorevlendirme_tarihi_bul(m));
        yaz("suc", suc_bul(m));
        sonuc.konu = ozet_bul(m);
        sonuc.taraflar_listesi = taraflari_bul(m);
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
