#pragma once
// The two working modes of the program and the one description of what differs between them: texts,
// page keys, template and archive folders and the settings keys' mode word. Every page, model and store call
// that depends on the mode reads it here.

#include "sayfa_anahtarlari.h"

#include <QString>

namespace mirvelta {

enum class CalismaModu { Uzlastirma, Arabuluculuk };

// The mode's text, as stored in `dosya_turu` and shown in titles.
inline const QString MOD_UZLASTIRMA = QStringLiteral("Uzlaştırma");
inline const QString MOD_ARABULUCULUK = QStringLiteral("Arabuluculuk");

QString mod_metni(CalismaModu mod);
// "Arabuluculuk" (exactly) is the mediation mode; every other text the conciliation mode.
CalismaModu mod_oku(const QString& metin);

// What the twin pages of a mode differ by. Pages of both modes are one implementation driven by this.
struct ModTanimi {
    CalismaModu mod;
    QString metin;       // "Uzlaştırma" / "Arabuluculuk"
    QString buyuk_metin; // the mode-selection button: "UZLAŞTIRMA" / "ARABULUCULUK"
    SayfaAnahtari ana_sayfa;
    SayfaAnahtari yeni_dosya;
    SayfaAnahtari dosya_listesi;
    SayfaAnahtari dosya_detay;
    QString sablon_klasoru; // the templates' folder under SABLONLAR: "UZLASTIRMA" / "ARABULUCULUK"
    QString arsiv_klasoru;  // the desktop archive's mode folder: "UZLASTIRMA_ARSIVI" / "ARABULUCULUK_ARSIVI"
    QString whatsapp_kelimesi; // the message settings keys' last word: "uzlastirma" / "arabuluculuk"
};

const ModTanimi& mod_tanimi(CalismaModu mod);
inline const ModTanimi& mod_tanimi(const QString& metin) {
    return mod_tanimi(mod_oku(metin));
}

} // namespace mirvelta
