/*
 * Builds the whole splash window in one constructor: a frameless top-level widget on the primary
 * screen, with a logo, a two-coloured title, a subtitle, a status line and a progress bar stacked
 * from top to bottom. The constructor leaves the bar at 0 and the status label at its first text.
 * Both are public pointers, so the code that shows the window moves them on from outside. They
 * belong to the window as its children and go when it goes, which happens on close.
 */
#include "acilis_ekrani.h"

#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// `ust` owns the label. The transparent background lets the window's colour show behind the text.
QLabel* etiket(QWidget* ust, const QString& metin, const QFont& f, const QString& renk) {
    auto* l = new QLabel(metin, ust);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

AcilisEkrani::AcilisEkrani(const QString& logo_dizini)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("splash"));
    // Closing the window also destroys it, so a plain pointer kept by the caller dangles
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(600, 380);
    setAutoFillBackground(true);
    setStyleSheet(renkli(QStringLiteral("#splash { background: {UST_CUBUK}; }")));
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QSize s = ekran->size();
        // 300 and 190 are half of the fixed 600 x 380, so the two must change together. A 1920 x
        // 1080 screen gives (660, 350).
        move(static_cast<int>(s.width() / 2.0 - 300), static_cast<int>(s.height() / 2.0 - 190));
    }

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    QPixmap logo;
    const QDir logolar(QDir(logo_dizini).filePath(QStringLiteral("logos")));
    // The order is the preference: the first file that exists and can be read as an image wins,
    // and a damaged one falls through to the next name.
    for (const char* ad :
         {"logo_ana.png", "logo.png", "mirvelta_blue_final_256x256.png", "logo_256x256.png", "loco.ico"}) {
        const QString yol = logolar.filePath(QString::fromLatin1(ad));
        if (QFileInfo::exists(yol) && logo.load(yol)) {
            break;
        }
        logo = QPixmap();
    }
    if (!logo.isNull()) {
        resim_logo = true;
        auto* l = new QLabel(this);
        // The image is forced into a square, so a logo that is not square comes out stretched.
        l->setPixmap(logo.scaled(olc(125), olc(125), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        dikey->addSpacing(olc(35));
        dikey->addWidget(l, 0, Qt::AlignHCenter);
        dikey->addSpacing(olc(10));
    } else {
        dikey->addSpacing(olc(20));
        dikey->addWidget(etiket(this, QStringLiteral("MI"), yazi(QStringLiteral("Segoe UI"), 80, true),
                                QString(renk::MAVI)));
        dikey->addSpacing(olc(5));
    }

    auto* baslik = new QHBoxLayout;
    baslik->setSpacing(0);
    // The equal stretches on both sides keep the two labels touching and centred, so that they
    // read as one word.
    baslik->addStretch(1);
    baslik->addWidget(
        etiket(this, QStringLiteral("MI"), yazi(QStringLiteral("Segoe UI"), 32, true), QString(renk::MAVI)));
    baslik->addWidget(etiket(this, QStringLiteral("RVELTA"), yazi(QStringLiteral("Segoe UI"), 32, true),
                             QString(renk::BEYAZ)));
    baslik->addStretch(1);
    dikey->addLayout(baslik);

    dikey->addWidget(etiket(this, QStringLiteral("Arabuluculuk ve Uzlaştırma Büro Programı"),
                            yazi(QStringLiteral("Segoe UI"), 11), QString(renk::GUMUS)));
    dikey->addSpacing(olc(20));

    lbl_loading = etiket(this, QStringLiteral("Sistem hazırlanıyor..."), yazi(QStringLiteral("Consolas"), 10),
                         QString(renk::TURUNCU));
    dikey->addWidget(lbl_loading);

    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);
    progress->setFixedSize(olc(450), olc(12));
    progress->setStyleSheet(
        renkli(QStringLiteral("QProgressBar { background: {KOYU_ORTU}; border: none; border-radius: %1px; }"
                              "QProgressBar::chunk { background: {YESIL}; border-radius: %1px; }"))
            .arg(olc(5)));
    dikey->addSpacing(olc(15));
    dikey->addWidget(progress, 0, Qt::AlignHCenter);
    dikey->addSpacing(olc(15));
    dikey->addStretch(1);
}

} // namespace mirvelta::ui
