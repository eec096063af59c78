#pragma once
// The add-note window of the case-file pages: a note text and an optional reminder date, stored with
// not_ekle. Opened over `master` (kept above it, application-modal) and returning at once; the window
// deletes itself once closed.
//
//   not_ekle_popup_show(window(), aktif_dosya_id, [this] { notlari_yenile(); }, depo);

#include "core/veritabani/dbmanager.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mirvelta::ui {

class NotEklePopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int GENISLIK = 520;
    static constexpr int YUKSEKLIK = 420;

    NotEklePopup(QWidget* master, qint64 dosya_id, std::function<void()> on_success, DBManager& depo);

    QPlainTextEdit* metin_kutusu() const { return metin_; }
    QDateEdit* tarih_secici() const { return tarih_; }
    QCheckBox* hatirlatma_kutusu() const { return hatirlatma_; }
    QPushButton* iptal_butonu() const { return iptal_; }
    QPushButton* tamam_butonu() const { return tamam_; }

    // "Tamam": refuses an empty note with "Uyarı" (the window stays open); stores the note, shows "OK"
    // and closes, then calls on_success. A store failure is shown as "Hata" and the window stays open,
    // so the text is not lost.
    void tamam();

private:
    qint64 dosya_id_;
    std::function<void()> on_success_;
    DBManager& depo_;
    bool bitti_ = false;

    QPlainTextEdit* metin_ = nullptr;
    QDateEdit* tarih_ = nullptr;
    QCheckBox* hatirlatma_ = nullptr;
    QPushButton* iptal_ = nullptr;
    QPushButton* tamam_ = nullptr;
};

// Opens the add-note window for case file `dosya_id` and returns at once. `on_success` (optional) is
// called with no arguments after a note was stored; a failure in it is printed to the console only.
NotEklePopup* not_ekle_popup_show(QWidget* master, qint64 dosya_id, std::function<void()> on_success,
                                  DBManager& depo);

} // namespace mirvelta::ui
