// Auto-fill of the mediation new-case page from the text of application documents.
//
// The text is read line by line: a header pass finds the office, the application number and date, the
// dispute kind and the subject; a party pass collects the persons of the applicant and opposing sections
// and merges them into the party list already on the page. Labels are found ignoring case, with I, ı, i
// and İ as one letter.

#include "oto_doldur.h"

#include "belge_yapisi.h"
#include "core/araclar/turkce_eslesme.h"
#include "core/araclar/yasal_sure.h"
#include "core/araclar/turkce_metin.h"
#include "doldurma_ic.h"
#include "metin_bicimi.h"

#include <QHash>

#include <algorithm>
#include <exception>

namespace mirvelta::doldurma {

namespace {

using ic::bosluklari_teklestir;
using ic::kod_noktasi_sayisi;

bool herhangi_biri(const TrMetin& satir, std::initializer_list<QStringView> igneler) {
    for (const QStringView igne : igneler) {
        if (satir.iceriyor(igne)) {
            return true;
        }
    }
    return false;
}

// The text after the first ":" (the whole line without one), trimmed, white-space runs made one space.
QString temiz_val(const QString& satir) {
    const qsizetype i = satir.indexOf(u':');
    return bosluklari_teklestir(i >= 0 ? satir.mid(i + 1) : satir).trimmed();
}

enum class Bolum { Yok, Basvurucu, Karsi };

struct BolumBasligi {
    Bolum bolum = Bolum::Yok;
    QString kalan;            // the text after the header on its line, read as the section's first line
    bool iki_noktali = false; // "BAŞVURUCU : …": the header's own colon came before `kalan`
};

// The section a header line opens, or none when the line is no header. A representative named after a
// party ("BAŞVURUCU VEKİLİ", "KARŞI TARAF VEKİLİ") heads no section.
std::optional<BolumBasligi> bolum_basligi(const TrMetin& satir) {
    struct Baslik {
        QStringView metin;
        Bolum bolum;
    };
    static const Baslik basliklar[] = {
        {u"BAŞVURU SAHİBİ", Bolum::Basvurucu}, {u"BAŞVURUCU", Bolum::Basvurucu},
        {u"KARŞI TARAF", Bolum::Karsi},        {u"DİĞER TARAF", Bolum::Karsi},
        {u"BAŞVURU BİLGİLERİ", Bolum::Yok},
    };
    static const TrDesen basvuran(QStringLiteral("^(?:\\d+\\s*[-.)]\\s*)?başvuran(?:lar)?\\b"));
    qsizetype son = -1;
    Bolum bolum = Bolum::Yok;
    for (const Baslik& b : basliklar) {
        // as a whole word with its plural ending, at the start of the line (after a numbering):
        // "Başvurucunun …" and "… ile karşı taraf arasında" in a paragraph open no section. Only the first
        // occurrence can stand at the start.
        qsizetype i = satir.bul(b.metin);
        if (i >= 0) {
            const QString& k = satir.katli();
            qsizetype son_harf = i + b.metin.size();
            if (k.mid(son_harf, 3) == tr_katla(u"LAR") || k.mid(son_harf, 3) == tr_katla(u"LER")) {
                son_harf += 3;
            }
            bool basta = true;
            for (qsizetype j = 0; j < i && basta; ++j) {
                basta = !k[j].isLetter();
            }
            if (!basta || (son_harf < k.size() && k[son_harf].isLetter())) {
                i = -1;
            }
        }
        if (i >= 0) {
            son = i + b.metin.size();
            bolum = b.bolum;
            break;
        }
    }
    if (son < 0) {
        const TrEslesme e = basvuran.ara(satir);
        if (!e.var()) {
            return std::nullopt;
        }
        son = e.son();
        bolum = Bolum::Basvurucu;
    }
    if (satir.bul(u"VEKİL", son) >= 0) {
        return std::nullopt;
    }
    // "KARŞI TARAFLAR :", "KARŞI TARAF 2 :", "BAŞVURUCU (Kiraya Veren) :": the plural ending, the number
    // and the bracketed note belong to the header.
    static const TrDesen ek(QStringLiteral("^(?:lar|ler)?\\s*(?:\\d+\\s*)?(?:\\([^()]*\\)\\s*)?(?::\\s*)?"));
    const QString geri = satir.asil().mid(son);
    const TrEslesme e = ek.ara(TrMetin(geri));
    QString kalan = geri.mid(e.var() ? e.son() : 0).trimmed();
    bool iki_noktali = e.var() && e.metin().contains(u':');
    if (kalan.startsWith(u':')) {
        kalan = kalan.mid(1).trimmed();
        iki_noktali = true;
    }
    return BolumBasligi{bolum, kalan, iki_noktali};
}

// Lines an address never takes in from its next line: field labels and section headers.
bool alan_etiketi_var(const TrMetin& satir) {
    return bolum_basligi(satir).has_value() || satir.iceriyor(u"VEKİL") ||
           herhangi_biri(satir, {u"ADI SOYADI", u"KURUM ADI", u"TC", u"T.C.", u"VERGİ", u"TEL", u"E-POSTA",
                                 u"ADRES", u"İLETİŞİM", u"BARO", u"SİCİL"});
}

// The content of the first CDATA block of a document, when it holds one; otherwise the document.
QString cdata_icerigi(const QString& belge) {
    if (!belge.contains(QStringLiteral("CDATA["))) {
        return belge;
    }
    const QString acilis = QStringLiteral("<![CDATA[");
    const qsizetype a = belge.indexOf(acilis);
    if (a < 0) {
        return belge;
    }
    const qsizetype k = belge.indexOf(QStringLiteral("]]>"), a + acilis.size());
    if (k < 0) {
        return belge;
    }
    return belge.mid(a + acilis.size(), k - a - acilis.size());
}

// Applies the CDATA rule to each loaded document on its own (each begins with the page's header line
// "📄 BELGE: …", which stays), then drops the tags.
QString etiketleri_temizle(const QString& birlesik) {
    static const QRegularExpression belge_basi(QStringLiteral("^[ \\t]*📄 BELGE: [^\\n]*$"),
                                               QRegularExpression::MultilineOption);
    QString metin;
    metin.reserve(birlesik.size());
    qsizetype konum = 0;
    QRegularExpressionMatchIterator it = belge_basi.globalMatch(birlesik);
    while (true) {
        const bool var = it.hasNext();
        const QRegularExpressionMatch m = var ? it.next() : QRegularExpressionMatch();
        const qsizetype son = var ? m.capturedStart() : birlesik.size();
        const QString belge = birlesik.mid(konum, son - konum);
        const QString icerik = cdata_icerigi(belge);
        // the block's content starts on a line of its own, not on the header's line
        if (icerik.size() != belge.size() && belge.startsWith(u'\n')) {
            metin.append(u'\n');
        }
        metin.append(icerik);
        if (!var) {
            break;
        }
        metin.append(u'\n'); // a block's content ends without its line break
        metin.append(m.captured());
        konum = m.capturedEnd();
    }
    // A tag is "<", one or more characters other than ">", and the next ">".
    QString sonuc;
    sonuc.reserve(metin.size());
    konum = 0;
    while (true) {
        qsizetype a = metin.indexOf(u'<', konum);
        qsizetype k = -1;
        while (a >= 0) {
            k = metin.indexOf(u'>', a + 1);
            if (k < 0 || k > a + 1) {
                break;
            }
            a = metin.indexOf(u'<', a + 1); // "<>" is no tag
        }
        if (a < 0 || k < 0) {
            break;
        }
        sonuc.append(QStringView(metin).mid(konum, a - konum));
        konum = k + 1;
    }
    sonuc.append(QStringView(metin).mid(konum));
    return sonuc;
}

const TrDesen& telefon_deseni() {
    static const TrDesen d(QStringLiteral(
        "(?<!\\d)(?:\\+90|0)?\\s?\\(?[2-9]\\d{2}\\)?[\\s-]?\\d{3}[\\s-]?\\d{2}[\\s-]?\\d{2}(?!\\d)"));
    return d;
}

bool harf_var(QStringView metin) {
    return std::any_of(metin.begin(), metin.end(), [](QChar c) { return c.isLetter(); });
}

// Cuts the address after the province that occurs last in it as a whole word; false when none occurs.
bool il_sonrasini_kes(QString& adres) {
    static const TrDesen il = [] {
        QStringList adlar;
        for (const QStringView s : SEHIRLER) {
            adlar.append(s.toString());
        }
        return TrDesen(QStringLiteral("\\b(?:") + adlar.join(u'|') + QStringLiteral(")\\b"));
    }();
    const QList<TrEslesme> bulunan = il.hepsi(TrMetin(adres));
    if (bulunan.isEmpty()) {
        return false;
    }
    adres = adres.left(bulunan.last().son()).trimmed();
    return true;
}

struct BasBilgileri {
    std::optional<QString> buro;
    std::optional<QString> basvuru_no;
    std::optional<QString> basvuru_tarihi;
    std::optional<QString> uyusmazlik_turu;
    std::optional<QString> konu;
};

// Cuts a subject that ends in "… tespiti" and a closing phrase of at most three words ("… tespiti ve
// tahsili talebi", "… tespiti talebidir") after that "tespiti", and strips the signs around it. A
// "tespiti" in the middle of a subject cuts nothing.
QString tespitten_sonrasini_kes(QString konu) {
    static const TrDesen tespiti(QStringLiteral(
        "\\btespiti\\b(?=[\\s,.;:-]*(?:(?:(?:ve|ile|tahsili|tahsiline|tahsil)[\\s,]+){0,2}"
        "(?:talebi|talebidir|talebimizdir|talepleri|talepleridir|istemi|istemidir|istemleri|istemimizdir)"
        "[\\s,.;:!-]*)?$)"));
    const TrEslesme e = tespiti.ara(TrMetin(konu));
    if (!e.var()) {
        return konu;
    }
    konu.truncate(e.son());
    const QStringView isaretler = u" ,.;:-\t\n";
    qsizetype b = 0;
    qsizetype s = konu.size();
    while (b < s && isaretler.contains(konu[b])) {
        ++b;
    }
    while (s > b && isaretler.contains(konu[s - 1])) {
        --s;
    }
    return konu.mid(b, s - b);
}

// A subject label line: "UYUŞMAZLIK TÜRÜ" anywhere, or a line labelled "KONU", "KONUSU", "TALEP" or
// "TALEPLER", alone or after one word ("KONU :", "Uyuşmazlık Konusu :", "Talep Konusu :", "TALEP :").
bool konu_satiri_mi(const TrMetin& satir) {
    static const TrDesen konu_etiketi(
        QStringLiteral("^(?:[\\p{L}\\p{M}]+\\s+)?(?:konu|konusu|talep|talepler)\\s*:"));
    return satir.iceriyor(u"UYUŞMAZLIK TÜRÜ") || konu_etiketi.eslesir(satir);
}

// A line that is only a subject label ("UYUŞMAZLIK KONUSU", "Uyuşmazlığın Konusu :"), its text on the
// next line.
bool konu_etiketli_mi(const TrMetin& satir) {
    static const TrDesen yalniz(
        QStringLiteral("^(?:[\\p{L}\\p{M}]+\\s+)?(?:konu|konusu|talep konusu)\\s*:?\\s*$"));
    return yalniz.eslesir(satir);
}

// More than the name of a dispute kind: more than three words outside brackets, or a comma.
bool tur_adindan_fazla(const QString& deger) {
    static const QRegularExpression parantez(QStringLiteral("\\([^()]*\\)"));
    static const QRegularExpression kelime(QStringLiteral("[\\p{L}\\p{N}]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (deger.contains(u',')) {
        return true;
    }
    QString disi = deger;
    disi.remove(parantez);
    qsizetype n = 0;
    for (QRegularExpressionMatchIterator it = kelime.globalMatch(disi); it.hasNext(); it.next()) {
        ++n;
    }
    return n > 3;
}

QString tirnaklari_kirp(const QString& satir) {
    qsizetype b = 0;
    qsizetype s = satir.size();
    while (b < s && (satir[b] == u'"' || satir[b] == u'\'')) {
        ++b;
    }
    while (s > b && (satir[s - 1] == u'"' || satir[s - 1] == u'\'')) {
        --s;
    }
    return satir.mid(b, s - b).trimmed();
}

BasBilgileri basliklari_oku(const QList<TrMetin>& satirlar) {
    static const TrDesen numara(QStringLiteral("\\d{4}/\\d+"));
    static const TrDesen tarih(QStringLiteral("\\d{2}[./]\\d{2}[./]\\d{4}"));
    BasBilgileri b;
    std::optional<QString> etiketli_no;
    std::optional<QString> duz_no;
    std::optional<QString> tur_etiketli;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const TrMetin& satir = satirlar[i];
        const QString& metin = satir.asil();

        if (!b.buro && satir.iceriyor(u"ARABULUCULUK BÜROSU") && !satir.iceriyor(u"ADRES")) {
            QString deger = metin.mid(metin.lastIndexOf(u':') + 1);
            deger.remove(QStringLiteral("T.C.")).remove(QStringLiteral("YETKİLİ KOMİSYON"));
            deger = deger.trimmed();
            // The addressee's suffix ("… BÜROSU'NA") is no part of the office's name.
            static const TrDesen yonelme(QStringLiteral("(BÜROSU)['’]?N[AE]$"));
            deger = yonelme.degistir(TrMetin(deger), [](const TrEslesme& e) { return e.metin(1); });
            // A form's bare label ("Arabuluculuk Bürosu" with the office on the next line) names none.
            const bool yalniz_etiket = tr_esit(deger, u"ARABULUCULUK BÜROSU");
            if (yalniz_etiket && i + 1 < satirlar.size() &&
                satirlar[i + 1].iceriyor(u"ARABULUCULUK BÜROSU")) {
                deger.clear();
            } else if (yalniz_etiket) {
                deger.clear();
            }
            if (!deger.isEmpty()) {
                b.buro = deger;
            }
        }

        // Lines of an enforcement file, a court docket or the mediation file are no application-number
        // lines; a labelled application number wins over a plain "DOSYA NO".
        if (herhangi_biri(satir, {u"BAŞVURU NO", u"BAŞVURU NUMARASI", u"BÜRO DOSYA", u"DOSYA NO"}) &&
            !herhangi_biri(satir, {u"İCRA", u"ESAS", u"ARABULUCULUK DOSYA"})) {
            TrEslesme e = numara.ara(satir);
            if (!e.var() && i + 1 < satirlar.size() && !metin.contains(u':')) {
                static const TrDesen yalniz(QStringLiteral("^\\d{4}/\\d+$"));
                e = yalniz.ara(satirlar[i + 1]);
            }
            if (e.var()) {
                if (herhangi_biri(satir, {u"BAŞVURU NO", u"BAŞVURU NUMARASI", u"BÜRO DOSYA"})) {
                    etiketli_no = e.metin();
                } else {
                    duz_no = e.metin();
                }
            }
        }

        if (!b.basvuru_tarihi && satir.iceriyor(u"TARİH") && !satir.iceriyor(u"DOĞUM")) {
            const TrEslesme e = tarih.ara(satir);
            if (e.var()) {
                b.basvuru_tarihi = e.metin().replace(u'/', u'.');
            } else if (const auto y = yapi::yaziyla_tarihler(satir); !y.isEmpty()) {
                b.basvuru_tarihi = y.first().tarih.toString(QStringLiteral("dd.MM.yyyy"));
            } else if (i + 1 < satirlar.size() && !metin.contains(u':') && kod_noktasi_sayisi(metin) <= 30) {
                // a form's label with its date alone on the next line
                static const TrDesen yalniz(QStringLiteral("^\\d{2}[./]\\d{2}[./]\\d{4}$"));
                const TrEslesme n = yalniz.ara(satirlar[i + 1]);
                if (n.var()) {
                    b.basvuru_tarihi = n.metin().replace(u'/', u'.');
                }
            }
        }

        if (satir.iceriyor(u"DOSYA TÜRÜ")) {
            const qsizetype iki_nokta = metin.indexOf(u':');
            if (iki_nokta >= 0) {
                const QString deger = bosluklari_teklestir(metin.mid(iki_nokta + 1)).trimmed();
                const qsizetype boy = kod_noktasi_sayisi(deger);
                if (boy >= 1 && boy <= 100) {
                    b.uyusmazlik_turu = deger;
                } else if (i + 1 < satirlar.size()) {
                    const TrMetin& sonraki = satirlar[i + 1];
                    if (kod_noktasi_sayisi(sonraki.asil()) <= 100 &&
                        !herhangi_biri(sonraki, {u"BAŞVURU", u"ADRES", u"TC", u"VEKİL", u"T.C.", u"TARİH",
                                                 u"NO", u"MÜVEKKİL"})) {
                        b.uyusmazlik_turu = sonraki.asil();
                    }
                }
            } else {
                b.uyusmazlik_turu = bosluklari_teklestir(metin);
            }
        }

        // "Uyuşmazlık Türü : Ticari" (or the kind alone on the next line) names the kind; a longer text is
        // the subject of the rule below.
        if (satir.iceriyor(u"UYUŞMAZLIK TÜRÜ")) {
            const qsizetype iki_nokta = metin.indexOf(u':');
            QString deger =
                iki_nokta >= 0 ? bosluklari_teklestir(metin.mid(iki_nokta + 1)).trimmed() : QString();
            if (deger.isEmpty() && iki_nokta < 0 && i + 1 < satirlar.size() &&
                !alan_etiketi_var(satirlar[i + 1])) {
                deger = satirlar[i + 1].asil();
            }
            if (!deger.isEmpty() && !tur_adindan_fazla(deger) && kod_noktasi_sayisi(deger) <= 40) {
                tur_etiketli = deger;
            }
        }

        if (!b.konu && konu_etiketli_mi(satir)) {
            // "UYUŞMAZLIK KONUSU" with its paragraph on the next line
            const qsizetype iki_nokta = metin.indexOf(u':');
            const QString deger =
                iki_nokta >= 0 ? bosluklari_teklestir(metin.mid(iki_nokta + 1)).trimmed() : QString();
            if (deger.isEmpty() && i + 1 < satirlar.size() && !alan_etiketi_var(satirlar[i + 1]) &&
                !konu_satiri_mi(satirlar[i + 1])) {
                b.konu = tespitten_sonrasini_kes(satirlar[i + 1].asil());
            }
        }

        if (!b.konu && konu_satiri_mi(satir)) {
            const qsizetype iki_nokta = metin.indexOf(u':');
            const QString deger =
                iki_nokta >= 0 ? bosluklari_teklestir(metin.mid(iki_nokta + 1)).trimmed() : QString();
            if (kod_noktasi_sayisi(deger) >= 100 || tur_adindan_fazla(deger)) {
                b.konu = tespitten_sonrasini_kes(deger);
            } else {
                for (qsizetype j = i + 1; j <= i + 5 && j < satirlar.size(); ++j) {
                    // a subject line of its own gives its value when it is reached; a party's section
                    // ("BAŞVURAN : <name> (T.C. Kimlik No: …)") holds no subject
                    if (konu_satiri_mi(satirlar[j]) || bolum_basligi(satirlar[j])) {
                        break;
                    }
                    const QString aday = tirnaklari_kirp(satirlar[j].asil());
                    if (kod_noktasi_sayisi(aday) > 50 &&
                        !herhangi_biri(TrMetin(aday),
                                       {u"BAŞVURU", u"DOSYA", u"TARİH", u"ADRES", u"TC", u"VEKİL", u"YETKİLİ",
                                        u"KOMİSYON", u"BAŞVURUCU", u"KARŞI"})) {
                        b.konu = tespitten_sonrasini_kes(aday);
                        break;
                    }
                }
            }
        }

        if (!b.konu && satir.iceriyor(u"MÜVEKKİL")) {
            QString kalan = metin;
            for (const QStringView kesici : {u"İŞ BU", u"BAŞKA BİR USUL", u"ARZ VE TALEP"}) {
                const qsizetype k = TrMetin(kalan).bul(kesici);
                if (k >= 0) {
                    kalan.truncate(k);
                }
            }
            if (kod_noktasi_sayisi(kalan) > 20) {
                b.konu = kalan.trimmed();
            }
        }
    }
    b.basvuru_no = etiketli_no ? etiketli_no : duz_no;
    if (!b.uyusmazlik_turu && tur_etiketli) {
        b.uyusmazlik_turu = tur_etiketli;
    }
    // With no labelled kind, a known kind phrase in a heading (a line in capitals before the first section,
    // "ZORUNLU ARABULUCULUK BAŞVURU FORMU (KİRA)") names it, by the keywords of the deadline table.
    if (!b.uyusmazlik_turu) {
        for (const TrMetin& satir : satirlar) {
            if (bolum_basligi(satir)) {
                break;
            }
            const QString& m = satir.asil();
            if (m.contains(u':') || tr_upper(m) != m || !harf_var(m)) {
                continue;
            }
            if (const auto tur = arabuluculuk_turu_adi(m)) {
                b.uyusmazlik_turu = *tur;
                break;
            }
        }
    }
    return b;
}

struct BekleyenKisi {
    QString yetkili; // the person acting for a company ("Yetkili :", "Temsilen … :")
    QString ad;
    QString numara;
    QString telefon;
    QString vekil;
    QString vekil_tel;
    QString adres;
};

// The page's party list with the first party of every name (Turkish capital form) and every number.
class TarafListesi {
public:
    explicit TarafListesi(QList<TarafGirdisi> liste) : liste_(std::move(liste)) {
        for (qsizetype i = 0; i < liste_.size(); ++i) {
            dizinle(i);
        }
    }

