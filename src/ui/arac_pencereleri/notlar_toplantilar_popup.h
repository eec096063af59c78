#pragma once
// The notes and meetings of a mode's files in three views (notes, meetings from today on, past
// meetings), each a column of accordion cards: one press opens or closes a card, two close the window
// and open the file's detail page.

#include "core/sozluk/calisma_modu.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QVBoxLayout;

namespace mirvelta {
class DBManager;
struct DosyaNotSatiri;
struct ToplantiSatiri;
}

namespace mirvelta::ui {

class AkordeonKart;
class KabukArayuzu;

class NotlarToplantilarPopup : public FramelessPopup {
    Q_OBJECT
public:
    static inline const QString NOTLAR = QStringLiteral("📝 NOTLAR");
    static inline const QString TOPLANTILAR = QStringLiteral("📅 TOPLANTILAR");
    static inline const QString GECMIS = QStringLiteral("📆 GEÇMİŞ");

    NotlarToplantilarPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod);
    ~NotlarToplantilarPopup() override;

    // Empties the card area and loads the view of the label (any other label: the past meetings).
    void on_tab_change(const QString& deger);
    const QList<AkordeonKart*>& kartlar() const { return kartlar_; }
    QWidget* kart_alani() const { return alan_; }
    QPushButton* gorunum_dugmesi(const QString& deger) const;

private:
    void _load_notlar();
    void _load_toplantilar();
    void _load_gecmis_toplantilar();
    void toplantilari_yukle(bool gecmis);
    void _create_not_card(const DosyaNotSatiri& n);
    void _create_toplanti_card(const ToplantiSatiri& t, bool gecmis);
    void kart_ekle(AkordeonKart* kart);
    void mesaj_goster(const QString& metin, bool hata);
    DBManager& depo();

    KabukArayuzu* kabuk_;
    CalismaModu mod_;
    QButtonGroup* grup_ = nullptr;
    QList<QPushButton*> dugmeler_;
    QWidget* alan_ = nullptr;
    QVBoxLayout* alan_duzeni_ = nullptr;
    QList<AkordeonKart*> kartlar_;
};

} // namespace mirvelta::ui
