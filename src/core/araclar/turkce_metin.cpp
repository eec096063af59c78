#include "turkce_metin.h"

namespace mirvelta {

QString turkish_upper(const QString& metin) {
    if (metin.isEmpty()) {
        return {};
    }
    QString sonuc;
    sonuc.reserve(metin.size());
    for (const QChar c : metin) {
        switch (c.unicode()) {
        case 0x011F: // ğ
        case 0x011E: // Ğ
            sonuc.append(QLatin1Char('G'));
            break;
        case 0x00FC: // ü
        case 0x00DC: // Ü
            sonuc.append(QLatin1Char('U'));
            break;
        case 0x015F: // ş
        case 0x015E: // Ş
            sonuc.append(QLatin1Char('S'));
            break;
        case 0x0131: // ı
        case 0x0130: // İ
        case u'i':
        case u'I':
            sonuc.append(QLatin1Char('I'));
            break;
        case 0x00F6: // ö
        case 0x00D6: // Ö
            sonuc.append(QLatin1Char('O'));
            break;
        case 0x00E7: // ç
        case 0x00C7: // Ç
            sonuc.append(QLatin1Char('C'));
            break;
        default:
            sonuc.append(c);
        }
    }
    return sonuc.toUpper();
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
