#pragma once
// The state and rules of the two new-case pages (mediation ArbYeniDosyaSayfasi, conciliation
// YeniDosyaSayfasi), without widgets: the six case fields, the subject, the mediation kind, the party
// inputs and the party list with its operations, the selection, the loaded documents with their texts,
// the combined text, the preview, the load button's state, the date formatters and the save record.
// The pages only mirror this model: every user action goes to one operation here, and the widgets are
// then redrawn from the model. The two modes share one implementation; their differences are data
// (YeniDosyaTanimi).

#include "core/doldurma/oto_doldur.h"
#include "core/modeller/belge_okuma.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/satirlar.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta {
class DBManager;
}

namespace mirvelta::yeni_dosya {

using doldurma::TarafGirdisi;

// A labelled input: its key, its label, whether it is a date field, and how many columns of its row it
// takes (party inputs).
struct Alan {
    QString anahtar;
    QString etiket;
    bool tarih = false;
    int sutun = 1;
};

// A column of the parties table.
struct Sutun {
    QString baslik;
    int genislik = 0;
    QString anahtar;
};

// What differs between the two pages.
struct YeniDosyaTanimi {
    CalismaModu mod;
    QString baslik;      // title of the case form
    QList<Alan> alanlar; // the six case fields, two a row, left then right
    int konu_yuksekligi = 0;
    QString sifat_etiketi;
    QStringList sifatlar;               // the role box's values
    QList<QList<Alan>> taraf_satirlari; // the party inputs row by row, the role box alone first
    QStringList taraf_anahtarlari;      // every party input key, role first
    QList<Sutun> sutunlar;              // the parties table
    QString ekle_metni, guncelle_metni, sil_metni;
    QString yukle_metni;           // the load button's first text
    QString kaydet_metni;          // the save button
    QString ayristir_metni;        // the AI parse button
    QStringList dialog_filtreleri; // file dialog filters, Qt form ("Belgeler (*.udf *.pdf)")
    QString kayit_sayfasi;         // the list page shown after a save
};

const YeniDosyaTanimi& tanim(CalismaModu mod);

// `ArabuluculukTurleri`, the values of the mediation kind box, in order.
const QStringList& arabuluculuk_turleri();
// The representative types of the mediation party inputs: empty, "Avukat", "Temsilci", "Vasi".
const QStringList& vekil_turleri();

// The date formatter run when a date field loses the focus. No value: the field stays as it is.
std::optional<QString> akilli_tarih_formatla(CalismaModu mod, const QString& girdi);
// The date rule of the save (format_tarih).
QString format_tarih(CalismaModu mod, const QString& girdi);
// The conciliation duplicate test's name folding: Turkish letters to plain capitals, blanks removed.
QString ad_katla(const QString& ad);
// The representative type chosen from the representative's name (mediation); no value: none matches.
std::optional<QString> vekil_turu_bul(const QString& vekil);

// The party input value of an entry by key (empty for a key the entry lacks), and the reverse.
QString taraf_degeri(const TarafGirdisi& t, const QString& anahtar);
void taraf_degeri_ata(TarafGirdisi& t, const QString& anahtar, const QString& deger);

// A message box the page shows (information, warning or error box; returns at once).
using doldurma::DoldurmaMesaji;
using doldurma::MesajTuru;

// The background of the load button's status texts (always with white text): by default loaded (green)
// or, when not loaded, its first look (TEMA_ZEMIN, YAZI_ANA).
enum class YukleRengi { Varsayilan, Yesil, Turuncu, Mor, Kirmizi };

// The load button's look: its first look, loaded (green), or a status of the AI actions.
struct YukleDurumu {
    bool yuklu = false;
    QString metin;
    YukleRengi renk = YukleRengi::Varsayilan;
    bool operator==(const YukleDurumu&) const = default;
};

// The two AI actions of the page; each press of one gets a number of its own.
enum class YzIslem { Ozet, Veri };

// Everything the save stores, taken when the user confirms.
struct KayitAnligi {
    CalismaModu mod = CalismaModu::Uzlastirma;
    DosyaKaydi dosya;
    QList<TarafKaydi> taraflar;
    QStringList belgeler;
};

// The outcome of a save, for the page's alert.
struct KayitSonucu {
    bool kaydedildi = false;
    qint64 dosya_id = 0;
    QString hata;                  // the store's reason, when not stored
    std::optional<QString> klasor; // the archive folder, when it could be made
    int kopya_sayisi = 0;
    QStringList kopya_hatalari;    // "<file name>: <reason>" for each source document not copied
    std::optional<QString> kayit_hatasi; // why the database file could not be written after storing
};

class YeniDosyaFormu {
public:
    explicit YeniDosyaFormu(CalismaModu mod);

