#pragma once
// The rule-based auto-fill ("🔍 OTO-DOLDUR") of the two new-case pages, without widgets: the combined
// text of the loaded documents (and, in mediation, the party list on the page) goes in; the values to
// write into the page, its new party list and the message to show come out. Nothing is stored.
//
// A page's verileri_cek() applies a result in this order:
//   if (!sonuc.uygulanir) { show sonuc.mesaj if any; return; }
//   if (sonuc.sayfa_temizlenir) sayfayi_komple_temizle(false);
//   write each of sonuc.alanlar into entries[key]; write *sonuc.konu into txt_konu when set;
//   if (sonuc.arb_turu_bosaltilir) cmb_arb_turu shows the empty text;
//   taraflar_listesi = sonuc.taraflar_listesi; listeyi_yenile(); show *sonuc.mesaj.
// The functions run synchronously, touch no widget and no stored data, and never throw.

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace mirvelta::doldurma {

// One entry of a new-case page's party list (`taraflar_listesi`). A key the entry lacks is an empty
// text, which is how the table shows it and how the save stores it.
struct TarafGirdisi {
    QString tur;
    QString tckn;
    QString ad_soyad;
    QString telefon;
    QString adres;
    QString vekil_turu;
    QString vekil;
    QString vekil_tel;
    QString vekil_mail;
    QString baba;
    QString anne;
    QString dogum;

    bool operator==(const TarafGirdisi&) const = default;
};

enum class MesajTuru { Bilgi, Uyari, Hata };

// The message box the page shows after a run (information, warning or error box).
struct DoldurmaMesaji {
    MesajTuru tur = MesajTuru::Bilgi;
    QString baslik;
    QString metin;
};

struct DoldurmaSonucu {
    // False: the run stopped before touching the page; only `mesaj` (if any) is shown.
    bool uygulanir = false;
    // Conciliation: the page is cleared first with sayfayi_komple_temizle(metni_sil = false).
    bool sayfa_temizlenir = false;
    // Case-field key (the page's `entries`) to its new text; fields not listed keep their content.
    QMap<QString, QString> alanlar;
    // New content of the subject box `txt_konu`, when it is to be replaced.
    std::optional<QString> konu;
    // Mediation: the kind combo `cmb_arb_turu` is set to the empty text.
    bool arb_turu_bosaltilir = false;
    // The page's party list after the run; the page then redraws its table (listeyi_yenile).
    QList<TarafGirdisi> taraflar_listesi;
    // The box to show at the end of the run; none only after an internal failure of the mediation run.
    std::optional<DoldurmaMesaji> mesaj;
};

// Conciliation rules over the combined text (the whole content of text_area). The run clears the page,
// so the party list starts empty and `alanlar` holds only the fields that were found.
DoldurmaSonucu verileri_cek_uzl(const QString& birlesik_metin);

// Mediation rules over the combined text; the persons found are merged into the given party list (the
// page's current taraflar_listesi), and only the fields that were found are in `alanlar`.
DoldurmaSonucu verileri_cek_arb(const QString& birlesik_metin, const QList<TarafGirdisi>& taraflar_listesi);

} // namespace mirvelta::doldurma
