#include "mesaj_kutulari.h"

#include "modern_alert.h"
#include "modern_confirm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <exception>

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
            auto* kart = new ModernAlert(ana, baslik, mesaj, seviye);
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

bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent, const QString& evet_metni,
                     const QString& hayir_metni) {
    if (!arayuz_var()) {
        qWarning().noquote() << baslik + QStringLiteral(": ") + mesaj;
        return false;
    }
    if (!arayuz_parcacigi()) {
        bool yanit = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] { yanit = modern_askyesno(baslik, mesaj, nullptr, evet_metni, hayir_metni); },
            Qt::BlockingQueuedConnection);
        return yanit;
    }
    if (QWidget* ana = kayitli_ana_pencere.data()) {
        auto* kart = new ModernConfirm(ana, baslik, mesaj, evet_metni, hayir_metni);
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
