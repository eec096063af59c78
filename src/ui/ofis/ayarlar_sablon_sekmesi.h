#pragma once
// "📂 Word & Udf": the templates of the working mode, from the document builders' catalogues, each opened
// in the system's default program. Rebuilt on every show of the settings page.

#include "core/sozluk/calisma_modu.h"
#include "ui/ofis/ayarlar_sekmeleri.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mirvelta::ui {

class AyarlarSablonSekmesi : public QWidget {
    Q_OBJECT
public:
    AyarlarSablonSekmesi(QWidget* parent, AyarlarOrtami& ortam);

    void yukle(DBManager& depo);
    void kaydet(DBManager&) {}
    // Rebuilds the lists for the shell's working mode.
    void sablonlari_yenile();
    // `klasor_turu` "UZLASTIRMA" or "ARABULUCULUK"; empty: the working mode's.
    void dosya_ac(const QString& dosya_adi, const QString& klasor_turu = {});

    QLabel* lbl_sol = nullptr;
    QLabel* lbl_sag = nullptr;
    QLabel* lbl_bilgi = nullptr;
    QList<QPushButton*> sol_dugmeler;
    QList<QPushButton*> sag_dugmeler;

private:
    CalismaModu mod() const;
    AyarlarOrtami& ortam_;
    QWidget* icerik_ = nullptr;
};

} // namespace mirvelta::ui
