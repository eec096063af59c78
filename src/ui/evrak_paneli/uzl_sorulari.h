#pragma once
// The cards of the conciliation documents: the three-button format question and the data card the
// panel's seven pop-ups are made of. Both are in-window overlay cards (ModernModal) over the window of
// `parent`, on the interface thread.
//
//   std::optional<QString> bicim = uzl_format_sor_popup(panel, true);   // "docx", "pdf", "udf" or none
//
// The format question waits in a nested event loop until its card is gone; each card holds its own
// answer, so two questions open at once never share one. The data cards return at once.

#include "ui/bilesenler/modern_modal.h"
#include "ui/bilesenler/renkler.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace mirvelta::ui {

// "Format Seçimi", 450 × 200: "WORD\n(.docx)", "PDF\n(.pdf)" and, when `udf_goster`, "UYAP\n(.udf)".
class UzlFormatKarti : public ModernModal {
    Q_OBJECT
public:
    static constexpr int GENISLIK = 450;
    static constexpr int YUKSEKLIK = 200;
    explicit UzlFormatKarti(QWidget* parent, bool udf_goster = true);

    QPushButton* word_butonu() const { return word_; }
    QPushButton* pdf_butonu() const { return pdf_; }
    QPushButton* udf_butonu() const { return udf_; } // nullptr when not offered
    std::shared_ptr<std::optional<QString>> cevap() const { return cevap_; }

private:
    void sec(const QString& bicim);
    QPushButton* word_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* udf_ = nullptr;
    std::shared_ptr<std::optional<QString>> cevap_ = std::make_shared<std::optional<QString>>();
};

// Shows the card, waits until it is gone and returns its answer.
std::optional<QString> uzl_format_sor_popup(QWidget* parent, bool udf_goster = true);

// A data card: a column of headings, tick boxes, entries and text boxes, and the buttons that confirm
// it. Labels take the card's text colour, entries the entry colours with a 1-px border. Escape and "✕"
// close it without sending anything.
class UzlVeriKarti : public ModernModal {
    Q_OBJECT
public:
    UzlVeriKarti(QWidget* parent, const QString& baslik, int genislik, int yukseklik);

    QLabel* baslik_ekle(const QString& metin, std::optional<SabitRenk> renk = std::nullopt);
    QCheckBox* kutu_ekle(QVBoxLayout* hedef, const QString& metin, bool isaretli);
    // A bordered column for tick boxes; `yukseklik` > 0 makes it a scrolling list of that height.
    QVBoxLayout* liste_ekle(int yukseklik = 0);
    QLineEdit* giris_ekle(const QString& etiket, const QString& deger);
    QPlainTextEdit* metin_ekle(const QString& etiket, int satir, const QString& deger = {});
    // A button in `zemin` with `yazi` text; nullopt colours take the pop-ups' plain button colours.
    QPushButton* buton_ekle(const QString& metin, std::optional<SabitRenk> zemin,
                            std::optional<SabitRenk> yazi = renk::BEYAZ, QLayout* hedef = nullptr);
    void esnek_bosluk();
    // Gives `w` the keyboard focus once the content just added is on screen.
    void odakla(QWidget* w);
    QVBoxLayout* duzen() const { return duzen_; }

    // The plain button colours of the pop-ups: white / #bdc3c7 in light, #404040 / #505050 in dark.
    static SabitRenk buton_zemini(bool koyu);
    static SabitRenk buton_basili(bool koyu);

private:
    QVBoxLayout* duzen_ = nullptr;
    QString giris_stili_;
};

} // namespace mirvelta::ui
