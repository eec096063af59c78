#pragma once
// The WhatsApp invitations of a planned meeting: the meeting template with its placeholders, the phone
// rule of the meeting links, the click-to-chat link, the two phases (preparing before the meeting is
// stored, opening after) and the pacing of the links.
//
//   QString imza;
//   const QString sablon = toplanti_sablonu_oku(depo, CalismaModu::Uzlastirma, &imza);
//   QString hata;
//   const auto h = toplanti_davetlerini_hazirla(secilenler, {dosya_no, tarih, saat, imza}, sablon,
//                                              whatsapp_sunucusu(), &hata);
//   if (!h) { ... "İşlem tamamlanamadı: " + hata ... }
//   depo.toplanti_ekle(...);
//   baglantilari_sirayla_ac(h->baglantilar(), toplanti_baglanti_araligi(mod), platform::url_ac);

#include "core/sozluk/calisma_modu.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace mirvelta {

class DBManager;

// One participant as the invitations need it: the name and the phone text as entered.
struct DavetKatilimcisi {
    QString ad_soyad;
    QString telefon;
};

// What every invitation of one meeting shares.
struct ToplantiBilgisi {
    QString dosya_no;
    QString tarih; // dd.mm.yyyy
    QString saat;  // HH:MM
    QString imza;  // the signer ("{uzlastirmaci}"); not known to the mediation text
};

// The phone of a meeting link: white space at both ends and every blank, "(", ")" and "-" removed; a
// leading "0" becomes "90"; a number beginning neither with "90" nor with "+" gets "90" in front; then
// every "+" goes. Finally only the digits are kept. A text without any digit gives empty text (no number).
QString toplanti_telefonu(const QString& telefon);

// Fills `sablon`: each "{ad}" of `degerler` by its value (as it is), "{{" and "}}" by one brace. Any
// other brace use fails: a name outside `degerler` with that name between single quotes as `hata`,
// empty braces or a brace without its partner with the place of the fault.
std::optional<QString> toplanti_sablonu_doldur(const QString& sablon, const QHash<QString, QString>& degerler,
                                               QString* hata = nullptr);

// The mode's text: mediation its built-in text, conciliation the stored template of
// `toplanti_whatsapp_sablonu_uzlastirma`; when that is missing or empty the default is stored under it
// (marking a pending save) and used. `imza` gets the conciliation signer (`uzlastirmaci_adi`,
// "Uzlaştırmacı" when missing); empty in mediation. Reads and writes go through the store's settings
// operations; a failure gives the defaults. Never throws.
QString toplanti_sablonu_oku(DBManager& depo, CalismaModu mod, QString* imza = nullptr);
// The placeholders the mode's text may use, with their values for one participant.
QHash<QString, QString> toplanti_degerleri(CalismaModu mod, const ToplantiBilgisi& bilgi, const QString& isim);

// The click-to-chat link: "https://" + host + "/" + number + "?text=" + the message percent-encoded as
// UTF-8 (letters, digits and "-", "." , "_", "~", "/" as they are).
QString toplanti_baglantisi(const QString& numara, const QString& mesaj, const QString& sunucu);

struct ToplantiDavetiyesi {
    QString ad_soyad;
    QString numara;
    QString mesaj;
    QString baglanti;
};

struct ToplantiDavetleri {
    QList<ToplantiDavetiyesi> davetler;
    // The participants without a usable number (an empty phone, or no digit left), in list order.
    QStringList telefonsuzlar;

    QStringList baglantilar() const;
};

// Preparing: one invitation per participant with a number, in list order. Fails (no value, `hata` set)
// when the text cannot be filled for a participant.
std::optional<ToplantiDavetleri> toplanti_davetlerini_hazirla(const QList<DavetKatilimcisi>& katilimcilar,
                                                             CalismaModu mod, const ToplantiBilgisi& bilgi,
                                                             const QString& sablon, const QString& sunucu,
                                                             QString* hata = nullptr);

// Mediation opens every link at once, conciliation one second after the previous one.
std::chrono::milliseconds toplanti_baglanti_araligi(CalismaModu mod);

// Opens the first link now and each further one `aralik` after the previous one (all now for 0) through
// `ac`, on timers of the application that keep their own copy of the links and go on whoever started
// them is gone. Interface thread.
using BaglantiAcici = std::function<bool(const QString& url)>;
void baglantilari_sirayla_ac(const QStringList& baglantilar, std::chrono::milliseconds aralik, BaglantiAcici ac);

// The box after saving with invitations: its title and text. At least one link: "Başarılı" with the
// number of links opened; none: "WhatsApp" saying that nobody was sent an invitation. Both name the
// participants without a number.
struct BildirimSonucMetni {
    bool bilgi; // an information box (else a warning)
    QString baslik;
    QString mesaj;
};
BildirimSonucMetni toplanti_bildirim_sonucu(const ToplantiDavetleri& davetler);

} // namespace mirvelta
