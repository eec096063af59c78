#pragma once
// The practitioner's profile page: the eleven fields in three groups, what the working mode changes
// (colours, registry label and field, avatar letter), the fill from the store and the save. The
// workplace and the title live on the mode's case rows, where the documents read them.

#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/satirlar.h"

#include <QList>
#include <QMap>
#include <QString>

namespace mirvelta {

class DBManager;

struct ProfilAlani {
    QString anahtar; // "ad_soyad", ..., "sicil_no" (the registry number of the mode), "gorev_yeri", "unvan"
    QString ikon;
    QString etiket; // "Adı Soyadı:"
    int grup = 0;   // 0, 1, 2
    int satir = 0;
    int sutun = 0;
    bool metin_kutusu = false; // the address: a text box over both columns
};
// The form's fields in group, row and column order.
const QList<ProfilAlani>& profil_alanlari();

struct ProfilModGorunumu {
    QString renk;          // header, registry label, save button, avatar letter
    QString sicil_etiketi; // "Arabulucu Sicil" / "Uzl. Sicil"
    QString harf;          // "A" / "U"
    QString baslik;        // "ARABULUCULUK PROFİLİ"
    QString rol;           // "Arabuluculuk"
};
ProfilModGorunumu profil_mod_gorunumu(CalismaModu mod);

// What the form shows: field key to text (every key of profil_alanlari(), missing values empty) and the
// name summary ("Kullanıcı" without a stored profile).
struct ProfilDegerleri {
    QMap<QString, QString> alanlar;
    QString ad_ozeti;
};
ProfilDegerleri profil_degerleri(const UzlastirmaciKaydi& kayit, const std::pair<QString, QString>& mesleki,
                                 CalismaModu mod);
ProfilDegerleri profil_degerleri_oku(DBManager& depo, CalismaModu mod);

// The record to store from the typed fields: the registry field goes to the mode's registry number, the
// other mode's number stays as stored; the workplace and the title are not part of it.
UzlastirmaciKaydi profil_kaydi_kur(const QMap<QString, QString>& girilen, const UzlastirmaciKaydi& kayitli,
                                   CalismaModu mod);

struct ProfilKayitSonucu {
    bool basarili = false; // "Başarılı" with `mesaj`; otherwise "Hata" with `mesaj`
    QString mesaj;
    QString ad_ozeti;      // the new name summary after a stored profile
    bool profil_yazildi = false;
};
// Writes the workplace and title onto the mode's case rows and replaces the profile. A workplace or title
// that no row of any mode keeps afterwards (the mode has no case file yet) is said plainly in the message;
// a failed write of either step is an error with the store's reason.
ProfilKayitSonucu profil_kaydet(DBManager& depo, const QMap<QString, QString>& girilen, CalismaModu mod);

} // namespace mirvelta
