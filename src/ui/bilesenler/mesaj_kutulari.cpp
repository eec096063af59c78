#include "mesaj_kutulari.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace mirvelta::ui {

// First form: the system's dialogs. The overlays replace these.
void modern_showinfo(const QString& baslik, const QString& mesaj, QWidget* parent) {
    QMessageBox::information(parent, baslik, mesaj);
}
void modern_showwarning(const QString& baslik, const QString& mesaj, QWidget* parent) {
    QMessageBox::warning(parent, baslik, mesaj);
}
void modern_showerror(const QString& baslik, const QString& mesaj, QWidget* parent) {
    QMessageBox::critical(parent, baslik, mesaj);
}
bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent) {
    return QMessageBox::question(parent, baslik, mesaj) == QMessageBox::Yes;
}
void ana_pencere_ayarla(QWidget*) {}

void korumali(const std::function<void()>& is, const QString& baglam, bool hata_goster) {
    try {
        is();
    } catch (const std::exception& e) {
        qWarning().noquote() << baglam << QString::fromUtf8(e.what());
        if (hata_goster) {
            modern_showerror(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
        }
    } catch (...) {
        qWarning().noquote() << baglam << "bilinmeyen hata";
        if (hata_goster) {
            modern_showerror(QStringLiteral("Hata"), QStringLiteral("Bilinmeyen hata"));
        }
    }
}

} // namespace mirvelta::ui
