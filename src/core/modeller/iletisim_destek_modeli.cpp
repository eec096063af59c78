/*
 * Picks the support page's logo and builds its contact rows and links. destek_bilgileri reads the
 * installation values, iletisim_satirlari turns them into rows, and the two link functions make
 * URLs from address texts. No state is kept between calls.
 */
#include "iletisim_destek_modeli.h"

#include "core/araclar/kurulum.h"

#include <QDir>
#include <QFileInfo>

namespace mirvelta {

std::optional<QString> destek_logosu(const QString& logo_klasoru,
                                     const std::function<bool(const QString&)>& yukle) {
    const QDir klasor(logo_klasoru);
    const QString ana = klasor.filePath(QStringLiteral("logo_ana.png"));
    if (QFileInfo(ana).isFile()) {
        return yukle(ana) ? std::optional<QString>(ana) : std::nullopt;
    }
    // Reached only when the main logo is not an existing file. A small logo that fails to load
    // does not end the search; the next name is tried.
    for (const char* ad : {"logo_kucuk.png", "logo_32x32.png"}) {
        const QString yol = klasor.filePath(QString::fromLatin1(ad));
        if (QFileInfo(yol).isFile() && yukle(yol)) {
            return yol;
        }
    }
    return std::nullopt;
}

DestekBilgileri destek_bilgileri() {
    DestekBilgileri b;
    b.eposta = kurulum_degeri(QStringLiteral("DESTEK_EPOSTA"), QStringLiteral("destek@mirvelta.com.tr"));
    b.web = kurulum_degeri(QStringLiteral("DESTEK_WEB"), QStringLiteral("www.mirvelta.com.tr"));
    b.web_adresi = kurulum_degeri(QStringLiteral("DESTEK_WEB_ADRESI"), QStringLiteral("https://www.mirvelta.com.tr"));
    b.adres = kurulum_degeri(QStringLiteral("DESTEK_ADRES"), QStringLiteral("Kızılay, Çankaya / Ankara"));
    return b;
}

QList<IletisimSatiri> iletisim_satirlari(const DestekBilgileri& b) {
    QList<IletisimSatiri> s{
        {QStringLiteral("📧"), QStringLiteral("E-Posta"), b.eposta, false},
        {QStringLiteral("🌐"), QStringLiteral("Web Sitesi"), b.web, false},
        {QStringLiteral("📱"), QStringLiteral("WhatsApp"), QStringLiteral("Destek Hattı (Yakında)"), false},
        {QStringLiteral("📍"), QStringLiteral("Adres"), b.adres, false},
    };
    // The send flag is derived from the label text, so rewording "E-Posta" above would leave the
    // page with no row marked for sending.
    for (IletisimSatiri& r : s) {
        r.gonder = r.etiket.contains(QStringLiteral("E-Posta"));
    }
    return s;
}

QUrl destek_mail_linki(const QString& adres) {
    // The encoded subject reads "Mirvelta%20Destek%20Talebi". Percent-encoding yields plain ASCII,
    // so fromLatin1 loses nothing.
    const QString konu = QStringLiteral("Mirvelta Destek Talebi");
    // Address and subject percent-encoded as the mailto form asks; '@' stays as it is.
    const QString metin = QStringLiteral("mailto:") +
                          QString::fromLatin1(QUrl::toPercentEncoding(adres.trimmed(), "@")) +
                          QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(konu));
    // StrictMode gives an invalid QUrl for a malformed text instead of trying to repair it.
    return QUrl(metin, QUrl::StrictMode);
}

QUrl destek_web_linki(const QString& adres) {
    const QString a = adres.trimmed();
    if (a.contains(QStringLiteral("://"))) {
        return QUrl(a, QUrl::StrictMode);
    }
    return QUrl(QStringLiteral("https://") + a, QUrl::StrictMode);
}

QString surum_metni(const QString& surum) {
    // A version made of blanks counts as empty; any other text is returned untrimmed.
    return surum.trimmed().isEmpty() ? QStringLiteral("1.0") : surum;
}

} // namespace mirvelta
