#pragma once
// The WhatsApp window of the parties panels: the working mode's three stored messages and an empty one;
// a click opens one click-to-chat link per recipient in the default browser and closes the window.
// Opened over `master` (kept above it, application-modal) and returning at once; the window deletes
// itself once closed. The rules (texts, names, links) are WhatsAppGonderimi's.
//
//   show_wa_sablon_popup(window(), temiz_numara, ad_soyad, uzlastirma_no, "uzlastirma", depo);  //
//   conciliation show_wa_sablon_popup(window(), {{taraf_no, taraf_adi}, {vekil_no, vekil_adi}}, no,
//   "arabuluculuk", depo);

#include "core/servisler/whatsapp.h"
#include "core/veritabani/dbmanager.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace mirvelta::ui {

class WhatsAppPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int GENISLIK = 420;
    static constexpr int YUKSEKLIK = 380;

    // `gonderim` should have read its texts already (sablonlari_oku).
    WhatsAppPopup(QWidget* master, WhatsAppGonderimi gonderim);

    const WhatsAppGonderimi& gonderim() const { return gonderim_; }
    // One button per stored message, in the order of gonderim().secenekler().
    const QList<QPushButton*>& sablon_butonlari() const { return sablon_butonlari_; }
    QPushButton* bos_mesaj_butonu() const { return bos_mesaj_; }

    // Opens the links for `sablon` (empty: links without a message), then closes the window. A link that
    // cannot be built or opened stops the sending with the error box "WhatsApp".
    void gonder(const QString& sablon);

private:
    // In the middle of the master's top-level window; left where it is without one.
    void ortala(QWidget* master);

    WhatsAppGonderimi gonderim_;
    bool gonderildi_ = false;
    QList<QPushButton*> sablon_butonlari_;
    QPushButton* bos_mesaj_ = nullptr;
};

// `phone` one number with its name `kisi`.
WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QString& phone, const QString& kisi,
                                    const QString& dosya_no, const QString& mod, DBManager& depo);
// Each recipient with its own name.
WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QList<WhatsAppAlici>& alicilar,
                                    const QString& dosya_no, const QString& mod, DBManager& depo);
// Bare numbers, all with the name `kisi`.
WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QStringList& numaralar, const QString& kisi,
                                    const QString& dosya_no, const QString& mod, DBManager& depo);

} // namespace mirvelta::ui
