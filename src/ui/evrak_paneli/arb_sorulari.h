#pragma once
// The two prompts of the mediation documents: the format card (UDF or PDF) and the date card. Both are
// in-window overlay cards over the window of `parent`, shown on the interface thread; each holds its own
// answer, so two cards open one above the other never share one.
//
//   std::optional<QString> bicim = format_sor_popup(panel);          // "udf", "pdf" or none ("✕", Esc)
//   std::optional<QString> tarih = tarih_sor_popup(panel, "Son Tutanak Tarihi");   // text, maybe ""
//
// Both wait in a nested event loop until the card is gone (timers, redraws and other windows go on).

#include "ui/bilesenler/modern_modal.h"

#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace mirvelta::ui {

// "Format Seçimi", 450 × 200: "UYAP\n(.udf)" answers "udf", "PDF\n(.pdf)" answers "pdf".
class ArbFormatKarti : public ModernModal {
    Q_OBJECT
public:
    static constexpr int GENISLIK = 450;
    static constexpr int YUKSEKLIK = 200;
    // `udf_goster` changes nothing: both choices are always offered.
    explicit ArbFormatKarti(QWidget* parent, bool udf_goster = true);

    QPushButton* udf_butonu() const { return udf_; }
    QPushButton* pdf_butonu() const { return pdf_; }
    // The answer so far; it outlives the card (shared with the caller).
    std::shared_ptr<std::optional<QString>> cevap() const { return cevap_; }

private:
    void sec(const QString& bicim);
    QPushButton* udf_ = nullptr;
    QPushButton* pdf_ = nullptr;
    std::shared_ptr<std::optional<QString>> cevap_ = std::make_shared<std::optional<QString>>();
};

// The date card, 350 × 250, titled `baslik`: an entry pre-filled with today's date (dd.mm.yyyy) holding
// the focus; "ONAYLA VE OLUŞTUR" or Return answers the entry's text, trimmed (also an empty one).
class ArbTarihKarti : public ModernModal {
    Q_OBJECT
public:
    static constexpr int GENISLIK = 350;
    static constexpr int YUKSEKLIK = 250;
    explicit ArbTarihKarti(QWidget* parent, const QString& baslik = QStringLiteral("Tutanak Tarihi"));

    QLineEdit* giris() const { return giris_; }
    QPushButton* onay_butonu() const { return onay_; }
    std::shared_ptr<std::optional<QString>> cevap() const { return cevap_; }

private:
    void onayla();
    QLineEdit* giris_ = nullptr;
    QPushButton* onay_ = nullptr;
    std::shared_ptr<std::optional<QString>> cevap_ = std::make_shared<std::optional<QString>>();
};

// Shows the card, waits until it is gone and returns its answer.
std::optional<QString> format_sor_popup(QWidget* parent, bool udf_goster = true);
std::optional<QString> tarih_sor_popup(QWidget* parent,
                                       const QString& baslik = QStringLiteral("Tutanak Tarihi"));

} // namespace mirvelta::ui
