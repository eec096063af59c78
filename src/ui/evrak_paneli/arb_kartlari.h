#pragma once
// The data-entry cards of the mediation documents panel: the party choice (KVKK and the three record
// queries), the first-meeting minutes, the invitation letter, the two final minutes and the three fee
// forms. Each is an overlay card over the window of its parent; it reads its fields into the forms of
// core/belgeler/arb_panel_istekleri.h, shows the warning the form gives (the card stays open with what
// was typed) or closes and hands its one request to `gonder`. The close mark "✕" and Escape send nothing.
//
// The cards are given what they show (the parties, the default place, the kind) when they are built;
// they read nothing of the store or the page themselves.

#include "core/belgeler/arb_panel_istekleri.h"
#include "ui/bilesenler/modern_modal.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace mirvelta::ui {

// The panel's palette, taken from the appearance (Part of the panel's look; the cards use it too).
struct ArbPaneliPaleti {
    QString bg_color, fg_color, entry_bg, entry_fg, header_fg;
    static ArbPaneliPaleti icin(bool koyu);
};

// Where a finished card sends its request (key, data).
using ArbIstekGonderici = std::function<void(const QString& belge_tipi, const QVariantMap& veri)>;

// The common base: the palette for the card's appearance, the action button and the sending.
class ArbVeriKarti : public ModernModal {
    Q_OBJECT
public:
    ArbVeriKarti(QWidget* parent, const QString& baslik, int genislik, int yukseklik, ArbIstekGonderici gonder);
    QPushButton* onay_butonu() const { return onay_; }
    const ArbPaneliPaleti& palet() const { return palet_; }
    // A check box in the card's colours, ticked in green.
    QCheckBox* kutu(const QString& metin, QWidget* ust);

protected:
    // Shows the warning and keeps the card; false when there was one. `odak`, when given, has the
    // keyboard once the warning is closed.
    bool uyarisiz(const std::optional<belgeler::arb::PanelUyarisi>& u, QWidget* odak = nullptr);
    // Closes the card, then sends.
    void gonder(const QString& belge_tipi, const QVariantMap& veri);

    QLineEdit* giris(const QString& metin, QWidget* ust, bool sabit_acik = false);
    QPushButton* onay_ekle(const QString& metin, const char* renk, QVBoxLayout* duzen, int punto = 11);
    // Makes the content visible at once (the card is already on screen), so the focus can be set.
    void goster();

private:
    ArbIstekGonderici gonder_;
    ArbPaneliPaleti palet_;
    QPushButton* onay_ = nullptr;
};

// The shared party check list: one box per party, in the order given, none ticked.
class ArbTarafListesi : public QWidget {
public:
    ArbTarafListesi(const QList<TarafSatiri>& taraflar, ArbVeriKarti* kart, QWidget* ust);
    QList<TarafSatiri> isaretli() const;
    const QList<QCheckBox*>& kutular() const { return kutular_; }

private:
    QList<TarafSatiri> taraflar_;
    QList<QCheckBox*> kutular_;
};

// KVKK ("KVKK - Kişi Seçimi") and the record queries (titled by their key): 520 × 600.
class ArbTarafSecimKarti : public ArbVeriKarti {
    Q_OBJECT
public:
    // `belge_tipi` is "Arb KVKK" or one of the three query keys.
    ArbTarafSecimKarti(QWidget* parent, const QString& belge_tipi, const QList<TarafSatiri>& taraflar,
                       ArbIstekGonderici gonder);
    ArbTarafListesi* liste() const { return liste_; }

private:
    void onayla();
    QString tip_;
    ArbTarafListesi* liste_ = nullptr;
};

// "İlk Oturum Tutanağı", 700 × 760.
class ArbIlkOturumKarti : public ArbVeriKarti {
    Q_OBJECT
public:
    ArbIlkOturumKarti(QWidget* parent, const QList<TarafSatiri>& taraflar, const QString& yer,
                      ArbIstekGonderici gonder);
    ArbTarafListesi* liste() const { return liste_; }
    QLineEdit *tarih = nullptr, *saat = nullptr, *oturum_no = nullptr, *yer = nullptr;
    QCheckBox *telekonferans = nullptr, *e_imza = nullptr;

private:
    void onayla();
    ArbTarafListesi* liste_ = nullptr;
};

// "Davet Mektubu Detayları", 500 × 550. `ise_iade_sunulur`: the kind is a labour kind.
class ArbDavetKarti : public ArbVeriKarti {
    Q_OBJECT
public:
    ArbDavetKarti(QWidget* parent, const QString& yer, bool ise_iade_sunulur, ArbIstekGonderici gonder);
    QLineEdit *tarih = nullptr, *saat = nullptr, *yer = nullptr;
    QCheckBox* ise_iade = nullptr; // nullptr when not offered
    QCheckBox *idare = nullptr, *telekonferans = nullptr;

private:
    void onayla();
};

// "Son Tutanak (Anlaşma) Detayları", 600 × 650.
class ArbAnlasmaKarti : public ArbVeriKarti {
    Q_OBJECT
public:
    ArbAnlasmaKarti(QWidget* parent, const QString& yer, ArbIstekGonderici gonder);
    QLineEdit *tarih = nullptr, *saat = nullptr, *yer = nullptr;
    QCheckBox *telekonferans = nullptr, *e_imza = nullptr;
    QPlainTextEdit* detay = nullptr;

private:
    void onayla();
};

// "Son Tutanak (Anlaşamama)", 620 × 820: the meeting, and the block of the chosen alternative, built anew
// on every change of choice.
class ArbAnlasamamaKarti : public ArbVeriKarti {
    Q_OBJECT
public:
    ArbAnlasamamaKarti(QWidget* parent, const QList<TarafSatiri>& taraflar, const QString& yer,
                       ArbIstekGonderici gonder);
    void secim_yap(int tur);
    int secim() const { return tur_; }

    QLineEdit *tarih = nullptr, *saat = nullptr, *yer = nullptr;
    QCheckBox *telekonferans = nullptr, *e_imza = nullptr;
    QRadioButton *alternatif1 = nullptr, *alternatif2 = nullptr;
    // Choice 1: the boxes of the parties with a name, or the manual entry.
    QList<QCheckBox*> katilmayan_kutulari;
    QLineEdit* manuel = nullptr;
    // Choice 2: offer, proposal, issues.
    QList<QPlainTextEdit*> metinler;
    class QLabel* tarih_etiketi = nullptr;

private:
    void blogu_kur();
    void onayla();
    QList<TarafSatiri> adli_;
    int tur_ = 2;
    QWidget* blok_ = nullptr;
    QVBoxLayout* blok_duzeni_ = nullptr;
};

// The three fee forms, 500 × 500, by their row of ucret_formlari(). On success the card closes and
// `gonder` receives the key and the data without `hedef_format` (the panel asks the format).
class ArbUcretFormu : public ArbVeriKarti {
    Q_OBJECT
public:
    ArbUcretFormu(QWidget* parent, const belgeler::arb::UcretFormuTanimi& tanim, ArbIstekGonderici gonder);
    QLineEdit *birim = nullptr, *tutar = nullptr;
    class QLabel* not_etiketi = nullptr;

private:
    void onayla();
    const belgeler::arb::UcretFormuTanimi* tanim_;
};

} // namespace mirvelta::ui
