#pragma once
// The legislation window of both modes: five buttons open the fixed PDFs of the legislation folder, and a
// search of at least three characters lists, as buttons that open them, the folder's PDFs whose text holds
// it (core/araclar/mevzuat_arama.h). An ordinary window with a frame of the system, above the main window
// and modal while open; the search runs on a worker, and only the newest search's outcome is ever shown.

#include "core/araclar/mevzuat_arama.h"
#include "ui/sayfa/arka_is.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace mirvelta::ui {

class KabukArayuzu;

class MevzuatAramaPenceresi : public QDialog {
    Q_OBJECT
public:
    MevzuatAramaPenceresi(QWidget* parent, KabukArayuzu* kabuk = nullptr);

    // "🔍 Ara" or Return in the entry.
    void arama_yap();
    // Opens a file of the legislation folder with the system's default program.
    void pdf_ac(const QString& dosya_adi);

    const QString& klasor() const { return klasor_; }
    // The result area of the latest search, or none.
    QFrame* sonuc_alani() const { return sonuc_alani_; }

    // The search a worker runs (the folder, the lower-cased text); mevzuat_ara by default.
    std::function<MevzuatSonucu(const QString& klasor, const QString& aranan)> arama_isi = &mevzuat_ara;

    QLineEdit* entry = nullptr;
    QPushButton* btn_ara = nullptr;
    QList<QPushButton*> mevzuat_dugmeleri;

private:
    void sonuc_goster(QFrame* alan, const QString& aranan, const MevzuatSonucu& sonuc);

    QString klasor_;
    QVBoxLayout* icerik_ = nullptr;
    QPointer<QFrame> sonuc_alani_;
    ArkaIsler isler_{this};
};

} // namespace mirvelta::ui
