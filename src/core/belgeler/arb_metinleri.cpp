/*
 * Turns party rows and a mediation kind into the Turkish passages of the mediation documents:
 * identity, name, greeting and signature blocks, a tabbed party list, the closing sentence and the
 * time-limit paragraphs. Each field is trimmed on reading, the parties are split into an applicant
 * side and the rest, and each block is gathered as a list of lines and joined with newlines at the
 * end. The legal texts are chosen by looking for words in the mediation kind, where the first
 * match wins, so the order of the tests is part of the result. Nothing here keeps state between
 * calls; the static tables are constant, and calls may come in any order.
 */
#include "arb_metinleri.h"

#include "core/belgeler/metin_kurallari.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace mirvelta::belgeler::arb {

namespace {

// Stands as a line of its own wherever a block needs a gap between parties. It is real text in the
// returned blocks, not an empty line, so code that places or prints a block has to expect the
// word.
const QString BOSLUK = QStringLiteral("BOŞLUK");

// A field without a value and a field of blanks both come out as an empty string, so callers test
// only for emptiness or length.
QString alan(const Metin& m) {
    return m.value_or(QString()).trimmed();
}

// Decides whether an optional phone or representative line is worth printing. Four characters are
// the least that count, so fillers such as "-" or "Yok" drop the line. Pass trimmed text, as
// blanks would count towards the length.
bool sayilir(const QString& deger) {
    return deger.size() > 3;
}

// Keeps the order of the input. Called once with true and once with false, it puts each party in
// exactly one of the two groups, so none is lost or printed twice.
QList<TarafSatiri> basvuruculari(const QList<TarafSatiri>& taraflar, bool basvurucu) {
    QList<TarafSatiri> grup;
    for (const TarafSatiri& t : taraflar) {
        if (basvurucu_mu(t) == basvurucu) {
            grup.append(t);
        }
    }
    return grup;
}

// The number appears only when the group has more than one member: a single applicant is
// "Başvurucu", the second of two is "Başvurucu 2". `sira` counts from 1, so callers pass the index
// plus one.
QString numarali(const QString& etiket, qsizetype sira, qsizetype grup_boyu) {
    return grup_boyu > 1 ? etiket + QLatin1Char(' ') + QString::number(sira) : etiket;
}

// Name, identity number and address lines are written even when their value is empty; phone and
// representative lines only when sayilir accepts them. An empty group gives an empty string,
// without a heading.
QString kimlik_blogu(const QList<TarafSatiri>& grup, const QString& baslik) {
    QStringList satirlar;
    for (qsizetype i = 0; i < grup.size(); ++i) {
        const TarafSatiri& t = grup.at(i);
        const bool sirket = blok_sirketi_mi(t);
        satirlar << numarali(baslik, i + 1, grup.size());
        satirlar << (sirket ? QStringLiteral("Ünvanı") : QStringLiteral("Adı Soyadı")) +
                        QStringLiteral(" : ") + alan(t.ad_soyad);
        satirlar << (sirket ? QStringLiteral("Vergi No") : QStringLiteral("T.C. Kimlik No")) +
                        QStringLiteral(" : ") + alan(t.tckn);
        // The block is joined with newlines, so a line break inside the address would split it
        // into stray lines. Each "\n" becomes a blank and each "\r" is dropped, which turns a
        // Windows line end into one blank rather than two.
        QString adres = alan(t.adres);
        adres.replace(QLatin1Char('\n'), QLatin1Char(' '));
        adres.remove(QLatin1Char('\r'));
        satirlar << QStringLiteral("Adresi : ") + adres;
        if (sayilir(alan(t.telefon))) {
            satirlar << QStringLiteral("Cep Tel : ") + alan(t.telefon);
        }
        if (sayilir(alan(t.vekil))) {
            satirlar << QStringLiteral("Vekili : ") + alan(t.vekil);
        }
        // The gap goes between parties only, so the block never ends with the marker.
        if (i + 1 < grup.size()) {
            satirlar << BOSLUK;
        }
    }
    return satirlar.join(QLatin1Char('\n'));
}

// Appends to the caller's list, so both sides can share one block while the numbering starts again
// at 1 for each side. An empty group adds nothing.
void isim_satirlari(QStringList& satirlar, const QList<TarafSatiri>& grup, const QString& etiket) {
    for (qsizetype i = 0; i < grup.size(); ++i) {
        const TarafSatiri& t = grup.at(i);
        satirlar << numarali(etiket, i + 1, grup.size()) + QStringLiteral(" : ") + alan(t.ad_soyad);
        if (sayilir(alan(t.vekil))) {
            satirlar << QStringLiteral("Vekili : ") + alan(t.vekil);
        }
    }
}

// Each party gets a name line, a representative line if there is one, and the ready-made signature
// line. Two markers separate the parties inside the group; the gap before or after the group is
// left to the caller, who knows whether anything stands next to it.
void imza_satirlari(QStringList& satirlar, const QList<TarafSatiri>& grup, const QString& etiket,
                    const QString& imza) {
    for (qsizetype i = 0; i < grup.size(); ++i) {
        if (i > 0) {
            satirlar << BOSLUK << BOSLUK;
        }
        const TarafSatiri& t = grup.at(i);
        satirlar << numarali(etiket, i + 1, grup.size()) + QStringLiteral(" : ") + alan(t.ad_soyad);
        if (sayilir(alan(t.vekil))) {
            satirlar << QStringLiteral("Vekili : ") + alan(t.vekil);
        }
        satirlar << imza;
    }
}

// No-break spaces keep a full name together on one line when the text is wrapped. The result no
// longer matches a search for the same name written with ordinary blanks.
QString nbsp(QString s) {
    s.replace(QLatin1Char(' '), QChar(0x00A0));
    return s;
}

// Pads on the right so the colons of the list line up: "Adres" gets 15 blanks after it. A label
// longer than 20 characters would be kept whole, pushing its colon out of line.
QString etiket_20(const QString& etiket) {
    return etiket.leftJustified(20, QLatin1Char(' '));
}

} // namespace