    // The first party with this name or this number (each when not empty), or -1.
    qsizetype bul(const QString& ad, const QString& numara) const {
        qsizetype ilk = -1;
        if (!ad.isEmpty()) {
            ilk = ad_ilk_.value(ad, -1);
        }
        if (!numara.isEmpty()) {
            const qsizetype n = numara_ilk_.value(numara, -1);
            if (n >= 0 && (ilk < 0 || n < ilk)) {
                ilk = n;
            }
        }
        return ilk;
    }

    void numara_ver(qsizetype i, const QString& numara) {
        liste_[i].tckn = numara;
        dizinle(i);
    }
    void adres_ver(qsizetype i, const QString& adres) { liste_[i].adres = adres; }
    const TarafGirdisi& operator[](qsizetype i) const { return liste_[i]; }

    void ekle(const TarafGirdisi& t) {
        liste_.append(t);
        dizinle(liste_.size() - 1);
    }

    const QList<TarafGirdisi>& liste() const { return liste_; }

private:
    static void ilk_olarak_yaz(QHash<QString, qsizetype>& dizin, const QString& anahtar, qsizetype i) {
        if (anahtar.isEmpty()) {
            return;
        }
        const auto it = dizin.find(anahtar);
        if (it == dizin.end()) {
            dizin.insert(anahtar, i);
        } else if (i < *it) {
            *it = i;
        }
    }

