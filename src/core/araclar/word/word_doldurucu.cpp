/*
 * Fills a .docx template by looking for dictionary placeholders in each paragraph's joined text
 * and rewriting the paragraphs that hold one. belgeyi_doldur() walks the document and
 * akilli_degistir() picks the layout by placeholder name. Layouts that can need several paragraphs
 * empty the template's paragraph `p`, use it for the first piece and insert the others after
 * `son`, the last one written. New paragraphs copy the properties of `p` as they stand then, so
 * what a layout sets on `p` carries over unless it is set again.
 */
#include "word_doldurucu.h"

#include "core/araclar/turkce_metin.h"

#include <QStringList>

namespace mirvelta::word {

namespace {

// The pair has to go first: with the single "\r" replaced first, "a\r\nb" would become two line
// ends and gain a blank line.
QString satir_sonlarini_duzle(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Rule 1: "{TOPLU_TARAF_LISTESI}", one paragraph per line with a left indent of 1.5 cm.
void taraf_listesi(pugi::xml_node p, const QString& deger) {
    const QStringList satirlar = satir_sonlarini_duzle(deger).split(QLatin1Char('\n'));
    paragrafi_bosalt(p);
    pugi::xml_node son = p;
    bool ilk = true;
    for (const QString& ham : satirlar) {
        const QString satir = ham.trimmed();
        if (satir.isEmpty()) {
            // A blank first line leaves `p` itself empty; a later one adds an empty paragraph. An
            // empty value splits into one blank line, so the paragraph remains, without text.
            if (!ilk) {
                son = paragraf_ekle_sonra(son, p);
            }
            ilk = false;
            continue;
        }
        pugi::xml_node hedef = ilk ? p : paragraf_ekle_sonra(son, p);
        ilk = false;
        // Clears the right and first-line indents, which the later call with GIRINTI_1_5 does not
        // touch; that call then sets the left one to 850 twips.
        girinti_ayarla(hedef, 0, 0, 0);
        bosluk_ayarla(hedef, 0, 0);
        hiza_ayarla(hedef, Hiza::Sol);
        girinti_ayarla(hedef, GIRINTI_1_5);
        run_ekle(hedef, satir);
        son = hedef;
    }
}

// Rule 2: "{IMZA_BLOK}", the signers in one paragraph, role, tab to 6.5 cm, colon, two blanks, name.
void imza_satirlari(pugi::xml_node p, const DoldurmaBaglami& b) {
    struct Imzaci {
        QString rol, ad, vekil;
    };
    std::vector<Imzaci> imzacilar;
    for (const TarafSatiri& t : b.hedef_liste) {
        const QString vekil = t.vekil.value_or(QString());
        // A representative of one character or less after trimming, such as "-", counts as none
        // and gets no line.
        imzacilar.push_back({baslik_harfli(t.tur.value_or(QString())), t.ad_soyad.value_or(QString()).toUpper(),
                             vekil.trimmed().size() > 1 ? vekil : QString()});
    }
    if (!b.uzlastirmaci_adi.isEmpty()) {
        imzacilar.push_back({QStringLiteral("Uzlaştırmacı"), b.uzlastirmaci_adi.toUpper(), QString()});
    }
    paragrafi_bosalt(p);
    hiza_ayarla(p, Hiza::Sol);
    // One stop is enough for all signers, because their lines are line breaks within this single
    // paragraph. It puts the colons under each other at 3685 twips.
    sekme_ekle(p, GIRINTI_6_5);
    for (size_t i = 0; i < imzacilar.size(); ++i) {
        const Imzaci& k = imzacilar[i];
        const bool son = i + 1 == imzacilar.size();
        // Role, tab and colon are label runs; the two blanks and the name are plain, so the
        // underline ends at the colon.
        const auto satir = [&](const QString& rol, const QString& ad, const QString& bitis) {
            run_ekle(p, rol, RunTuru::Etiket);
            run_ekle(p, QStringLiteral("\t"), RunTuru::Etiket);
            run_ekle(p, QStringLiteral(":"), RunTuru::Etiket);
            run_ekle(p, QStringLiteral(" "));
            run_ekle(p, QLatin1Char(' ') + ad + bitis);
        };
        // The condition groups as (has representative or is last) ? one break : two. A signer with
        // a representative, followed by another signer, ends in one break, and the
        // representative's line in two, which leaves a blank line before the next signer.
        satir(k.rol, k.ad, !k.vekil.isEmpty() || son ? QStringLiteral("\n") : QStringLiteral("\n\n"));
        if (!k.vekil.isEmpty()) {
            satir(QStringLiteral("VEKİL"), k.vekil, son ? QStringLiteral("\n") : QStringLiteral("\n\n"));
        }
    }
}

// Rule 3: the practitioner's signature panel, centred in the right part of the page.
void imza_paneli(pugi::xml_node p, const QString& anahtar, const QString& deger) {
    // Works on the whole paragraph text, so words around the placeholder stay, though all of it
    // becomes one plain run.
    QString metin = paragraf_metni(p);
    metin.replace(anahtar, QStringLiteral("UZLAŞTIRMACI\n") + deger);
    paragraf_metni_ayarla(p, metin);
    hiza_ayarla(p, Hiza::Orta);
    // Centring happens between the indents: 5953 twips on the left and 0 on the right move the
    // block to the right part of the page.
    girinti_ayarla(p, GIRINTI_10_5, 0);
    bosluk_ayarla(p, {}, {}, 1.15);
}

// Rule 5.2: one justified paragraph per non-blank line, first line indented 1.25 cm.
void beyan_blogu(pugi::xml_node p, const QString& deger) {
    // Blank lines are dropped here, unlike in taraf_listesi(). If no line is left, `p` stays as an
    // empty paragraph.
    QStringList satirlar;
    for (const QString& s : satir_sonlarini_duzle(deger).split(QLatin1Char('\n'))) {
        if (!s.trimmed().isEmpty()) {
            satirlar << s.trimmed();
        }
    }
    paragrafi_bosalt(p);
    pugi::xml_node son = p;
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        pugi::xml_node hedef = i == 0 ? p : paragraf_ekle_sonra(son, p);
        hiza_ayarla(hedef, Hiza::IkiYana);
        // Only the first-line indent is given, so the left and right ones of the template's
        // paragraph stay.
        girinti_ayarla(hedef, {}, {}, GIRINTI_1_25);
        run_ekle(hedef, satirlar[i]);
        son = hedef;
    }
}

// The whole label has to match, ignoring case: "Adres" does, "İş adresi" does not.
bool uzun_deger_etiketi(const QString& etiket) {
    const QString k = etiket.toLower();
    for (const char* e : {"adres", "adresi", "adı ve soyadı", "ünvanı", "unvanı"}) {
        if (k == QString::fromUtf8(e)) {
            return true;
        }
    }
    return false;
}

// Rule 5.3: the identity blocks, a bold underlined heading per party and aligned label lines.
void kimlik_blogu(pugi::xml_node p, const QString& deger) {
    std::vector<QStringList> bloklar;
    // An empty line separates parties. Additional empty lines only yield blank entries, which the
    // filter below drops, so no empty block arises.
    for (const QString& blok : satir_sonlarini_duzle(deger).split(QStringLiteral("\n\n"))) {
        QStringList satirlar;
        for (const QString& s : blok.split(QLatin1Char('\n'))) {
            if (!s.trimmed().isEmpty()) {
                satirlar << s;
            }
        }
        if (!satirlar.isEmpty()) {
            bloklar.push_back(satirlar);
        }
    }
    paragrafi_bosalt(p);
    pugi::xml_node son = p;
    for (size_t b = 0; b < bloklar.size(); ++b) {
        const QStringList& satirlar = bloklar[b];
        pugi::xml_node baslik = b == 0 ? p : paragraf_ekle_sonra(son, p);
        hiza_ayarla(baslik, Hiza::Sol);
        // Left and first-line are set to 0 on `p` too, so an indent from the template does not
        // shift the heading.
        girinti_ayarla(baslik, 0, {}, 0);
        run_ekle(baslik, satirlar.first().trimmed(), RunTuru::Etiket);
        son = baslik;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            QString satir = satirlar[i].trimmed();
            // Properties come from `p`, which gets no tab stops here, and not from `son`, whose
            // stops would otherwise pile up line after line.
            pugi::xml_node y = paragraf_ekle_sonra(son, p);
            hiza_ayarla(y, Hiza::Sol);
            sekme_ekle(y, GIRINTI_1_25);
            sekme_ekle(y, GIRINTI_6_5);
            girinti_ayarla(y, 0, {}, 0);
            // Only the first colon divides, so "Saat: 10:30" gives the label "Saat" and the value
            // "10:30".
            const qsizetype iki_nokta = satir.indexOf(QLatin1Char(':'));
            if (iki_nokta >= 0) {
                QString etiket = satir.left(iki_nokta);
                while (!etiket.isEmpty() && etiket.back().isSpace()) { // blanks and tabs
                    etiket.chop(1);
                }
                QString deger_kismi = satir.mid(iki_nokta + 1);
                while (!deger_kismi.isEmpty() && deger_kismi.front().isSpace()) {
                    deger_kismi.remove(0, 1);
                }
                // The first tab moves the label to 1.25 cm, the second one the colon to 6.5 cm.
                run_ekle(y, QStringLiteral("\t"));
                run_ekle(y, etiket, RunTuru::Etiket);
                run_ekle(y, QStringLiteral("\t"), RunTuru::Etiket);
                run_ekle(y, QStringLiteral(":"), RunTuru::Etiket);
                run_ekle(y, QStringLiteral(" "));
                run_ekle(y, deger_kismi);
                if (uzun_deger_etiketi(etiket)) {
                    // Left indent and hanging amount are equal: the first line still starts at the
                    // margin, while wrapped lines begin at 6.5 cm, below the colon.
                    girinti_ayarla(y, GIRINTI_6_5, {}, -GIRINTI_6_5);
                }
            } else {
                run_ekle(y, satir);
            }
            son = y;
        }
        // Separates the blocks with an empty paragraph and adds none after the last.
        if (b + 1 < bloklar.size()) {
            pugi::xml_node bos = paragraf_ekle_sonra(son, p);
            hiza_ayarla(bos, Hiza::Sol);
            girinti_ayarla(bos, 0, {}, 0);
            son = bos;
        }
    }
}

} // namespace