// The role is searched for the words, not compared as a whole, so a longer role that contains one
// also counts. Any other role, an empty one included, puts the party on the opposite side.
bool basvurucu_mu(const TarafSatiri& t) {
    // The words below are in Turkish capitals, so the role needs Turkish casing: a plain toUpper
    // would turn "işçi" into "IŞÇI", without the dotted İ, and the search would miss it.
    const QString rol = tr_buyuk(alan(t.tur));
    for (const char16_t* k : {u"BAŞVURUCU", u"İŞÇİ", u"ALACAKLI", u"DAVACI"}) {
        if (rol.contains(QString::fromUtf16(k))) {
            return true;
        }
    }
    return false;
}

// The test for the identity block: a tax number in the identity field, or the single marker "ŞTİ"
// in the name. It is narrower than liste_sirketi_mi, so one party can carry person labels in the
// block and company labels in the list.
bool blok_sirketi_mi(const TarafSatiri& t) {
    return vergi_no_mu(alan(t.tckn)) ||
           isaret_kelime_olarak_var(tr_buyuk(alan(t.ad_soyad)), {QStringLiteral("ŞTİ")});
}

// The test for the tabbed list, with a wider set of markers that also covers public bodies and
// banks. A tax number is enough by itself, whatever the name says.
bool liste_sirketi_mi(const TarafSatiri& t) {
    static const QStringList isaretler = {QStringLiteral("ŞTİ"),       QStringLiteral("LTD"),
                                          QStringLiteral("A.Ş"),       QStringLiteral("SAN"),
                                          QStringLiteral("TİC"),       QStringLiteral("HOLDİNG"),
                                          QStringLiteral("MÜDÜRLÜĞÜ"), QStringLiteral("BAKANLIĞI"),
                                          QStringLiteral("BANKA"),     QStringLiteral("BELEDİYE")};
    return vergi_no_mu(alan(t.tckn)) || isaret_kelime_olarak_var(tr_buyuk(alan(t.ad_soyad)), isaretler);
}