    const YeniDosyaTanimi& tanim() const { return *tanim_; }
    CalismaModu mod() const { return tanim_->mod; }

    // --- Case fields, subject, kind ----------------------------------------------------------------
    QString alan(const QString& anahtar) const { return alanlar_.value(anahtar); }
    void alan_ayarla(const QString& anahtar, const QString& deger);
    // Runs the date formatter on a date field; true when its text changed.
    bool tarih_alani_bicimle(const QString& anahtar);
    QString konu() const { return konu_; }
    void konu_ayarla(const QString& konu) { konu_ = konu; }
    QString arb_turu() const { return arb_turu_; }
    void arb_turu_ayarla(const QString& tur) { arb_turu_ = tur; }

    // --- Party inputs, list and selection ------------------------------------------------------------
    QString giris(const QString& anahtar) const { return girisler_.value(anahtar); }
    void giris_ayarla(const QString& anahtar, const QString& deger);
    const QList<TarafGirdisi>& taraflar() const { return taraflar_; }
    void taraflar_ayarla(const QList<TarafGirdisi>& liste);
    std::optional<int> secili() const { return secili_; }
    // Selecting a row (on_select): fills the inputs from the entry; an index naming no entry changes
    // nothing. No value drops nothing (a table without a selection).
    void sec(std::optional<int> satir);
    // kisi_ekle: the warning to show, when the entry was refused with one.
    std::optional<DoldurmaMesaji> kisi_ekle();
    void kisi_guncelle();
    void kisi_sil();
    void girisleri_temizle();
    // Mediation: the representative type from the representative's name; true when the box changed.
    bool vekil_turu_otomatik_sec();

    // --- Documents -----------------------------------------------------------------------------------
    const QStringList& belgeler() const { return belgeler_; }
    QString belge_metni(const QString& yol) const { return icerikler_.value(yol); }
    // read_file: loads one document (forgetting the others first when `temizle`). The error box to show
    // (an unreadable PDF), if any.
    std::optional<DoldurmaMesaji> read_file(const QString& yol, bool temizle = true);
    // The same with the document already read (off the interface thread, by belgeleri_oku).
    std::optional<DoldurmaMesaji> okunani_ekle(const yeni_dosya::OkunanBelge& belge, bool temizle);
    // The file dialog's choice: each added in order, then the total shown and the earliest previewed.
    // Nothing changes for an empty choice.
    QList<DoldurmaMesaji> dialog_secimi(const QStringList& yollar);
    QList<DoldurmaMesaji> okunanlari_ekle(const QList<yeni_dosya::OkunanBelge>& belgeler);
    // A drop: the first file replaces the loaded documents, the others are added in order; then the
    // earliest is previewed. Nothing changes for an empty list.
    QList<DoldurmaMesaji> birakilanlar(const QStringList& yollar);
    QList<DoldurmaMesaji> okunanlari_birak(const QList<yeni_dosya::OkunanBelge>& belgeler);
    // The load button while documents are read in the background ("⏳ …"); the result replaces it.
    void okuma_suruyor();
    void evrak_kaldir(const QString& yol);
    void evrak_onizle(const QString& yol);
    void onizlemeyi_gizle() { onizleme_acik_ = false; }
    std::optional<QString> onizlenen() const { return onizlenen_; }
    bool onizleme_acik() const { return onizleme_acik_; }
    QString onizleme_basligi() const;
    QString onizleme_metni() const;
    // The previewed document when it still exists on disk (the "📂 Aç" button).
    std::optional<QString> acilacak_evrak() const;
    // The combined text as the auto-fill and the AI read it (trimmed at both ends).
    QString birlesik_metin() const;
    // The same untrimmed, with the headers as written.
    QString birlesik_metin_ham() const;
    const YukleDurumu& yukle_durumu() const { return yukle_; }
    // The load button's texts of the AI actions.
    void yukle_durumu_ayarla(const YukleDurumu& d) { yukle_ = d; }

