#pragma once
// The rules of the meeting wizard without a window: the tickable participant lines of a file, the search
// of the file list, the time entries, the clash rule with its texts, the step rules and the record the
// wizard stores. The window only mirrors this state.

#include "core/servisler/toplanti_bildirimi.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/satirlar.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace mirvelta {

class DBManager;

// One tickable line of step 2: a party, or a party's representative.
struct KatilimciSecimi {
    QString id; // the party's id; "vekil_" and the party's id for its representative
    QString ad_soyad;
    QString telefon;
    QString tur; // the party's role; "Vekil" for a representative
    QString vekil;
    bool secili = false;

    bool vekil_satiri() const { return id.startsWith(QLatin1String("vekil_")); }
    // "tur: ad_soyad - 📱 telefon" (the phone part only with a phone); a representative
    // "Vekil: vekil - 📱 vekil_telefon".
    QString etiket() const;
    // The summary line of step 4: "• tur: ad_soyad - 📱 telefon".
    QString ozet_satiri() const;
};

// The lines of a file's parties, in table order: each party, and right after it its representative
// when it has one.
QList<KatilimciSecimi> katilimci_satirlari(const QList<TarafSatiri>& taraflar);

// The search of step 1: the rows whose uzlastirma_no or suc, lower-cased, hold the text lower-cased
// (the shown number is not searched); all rows for an empty text.
QList<DosyaListeSatiri> dosya_suz(const QList<DosyaListeSatiri>& dosyalar, const QString& arama);

// The meeting time of the two entries: each a whole number (hour 0 to 23, minute 0 to 59), written with
// two digits ("9" and "5" give "09:05"); no value otherwise.
std::optional<QString> toplanti_saati(const QString& saat, const QString& dakika);

// The clash rule's outcome for a date and time.
struct CakismaKarari {
    enum Tur { Serbest, AyniDakika, Yakin };
    Tur tur = Serbest;
    QString baslik;
    QString mesaj;
};
// The texts of a same-minute clash (at step 3 "Lütfen farklı bir saat seçin.", at saving "Kayıt
// yapılamadı.") and of near meetings (step 3 only).
QString ayni_dakika_mesaji(const QList<CakismaKaydi>& ayni, bool kayitta);
QString yakin_toplanti_mesaji(const QList<CakismaKaydi>& yakin);
// The store's answer turned into the rule: same minute first, then near meetings (ignored at saving).
CakismaKarari cakisma_karari(const std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>>& sonuc, bool kayitta);

// The wizard's state and step rules.
class ToplantiSihirbaziModeli {
public:
    explicit ToplantiSihirbaziModeli(CalismaModu mod) : mod_(mod) {}

    CalismaModu mod() const { return mod_; }
    int adim = 1;
    std::optional<qint64> dosya_id;
    QString dosya_no;
    QList<DosyaListeSatiri> tum_dosyalar;
    QList<KatilimciSecimi> katilimcilar; // the lines of step 2
    QList<KatilimciSecimi> secilenler;   // taken when step 3 opens
    QString tarih;                       // dd.mm.yyyy
    QString saat;                        // HH:MM

    void dosya_sec(qint64 id, const QString& no);
    bool herhangi_secili() const;
    void secilenleri_al();
    // Whether "İleri ➡️" may be pressed on step `adim` (step 3 with the two time entries).
    bool ileri_acik(const QString& saat_girdisi = {}, const QString& dakika_girdisi = {}) const;
    // The names of the chosen participants joined by ", ".
    QString katilimci_metni() const;
    QList<DavetKatilimcisi> davet_katilimcilari() const;
    ToplantiBilgisi bilgi(const QString& imza) const { return {dosya_no, tarih, saat, imza}; }
    // "📁 Dosya: …", "📅 Tarih: …", "🕐 Saat: …", "👥 Katılımcı: N kişi".
    QStringList ozet_satirlari() const;

private:
    CalismaModu mod_;
};

// "Adım 1/4: Dosya Seçimi" … "Adım 4/4: Özet ve Kaydetme".
QString adim_metni(int adim);

} // namespace mirvelta