// Fills all the blocks from one set of parties. `taraflar` feeds the identity, greeting and
// signature blocks, while the name block may cover a wider circle through `tum_taraflar`. The
// three parameters marked unused have no effect on the result.
RaporMetinleri rapor_metinlerini_hazirla(const QList<TarafSatiri>& taraflar,
                                         const std::optional<QVariantMap>& veri, const QString& alt_tip,
                                         const QString& mod, bool vurgula_ilk_sira,
                                         const QString& arabulucu_bilgisi,
                                         const std::optional<QList<TarafSatiri>>& tum_taraflar) {
    Q_UNUSED(alt_tip);
    Q_UNUSED(mod);
    Q_UNUSED(vurgula_ilk_sira);
    RaporMetinleri m;
    const QList<TarafSatiri> basvurucular = basvuruculari(taraflar, true);
    const QList<TarafSatiri> digerleri = basvuruculari(taraflar, false);
    m.basvurucu_blok = kimlik_blogu(basvurucular, QStringLiteral("Başvurucu"));
    m.karsi_taraf_blok = kimlik_blogu(digerleri, QStringLiteral("Karşı Taraf"));

    // Only a missing value falls back to `taraflar`; a list that is given but empty yields an
    // empty name block. The reference avoids a copy and stays valid because both lists belong to
    // the caller.
    const QList<TarafSatiri>& hepsi = tum_taraflar ? *tum_taraflar : taraflar;
    QStringList isimler;
    isim_satirlari(isimler, basvuruculari(hepsi, true), QStringLiteral("Başvurucu"));
    isim_satirlari(isimler, basvuruculari(hepsi, false), QStringLiteral("Karşı Taraf"));
    m.isim_blok = isimler.join(QLatin1Char('\n'));

    QStringList sayin;
    // The greetings follow the order of the input list, without splitting the sides or numbering
    // anyone.
    for (const TarafSatiri& t : taraflar) {
        sayin << QStringLiteral("Sayın : ") + nbsp(alan(t.ad_soyad));
        if (sayilir(alan(t.vekil))) {
            sayin << QStringLiteral("Vekili : ") + nbsp(alan(t.vekil));
        }
    }
    m.sayin = sayin.join(QLatin1Char('\n'));

    // Without pop-up data the signature line stays open for signing by hand. The choice is made
    // once and holds for each party and the mediator alike.
    const bool e_imza = veri && dogru_mu(veri->value(QStringLiteral("e_imza")));
    const QString imza = e_imza ? QStringLiteral("İmza : E-imzalıdır") : QStringLiteral("İmza : ");
    QStringList imzalar;
    imza_satirlari(imzalar, basvurucular, QStringLiteral("Başvurucu"), imza);
    // The gap is added only when both sides have somebody; otherwise the block would begin or end
    // with empty markers.
    if (!basvurucular.isEmpty() && !digerleri.isEmpty()) {
        imzalar << BOSLUK << BOSLUK;
    }
    imza_satirlari(imzalar, digerleri, QStringLiteral("Karşı Taraf"), imza);
    const QString arabulucu = arabulucu_bilgisi.trimmed();
    if (!arabulucu.isEmpty()) {
        // Both groups together make up `taraflar`, so a non-empty list means a signature already
        // stands above. With no parties, the mediator's line opens the block.
        if (!taraflar.isEmpty()) {
            imzalar << BOSLUK << BOSLUK;
        }
        imzalar << QStringLiteral("Arabulucu : ") + arabulucu << imza;
    }
    m.imza_blok = imzalar.join(QLatin1Char('\n'));
    return m;
}

// Each party becomes a heading with its role, then tab-indented lines with padded labels. Unlike
// the blocks above, the parties are neither grouped nor numbered, and a missing address is spelled
// out as a phrase.
QString toplu_taraf_listesi(const QList<TarafSatiri>& taraflar) {
    QStringList satirlar;
    for (const TarafSatiri& t : taraflar) {
        const bool sirket = liste_sirketi_mi(t);
        const QString rol = alan(t.tur);
        satirlar << (rol.isEmpty() ? QStringLiteral("Taraf") : tr_baslik(rol));
        satirlar << QLatin1Char('\t') +
                        etiket_20(sirket ? QStringLiteral("Ünvanı") : QStringLiteral("Ad Soyad")) +
                        QStringLiteral(": ") + alan(t.ad_soyad);
        satirlar << QLatin1Char('\t') +
                        etiket_20(sirket ? QStringLiteral("Vergi No") : QStringLiteral("TC Kimlik No")) +
                        QStringLiteral(": ") + alan(t.tckn);
        const QString adres = alan(t.adres);
        satirlar << QLatin1Char('\t') + etiket_20(QStringLiteral("Adres")) + QStringLiteral(": ") +
                        (adres.isEmpty() ? QStringLiteral("Adres Belirtilmedi") : adres);
        // Any non-empty representative is listed here; the minimum length of sayilir does not
        // apply. For a company the same field is labelled as its legal representative.
        if (!alan(t.vekil).isEmpty()) {
            satirlar << QLatin1Char('\t') +
                            etiket_20(sirket ? QStringLiteral("Kanuni Temsilci") : QStringLiteral("Vekili")) +
                            QStringLiteral(": ") + alan(t.vekil);
        }
        // The empty entry leaves a blank line between parties, and after the last one makes the
        // text end with a newline.
        satirlar << QString();
    }
    return satirlar.join(QLatin1Char('\n'));
}

