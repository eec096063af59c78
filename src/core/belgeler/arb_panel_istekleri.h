#pragma once
// The requests of the mediation documents panel's cards, without a widget: what each card checks (in
// its order) and the data it sends to the builder (the `veri` of a BelgeIstegi), from the card's form
// state. The cards only read their fields into these forms, show the warning when there is one, and
// hand the data on.
//
//   const IstekSonucu s = ilk_oturum_istegi(form);
//   if (s.uyari) { modern_showwarning(s.uyari->baslik, s.uyari->metin); return; }   // the card stays
//   panel->threadli_belge_olustur(ILK_OTURUM, {}, s.veri);

#include "core/veritabani/satirlar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace mirvelta::belgeler::arb {

// The request keys the cards send.
inline const QString KVKK = QStringLiteral("Arb KVKK");
inline const QString DAVET = QStringLiteral("Arb Davet");
inline const QString ILK_OTURUM = QStringLiteral("Arb IlkOturum");
inline const QString SON_ANLASMA = QStringLiteral("Arb Son Anlasma");
inline const QString SON_ANLASAMAMA = QStringLiteral("Arb Son Anlasamama");
inline const QString IDARI_AVUKAT = QStringLiteral("Arb UstYazi Idari Avukat");
inline const QString IDARI_MEMUR = QStringLiteral("Arb UstYazi Idari Memur");
inline const QString HARCAMA_PUSULASI = QStringLiteral("Harcama Pusulası");
inline const QString TELEFON_SORGU = QStringLiteral("Telefon Sorgu Talebi");
inline const QString NUSUF_SORGU = QStringLiteral("Nusuf Kayıt Sorgu Talebi");
inline const QString ADRES_SORGU = QStringLiteral("Adres Sorgu Talebi");
// The three query keys, in the menu's order.
const QStringList& sorgu_tipleri();

inline const QString TELEKONFERANS = QStringLiteral("Telekonferans");
inline const QString VARSAYILAN_SAAT = QStringLiteral("14:00");

// A warning of a card: the card stays open with its input.
struct PanelUyarisi {
    QString baslik;
    QString metin;
    bool operator==(const PanelUyarisi&) const = default;
};

// What a card's button leads to: a warning, or the data to send.
struct IstekSonucu {
    std::optional<PanelUyarisi> uyari;
    QVariantMap veri;
};

// ---- Parties

// A party's name in the data: its name column as text, trimmed.
QString taraf_adi(const TarafSatiri& t);
// A party's check box caption: the name, a blank and the role in parentheses ("Ali Kaya (İşçi)"; an
// absent role shows as "()").
QString taraf_etiketi(const TarafSatiri& t);
// The warning of a file without parties ("Taraf Bulunamadı"), for the cards that list them.
PanelUyarisi taraf_yok_uyarisi();
// The warning of a list with nothing ticked ("Kişi Seçimi Gerekli").
PanelUyarisi kisi_secimi_uyarisi();
// The party-choice keys for the ticked rows (in list order): manuel_secim_yapildi, manuel_taraf_adlari,
// manuel_taraf_listesi.
QVariantMap taraf_secimi_verisi(const QList<TarafSatiri>& isaretli);
// The parties the no-agreement card can list as absent: those whose name is not empty after trimming.
QList<TarafSatiri> adi_olan_taraflar(const QList<TarafSatiri>& taraflar);
// The absent parties as one text: "A", "A ve B", "A, B ve C"; "………" when none is given.
QString katilmayan_taraf_metni(const QStringList& adlar);

// ---- Defaults read when a card opens

// The practitioner's office as the default meeting place: name + " Ofisi - " + address.
QString varsayilan_toplanti_yeri(const UzlastirmaciKaydi& profil);
// The invitation letter's default place: as above when the profile has a name, else
// "Adres Bilgisi Girilmemiş".
QString davet_toplanti_yeri(const UzlastirmaciKaydi& profil);
// Whether the invitation letter offers "İşe İade Talebi Var": the kind holds "İşçi" or "İş Hukuku".
bool ise_iade_sunulur(const QString& arb_turu);
// The query card's heading (the key in capitals, letter by letter: a small i becomes I) and hint.
QString sorgu_basligi(const QString& belge_tipi);
QString sorgu_ipucu(const QString& belge_tipi);

