#pragma once
// The yes-or-no card. Returns at once; `result()` is true only when the yes button closed it (the no
// button, "✕" and Escape give false; Enter presses the focused button, at first "no"). modern_askyesno
// waits for it. A question whose yes destroys data shows a warning sign and a red yes in place of the
// green tick and the green yes.

#include "core/sozluk/soru_turu.h"
#include "modern_modal.h"

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace mirvelta::ui {

class ModernConfirm : public ModernModal {
    Q_OBJECT
public:
    ModernConfirm(QWidget* parent, const QString& title, const QString& message,
                  const QString& yes_text = QStringLiteral("Evet"),
                  const QString& no_text = QStringLiteral("Hayır"), SoruTuru tur = SoruTuru::Olagan);

    bool result() const { return result_; }
    SoruTuru tur() const { return tur_; }
    void evet();
    void hayir();

    QLabel* ikon_label() const { return ikon_; }
    QPlainTextEdit* mesaj_alani() const { return mesaj_; }
    QPushButton* btn_evet() const { return evet_; }
    QPushButton* btn_hayir() const { return hayir_; }

protected:
    // Escape answers no; Enter with no answer focused takes the one focused from the start, "no".
    void escape_basildi() override { hayir(); }
    void enter_basildi() override { hayir(); }

private:
    bool result_ = false;
    SoruTuru tur_ = SoruTuru::Olagan;
    QLabel* ikon_ = nullptr;
    QPlainTextEdit* mesaj_ = nullptr;
    QPushButton* evet_ = nullptr;
    QPushButton* hayir_ = nullptr;
};

} // namespace mirvelta::ui
