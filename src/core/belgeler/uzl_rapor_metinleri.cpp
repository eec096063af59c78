/*
 * Turns the party rows of a conciliation case into four ready text blocks for the report
 * templates. Each row is first flattened into a Kisi, then sorted into the complainant or the
 * suspect side by its role text, and both lists keep the order of the rows. Every block is built
 * from these two lists, complainants first, and the report type picks the wording of the
 * statements. The rules for legal persons and representatives choose the labels in the identity
 * block. The functions share no state and depend only on their arguments.
 */
#include "uzl_rapor_metinleri.h"

#include <QRegularExpression>
#include <QStringList>

namespace mirvelta::belgeler::uzl {

namespace {

// One party with its optional columns flattened: a missing value is an empty string, so the text
// builders can join the fields without testing them.
struct Kisi {
    QString tur, ad, tc, adres, tel, vekil;
};

Kisi kisi_yap(const TarafSatiri& t) {
    Kisi k;
    k.tur = t.tur.value_or(QString());
    k.ad = t.ad_soyad.value_or(QString());
    k.tc = t.tckn.value_or(QString());
    k.adres = t.adres.value_or(QString());
    k.tel = t.telefon.value_or(QString());
    // An empty number is replaced as well as a missing one, because the phone stands in the middle
    // of the complainant's interview sentence.
    if (k.tel.isEmpty()) {
        k.tel = QStringLiteral("Belirtilmedi");
    }
    k.vekil = t.vekil.value_or(QString());
    return k;
}

// Upper case by the plain mapping with İ folded into I, so "İ", "i" and "ı" all compare as "I".
QString katla(const QString& s) {
    QString b = s.toUpper();
    b.replace(QChar(0x0130), QLatin1Char('I'));
    return b;
}

bool harf_ya_da_rakam(const QString& s, qsizetype i) {
    // Positions before the start and past the end count as "no letter", so the callers can ask
    // about i - 1 and the end of a match without a bounds check, and the ends of the text act as
    // word edges.
    return i >= 0 && i < s.size() && s.at(i).isLetterOrNumber();
}

// Whether `isaret` (folded) stands in `metin` (folded) at the start of a word; `tam_kelime` also wants it
// to end the word (a dot after it is fine: "Ltd.", "Şti.").
bool isaret_var(const QString& metin, const QString& isaret, bool tam_kelime) {
    // A hit inside a word does not end the search. In "HASAN SAN" the mark "SAN" is first found at
    // 2, after an "A", and refused; the search goes on from 3 and accepts the hit at 6.
    for (qsizetype i = metin.indexOf(isaret); i >= 0; i = metin.indexOf(isaret, i + 1)) {
        const bool bas = !harf_ya_da_rakam(metin, i - 1);
        const bool son = !harf_ya_da_rakam(metin, i + isaret.size());
        if (bas && (!tam_kelime || son)) {
            return true;
        }
    }
    return false;
}

// Builds one party's entry for the identity block: a heading such as "Müşteki-2 :", then name,
// number and address lines whose labels depend on whether the party is a legal person.
QString sayfa_sablonu(const Kisi& k, int sira) {
    const bool tuzel = tuzel_kisi_mi(k.ad, k.tc);
    const QString ad_etiketi = tuzel ? QStringLiteral("Ünvanı") : QStringLiteral("Adı ve Soyadı");
    const QString no_etiketi = tuzel ? QStringLiteral("Vergi No") : QStringLiteral("T.C. Kimlik No");
    QStringList satirlar = {
        k.tur + QLatin1Char('-') + QString::number(sira) + QStringLiteral(" :"),
        QLatin1Char('\t') + ad_etiketi + QStringLiteral("\t\t: ") + k.ad,
        QLatin1Char('\t') + no_etiketi + QStringLiteral("\t: ") + k.tc,
        QStringLiteral("\tAdresi\t\t\t: ") + k.adres,
    };
    // Trimmed first, so a cell of blanks adds no representative line.
    const QString vekil = k.vekil.trimmed();
    if (!vekil.isEmpty()) {
        satirlar << QLatin1Char('\t') + temsilci_etiketi(vekil) + QStringLiteral("\t\t: ") + vekil;
    }
    return satirlar.join(QLatin1Char('\n'));
}

QString bas(const Kisi& k) {
    return k.tur + QLatin1Char(' ') + k.ad;
}

} // namespace

// One matching word is enough, so "Müşteki Şüpheli" belongs to the complainant side. A role with
// none of these words, an empty one included, lands on the suspect side in
// rapor_metinlerini_hazirla.
bool musteki_tarafi_mi(const QString& rol) {
    for (const char* kelime : {"Müşteki", "Mağdur", "Katılan", "Suçtan Zarar Gören", "Davacı"}) {
        if (rol.contains(QString::fromUtf8(kelime))) {
            return true;
        }
    }
    return false;
}

bool tuzel_kisi_mi(const QString& ad, const QString& kimlik_no) {
    // Exactly ten ASCII digits settle the question without the name. A number of another length,
    // or one with some other character in it, leaves the decision to the name.
    if (kimlik_no.size() == 10) {
        bool hepsi_rakam = true;
        for (const QChar c : kimlik_no) {
            hepsi_rakam = hepsi_rakam && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }
        if (hepsi_rakam) {
            return true;
        }
    }
    const QString metin = katla(ad);
    // These short marks must be whole words, or surnames would match: "Ayşe Sancak" holds "SAN" at
    // the start of a word, but the "C" after it refuses the hit. "Yıldız San. Tic." passes, since
    // a dot ends a word. The marks are folded like the name, because "ŞTİ" would never be found in
    // a text whose İ has become I.
    for (const char* kisaltma : {"ŞTİ", "LTD", "A.Ş", "SAN", "TİC"}) {
        if (isaret_var(metin, katla(QString::fromUtf8(kisaltma)), true)) {
            return true;
        }
    }
    // The words the abbreviations stand for count written out too ("Sanayi ve Ticaret").
    for (const char* kelime : {"HOLDİNG", "BANKA", "BELEDİYE", "MÜDÜRLÜĞÜ", "BAKANLIĞI", "SANAYİ", "TİCARET",
                               "LİMİTED", "ANONİM"}) {
        // Only the start of the word is checked, so that suffixed forms count: "Ziraat Bankası"
        // folds to "ZIRAAT BANKASI" and matches "BANKA".
        if (isaret_var(metin, katla(QString::fromUtf8(kelime)), false)) {
            return true;
        }
    }
    return false;
}

// The order of the tests decides when several words occur. The lawyer test comes first, so "Av.
// Veli Demir" gives "Vekili" and not "Velisi"; text that matches nothing gets the general
// "Temsilcisi".
QString temsilci_etiketi(const QString& vekil) {
    const QString k = vekil.toLower();
    // "av" only as a word of its own or the abbreviation "Av." (not inside "Havva" or "Davut"); the
    // written-out "avukat" counts as well.
    const QStringList kelimeler = k.split(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")),
                                          Qt::SkipEmptyParts);
    if (kelimeler.contains(QStringLiteral("av")) || kelimeler.contains(QStringLiteral("avukat"))) {
        return QStringLiteral("Vekili");
    }
    if (k.contains(QStringLiteral("veli"))) {
        return QStringLiteral("Velisi");
    }
    if (k.contains(QStringLiteral("vasi"))) {
        return QStringLiteral("Vasisi");
    }
    if (k.contains(QStringLiteral("kanuni")) || k.contains(QStringLiteral("temsilci"))) {
        return QStringLiteral("Kanuni Temsilcisi");
    }
    return QStringLiteral("Temsilcisi");
}

RaporMetinleri rapor_metinlerini_hazirla(const std::vector<TarafSatiri>& taraflar,
                                         const std::optional<QVariantMap>& veri,
                                         const std::optional<QString>& rapor_tipi) {
    RaporMetinleri m;
    std::vector<Kisi> musteki, supheli;
    for (const TarafSatiri& t : taraflar) {
        Kisi k = kisi_yap(t);
        (musteki_tarafi_mi(k.tur) ? musteki : supheli).push_back(std::move(k));
    }
    // Without parties the four texts stay empty, and the report type and data are not looked at.
    if (musteki.empty() && supheli.empty()) {
        return m;
    }
    const QString tip = rapor_tipi.value_or(QString());
    const QVariantMap v = veri.value_or(QVariantMap());

    // Identity block: each party numbered within its side.
    QStringList bloklar;
    for (const auto* taraf : {&musteki, &supheli}) {
        // The count restarts for each side but runs across the roles within it: a "Müşteki", a
        // "Mağdur" and a "Şüpheli" become "Müşteki-1", "Mağdur-2" and "Şüpheli-1".
        int sira = 0;
        for (const Kisi& k : *taraf) {
            bloklar << sayfa_sablonu(k, ++sira);
        }
    }
    m.kimlik_blok = bloklar.join(QStringLiteral("\n\n"));

    QStringList gorusme, imza;
    for (const Kisi& k : musteki) {
        gorusme << bas(k) + QStringLiteral(" ile ") + k.tel +
                       QStringLiteral(" nolu telefon/yüz yüze yapılan görüşmede kendisine uzlaşmanın mahiyeti "
                                      "anlatılarak teklif formu tefhim edilmiş, ") +
                       k.tur + QStringLiteral(" uzlaşmak istediğini beyan etmiştir.");
    }
    for (const Kisi& k : supheli) {
        gorusme << bas(k) +
                       QStringLiteral(" ile yapılan görüşmede kendisine uzlaşmanın mahiyeti anlatılarak teklif "
                                      "formu tefhim edilmiş, ") +
                       k.tur + QStringLiteral(" uzlaşmak istediğini beyan etmiştir.");
    }
    m.gorusme_blok = gorusme.join(QLatin1Char('\n'));

    QStringList kabul;
    // The separator goes only between statements, never before the first. The branches that
    // replace it add tabs to indent the second and later statements, so the first one's indent has
    // to come from elsewhere.
    QString ayirac = QStringLiteral("\n");
    // This type and "Edimli" need the pop-up's data for their wording; without it they fall
    // through to the last branch.
    if (tip == QLatin1String("Kismi") && veri) {
        // The stock phrase is used only when the key is absent; a subject that is present but
        // empty is kept as it is.
        const QString konu = v.contains(QStringLiteral("kismi_konu")) ? v.value(QStringLiteral("kismi_konu")).toString()
                                                                       : QStringLiteral("belirtilen edim");
        // A party counts as agreeing only if its name stands in this list exactly as stored,
        // letter case and spaces included. Everyone else gets the refusal sentence, and with no
        // list that is every party.
        const QStringList anlasanlar = v.value(QStringLiteral("anlasanlar_listesi")).toStringList();
        for (const Kisi& k : musteki) {
            kabul << bas(k) + (anlasanlar.contains(k.ad)
                                   ? QStringLiteral(" ile yapılan görüşmede; Şüpheli ile '") + konu +
                                         QStringLiteral("' edimi karşılığında uzlaşmayı KABUL ETTİĞİNİ, bundan "
                                                        "başka maddi ve manevi bir talebinin olmadığını beyan "
                                                        "etmiştir.")
                                   : QStringLiteral(" ile yapılan görüşmede; kendisine sunulan teklifi KABUL "
                                                    "ETMEDİĞİNİ beyan etmiştir."));
        }
        for (const Kisi& k : supheli) {
            kabul << bas(k) + (anlasanlar.contains(k.ad)
                                   ? QStringLiteral(" ile yapılan görüşmede; Müştekinin talebi olan '") + konu +
                                         QStringLiteral("' edimini yerine getirmeyi KABUL ETTİĞİNİ, Müştekiden "
                                                        "maddi veya manevi herhangi bir talebinin olmadığını "
                                                        "beyan etmiştir.")
                                   : QStringLiteral(" ile yapılan görüşmede; uzlaşma teklifini KABUL ETMEDİĞİNİ "
                                                    "beyan etmiştir."));
        }
        ayirac = QStringLiteral("\n\n\t");
    } else if (tip == QLatin1String("Edimli") && veri) {
        const QString konu = v.value(QStringLiteral("konu")).toString();
        for (const Kisi& k : musteki) {
            kabul << bas(k) + QStringLiteral(" ile yapılan görüşmede; Şüpheli ile '") + konu +
                         QStringLiteral("' şartı ile uzlaşmayı kabul ettiğini, Şüpheliden bundan başka maddi ve "
                                        "manevi bir talebinin olmadığını beyan etmiştir.");
        }
        for (const Kisi& k : supheli) {
            kabul << bas(k) + QStringLiteral(" ile yapılan görüşmede; Müştekinin talebi olan '") + konu +
                         QStringLiteral("' hususunu kabul ettiğini, müştekiden maddi ve manevi bir talebinin "
                                        "olmadığını beyan etmiştir.");
        }
        ayirac = QStringLiteral("\n\t");
    } else if (tip == QLatin1String("Saglanamadi")) {
        // No test for the data is needed here: absent data was replaced by an empty map, both
        // statements then read as empty, and cumle writes the fixed refusal. Each side has one
        // statement, repeated for each of its parties.
        const QString mb = v.value(QStringLiteral("musteki_beyan")).toString();
        const QString sb = v.value(QStringLiteral("supheli_beyan")).toString();
        const auto cumle = [](const Kisi& k, const QString& beyan) {
            return beyan.isEmpty()
                       ? bas(k) + QStringLiteral(" yapılan görüşmeler sonucunda uzlaşma teklifini KABUL "
                                                 "ETMEMİŞTİR.")
                       : bas(k) + QStringLiteral(" ile yapılan görüşmede; ") + beyan +
                             QStringLiteral(" beyan etmiştir.");
        };
        for (const Kisi& k : musteki) {
            kabul << cumle(k, mb);
        }
        for (const Kisi& k : supheli) {
            kabul << cumle(k, sb);
        }
    } else {
        // Reached by "Edimsiz", by an unknown or missing type, and by "Kismi" or "Edimli" without
        // data.
        for (const Kisi& k : musteki) {
            kabul << bas(k) + QStringLiteral(" ile yapılan görüşmede, Şüpheli/Sanık ile edimsiz olarak uzlaşmayı "
                                             "kabul ettiğini, Şüpheli/Sanık'tan maddi ve manevi herhangi bir "
                                             "talebinin olmadığını beyan etmiştir.");
        }
        for (const Kisi& k : supheli) {
            kabul << bas(k) + QStringLiteral(" ile yapılan görüşmede Müşteki/Mağdur ile edimsiz olarak uzlaşmayı "
                                             "kabul ettiğini, Müşteki/Mağdur'dan maddi ve manevi herhangi bir "
                                             "talebinin olmadığını beyan etmiştir.");
        }
    }
    m.kabul_blok = kabul.join(ayirac);

    for (const auto* taraf : {&musteki, &supheli}) {
        for (const Kisi& k : *taraf) {
            imza << k.tur + QStringLiteral("\t\t\t\t:") + k.ad;
        }
    }
    m.imza_blok = imza.join(QStringLiteral("\n\n"));
    return m;
}

} // namespace mirvelta::belgeler::uzl