// Splits the number into millions, thousands and the rest and spells each group of up to three
// digits. For example, 21345 gives 0, 21 and 345, so "yirmi bir bin üç yüz kırk beş". Zero and
// negative numbers all read "sıfır".
QString sayi_sozcukleri(qint64 n) {
    static const std::array<const char16_t*, 10> birler = {u"",    u"bir",  u"iki",  u"üç",    u"dört",
                                                           u"beş", u"altı", u"yedi", u"sekiz", u"dokuz"};
    static const std::array<const char16_t*, 10> onlar = {
        u"", u"on", u"yirmi", u"otuz", u"kırk", u"elli", u"altmış", u"yetmiş", u"seksen", u"doksan"};
    if (n <= 0) {
        return QStringLiteral("sıfır");
    }
    // The cap keeps the millions group at 999 or less, so the hundreds digit stays inside the
    // ten-entry tables. Larger numbers are spelled as 999999999.
    n = std::min<qint64>(n, 999999999);
    auto grup = [&](int g, bool bin_grubu) {
        QStringList k;
        const int yuz = g / 100, on = (g / 10) % 10, bir = g % 10;
        // Turkish says "yüz" for 100, not "bir yüz", so the digit is written only from 200 up.
        if (yuz > 1) {
            k << QString::fromUtf16(birler[yuz]);
        }
        if (yuz > 0) {
            k << QStringLiteral("yüz");
        }
        if (on > 0) {
            k << QString::fromUtf16(onlar[on]);
        }
        // In the same way 1000 is "bin", not "bir bin", so a thousands group of exactly 1 yields
        // no words. 21000 keeps its "bir", and a million is written "bir milyon" because that
        // group passes false.
        if (bir > 0 && !(bin_grubu && g == 1)) {
            k << QString::fromUtf16(birler[bir]);
        }
        return k;
    };
    QStringList k;
    const int milyon = static_cast<int>(n / 1000000);
    const int bin = static_cast<int>((n / 1000) % 1000);
    const int kalan = static_cast<int>(n % 1000);
    if (milyon > 0) {
        k << grup(milyon, false) << QStringLiteral("milyon");
    }
    if (bin > 0) {
        k << grup(bin, true) << QStringLiteral("bin");
    }
    k << grup(kalan, false);
    return k.join(QLatin1Char(' '));
}

// Spells a count for the document and never goes below two. Missing values, strings (even "5"),
// booleans and non-finite numbers count as 2; fractions are cut, so 3.9 gives "üç" and 1 gives
// "iki".
QString _sayi_turkce_yazi(const QVariant& n) {
    bool sayi = false;
    double d = n.toDouble(&sayi);
    const int tur = n.metaType().id();
    if (!n.isValid() || n.isNull() || tur == QMetaType::QString || tur == QMetaType::Bool || !sayi ||
        !std::isfinite(d)) {
        d = 2;
    }
    const double tam = std::trunc(d);
    // Both limits are applied while the value is still a double, because converting a double
    // outside the range of qint64 is undefined.
    const qint64 sayisi = tam < 2 ? 2 : (tam > 999999999 ? 999999999 : static_cast<qint64>(tam));
    return sayi_sozcukleri(sayisi);
}

