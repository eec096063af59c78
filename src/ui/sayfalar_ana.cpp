/*
 * Builds the first screen, where the user picks one of two working modes. The constructor makes a
 * card of fixed size that stays centred in the page, and arayuz_olustur fills it from top to
 * bottom with a logo or a symbol, two lines of text and the two buttons. A click goes through
 * mod_sec, which stores the mode in the shell and then opens that mode's home page. Colours that
 * depend on the appearance are set in functions registered with Tema.
 */
#include "sayfalar_ana.h"

#include "core/sabitler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// A mode button. Only the keyboard gives it the focus (a click chooses the mode at once), and the focus
// shows as a ring in the appearance's focus colour.
QPushButton* mod_dugmesi(QWidget* ust, const QString& metin, const QString& zemin, const QString& uzeri) {
    auto* d = new QPushButton(metin, ust);
    d->setFixedSize(olc(180), olc(60));
    d->setFont(yazi(QStringLiteral("Segoe UI"), 16, true));
    d->setCursor(Qt::PointingHandCursor);
    d->setFocusPolicy(Qt::TabFocus);
    d->setAutoDefault(true); // Enter chooses it as Space does
    // The style sheet is built inside the function because the focus colour depends on `koyu`; the
    // other colours are the same in both appearances.
    Tema::ornek().bagla(d, [d, zemin, uzeri](bool koyu) {
        d->setStyleSheet(
            renkli(QStringLiteral(
                       "QPushButton { background: %1; color: {BEYAZ}; border: none; border-radius: %3px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:focus { border: %5px solid %4; outline: none; }"))
                .arg(zemin, uzeri)
                .arg(std::min(olc(30), olc(60) / 2))
                .arg(ODAK_HALKASI.renk(koyu))
                .arg(std::max(3, olc(4))));
    });
    return d;
}

// The first logo that loads: "logo_ana.png", then "logo_kucuk.png" in "logos", "logo.ico" in the resource
// folder itself and "logo.png" in its "assets".
QPixmap logo_yukle() {
    const QDir kaynak(KAYNAK_DIZINI());
    for (const QString& yol :
         {kaynak.filePath(QStringLiteral("logos/logo_ana.png")),
          kaynak.filePath(QStringLiteral("logos/logo_kucuk.png")),
          kaynak.filePath(QStringLiteral("logo.ico")), kaynak.filePath(QStringLiteral("assets/logo.png"))}) {
        QPixmap p;
        // A file that exists but cannot be decoded is passed over, and the next candidate is
        // tried.
        if (QFileInfo::exists(yol) && p.load(yol)) {
            return p;
        }
    }
    // A null pixmap tells the caller to show the symbol instead.
    return {};
}

} // namespace

GirisSecimEkrani::GirisSecimEkrani(QWidget* parent, KabukArayuzu* controller_) : Sayfa(parent, controller_) {
    setObjectName(QStringLiteral("GirisSecimEkrani"));
    Tema::ornek().bagla(this, [this](bool koyu) {
        // The selectors name the two objects, so the backgrounds do not spread to the labels and
        // buttons inside them.
        setStyleSheet(QStringLiteral("#GirisSecimEkrani { background: %1; }"
                                     "#center_frame { background: %2; border-radius: %3px; }")
                          .arg(koyu ? QString(renk::KOYU_BASLIK) : QString(renk::ACIK_ZEMIN),
                               koyu ? QString(renk::KOYU_ORTA) : QString(renk::BEYAZ))
                          .arg(olc(30)));
    });

    auto* izgara = new QGridLayout(this);
    izgara->setContentsMargins(0, 0, 0, 0);
    container_inner = new QWidget(this);
    container_inner->setAttribute(Qt::WA_TranslucentBackground);
    // The alignment keeps the container at its own size in the middle; without it the cell would
    // stretch it over the whole page.
    izgara->addWidget(container_inner, 0, 0, Qt::AlignCenter);

    auto* ic = new QVBoxLayout(container_inner);
    ic->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    center_frame = new QFrame(container_inner);
    center_frame->setObjectName(QStringLiteral("center_frame"));
    center_frame->setFixedSize(olc(600), olc(520));
    ic->addWidget(center_frame);

    // Comes last because it fills center_frame, which must exist by then.
    arayuz_olustur();
}

