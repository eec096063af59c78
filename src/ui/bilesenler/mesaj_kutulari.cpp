#include "mesaj_kutulari.h"

#include "modern_alert.h"
#include "frameless_popup.h"
#include "modern_confirm.h"
#include "ui/sayfa/arka_is.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <exception>
#include <optional>

namespace mirvelta::ui {

namespace {

QPointer<QWidget> kayitli_ana_pencere;

enum class Tur { Bilgi, Uyari, Hata };

// Whether widgets may be used here: a QApplication exists and this is its thread.
bool arayuz_var() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
bool arayuz_parcacigi() {
    return arayuz_var() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void sistem_kutusu(Tur tur, const QString& baslik, const QString& mesaj, QWidget* parent) {
    const QMessageBox::Icon ikon = tur == Tur::Bilgi   ? QMessageBox::Information
                                   : tur == Tur::Uyari ? QMessageBox::Warning
                                                       : QMessageBox::Critical;
    QMessageBox kutu(ikon, baslik, mesaj, QMessageBox::Ok, parent);
    kutu.setTextFormat(Qt::PlainText);
    kutu.exec();
}

const QString KATMAN_ADI = QStringLiteral("mesaj_katmani");

// A window other than the main window that may carry a card: visible, not a menu or a tip, not the main
// window. A card's own window stands for the window it lies over.
QWidget* baska_pencere(QWidget* w, QWidget* ana) {
    if (w == nullptr) {
        return nullptr;
    }
    w = w->window();
    if (w->objectName() == KATMAN_ADI) {
        w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr;
    }
    if (w == nullptr || w == ana->window() || !w->isVisible() || w->windowType() == Qt::Popup ||
        w->windowType() == Qt::ToolTip || w->testAttribute(Qt::WA_ShowWithoutActivating)) {
        return nullptr;
    }
    return w;
}

// The window a box belongs to: the window of the caller's widget when that is another window than the
// main window (a tool window or pop-up), else the window that is modal over the main window. nullptr: the
// main window itself.
QWidget* soran_pencere(QWidget* parent, QWidget* ana) {
    if (QWidget* w = baska_pencere(parent, ana)) {
        return w;
    }
    return baska_pencere(QApplication::activeModalWidget(), ana);
}

// A card drawn on the main window would lie behind another window, out of reach of the user until it
// closes. The card of another window goes on a window of its own the size of the card, a child of the
// asking window (so above it), centred over it and modal itself, so it takes the clicks. Returns the
// window the card is to cover.
QWidget* kart_penceresi(QWidget* ana, QWidget* soran) {
    if (soran == nullptr) {
        return ana;
    }
    auto* katman = new QWidget(soran, Qt::Tool | Qt::FramelessWindowHint);
    katman->setObjectName(KATMAN_ADI);
    katman->setWindowModality(Qt::ApplicationModal);
    katman->setGeometry(soran->geometry());
    return katman;
}

// Keeps the card of a window that closes while the card is open (a window that says "saved" and closes):
// the card's window moves to the main window where it stands, and stays until the user closes it.
class KartTasiyici : public QObject {
public:
    KartTasiyici(QWidget* katman, QWidget* soran, QWidget* ana)
        : QObject(katman), katman_(katman), soran_(soran), ana_(ana) {
        soran->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (nesne == soran_ && olay->type() == QEvent::Hide && katman_ && ana_ &&
            katman_->parentWidget() == soran_.data()) {
            soran_->removeEventFilter(this);
            const QRect yer = katman_->geometry();
            katman_->setParent(ana_->window(), katman_->windowFlags());
            katman_->setGeometry(yer);
            katman_->show();
            katman_->raise();
            katman_->activateWindow();
        }
        return false;
    }

private:
    QPointer<QWidget> katman_;
    QPointer<QWidget> soran_;
    QPointer<QWidget> ana_;
};

// Fits the card's window to the card, centred over the asking window and inside the work area, shows it
// and removes it with the card.
void karti_yerlestir(ModernModal* kart, QWidget* pencere, QWidget* ana) {
    if (pencere == ana) {
        return;
    }
    QWidget* soran = pencere->parentWidget();
    new KartTasiyici(pencere, soran, ana);
    const QRect alan = soran->geometry();
    const QSize boy = kart->shadow()->size();
    QRect yer(QPoint(alan.x() + (alan.width() - boy.width()) / 2, alan.y() + (alan.height() - boy.height()) / 2),
              boy);
    if (const QScreen* ekran = soran->screen(); ekran != nullptr) {
        const QRect is_alani = ekran->availableGeometry();
        if (is_alani.width() >= boy.width() && is_alani.height() >= boy.height()) {
            yer = FramelessPopup::yerini_ekrana_sigdir(yer, is_alani);
        }
    }
    pencere->setGeometry(yer);
    QObject::connect(kart, &ModernModal::kapandi, pencere, [pencere] {
        pencere->hide();
        pencere->deleteLater();
    });
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
    kart->setFocus(Qt::OtherFocusReason);
}

void goster(Tur tur, const QString& baslik, const QString& mesaj, QWidget* parent, bool bekle = false) {
    if (!arayuz_var()) {
        qWarning().noquote() << baslik + QStringLiteral(": ") + mesaj;
        return;
    }
    if (!arayuz_parcacigi()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [tur, baslik, mesaj] { goster(tur, baslik, mesaj, nullptr); },
            Qt::QueuedConnection);
        return;
    }
    if (QWidget* ana = kayitli_ana_pencere.data()) {
        const QString seviye = tur == Tur::Bilgi   ? QStringLiteral("info")
                               : tur == Tur::Uyari ? QStringLiteral("warning")
                                                   : QStringLiteral("error");
        try {
            QWidget* pencere = kart_penceresi(ana, soran_pencere(parent, ana));
            auto* kart = new ModernAlert(pencere, baslik, mesaj, seviye);
            karti_yerlestir(kart, pencere, ana);
            if (bekle) {
                ModernModal::bekle(kart);
            }
            return;
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("Mesaj kutusu kurulamadı: ") + QString::fromUtf8(e.what());
        }
    }
    sistem_kutusu(tur, baslik, mesaj, parent);
}

} // namespace

void modern_showinfo(const QString& baslik, const QString& mesaj, QWidget* parent) {
    goster(Tur::Bilgi, baslik, mesaj, parent);
}
void modern_showwarning(const QString& baslik, const QString& mesaj, QWidget* parent) {
    goster(Tur::Uyari, baslik, mesaj, parent);
}
void modern_showerror(const QString& baslik, const QString& mesaj, QWidget* parent) {
    goster(Tur::Hata, baslik, mesaj, parent);
}

void modern_showerror_bekle(const QString& baslik, const QString& mesaj, QWidget* parent) {
    goster(Tur::Hata, baslik, mesaj, parent, true);
}

bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent) {
    return modern_askyesno(baslik, mesaj, parent, QStringLiteral("Evet"), QStringLiteral("Hayır"));
}

bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent, SoruTuru tur) {
    return modern_askyesno(baslik, mesaj, parent, QStringLiteral("Evet"), QStringLiteral("Hayır"), tur);
}

bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent, const QString& evet_metni,
                     const QString& hayir_metni, SoruTuru tur) {
    if (!arayuz_var()) {
        qWarning().noquote() << baslik + QStringLiteral(": ") + mesaj;
        return false;
    }
    if (!arayuz_parcacigi()) {
        // Asked on the interface thread; a program that is closing answers no.
        return arayuzde_sor<bool>([baslik, mesaj, evet_metni, hayir_metni, tur]() -> std::optional<bool> {
                   return modern_askyesno(baslik, mesaj, nullptr, evet_metni, hayir_metni, tur);
               })
            .value_or(false);
    }
    if (QWidget* ana = kayitli_ana_pencere.data()) {
        QWidget* pencere = kart_penceresi(ana, soran_pencere(parent, ana));
        auto* kart = new ModernConfirm(pencere, baslik, mesaj, evet_metni, hayir_metni, tur);
        karti_yerlestir(kart, pencere, ana);
        bool yanit = false;
        QObject::connect(kart, &ModernModal::kapandi, kart, [&yanit, kart] { yanit = kart->result(); });
        ModernModal::bekle(kart);
        return yanit;
    }
    QMessageBox kutu(QMessageBox::Question, baslik, mesaj, QMessageBox::Yes | QMessageBox::No, parent);
    kutu.setTextFormat(Qt::PlainText);
    kutu.button(QMessageBox::Yes)->setText(evet_metni);
    kutu.button(QMessageBox::No)->setText(hayir_metni);
    kutu.setDefaultButton(QMessageBox::No);
    return kutu.exec() == QMessageBox::Yes;
}

void ana_pencere_ayarla(QWidget* ana_pencere) {
    kayitli_ana_pencere = ana_pencere;
}

QWidget* ana_pencere() {
    return kayitli_ana_pencere.data();
}

void korumali(const std::function<void()>& is, const QString& baglam, bool hata_goster) {
    const QString onek = baglam.isEmpty() ? QString() : baglam + QStringLiteral(": ");
    try {
        is();
    } catch (const std::exception& e) {
        const QString metin = QString::fromUtf8(e.what());
        qWarning().noquote() << onek + metin;
        if (hata_goster) {
            modern_showerror(QStringLiteral("Hata"), metin);
        }
    } catch (...) {
        qWarning().noquote() << onek + QStringLiteral("bilinmeyen hata");
        if (hata_goster) {
            modern_showerror(QStringLiteral("Hata"), QStringLiteral("Bilinmeyen hata"));
        }
    }
}

} // namespace mirvelta::ui