// Returns the statute reference to insert after "m. 17" in kapanis_metni. Each text brings its own
// leading comma or " ve", since the caller adds no separator. A kind that matches nothing gives an
// empty string, and the sentence reads straight on.
QString kapanis_dayanagi(const QString& arb_turu) {
    const QString k = kucuk_karsilastirma(arb_turu);
    auto var = [&](std::initializer_list<const char16_t*> parcalar) {
        for (const char16_t* p : parcalar) {
            if (k.contains(QString::fromUtf16(p))) {
                return true;
            }
        }
        return false;
    };
    const QString m18 = QStringLiteral(", m. 18/A ve m. 18/B");
    // The tests run from top to bottom and stop at the first hit: a kind naming both "işçi" and
    // "ticari" gets the labour reference.
    if (var({u"işveren", u"işçi", u"iş hukuku"})) {
        return QStringLiteral(" ve 7036 sayılı İş Mahkemeleri Kanunu m. 3");
    }
    if (var({u"ticari", u"ticaret"})) {
        return QStringLiteral(", m. 18/A ve 6102 sayılı Türk Ticaret Kanunu m. 5/A");
    }
    if (var({u"tüketici"})) {
        return QStringLiteral(", m. 18/A ve 6502 sayılı Tüketicinin Korunması Hakkındaki Kanunun m. 73/A");
    }
    if (var({u"kira"}) || var({u"ortaklığın giderilmesi", u"izale"}) || var({u"kat mülkiyeti"}) ||
        var({u"komşu", u"komsu"})) {
        return m18;
    }
    if (var({u"tarımsal"})) {
        return QStringLiteral(", m. 18/A ve 5488 sayılı Tarım Kanunu m. 13");
    }
    return {};
}

// The counts arrive already spelled out in words; nothing is converted or checked here, so an
// empty argument would leave a hole in the sentence.
QString kapanis_metni(const QString& arb_turu, const QString& sayfa_sozcukleri,
                      const QString& nusha_sozcukleri) {
    return QStringLiteral("İşbu arabuluculuk son tutanağı ") + sayfa_sozcukleri +
           QStringLiteral(" sayfa ve ") + nusha_sozcukleri +
           QStringLiteral(" nüsha olarak 6325 sayılı Hukuk Uyuşmazlıklarında Arabuluculuk Kanunu m. 17") +
           kapanis_dayanagi(arb_turu) + QStringLiteral(" uyarınca hep birlikte imza altına alındı.");
}

// One copy for each party plus one more: two parties give 3, five give 6. With no parties known
// the answer is 3, the same as for two.
qint64 nusha_sayisi(qsizetype taraf_sayisi) {
    return taraf_sayisi > 0 ? static_cast<qint64>(taraf_sayisi) + 1 : 3;
}

QString ise_iade_paragrafi() {
    return QStringLiteral(
        "Asıl işveren-alt işveren ilişkisinin varlığı hâlinde işe iade talebiyle arabulucuya "
        "başvurulduğunda, "
        "anlaşmanın gerçekleşebilmesi için işverenlerin arabuluculuk görüşmelerine birlikte katılmaları ve "
        "iradelerinin birbirine uygun olması aranır.");
}

// Unlike the reinstatement paragraph, this one is not added by sure_metni; a caller that needs it
// has to insert it.
QString idare_paragrafi() {
    return QStringLiteral(
        "Arabuluculuk görüşmelerinde idareyi, üst yönetici tarafından belirlenen iki üye ile hukuk birimi "
        "amiri "
        "veya onun belirleyeceği bir avukat ya da hukuk müşavirinden oluşan komisyon temsil eder. Komisyon "
        "kendisini vekil ile temsil ettiremez.");
}