QString baslik_harfli(const QString& s) {
    QString sonuc;
    // Whether the previous character belongs to a word. Anything that is neither a letter nor a
    // combining mark ends the word, so "a-b" becomes "A-B".
    bool kelime_icinde = false;
    for (qsizetype i = 0; i < s.size();) {
        // One code point at a time, so letters outside the basic plane keep their pair.
        const qsizetype uzunluk = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        const QString harf = s.mid(i, uzunluk);
        const char32_t kod = harf.toUcs4().value(0);
        const bool isaret = QChar::category(kod) == QChar::Mark_NonSpacing ||
                            QChar::category(kod) == QChar::Mark_Enclosing ||
                            QChar::category(kod) == QChar::Mark_SpacingCombining;
        if (QChar::isLetter(kod)) {
            sonuc += kelime_icinde ? harf.toLower() : harf.toUpper();
            kelime_icinde = true;
        } else {
            sonuc += harf;
            kelime_icinde = kelime_icinde && isaret; // a combining mark stays inside its word
        }
        i += uzunluk;
    }
    return sonuc;
}

// The list, signature block and panel layouts return early; the other placeholders are first
// replaced as text. The report rule comes next and returns too, so the steps below it see a report
// paragraph only if it has no colon or reaches the length limit.
void akilli_degistir(pugi::xml_node p, const QString& anahtar, const QString& deger, const DoldurmaBaglami& b) {
    if (anahtar == QLatin1String("{TOPLU_TARAF_LISTESI}")) {
        taraf_listesi(p, deger);
        return;
    }
    if (anahtar == QLatin1String("{IMZA_BLOK}")) {
        imza_satirlari(p, b);
        return;
    }
    if (anahtar == QLatin1String("{UZLASTIRMACI_IMZA_PANELI}") ||
        anahtar == QLatin1String("{UZLASTIRMACI_IMZA_PANELI_ISLAK}")) {
        imza_paneli(p, anahtar, deger);
        return;
    }
    QString metin = paragraf_metni(p);
    metin.replace(anahtar, deger);
    // Measured after the replacement, so the length of the value counts. "Konu: {KONU}" with the
    // value "X" becomes the label "Konu :" and the plain run " X".
    if (b.rapor && metin.contains(QLatin1Char(':')) && kod_noktasi_sayisi(metin) < RAPOR_ETIKET_SINIRI) {
        // Rule 4: the label before the first colon in bold underline, the rest plain.
        const qsizetype iki_nokta = metin.indexOf(QLatin1Char(':'));
        paragrafi_bosalt(p);
        run_ekle(p, metin.left(iki_nokta) + QStringLiteral(" :"), RunTuru::Etiket);
        run_ekle(p, metin.mid(iki_nokta + 1));
        return;
    }
    paragraf_metni_ayarla(p, metin);
    if (anahtar == QLatin1String("{SUC}") || anahtar == QLatin1String("{KONU}")) {
        // In a report the long value hangs at 6.5 cm; elsewhere the paragraph starts flush at the
        // margin.
        if (b.rapor) {
            girinti_ayarla(p, GIRINTI_6_5, {}, -GIRINTI_6_5);
        } else {
            girinti_ayarla(p, 0, {}, 0);
        }
    } else if (anahtar == QLatin1String("{KABUL_BEYANLARI_BLOK}") || anahtar == QLatin1String("{KISMI_EDIM_DETAY}") ||
               anahtar == QLatin1String("{EDIM_DETAY_BLOK}") ||
               anahtar == QLatin1String("{GORUSME_ICERIK_BLOK}")) {
        // Empties the paragraph again, so text that stood beside the placeholder is not kept;
        // kimlik_blogu() does the same.
        beyan_blogu(p, deger);
    } else if (anahtar == QLatin1String("{TARAFLAR_KIMLIK_BLOK}")) {
        kimlik_blogu(p, deger);
    }
}

void belgeyi_doldur(WordBelgesi& belge, const udf::VeriSozlugu& sozluk, const DoldurmaBaglami& b) {
    const auto doldur = [&](const std::vector<pugi::xml_node>& paragraflar) {
        for (const pugi::xml_node& p : paragraflar) {
            for (const auto& [anahtar, deger] : sozluk.ogeler()) {
                // The text is read anew for every key, since an earlier key may have rewritten the
                // paragraph. A placeholder brought in by a value is filled too if its key comes
                // later in the dictionary.
                if (paragraf_metni(p).contains(anahtar)) {
                    akilli_degistir(p, anahtar, udf::VeriSozlugu::metin_yap(deger), b);
                }
            }
        }
    };
    const pugi::xml_node govde = belge.govde();
    // The paragraph list is complete before the first replacement, which keeps inserted paragraphs
    // out of the walk.
    doldur(govde_paragraflari(govde));
    for (const pugi::xml_node& tablo : govde_tablolari(govde)) {
        doldur(hucre_paragraflari(tablo, nullptr));
    }
}

} // namespace mirvelta::word