    void dizinle(qsizetype i) {
        ilk_olarak_yaz(ad_ilk_, tr_upper(liste_[i].ad_soyad), i);
        ilk_olarak_yaz(numara_ilk_, liste_[i].tckn, i);
    }

    QList<TarafGirdisi> liste_;
    QHash<QString, qsizetype> ad_ilk_;
    QHash<QString, qsizetype> numara_ilk_;
};

// Completes the pending person: merges it into the list by name or number, or appends it.
void kaydet_kisi(BekleyenKisi& k, Bolum bolum, TarafListesi& liste) {
    if (k.ad.isEmpty()) {
        return;
    }
    QString ad = tr_upper(k.ad).trimmed();
    for (const QStringView parca :
         {u"AD SOYAD", u"ADI SOYADI", u":", u"KURUM ADI", u"-KURUM İÇİN", u"-KİŞİ İÇİN"}) {
        ad = ad.remove(parca.toString()).trimmed();
    }
    const QString adres = format_metin(k.adres);

    const qsizetype ayni = liste.bul(ad, k.numara);
    if (ayni >= 0) {
        if (adres.size() > liste[ayni].adres.size()) {
            liste.adres_ver(ayni, adres);
        }
        if (liste[ayni].tckn.isEmpty() && !k.numara.isEmpty()) {
            liste.numara_ver(ayni, k.numara);
        }
        k = {};
        return;
    }

    // A company (a ten-digit tax number) acting through a person: the person is its representative,
    // unless a lawyer represents it.
    if (k.vekil.isEmpty() && !k.yetkili.isEmpty() && k.numara.size() == 10) {
        k.vekil = k.yetkili;
    }
    TarafGirdisi t;
    t.tur = bolum == Bolum::Basvurucu ? QStringLiteral("Başvurucu") : QStringLiteral("Karşı Taraf");
    t.tckn = k.numara;
    t.ad_soyad = ad;
    t.adres = adres;
    t.telefon = k.telefon;
    t.vekil = k.vekil;
    t.vekil_tel = k.vekil_tel;
    liste.ekle(t);
    k = {};
}

struct SayiYeri {
    QString deger;
    qsizetype bas = -1;
    qsizetype son = -1;
};

// The line's identity number (eleven digits, not starting with 0) or tax number (ten digits).
SayiYeri satir_numarasi(const TrMetin& satir) {
    static const TrDesen on_bir(QStringLiteral("(?<!\\w)[1-9]\\d{10}(?!\\w)"));
    static const TrDesen on(QStringLiteral("(?<!\\w)\\d{10}(?!\\w)"));
    const TrEslesme e = on_bir.ara(satir);
    if (e.var()) {
        return {e.metin(), e.bas(), e.son()};
    }
    const TrEslesme o = on.ara(satir);
    if (o.var()) {
        const bool vergi = herhangi_biri(satir, {u"VERGİ", u"MERSİS", u"VKN", u"DETSİS"});
        const QChar ilk = o.metin()[0];
        if (vergi || (ilk != u'5' && ilk != u'0')) {
            return {o.metin(), o.bas(), o.son()};
        }
    }
    return {};
}

// The first phone shape of the line that does not lie on the line's number, as "0" and ten digits.
QString satir_telefonu(const TrMetin& satir, const SayiYeri& numara) {
    qsizetype konum = 0;
    while (true) {
        const TrEslesme e = telefon_deseni().ara(satir, konum);
        if (!e.var()) {
            return {};
        }
        if (numara.bas >= 0 && e.bas() < numara.son && e.son() > numara.bas) {
            konum = e.bas() + 1;
            continue;
        }
        QString tel = e.metin();
        tel.remove(ic::bosluk_dizisi()).remove(u'(').remove(u')').remove(u'-');
        if (tel.startsWith(QStringLiteral("+90"))) {
            tel = u'0' + tel.mid(3);
        }
        if (!tel.startsWith(u'0')) {
            tel.prepend(u'0');
        }
        return tel;
    }
}

// The representative as written after its label, cut before a bar's registry part and before "Tel".
QString temsilci_metni(const QString& deger) {
    static const TrDesen av(QStringLiteral("Av\\.(?!\\s)"));
    static const TrDesen kuyruk(
        QStringLiteral("[\\s,;(–-]*(?:(?:[\\p{L}\\p{M}]+\\s+)?(?:barosu|baro\\s+sicil)|\\bsicil\\s*no|"
                       "\\btel(?:efon)?\\b)"));
    QString s = deger;
    const TrEslesme k = kuyruk.ara(TrMetin(s));
    if (k.var()) {
        s.truncate(k.bas());
    }
    return av.degistir(TrMetin(s), [](const TrEslesme& e) { return e.metin() + u' '; }).trimmed();
}

// A name as written after its label: without a bracketed note ("(Kiracı)", "(TC: …)") and what follows
// a comma.
QString ad_degeri(const QString& deger) {
    // "Nurhan Kılınç TC 29329329329 Tel …": the name ends before its number and phone
    static const TrDesen kuyruk(
        QStringLiteral("\\s+(?:T\\.C\\.|TC|TCKN|Tel|Telefon|GSM)\\b.*$|\\s+\\d{10,}.*$"),
        TrDesen::Harf::Duyarli);
    QString ad = kuyruk.degistir(TrMetin(deger), QString());
    for (const QChar c : {QChar(u'('), QChar(u',')}) {
        const qsizetype i = ad.indexOf(c);
        if (i > 0) {
            ad.truncate(i);
        }
    }
    return ad.trimmed();
}

// The name of the person acting for a company, as written after "Yetkili :": without a title in front
// ("Şube Müdürü Levent Kara") and without the identity number, phone or brackets after it.
QString yetkili_adi(const QString& deger) {
    static const TrDesen kuyruk(QStringLiteral("\\s*(?:[(,;]|\\bT\\.?C\\.?\\b|\\btel|\\bgsm|\\d).*$"));
    static const TrDesen unvan(QStringLiteral(
        "^.*\\b(?:müdürü|müdür|yöneticisi|başkanı|başkan|yetkilisi|temsilcisi|sorumlusu|ortağı|sahibi|"
        "yetkili)\\s+"));
    QString ad = kuyruk.degistir(TrMetin(deger), QString());
    ad = unvan.degistir(TrMetin(ad), QString());
    return ad.trimmed();
}

// A representative's line that names the representative ("Vekili :", "Vekil Adı Soyadı :"), not one of
// the representative's own contact lines ("Vekil Adresi", "Vekil Tel", "Vekil İletişim", "Vekil KEP").
bool vekil_adi_satiri(const TrMetin& satir) {
    static const TrDesen iletisim(
        QStringLiteral("vekil(?:i|in)?\\s*(?:adres|tel|gsm|iletişim|kep|e-?posta|mail|faks|sicil)"));
    return satir.iceriyor(u"VEKİL") && !iletisim.eslesir(satir);
}

QList<TarafGirdisi> taraflari_oku(const QList<TrMetin>& satirlar, const QList<TarafGirdisi>& mevcut) {
    TarafListesi liste(mevcut);
    Bolum bolum = Bolum::Yok;
    BekleyenKisi k;
    qsizetype tuketilen = -1;

    // Rules 5 to 9 on one line of a section; `i` is the line's place, for the address's next line.
    auto satiri_oku = [&](const TrMetin& satir, qsizetype i) {
        const QString& metin = satir.asil();
        const bool vekil_satiri = satir.iceriyor(u"VEKİL");

        // Name ("Vekil Adı Soyadı" names the representative)
        if (metin.contains(u':') && !vekil_satiri &&
            (satir.iceriyor(u"ADI SOYADI") || satir.iceriyor(u"KURUM ADI"))) {
            if (!k.ad.isEmpty()) {
                kaydet_kisi(k, bolum, liste);
            }
            k.ad = ad_degeri(temiz_val(metin));
        }

        // The person acting for a company
        if (metin.contains(u':') && !vekil_satiri &&
            (satir.iceriyor(u"YETKİLİ") || satir.iceriyor(u"TEMSİLEN") || satir.iceriyor(u"TEMSİLCİ"))) {
            k.yetkili = yetkili_adi(temiz_val(metin));
        }

        // Number; the number of an authorised person or representative is not the party's.
        const SayiYeri numara = satir_numarasi(satir);
        if (!numara.deger.isEmpty() && !satir.iceriyor(u"YETKİLİ") && !satir.iceriyor(u"TEMSİLCİ")) {
            k.numara = numara.deger;
        }

        // Phone
        QString tel = satir_telefonu(satir, numara);
        // a foreign number keeps its country code ("+49 151 2345 6789")
        if (tel.isEmpty() && (satir.iceriyor(u"TEL") || satir.iceriyor(u"GSM"))) {
            tel = yapi::yabanci_telefon(metin).value_or(QString());
        }
        if (!tel.isEmpty()) {
            if (vekil_satiri || !k.vekil.isEmpty()) {
                k.vekil_tel = tel;
            } else {
                k.telefon = tel;
            }
        }

        // Address (an e-mail address line is none); the next line is joined only when it holds no field
        // label and no section header, so two persons are never merged.
        // A representative's own address never replaces the party's.
        if (satir.iceriyor(u"ADRES") && !satir.iceriyor(u"POSTA") && !satir.iceriyor(u"MAİL") &&
            !satir.iceriyor(u"KEP") && !vekil_satiri) {
            QString adres = temiz_val(metin);
            if (!il_sonrasini_kes(adres) && i + 1 < satirlar.size()) {
                const TrMetin& sonraki = satirlar[i + 1];
                if (!alan_etiketi_var(sonraki)) {
                    adres += u' ' + bosluklari_teklestir(sonraki.asil());
                    tuketilen = i + 1;
                    il_sonrasini_kes(adres);
                }
            }
            adres.replace(u'/', QStringLiteral(" / "));
            k.adres = bosluklari_teklestir(adres);
        }

        // Representative; a value that is only a phone keeps the name read before.
        if (vekil_satiri && vekil_adi_satiri(satir)) {
            const QString deger = temiz_val(metin);
            if (tel.isEmpty() || harf_var(deger)) {
                const QString temsilci = temsilci_metni(deger);
                if (!temsilci.isEmpty() || tel.isEmpty()) {
                    k.vekil = temsilci;
                }
            }
        }
    };

    // Party tables printed by office systems: read by their header row.
    const std::vector<yapi::Tablo> tablolar = yapi::tablolari_oku(satirlar, [](const QString& hucre) {
        const auto b = bolum_basligi(TrMetin(hucre));
        return b && b->bolum != Bolum::Yok && b->kalan.isEmpty();
    });
    std::size_t sonraki_tablo = 0;

    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        if (i == tuketilen) {
            continue;
        }
        if (sonraki_tablo < tablolar.size() && i == tablolar[sonraki_tablo].ilk_satir) {
            const yapi::Tablo& t = tablolar[sonraki_tablo++];
            kaydet_kisi(k, bolum, liste);
            k = {};
            for (const auto& satir : t.satirlar) {
                Bolum b = Bolum::Karsi;
                for (const auto& [anahtar, deger] : satir) {
                    if (anahtar == QStringLiteral("tur")) {
                        b = bolum_basligi(TrMetin(deger))->bolum;
                    } else if (anahtar == QStringLiteral("ad_soyad")) {
                        k.ad = ad_degeri(deger);
                    } else if (anahtar == QStringLiteral("tckn")) {
                        k.numara = satir_numarasi(TrMetin(deger)).deger;
                        if (k.numara.isEmpty() && (deger.size() == 10 || deger.size() == 11)) {
                            k.numara = deger;
                        }
                    } else if (anahtar == QStringLiteral("adres")) {
                        QString adres = deger;
                        il_sonrasini_kes(adres);
                        adres.replace(u'/', QStringLiteral(" / "));
                        k.adres = bosluklari_teklestir(adres);
                    } else if (anahtar == QStringLiteral("telefon")) {
                        k.telefon = satir_telefonu(TrMetin(deger), {});
                    } else if (anahtar == QStringLiteral("vekil")) {
                        k.vekil = temsilci_metni(deger);
                    }
                }
                kaydet_kisi(k, b, liste);
                k = {};
            }
            bolum = Bolum::Yok;
            i = t.son_satir - 1;
            continue;
        }
        const TrMetin& satir = satirlar[i];

        if (const std::optional<BolumBasligi> baslik = bolum_basligi(satir)) {
            kaydet_kisi(k, bolum, liste);
            k = {}; // what was read before any name line is not handed on to the next section
            bolum = baslik->bolum;
            // "BAŞVURUCU : Adı Soyadı: …": the text after the header is the section's first line;
            // "BAŞVURUCU : <name> (T.C. Kimlik No: …)" carries the name itself.
            if (bolum != Bolum::Yok && !baslik->kalan.isEmpty()) {
                const TrMetin kalan(baslik->kalan);
                if (const QString ad = ad_degeri(baslik->kalan);
                    baslik->iki_noktali && !ad.contains(u':') && harf_var(ad)) {
                    k.ad = ad;
                }
                satiri_oku(kalan, i);
            }
            continue;
        }
        if (bolum == Bolum::Yok) {
            continue;
        }
        satiri_oku(satir, i);
    }
    kaydet_kisi(k, bolum, liste);
    return liste.liste();
}

} // namespace

