/*
 * Reads the layout of a document from its lines: labels that open a line, party tables, dates and
 * foreign phone numbers. Labels and column names are folded when their tables are built, so they
 * can be compared directly with folded text. The table reader splits lines into cells, recognises
 * a header by its column names and then takes rows until one does not fit. The functions keep no
 * state between calls apart from constant tables and patterns built on first use.
 */
#include "belge_yapisi.h"

#include "doldurma_ic.h"

#include <QRegularExpression>

namespace mirvelta::doldurma::yapi {

namespace {

bool kelime_sonu(const QString& metin, qsizetype i) {
    return i >= metin.size() || !ic::kelime_karakteri(metin[i]);
}

// Stops at a tab although it is white space, because a tab separates cells and satir_etiketi
// treats it as a separator after a label.
qsizetype bosluk_atla(const QString& metin, qsizetype i) {
    while (i < metin.size() && metin[i].isSpace() && metin[i] != u'\t') {
        ++i;
    }
    return i;
}

// The cells of a table line: split by tabs or by " | "; a single cell when neither occurs.
QStringList hucreler(const QString& satir) {
    // A run of tabs is one break, so an empty middle cell in a tabbed row has to be printed as "-"
    // to keep the cell count. The last two alternatives cut the border bars: "| Sıfatı | Adı
    // Soyadı |" splits with an empty piece at each end, which the loops below remove, leaving two
    // cells.
    static const QRegularExpression ayrac(QStringLiteral("\\t+|\\s+\\|\\s+|^\\|\\s*|\\s*\\|$"));
    QStringList h = satir.split(ayrac);
    for (QString& s : h) {
        s = s.trimmed();
    }
    while (!h.isEmpty() && h.first().isEmpty()) {
        h.removeFirst();
    }
    while (!h.isEmpty() && h.last().isEmpty()) {
        h.removeLast();
    }
    return h;
}

// The column key of a cell that is a column name, when it is one.
std::optional<QString> sutun_anahtari(const QString& hucre) {
    // The longest known column name has 23 characters, so a longer text is refused before it is
    // folded and compared.
    if (hucre.size() > 40) {
        return std::nullopt;
    }
    const QString k = tr_katla(hucre.trimmed());
    for (const Etiket& e : sutun_etiketleri()) {
        // The whole cell must equal a known form; a sentence that merely begins with a column name
        // is not a header.
        if (e.yazimlar.contains(k)) {
            return e.anahtar;
        }
    }
    return std::nullopt;
}

} // namespace

Etiket etiket(const QString& anahtar, std::initializer_list<QStringView> yazimlar) {
    Etiket e{anahtar, {}};
    for (const QStringView y : yazimlar) {
        e.yazimlar.append(tr_katla(y));
    }
    return e;
}

std::optional<EtiketYeri> satir_etiketi(const TrMetin& satir, const std::vector<Etiket>& etiketler,
                                        bool ayracsiz) {
    const QString& k = satir.katli();
    std::optional<EtiketYeri> en_uzun;
    qsizetype en_uzun_boy = -1;
    for (const Etiket& e : etiketler) {
        for (const QString& y : e.yazimlar) {
            // The longest form wins whatever the order of the table: with both "Adı" and "Adı
            // Soyadı" known, the line "Adı Soyadı: Ali" takes the second. Between forms of equal
            // length the first stays. The word-end test keeps "Ad" from matching "Adres".
            if (y.size() <= en_uzun_boy || !k.startsWith(y) || !kelime_sonu(k, y.size())) {
                continue;
            }
            qsizetype i = bosluk_atla(k, y.size());
            EtiketYeri yer{e.anahtar, i, false};
            // Skips the separator and any tabs and blanks after it. For "Adres:" followed by a tab
            // and "Ankara", the ":" is at 5, the tab at 6, and the value starts at 7. A line that
            // ends after the label is accepted too, with the value position at its end and ayracli
            // false.
            if (i < k.size() && (k[i] == u':' || k[i] == u'/' || k[i] == u'\t')) {
                yer.ayracli = true;
                yer.deger_bas = bosluk_atla(k, i + 1);
                while (yer.deger_bas < k.size() && k[yer.deger_bas] == u'\t') {
                    yer.deger_bas = bosluk_atla(k, yer.deger_bas + 1);
                }
            } else if (i < k.size() && !ayracsiz) {
                // Plain text right after the label counts as a value only if the caller allows it;
                // otherwise a sentence that happens to begin with a label word would be taken for
                // a field.
                continue;
            }
            en_uzun = yer;
            en_uzun_boy = y.size();
        }
    }
    return en_uzun;
}

const std::vector<Etiket>& sutun_etiketleri() {
    static const std::vector<Etiket> t = {
        etiket(QStringLiteral("tur"),
               {u"Sıfatı", u"Sıfat", u"Rolü", u"Rol", u"Taraf Sıfatı", u"Tarafın Sıfatı", u"Taraf Türü"}),
        etiket(QStringLiteral("ad_soyad"),
               {u"Adı Soyadı", u"Ad Soyad", u"Adı Soyadı / Unvan", u"Adı Soyadı / Unvanı",
                u"Ad Soyad / Unvan", u"Unvan", u"Unvanı"}),
        etiket(QStringLiteral("tckn"),
               {u"TC Kimlik No", u"T.C. Kimlik No", u"TCKN", u"Kimlik No", u"TC No",
                u"TC Kimlik No / Vergi No", u"TCKN / VKN", u"Kimlik / Vergi No", u"Vergi No"}),
        etiket(QStringLiteral("baba"), {u"Baba Adı"}),
        etiket(QStringLiteral("anne"), {u"Anne Adı", u"Ana Adı"}),
        etiket(QStringLiteral("dogum"), {u"Doğum Tarihi", u"D. Tarihi"}),
        etiket(QStringLiteral("adres"), {u"Adres", u"Adresi"}),
        etiket(QStringLiteral("telefon"), {u"Telefon", u"Tel", u"Telefon No", u"GSM"}),
        etiket(QStringLiteral("vekil"), {u"Vekil", u"Vekili"}),
    };
    return t;
}

// Tries each line as the start of a header, first as one line of cells, then as a stack of one
// name per line. A failed try moves on by a single line; a table that was read is skipped whole.
std::vector<Tablo> tablolari_oku(const QList<TrMetin>& satirlar,
                                 const std::function<bool(const QString&)>& rol_mu) {
    std::vector<Tablo> tablolar;
    qsizetype i = 0;
    while (i < satirlar.size()) {
        // A header on one line: three or more cells, every one a column name, one of them the name.
        QStringList basliklar;
        qsizetype veri = -1;
        bool tek_satir = false;
        const QStringList h = hucreler(satirlar[i].asil());
        if (h.size() >= 3) {
            for (const QString& s : h) {
                if (const auto a = sutun_anahtari(s)) {
                    basliklar << *a;
                } else {
                    // A single cell that is no column name rejects the one-line reading, and the
                    // empty list sends the line to the stacked reading below.
                    basliklar.clear();
                    break;
                }
            }
            tek_satir = !basliklar.isEmpty();
            veri = i + 1;
        }
        if (basliklar.isEmpty()) {
            // One column name per line.
            qsizetype j = i;
            while (j < satirlar.size()) {
                const auto a = sutun_anahtari(satirlar[j].asil());
                // A repeated column name ends the stacked header, so each key appears in it once.
                if (!a || basliklar.contains(*a)) {
                    break;
                }
                basliklar << *a;
                ++j;
            }
            veri = j;
        }
        // At least three columns with the name among them are required, so that a few label lines
        // in running text do not pass as a table.
        if (basliklar.size() < 3 || !basliklar.contains(QStringLiteral("ad_soyad"))) {
            ++i;
            continue;
        }
        Tablo t;
        t.ilk_satir = i;
        qsizetype j = veri;
        while (j < satirlar.size()) {
            QStringList satir;
            if (tek_satir) {
                satir = hucreler(satirlar[j].asil());
                // The first line with another number of cells ends the table. The equal count also
                // keeps the column indexes used below within the row.
                if (satir.size() != basliklar.size()) {
                    break;
                }
            } else {
                if (j + basliklar.size() > satirlar.size()) {
                    break;
                }
                for (qsizetype c = 0; c < basliklar.size(); ++c) {
                    satir << satirlar[j + c].asil();
                }
            }
            const qsizetype tur_sutunu = basliklar.indexOf(QStringLiteral("tur"));
            // The role is looked up by its column, wherever it stands; a row whose role is refused
            // is taken as text after the table. Without a role column this test is skipped.
            if (tur_sutunu >= 0 && !rol_mu(satir[tur_sutunu])) {
                break;
            }
            QList<std::pair<QString, QString>> kayit;
            for (qsizetype c = 0; c < basliklar.size(); ++c) {
                const QString deger = satir[c].trimmed();
                kayit.append({basliklar[c], deger == QStringLiteral("-") ? QString() : deger});
            }
            t.satirlar.append(kayit);
            j += tek_satir ? 1 : basliklar.size();
        }
        // A header without rows is no table. The scan resumes one line further, not after the
        // header, so a header that begins inside these lines can still be found.
        if (t.satirlar.isEmpty()) {
            ++i;
            continue;
        }
        t.son_satir = j;
        tablolar.push_back(t);
        i = j;
    }
    return tablolar;
}

QList<TarihYeri> yaziyla_tarihler(const TrMetin& metin) {
    // The digit guards keep the match from starting or ending inside a longer number: "2011 Nisan
    // 2025" does not give the 11th of April.
    static const TrDesen desen(
        QStringLiteral("(?<!\\d)(\\d{1,2})\\s+(ocak|şubat|mart|nisan|mayıs|haziran|temmuz|ağustos|eylül|ekim|"
                       "kasım|aralık)\\s+(\\d{4})(?!\\d)"));
    static const QStringList aylar = {
        QStringLiteral("ocak"),   QStringLiteral("şubat"),   QStringLiteral("mart"),
        QStringLiteral("nisan"),  QStringLiteral("mayıs"),   QStringLiteral("haziran"),
        QStringLiteral("temmuz"), QStringLiteral("ağustos"), QStringLiteral("eylül"),
        QStringLiteral("ekim"),   QStringLiteral("kasım"),   QStringLiteral("aralık")};
    QList<TarihYeri> sonuc;
    for (const TrEslesme& e : desen.hepsi(metin)) {
        const QString ay = tr_katla(e.metin(2));
        qsizetype no = -1;
        for (qsizetype a = 0; a < aylar.size(); ++a) {
            if (tr_katla(aylar[a]) == ay) {
                no = a + 1;
            }
        }
        // "11 Nisan 2025" finds month 4 and gives 2025-04-11. Days the calendar does not have,
        // such as "31 Nisan", are dropped by the validity test.
        const QDate d(e.metin(3).toInt(), static_cast<int>(no), e.metin(1).toInt());
        if (d.isValid()) {
            sonuc.append({e.bas(), e.son(), d, true});
        }
    }
    return sonuc;
}

std::optional<TarihYeri> ilk_tarih(const TrMetin& satir) {
    static const TrDesen rakamla(QStringLiteral("(?<!\\d)(\\d{1,2})[./](\\d{1,2})[./](\\d{4})(?!\\d)"));
    std::optional<TarihYeri> ilk;
    for (const TrEslesme& e : rakamla.hepsi(satir)) {
        const QDate d(e.metin(3).toInt(), e.metin(2).toInt(), e.metin(1).toInt());
        // An impossible date such as "31.02.2024" is passed over, and the next one on the line
        // gets its chance.
        if (d.isValid()) {
            ilk = TarihYeri{e.bas(), e.son(), d, false};
            break;
        }
    }
    // Only the first date in words is compared, and it wins if it starts earlier: in "11 Nisan
    // 2025 - 04.05.2025" it starts at 0 against 16.
    for (const TarihYeri& y : yaziyla_tarihler(satir)) {
        if (!ilk || y.bas < ilk->bas) {
            ilk = y;
        }
        break;
    }
    return ilk;
}

std::optional<QString> yabanci_telefon(const QString& metin) {
    static const QRegularExpression desen(QStringLiteral("\\+\\s?(\\d[\\d\\s().-]{6,18}\\d)"));
    const QRegularExpressionMatch m = desen.match(metin);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    QString rakamlar;
    for (const QChar c : m.captured(1)) {
        if (c.isDigit()) {
            rakamlar.append(c);
        }
    }
    // The pattern's length limit counts blanks and punctuation too, so the digits are counted
    // again here. "+49 151 2345 6789" leaves 13 digits and becomes "+4915123456789". Only the
    // first match in the text is examined, so a Turkish number standing first gives no value.
    if (rakamlar.startsWith(QStringLiteral("90")) || rakamlar.size() < 8 || rakamlar.size() > 15) {
        return std::nullopt;
    }
    return u'+' + rakamlar;
}

} // namespace mirvelta::doldurma::yapi
