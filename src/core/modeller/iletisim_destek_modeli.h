#pragma once
// The support page: the logo it shows, the maker's contact rows from the installation values and the
// mail link. Plain rules; the page only mirrors them.

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace mirvelta {

// The logo in `logo_klasoru` ("logos" of the resource folder): "logo_ana.png" when it exists (when it
// does not load, no logo: the emoji), else the first of "logo_kucuk.png" and "logo_32x32.png" that exists
// and loads. `yukle` loads a path and tells whether it could. No value: the page shows "⚖️".
std::optional<QString> destek_logosu(const QString& logo_klasoru, const std::function<bool(const QString&)>& yukle);

struct IletisimSatiri {
    QString ikon;
    QString etiket;
    QString deger;
    bool gonder = false; // the e-mail row's "✉️ Gönder"
};

// The maker's contact values, from the installation file ([kurulum] DESTEK_EPOSTA, DESTEK_WEB,
// DESTEK_WEB_ADRESI, DESTEK_ADRES) with the program's own defaults.
struct DestekBilgileri {
    QString eposta;
    QString web;       // as shown
    QString web_adresi; // what the button opens
    QString adres;
};
DestekBilgileri destek_bilgileri();

// The four rows in order: e-mail, web site, WhatsApp ("Destek Hattı (Yakında)"), address.
QList<IletisimSatiri> iletisim_satirlari(const DestekBilgileri& b);

// mailto: to `adres` with the subject "Mirvelta Destek Talebi", both percent-encoded.
QUrl destek_mail_linki(const QString& adres);
// The web-site address to open: given without a scheme, https:// goes before it.
QUrl destek_web_linki(const QString& adres);

// "1.0" when the version text is empty.
QString surum_metni(const QString& surum);

} // namespace mirvelta