DoldurmaSonucu verileri_cek_arb(const QString& birlesik_metin, const QList<TarafGirdisi>& taraflar_listesi) {
    DoldurmaSonucu sonuc;
    sonuc.taraflar_listesi = taraflar_listesi;
    // Text read from some PDF files holds decomposed letters (S and a combining cedilla): matched composed.
    const QString metin = nfc_bicimi(birlesik_metin).trimmed();
    if (metin.isEmpty()) {
        sonuc.mesaj = DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Uyarı"),
                                     QStringLiteral("Önce bir belge yükleyiniz.")};
        return sonuc;
    }
    sonuc.uygulanir = true;
    try {
        static const QRegularExpression satir_sonu(QStringLiteral("\\R"));
        QList<TrMetin> satirlar;
        for (const QString& s : etiketleri_temizle(metin).split(satir_sonu)) {
            const QString t = s.trimmed();
            if (!t.isEmpty()) {
                satirlar.append(TrMetin(t));
            }
        }

        const BasBilgileri b = basliklari_oku(satirlar);
        if (b.buro) {
            sonuc.alanlar.insert(QStringLiteral("bassavcilik"), *b.buro);
        }
        if (b.basvuru_no) {
            sonuc.alanlar.insert(QStringLiteral("sorusturma_no"), *b.basvuru_no);
        }
        if (b.basvuru_tarihi) {
            sonuc.alanlar.insert(QStringLiteral("basvuru_tarihi"), *b.basvuru_tarihi);
        }
        if (b.uyusmazlik_turu) {
            sonuc.alanlar.insert(QStringLiteral("uyusmazlik_turu"), *b.uyusmazlik_turu);
        }
        if (b.konu) {
            sonuc.konu = format_metin(*b.konu);
        }
        sonuc.arb_turu_bosaltilir = true;
        sonuc.taraflar_listesi = taraflari_oku(satirlar, taraflar_listesi);
    } catch (const std::exception& hata) {
        // Not expected from these rules: the page stays as it was and no box is shown.
        qWarning("Oto-doldur (arabuluculuk) hatası: %s", hata.what());
        DoldurmaSonucu bos;
        bos.taraflar_listesi = taraflar_listesi;
        return bos;
    }
    sonuc.mesaj = DoldurmaMesaji{
        MesajTuru::Bilgi, QStringLiteral("Başarılı"),
        QStringLiteral("✅ Veriler Tarandı\nKişi Sayısı: %1").arg(sonuc.taraflar_listesi.size())};
    return sonuc;
}

} // namespace mirvelta::doldurma
