#pragma once
// Values of the installation, kept in "mirvelta.ini" (group [kurulum]) in the program folder.
// GIZLI_KELIME and BLOB_ANAHTAR_EKI are drawn once from a cryptographic random source when missing
// and kept for the installation's whole life; they are never compiled in, logged or shown.

#include <QString>

namespace mirvelta {

struct KurulumDegerleri {
    QString gizli_kelime;     // 39 characters of A-Z, 0-9, _
    QString blob_anahtar_eki; // 17 characters of A-Z, _
    bool gecerli = false;     // false: a stored value has the wrong form, or the file could not be written
    QString hata;             // console text when not valid (never holds a secret)
};

// Reads (and where keys are missing, completes) the installation file in `klasor`.
KurulumDegerleri kurulum_yukle(const QString& klasor);

// The program's installation values, loaded once from BASE_DIR().
const KurulumDegerleri& kurulum();
void kurulum_sifirla();

QString GIZLI_KELIME();
QString BLOB_ANAHTAR_EKI();

// Any other value of the [kurulum] group (GUNCELLEME_SUNUCUSU, SMTP_SUNUCUSU, SMTP_PORT, CA_DOSYASI ...).
QString kurulum_degeri(const QString& anahtar, const QString& varsayilan = {});

// Update addresses: "https://" + host from the installation file + fixed paths.
QString UPDATE_MANIFEST_URL();
QString UPDATE_FILES_BASE_URL();

bool gizli_kelime_gecerli(const QString& deger);
bool blob_anahtar_eki_gecerli(const QString& deger);

} // namespace mirvelta