// Can run again on a filled card: it first removes everything it built before and then starts from
// nothing.
void GirisSecimEkrani::arayuz_olustur() {
    // The old layout has to go first, since a widget that still has a layout does not accept a new
    // one.
    delete center_frame->layout();
    // Direct children only: deleting one also deletes what is inside it, so a recursive list would
    // end up holding dead pointers.
    for (QWidget* cocuk : center_frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete cocuk;
    }
    // The label was among the deleted children, and it is not made again when no logo loads.
    lbl_logo = nullptr;
    logo_img = QPixmap();

    const QString gri = QString(renk::GRI);
    auto* dikey = new QVBoxLayout(center_frame);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    // `ust` and `alt` are the gaps above and below the symbol, given before scaling.
    const auto simge_ekle = [&](int ust, int alt) {
        dikey->addSpacing(olc(ust));
        auto* simge = new QLabel(QStringLiteral("⚖️"), center_frame);
        simge->setObjectName(QStringLiteral("lbl_simge"));
        simge->setFont(yazi(QStringLiteral("Segoe UI Emoji"), 80));
        simge->setAlignment(Qt::AlignCenter);
        simge->setStyleSheet(QStringLiteral("background: transparent;"));
        dikey->addWidget(simge);
        dikey->addSpacing(olc(alt));
    };
    try {
        logo_img = logo_yukle();
        if (logo_img.isNull()) {
            simge_ekle(45, 0);
        } else {
            lbl_logo = new QLabel(center_frame);
            lbl_logo->setFixedSize(olc(260), olc(180));
            lbl_logo->setAlignment(Qt::AlignCenter);
            // The picture is fitted inside the label without distortion: at a scale of 1 a 1000 by
            // 500 logo becomes 260 by 130, centred in the 180 of height.
            lbl_logo->setPixmap(
                logo_img.scaled(lbl_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            dikey->addSpacing(olc(5));
            dikey->addWidget(lbl_logo, 0, Qt::AlignHCenter);
            dikey->addSpacing(olc(10));
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Logo hatası: ") + QString::fromUtf8(e.what());
        logo_img = QPixmap();
        simge_ekle(30, 10);
    }

    auto* alt_baslik = new QLabel(QStringLiteral("Arabuluculuk ve Uzlaştırma Büro Programı"), center_frame);
    alt_baslik->setObjectName(QStringLiteral("lbl_alt_baslik"));
    alt_baslik->setFont(yazi(QStringLiteral("Segoe UI"), 18, true));
    alt_baslik->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(gri));
    alt_baslik->setAlignment(Qt::AlignCenter);
    dikey->addWidget(alt_baslik);

    auto* soru = new QLabel(QStringLiteral("Lütfen çalışma modunu seçiniz"), center_frame);
    soru->setFont(yazi(QStringLiteral("Segoe UI"), 12));
    soru->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(gri));
    soru->setAlignment(Qt::AlignCenter);
    dikey->addSpacing(olc(25));
    dikey->addWidget(soru);
    dikey->addSpacing(olc(30));

    auto* sira = new QHBoxLayout;
    sira->setContentsMargins(0, olc(20), 0, olc(20));
    sira->setSpacing(0);
    sira->addStretch(1);
    btn_uzl = mod_dugmesi(center_frame, mod_tanimi(CalismaModu::Uzlastirma).buyuk_metin,
                          QString(renk::MAVI_KOYU), QString(renk::TURKUAZ));
    btn_uzl->setObjectName(QStringLiteral("btn_uzl"));
    btn_arb = mod_dugmesi(center_frame, mod_tanimi(CalismaModu::Arabuluculuk).buyuk_metin,
                          QString(renk::HAVUC), QString(renk::TURUNCU_KOYU));
    btn_arb->setObjectName(QStringLiteral("btn_arb"));
    // Both buttons get 15 on each side, which leaves 30 between them. Before scaling the row takes
    // 420 of the card's 600, and the equal stretches share the other 180.
    for (QPushButton* d : {btn_uzl, btn_arb}) {
        sira->addSpacing(olc(15));
        sira->addWidget(d);
        sira->addSpacing(olc(15));
    }
    sira->addStretch(1);
    dikey->addLayout(sira);
    // Takes up the height left over, so the content stays together at the top of the card.
    dikey->addStretch(1);

    // The buttons are new on each build, so they are connected here; the connections of deleted
    // buttons vanished with them.
    connect(btn_uzl, &QPushButton::clicked, this, [this] { mod_sec(CalismaModu::Uzlastirma); });
    connect(btn_arb, &QPushButton::clicked, this, [this] { mod_sec(CalismaModu::Arabuluculuk); });
}

// The mode is stored before the page is raised, so the home page already finds the new mode when
// it asks the shell. Without a controller a click has no effect.
void GirisSecimEkrani::mod_sec(CalismaModu mod) {
    if (controller == nullptr) {
        return;
    }
    controller->aktif_modu_ayarla(mod);
    controller->show_frame(mod_tanimi(mod).ana_sayfa);
}

} // namespace mirvelta::ui