    // --- Reset, auto-fill ----------------------------------------------------------------------------
    // The page's reset (the reset button, on_show, a save): also drops the results of every AI request
    // still running, like any change of the loaded documents.
    void sayfayi_komple_temizle(bool metni_sil = true);
    // The same emptying without forgetting the running AI requests (the fills empty the form first).
    void bosalt(bool metni_sil);
    // Applies an auto-fill result in the order the engines describe; the message to show, if any.
    std::optional<DoldurmaMesaji> oto_doldur_uygula(const doldurma::DoldurmaSonucu& sonuc);
    // Runs the mode's auto-fill over the combined text and applies it.
    std::optional<DoldurmaMesaji> verileri_cek();
    // The same in two halves, so the rules run off the interface thread: what they read (taken here), and
    // the result applied when it is still current (no reset, no change of the documents, no newer press).
    struct DoldurmaIstegi {
        quint64 no = 0;
        CalismaModu mod = CalismaModu::Uzlastirma;
        QString metin;
        QList<TarafGirdisi> taraflar;
    };
    DoldurmaIstegi doldurma_istegi();
    static doldurma::DoldurmaSonucu doldurmayi_calistir(const DoldurmaIstegi& istek);
    bool doldurma_guncel(quint64 no) const { return no != 0 && no == son_doldurma_; }

    // --- AI requests ---------------------------------------------------------------------------------
    // A new press of `islem`: its number. Only the result of the last press of each action is applied,
    // and only while no reset and no change of the documents came after it.
    quint64 yz_basla(YzIslem islem);
    bool yz_guncel(YzIslem islem, quint64 no) const;

    // --- Save ----------------------------------------------------------------------------------------
    // The record of the form as it stands now.
    KayitAnligi kayit_anligi() const;
    // The warning text of the missing required fields in the record; no value when none is missing.
    std::optional<QString> eksik_alanlar(const KayitAnligi& a) const;
    // The message when the case number cleans to nothing (it could name no archive folder of its own).
    std::optional<QString> numara_hatasi(const KayitAnligi& a) const;
    QString onay_metni() const;

private:
    const YeniDosyaTanimi* tanim_;
    QMap<QString, QString> alanlar_;
    QString konu_;
    QString arb_turu_;
    QMap<QString, QString> girisler_;
    QList<TarafGirdisi> taraflar_;
    std::optional<int> secili_;
    QStringList belgeler_;
    QHash<QString, QString> icerikler_;
    std::optional<QString> onizlenen_;
    bool onizleme_acik_ = false;
    bool onizlendi_ = false; // a document was previewed at least once (the title)
    YukleDurumu yukle_;
    quint64 yz_sayaci_ = 0;
    quint64 son_ozet_ = 0;
    quint64 son_veri_ = 0;
    quint64 son_doldurma_ = 0;

    void yz_unut();

    TarafGirdisi girislerden(bool kirp) const;
    void toplam_goster();
};

// Stores the snapshot: the case file with its parties in one unit, the archive folder, the "KAYNAK_"
// copies of the documents that still exist. Never throws; a store failure stores nothing and comes back
// in `hata`. Copy failures go to the console as "Dosya kopyalama hatası (path): reason".
KayitSonucu kaydet(DBManager& depo, const KayitAnligi& anlik);
// The success alert's title and message for a result.
QString basari_basligi(CalismaModu mod);
QString basari_metni(CalismaModu mod, const KayitSonucu& sonuc);

} // namespace mirvelta::yeni_dosya
