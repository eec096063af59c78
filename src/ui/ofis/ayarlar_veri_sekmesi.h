#pragma once
// "🛠️ Veri & Bakım": compaction and integrity check of the store, the program's leftover files, pruning
// of the local backup folder to its newest 5, the error logs, and the figures panel.

#include "ui/ofis/ayarlar_sekmeleri.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mirvelta::ui {

class AyarlarVeriSekmesi : public QWidget {
    Q_OBJECT
public:
    AyarlarVeriSekmesi(QWidget* parent, AyarlarOrtami& ortam);

    void yukle(DBManager&) { _veri_durum_yenile(); }
    void kaydet(DBManager&) {}

    void optimize_db();
    void _veri_butunluk_kontrol();
    void temp_temizle();
    void _eski_yedekleri_temizle();
    void log_ac_wrapper();
    void _veri_durum_yenile();

    QPushButton* btn_optimize = nullptr;
    QPushButton* btn_butunluk = nullptr;
    QPushButton* btn_temizle = nullptr;
    QPushButton* btn_yedek_temizle = nullptr;
    QPushButton* btn_log = nullptr;
    QPushButton* btn_yenile = nullptr;
    QWidget* panel = nullptr;
    // Title and value of each row of the figures panel, in order.
    QList<QPair<QLabel*, QLabel*>> satirlar;

private:
    QString yedek_klasoru() const;
    AyarlarOrtami& ortam_;
    QVBoxLayout* panel_duzeni_ = nullptr;
};

} // namespace mirvelta::ui