// ---- The cards' requests

// KVKK and the record queries: at least one ticked party. The queries also send AD_SOYAD.
IstekSonucu kvkk_istegi(const QList<TarafSatiri>& isaretli);
IstekSonucu sorgu_istegi(const QList<TarafSatiri>& isaretli);

struct IlkOturumFormu {
    QList<TarafSatiri> isaretli;
    QString tarih, saat, yer;
    bool telekonferans = false;
    QString oturum_no;
    bool e_imza = false;
};
// In order: the ticked parties, then date, time and place, then the meeting number.
IstekSonucu ilk_oturum_istegi(const IlkOturumFormu& f);

struct DavetFormu {
    QString tarih, saat, yer;
    bool telekonferans = false;
    bool ise_iade = false; // counted only when the box is offered
    bool ise_iade_sunuldu = false;
    bool idare = false;
};
// The invitation letter: the selection in the page's table before opening (davet_secim_uyarisi), then
// date, time and place.
IstekSonucu davet_istegi(const DavetFormu& f);
PanelUyarisi davet_secim_uyarisi();

struct AnlasmaFormu {
    QString tarih, saat, yer;
    bool telekonferans = false;
    bool e_imza = false;
    QString anlasma_detayi;
};
// Only the agreement text is required.
IstekSonucu anlasma_istegi(const AnlasmaFormu& f);

struct AnlasamamaFormu {
    QString tarih, saat, yer; // sent as typed
    bool telekonferans = false;
    bool e_imza = false;
    int tur = 2; // 1: a party did not come; 2: negotiated without agreement
    // Choice 1: the ticked names in list order, or the manual entry when no party could be listed.
    QStringList isaretli_adlar;
    std::optional<QString> manuel;
    // Choice 2.
    QString taraf_teklifi, cozum_onerisi, uyusmazlik_konulari;
};
// Nothing is tested.
QVariantMap anlasamama_istegi(const AnlasamamaFormu& f);
// The pre-filled texts of choice 2 (offer, proposal, issues) and its examples.
struct AnlasamamaMetni {
    QString etiket, dolu, ornek;
};
const QList<AnlasamamaMetni>& anlasamama_metinleri();

// ---- The fee forms

// The fee forms of the three fee documents, as data.
struct UcretFormuTanimi {
    QString belge_tipi;
    QString kart_basligi;
    QString baslik;
    bool vergi_notu;    // the tax note under the amount
    bool enter_onaylar; // Return in the amount entry confirms
    bool odak_tasir;    // a warning moves the focus to the faulty field
};
const QList<UcretFormuTanimi>& ucret_formlari();
const UcretFormuTanimi* ucret_formu(const QString& belge_tipi);

// An amount as typed, read whole, independent of the locale: an optional leading sign, digits with at
// most one decimal separator ("," counts as "."), and a finite value; anything else (letters, blanks,
// exponents, "inf", "nan", a second separator) gives no value.
std::optional<double> tutar_oku(const QString& metin);

enum class UcretAlani { Yok, Birim, Tutar };
struct UcretDenetimi {
    std::optional<PanelUyarisi> uyari;
    UcretAlani alan = UcretAlani::Yok; // the field the warning is about
    QString harcama_birimi;            // trimmed
    double brut_tutar = 0.0;
};
// The four tests in order: the unit, the amount given, a number, above 0.
UcretDenetimi ucret_formu_denetle(const QString& birim, const QString& tutar);
// The fee request's data: harcama_birimi, brut_tutar, hedef_format.
QVariantMap ucret_istegi(const UcretDenetimi& d, const QString& hedef_format);

} // namespace mirvelta::belgeler::arb
