#pragma once
// The accordion card of the notes-and-meetings and recent-files windows: a header that reacts to presses
// (itself and everything inside it, the details area not), a details area hidden until the card is
// opened, and an arrow label with the text that stands before it. One press toggles the card 300 ms
// later, two presses within that time ask to open the case file (TiklamaKurali). From the keyboard the
// header takes the focus by Tab: Space opens or closes the card, Enter opens the case file.

#include "core/modeller/toplanti_kartlari.h"
#include "core/sozluk/calisma_modu.h"
#include "ui/bilesenler/renkler.h"

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QString>

#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace mirvelta::ui {

class FramelessPopup;
class KabukArayuzu;

class AkordeonKart : public QFrame {
    Q_OBJECT
public:
    AkordeonKart(QWidget* parent, qint64 dosya_id, SabitRenk kart, SabitRenk baslik);
    ~AkordeonKart() override;

    qint64 dosya_id() const { return dosya_id_; }
    QFrame* baslik() const { return baslik_; }
    QHBoxLayout* baslik_duzeni() const { return baslik_duzeni_; }
    QWidget* detay() const { return detay_; }
    QVBoxLayout* detay_duzeni() const { return detay_duzeni_; }
    // The label that shows `onek` followed by the arrow.
    void ok_ayarla(QLabel* ok, const QString& onek);
    QLabel* ok() const { return ok_; }

    bool acik() const { return acik_; }
    void ac(bool acik);
    // The press rule of the header (tests press it through the widgets or call it).
    TiklamaKurali& tiklama() { return *kural_; }

signals:
    void tek_tiklandi();
    void cift_tiklandi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void izle(QObject* nesne);

    qint64 dosya_id_;
    QFrame* baslik_ = nullptr;
    QHBoxLayout* baslik_duzeni_ = nullptr;
    QWidget* detay_ = nullptr;
    QVBoxLayout* detay_duzeni_ = nullptr;
    QLabel* ok_ = nullptr;
    QString ok_onek_;
    bool acik_ = false;
    std::unique_ptr<TiklamaKurali> kural_;
};

// A one-line label that shows its whole text when it fits and cuts it with "…" at the right otherwise
// (text() stays the whole text), in the colour of its property "yazi_rengi" when set.
class KisalanEtiket : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;
};

// The accordion rule: every other open card of `kartlar` closes, then `kart` toggles.
void akordeon_degistir(const QList<AkordeonKart*>& kartlar, AkordeonKart* kart);

// Opening a card's case file: closes `pencere`, then shows the mode's detail page with (file id, the mode's
// home page, "Açık") through the shell; without a shell the window only closes ("Controller bulunamadı!"
// on the console). A failure goes to the console as "Detay sayfasına gidilemedi: ".
void dosya_detayina_git(FramelessPopup* pencere, KabukArayuzu* kabuk, CalismaModu mod, qint64 dosya_id);

// The frame of a card window inside `p`: the heading, `ara` below it (none: nothing), the scrolling card
// area (`alan`, whose layout ends with a stretch) and the bottom bar with "Kapat".
QWidget* kart_penceresi_govdesi(FramelessPopup* p, const QString& baslik, QWidget* ara, QWidget** alan,
                                QVBoxLayout** alan_duzeni);

// A small box of one party's lines inside a card's details.
QWidget* taraf_kutusu(QWidget* parent, const TarafSatirlari& satirlar);
// A label in a fixed colour and size, for the cards and the windows' messages.
QLabel* renkli_etiket(QWidget* parent, const QString& metin, SabitRenk renk, qreal punto, bool kalin = false);

} // namespace mirvelta::ui
