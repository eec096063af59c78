/*
 * Moves text between QString's UTF-16 and code points, prepares text for XML, and parses attribute
 * values. Offsets in the format count code points, so slicing works on KodMetni and the result is
 * turned back into a QString afterwards. The two number parsers share one normalising helper and
 * report bad input as nullopt, which leaves the caller to skip it or fail. The dictionary searches
 * a plain list instead of hashing, so its entries come out in insertion order.
 */
#include "udf_bicimi.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace mirvelta::udf {

KodMetni kod_metni(const QString& metin) {
    return metin.toStdU32String();
}

QString qmetin(const KodMetni& metin) {
    return QString::fromStdU32String(metin);
}

QString qmetin(const KodMetni& metin, std::size_t bas, std::size_t uzunluk) {
    if (bas >= metin.size()) {
        return {};
    }
    // bas is below the size here, so the subtraction cannot wrap, and a length of npos is clipped
    // to the rest of the text.
    uzunluk = std::min(uzunluk, metin.size() - bas);
    return QString::fromUcs4(metin.data() + bas, static_cast<qsizetype>(uzunluk));
}

QString xml_metni_temizle(const QString& metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = metin.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < n && metin.at(i + 1).isLowSurrogate()) {
                sonuc.append(c);
                sonuc.append(metin.at(++i));
            }
            continue;
        }
        // A low surrogate seen here is unpaired, because the branch above consumes both halves of
        // a valid pair.
        if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF) {
            continue;
        }
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') {
            continue;
        }
        sonuc.append(c);
    }
    return sonuc;
}

QString cdata_bolumu(const QString& metin) {
    QString ic = metin;
    // A section ends at its first "]]>", so that mark is split between two sections: "a]]>b"
    // becomes "<![CDATA[a]]]]><![CDATA[>b]]>", which ilk_cdata joins back to "a]]>b".
    ic.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + ic + QStringLiteral("]]>");
}

namespace {

QByteArray sayi_metni(QStringView deger) {
    QByteArray b = deger.trimmed().toLatin1();
    // std::from_chars takes no leading plus, so one is removed. A second sign, as in "+-5", gives
    // empty bytes, which both parsers treat as no number.
    if (b.startsWith('+')) {
        b.remove(0, 1);
        if (b.startsWith('-') || b.startsWith('+')) {
            return {};
        }
    }
    return b;
}

} // namespace

std::optional<qint64> tam_sayi(QStringView deger) {
    const QByteArray b = sayi_metni(deger);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    qint64 v = 0;
    const auto [son, hata] = std::from_chars(b.constData(), b.constData() + b.size(), v);
    // A value beyond 64 bits sets hata; leftover characters leave son short of the end.
    if (hata != std::errc() || son != b.constData() + b.size()) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> ondalik(QStringView deger) {
    const QByteArray b = sayi_metni(deger);
    if (b.isEmpty()) {
        return std::nullopt;
    }
    double v = 0;
    const auto [son, hata] =
        std::from_chars(b.constData(), b.constData() + b.size(), v, std::chars_format::general);
    // std::from_chars accepts "inf" and "nan", hence the extra finiteness test.
    if (hata != std::errc() || son != b.constData() + b.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

bool dogru_mu(QStringView deger) {
    return deger.compare(u"true", Qt::CaseInsensitive) == 0;
}

QColor java_rengi(qint64 deger) {
    // Going through unsigned types keeps the low 32 bits of a negative value: -65536 becomes
    // 0xFFFF0000, which gives red 255, green 0 and blue 0.
    const auto u = static_cast<quint32>(static_cast<quint64>(deger) & 0xFFFFFFFFu);
    return QColor((u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF);
}

QList<double> tab_konumlari(const QString& tab_set) {
    QList<double> konumlar;
    const QStringList ogeler = tab_set.split(QLatin1Char(','));
    for (const QString& oge : ogeler) {
        const qsizetype iki_nokta = oge.indexOf(QLatin1Char(':'));
        const QStringView konum = iki_nokta < 0 ? QStringView(oge) : QStringView(oge).left(iki_nokta);
        if (const auto v = ondalik(konum)) {
            konumlar.append(*v);
        }
    }
    std::sort(konumlar.begin(), konumlar.end());
    return konumlar;
}

KodMetni run_metni(const KodMetni& metin, qint64 bas, qint64 uzunluk) {
    // The sign is tested before the cast, which would turn a negative start into a huge index.
    if (uzunluk <= 0 || bas < 0 || static_cast<quint64>(bas) >= metin.size()) {
        return {};
    }
    const auto b = static_cast<std::size_t>(bas);
    // Comparing with the remaining length avoids computing bas + uzunluk, which could overflow.
    const std::size_t l = std::min(static_cast<std::size_t>(uzunluk), metin.size() - b);
    return metin.substr(b, l);
}

QString udf_uzantili(const QString& ad) {
    return ad.endsWith(QStringLiteral(".udf"), Qt::CaseInsensitive) ? ad : ad + QStringLiteral(".udf");
}

bool guvenli_ad(const QString& ad) {
    // A colon is refused too, since it could form a drive prefix such as "C:", and so is a NUL
    // character.
    return !ad.trimmed().isEmpty() && !ad.contains(QLatin1Char('/')) && !ad.contains(QLatin1Char('\\')) &&
           !ad.contains(QStringLiteral("..")) && !ad.contains(QLatin1Char(':')) && !ad.contains(QChar(0));
}

VeriSozlugu::VeriSozlugu(std::initializer_list<Oge> ogeler) {
    for (const Oge& o : ogeler) {
        // Going through ayarla means a repeated key keeps its first place and takes its last
        // value.
        ayarla(o.first, o.second);
    }
}

void VeriSozlugu::ayarla(const QString& anahtar, const QVariant& deger) {
    for (Oge& o : ogeler_) {
        if (o.first == anahtar) {
            o.second = deger;
            return;
        }
    }
    ogeler_.append({anahtar, deger});
}

bool VeriSozlugu::iceriyor(const QString& anahtar) const {
    return std::any_of(ogeler_.begin(), ogeler_.end(), [&](const Oge& o) { return o.first == anahtar; });
}

QString VeriSozlugu::metin(const QString& anahtar) const {
    for (const Oge& o : ogeler_) {
        if (o.first == anahtar) {
            return metin_yap(o.second);
        }
    }
    return {};
}

QString VeriSozlugu::metin_yap(const QVariant& deger) {
    if (!deger.isValid() || deger.isNull()) {
        return {};
    }
    return xml_metni_temizle(deger.toString());
}

} // namespace mirvelta::udf
