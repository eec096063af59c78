#include "turkce_metin.h"

namespace mirvelta {

namespace {

// Length in UTF-16 units of the code point at i.
qsizetype kod_noktasi_boyu(const QString& s, qsizetype i) {
    return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

bool harf_mi(const QString& s, qsizetype i, qsizetype boy) {
    return QChar::isLetter(boy == 2 ? QChar::surrogateToUcs4(s[i], s[i + 1]) : s[i].unicode());
}

// Composition and canonical reordering never reach back across such a code unit: it is a base character
// (combining class 0), no canonical pair composes with it as the second character, and its
// decomposition starts with a base character. Surrogates and the blocks of scripts with vowel signs
// that compose (Indic, Myanmar, Hangul jamo and the like) are left out.
bool nfc_kesilebilir(char16_t c) {
    if (c < 0x0300) {
        return true;
    }
    const bool blokta =
        (c >= 0x0370 && c <= 0x08FF) || (c >= 0x1E00 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0xD7FF);
    return blokta && QChar::combiningClass(char32_t(c)) == 0;
}

} // namespace

QString tr_upper(const QString& metin) {
    QString s = metin;
    s.replace(u'i', u'İ').replace(u'ı', u'I');
    return s.toUpper();
}

QString tr_lower(const QString& metin) {
    QString s = metin;
    s.replace(u'İ', u'i').replace(u'I', u'ı');
    return s.toLower();
}

QString tr_capitalize(const QString& metin) {
    const QString kucuk = tr_lower(metin);
    if (kucuk.isEmpty()) {
        return kucuk;
    }
    const qsizetype ilk = kod_noktasi_boyu(kucuk, 0);
    return tr_upper(kucuk.left(ilk)) + kucuk.mid(ilk);
}

QString tr_title(const QString& metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype i = 0;
    while (i < metin.size()) {
        const qsizetype boy = kod_noktasi_boyu(metin, i);
        if (!harf_mi(metin, i, boy)) {
            sonuc += QStringView(metin).mid(i, boy);
            i += boy;
            continue;
        }
        qsizetype son = i + boy;
        while (son < metin.size()) {
            const qsizetype b = kod_noktasi_boyu(metin, son);
            if (!harf_mi(metin, son, b)) {
                break;
            }
            son += b;
        }
        sonuc += tr_capitalize(metin.mid(i, son - i));
        i = son;
    }
    return sonuc;
}

QString nfc_bicimi(const QString& metin) {
    const char16_t* const d = reinterpret_cast<const char16_t*>(metin.constData());
    const qsizetype n = metin.size();
    qsizetype i = 0;
    while (i < n && d[i] < 0x0300) {
        ++i;
    }
    if (i == n) {
        return metin; // below U+0300 every text is already composed
    }
    // Qt's normalisation moves the rest of its text for each letter it decomposes: on a long text with
    // one letter that fails its quick check that is quadratic, so it only ever sees short chunks.
    constexpr qsizetype PARCA = 256;
    QString sonuc;
    sonuc.reserve(n);
    qsizetype bas = 0;
    bool yuksek_var = false; // the current chunk holds a code unit from U+0300 up
    auto parcayi_ekle = [&](qsizetype son) {
        if (!yuksek_var) {
            sonuc.append(QStringView(d + bas, son - bas));
        } else {
            sonuc.append(QStringView(d + bas, son - bas).toString().normalized(QString::NormalizationForm_C));
        }
        bas = son;
        yuksek_var = false;
    };
    for (i = 0; i < n; ++i) {
        if (i - bas >= PARCA && nfc_kesilebilir(d[i])) {
            parcayi_ekle(i);
        }
        yuksek_var = yuksek_var || d[i] >= 0x0300;
    }
    parcayi_ekle(n);
    return sonuc;
}

QString turkce_harfleri_duzle(const QString& metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        switch (c.unicode()) {
        case 0x011F: // ğ
            sonuc.append(QLatin1Char('g'));
            break;
        case 0x011E: // Ğ
            sonuc.append(QLatin1Char('G'));
            break;
        case 0x00FC: // ü
            sonuc.append(QLatin1Char('u'));
            break;
        case 0x00DC: // Ü
            sonuc.append(QLatin1Char('U'));
            break;
        case 0x015F: // ş
            sonuc.append(QLatin1Char('s'));
            break;
        case 0x015E: // Ş
            sonuc.append(QLatin1Char('S'));
            break;
        case 0x0131: // ı
            sonuc.append(QLatin1Char('i'));
            break;
        case 0x0130: // İ
            sonuc.append(QLatin1Char('I'));
            break;
        case 0x00F6: // ö
            sonuc.append(QLatin1Char('o'));
            break;
        case 0x00D6: // Ö
            sonuc.append(QLatin1Char('O'));
            break;
        case 0x00E7: // ç
            sonuc.append(QLatin1Char('c'));
            break;
        case 0x00C7: // Ç
            sonuc.append(QLatin1Char('C'));
            break;
        default:
            sonuc.append(c);
        }
    }
    return sonuc;
}

QString turkish_upper(const QString& metin) {
    if (metin.isEmpty()) {
        return {};
    }
    // ı, i, I and İ all become I: the plain letters i and I upper-case to I.
    return turkce_harfleri_duzle(metin).toUpper();
}

qsizetype kod_noktasi_sayisi(const QString& s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!(s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate())) {
            ++n;
        }
    }
    return n;
}

QString kod_noktasi_ile_kisalt(const QString& s, qsizetype n) {
    qsizetype sayi = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate()) {
            continue;
        }
        if (sayi == n) {
            return s.left(i);
        }
        ++sayi;
    }
    return s;
}

} // namespace mirvelta
