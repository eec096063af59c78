#pragma once
// The ten most recently entered case files of a mode, open and closed alike, as accordion cards with
// their parties; two presses on a card close the window and open the file's detail page.

#include "core/sozluk/calisma_modu.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QList>

class QVBoxLayout;

namespace mirvelta {
class DBManager;
struct DosyaListeSatiri;
}

namespace mirvelta::ui {

class AkordeonKart;
class KabukArayuzu;

class SonDosyalarPopup : public FramelessPopup {
    Q_OBJECT
public:
    static constexpr int EN_FAZLA = 10;

    SonDosyalarPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod);
    ~SonDosyalarPopup() override;

    const QList<AkordeonKart*>& kartlar() const { return kartlar_; }
    QWidget* kart_alani() const { return alan_; }

private:
    void _load_dosyalar();
    void _create_accordion_card(const DosyaListeSatiri& d);
    void _add_detail_content(AkordeonKart* kart, qint64 dosya_id);
    void mesaj_goster(const QString& metin, bool hata);
    DBManager& depo();

    KabukArayuzu* kabuk_;
    CalismaModu mod_;
    QWidget* alan_ = nullptr;
    QVBoxLayout* alan_duzeni_ = nullptr;
    QList<AkordeonKart*> kartlar_;
};

} // namespace mirvelta::ui