// Picks one of three time limits (three weeks plus one, six plus two, two plus one) and adds the
// paragraphs special to the kind. An unknown or empty kind still gets the three-week text with the
// general paragraph, so the result is never empty.
QString sure_metni(const QString& arb_turu) {
    const QString A = QStringLiteral(
        "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren üç hafta içinde sonuçlandırır. Bu "
        "süre zorunlu hâllerde arabulucu tarafından en fazla bir hafta uzatılabilir.");
    const QString B =
        QStringLiteral("Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren altı hafta içinde "
                       "sonuçlandırır. Bu "
                       "süre zorunlu hâllerde arabulucu tarafından en fazla iki hafta uzatılabilir.");
    const QString C = QStringLiteral(
        "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren iki hafta içinde sonuçlandırır. Bu "
        "süre zorunlu hâllerde arabulucu tarafından en fazla bir hafta uzatılabilir.");
    // Looks in the kind as it was given, so capitals matter: "Kira" matches and "kira" does not.
    // kapanis_dayanagi searches a converted copy with lower-case words, so a word added in one
    // place must be written to suit the other.
    auto var = [&](std::initializer_list<const char16_t*> parcalar) {
        for (const char16_t* p : parcalar) {
            if (arb_turu.contains(QString::fromUtf16(p))) {
                return true;
            }
        }
        return false;
    };
    QStringList p;
    if (var({u"İşçi", u"İş Hukuku"})) {
        p << A << ise_iade_paragrafi()
          << QStringLiteral("Arabuluculuk görüşmelerine taraflar bizzat, kanuni temsilcileri veya avukatları "
                            "aracılığıyla "
                            "katılabilirler. İşverenin yazılı belgeyle yetkilendirdiği çalışanı da "
                            "görüşmelerde işvereni "
                            "temsil edebilir ve son tutanağı imzalayabilir.");
    } else if (var({u"Ticari", u"Ticaret"})) {
        p << B;
    } else if (var({u"Tüketici"})) {
        p << A
          << QStringLiteral(
                 "Arabuluculuk faaliyeti sonunda tarafların anlaşmaları hâlinde tüketicinin ödemesi gereken "
                 "arabuluculuk ücreti, Adalet Bakanlığı bütçesinden karşılanır. Ancak belirtilen hâllerde "
                 "arabuluculuk ücreti, Arabuluculuk Asgari Ücret Tarifesinin eki Arabuluculuk Ücret "
                 "Tarifesinin "
                 "Birinci Kısmına göre iki saatlik ücret tutarını geçemez.")
          << QStringLiteral("Arabuluculuk faaliyeti sonunda açılan davanın tüketici lehine sonuçlanması "
                            "hâlinde arabuluculuk "
                            "ücreti, 6183 sayılı Kanun hükümlerine göre davalıdan tahsil olunarak bütçeye "
                            "gelir kaydedilir.");
    } else if (var({u"Kira"})) {
        p << A
          << QStringLiteral(
                 "Kira ilişkisinden kaynaklanan uyuşmazlıklarda (İcra ve İflas Kanunu'na göre ilamsız "
                 "tahliye "
                 "takipleri hariç olmak üzere), kiralanan taşınmazların ilamsız icra yoluyla tahliyesi hariç "
                 "kiralanan taşınmazların tahliyesi ve kira bedelinin tespiti davalarında dava açılmadan "
                 "önce "
                 "arabulucuya başvurulmuş olması dava şartıdır.");
    } else if (tr_kucuk(arb_turu).contains(QStringLiteral("ortaklığın giderilmesi"))) {
        p << A
          << QStringLiteral(
                 "Taşınır ve taşınmazların paylaştırılmasına ve ortaklığın giderilmesine ilişkin "
                 "uyuşmazlıklarda, "
                 "tarafların tamamının katılımı ve anlaşması esastır. Bu tür uyuşmazlıklarda arabuluculuk "
                 "ücreti, dava şartı kapsamında olsa dahi Adalet Bakanlığı bütçesinden ödenmez, taraflarca "
                 "karşılanır.");
    } else if (var({u"Kat Mülkiyeti", u"Komşu"})) {
        p << A
          << QStringLiteral(
                 "Kat Mülkiyeti Kanunundan kaynaklanan uyuşmazlıklar ile komşu hakkından kaynaklanan "
                 "uyuşmazlıklarda dava açılmadan önce arabulucuya başvurulmuş olması dava şartıdır.");
    } else if (var({u"Tarımsal"})) {
        p << C
          << QStringLiteral("Tarımsal üretim sözleşmesinden doğan davalarda dava açılmadan önce arabulucuya "
                            "başvurulmuş olması dava şartıdır.");
    } else if (var({u"Aile"})) {
        p << A
          << QStringLiteral(
                 "Aile hukukuna ilişkin uyuşmazlıklarda, tarafların üzerinde serbestçe tasarruf "
                 "edebilecekleri iş "
                 "veya işlemlerden doğan özel hukuk uyuşmazlıklarının (Nafaka, maddi-manevi tazminat, mal "
                 "rejiminin tasfiyesi vb.) çözümlenmesinde uygulanır. Aile içi şiddet iddiası içeren "
                 "uyuşmazlıklar arabuluculuğa elverişli değildir.");
    } else {
        p << A
          << QStringLiteral(
                 "Kanunlarda özel bir düzenleme bulunmayan veya tarife cetvelinde açıkça sayılmayan "
                 "uyuşmazlık "
                 "türlerinde genel hükümler uygulanır. İhtiyari arabuluculuk süreçlerinde ise kesin bir süre "
                 "sınırı bulunmamakla birlikte, tarafların anlaşması ve sürecin makul sürede tamamlanması "
                 "esastır.");
    }
    // An empty line separates the paragraphs; the single-paragraph commercial text comes out
    // without one.
    return p.join(QStringLiteral("\n\n"));
}

} // namespace mirvelta::belgeler::arb
