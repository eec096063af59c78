/*
 * Builds a two-card page in the constructor and afterwards reacts only to its buttons and to
 * changes of appearance. Colours that depend on the appearance are set in callbacks given to Tema,
 * while the others are written once into the style sheets. The contact data is read a single time:
 * the web address stays in a member for the site button, and each mail button keeps its own copy
 * of the address in its row. Both kinds of click end in platform::url_ac with a link built by the
 * model functions.
 */
#include "iletisim_destek_sayfasi.h"

#include "core/modeller/iletisim_destek_modeli.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// Multiplies by 4/3, the ratio of points to pixels at 96 dpi, and rounds to the nearest whole
// number in integer arithmetic: 12 gives 49 / 3 = 16, and 14 gives 57 / 3 = 19 where the exact
// value is 18.67.
QFont punto(int nokta, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), (nokta * 4 + 1) / 3, kalin);
}

// The grey is the same in both appearances, so these labels are not bound to Tema. The transparent
// background lets the card's colour show through.
QLabel* gri_yazi(const QString& metin, int nokta, bool kalin, QWidget* ebeveyn) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setFont(punto(nokta, kalin));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk::GRI.metin()));
    return l;
}

// `ad` becomes both the object name and the selector of the style sheet, so the two cannot drift
// apart. Focus gets the hover colour because the button has no border that could show it to a
// keyboard user.
QPushButton* renkli_dugme(const QString& metin, const QString& ad, const SabitRenk& zemin, const SabitRenk& uzeri,
                          QWidget* ebeveyn) {
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    d->setCursor(Qt::PointingHandCursor);
    d->setStyleSheet(QStringLiteral("#%1 { background-color: %2; color: %4; border: none; border-radius: 6px; }"
                                    " #%1:hover, #%1:focus { background-color: %3; }")
                         .arg(ad, zemin.metin(), uzeri.metin(), renk::BEYAZ.metin()));
    return d;
}

} // namespace

IletisimDestekSayfasi::IletisimDestekSayfasi(QWidget* parent, KabukArayuzu* controller_, const QString& logo_klasoru)
    : Sayfa(parent, controller_) {
    setObjectName(sayfa::IletisimDestekSayfasi);
    Tema::ornek().stil_bagla(this, QStringLiteral("#IletisimDestekSayfasi { background-color: {TEMA_ZEMIN}; }"));
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    yatay->setSpacing(olc(20));
    QList<QFrame*> kartlar;
    // The order of the names matters: kartlar.at(0) is filled as the left card and kartlar.at(1)
    // as the right one below.
    for (const char* ad : {"sol_kart", "sag_kart"}) {
        auto* k = new QFrame(this);
        k->setObjectName(QString::fromLatin1(ad));
        // `k` is captured by value because the callback runs again after the loop variable is
        // gone. It reads the object name at each run, so the same code serves both cards.
        Tema::ornek().bagla(k, [k](bool koyu) {
            k->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 15px; }")
                                 .arg(k->objectName(), DESTEK_KART.renk(koyu)));
        });
        // Equal stretch factors share the width evenly between the cards.
        yatay->addWidget(k, 1);
        kartlar.append(k);
    }

    // Left: logo, name, tagline, description, version.
    auto* sol = new QVBoxLayout(kartlar.at(0));
    sol->setContentsMargins(olc(30), olc(30), olc(30), olc(30));
    sol->setSpacing(olc(10));
    // This stretch and the one after the version label hold the content in the vertical middle of
    // the card.
    sol->addStretch(1);
    lbl_logo = new QLabel(kartlar.at(0));
    lbl_logo->setObjectName(QStringLiteral("lbl_logo"));
    lbl_logo->setAlignment(Qt::AlignCenter);
    lbl_logo->setStyleSheet(QStringLiteral("background: transparent;"));
    const QString klasor =
        logo_klasoru.isEmpty() ? QDir(KAYNAK_DIZINI()).filePath(QStringLiteral("logos")) : logo_klasoru;
    QPixmap resim;
    // The check given to destek_logosu loads the image into `resim` as a side effect, so when a
    // path comes back the pixmap is used without opening the file again.
    const std::optional<QString> logo =
        destek_logosu(klasor, [&resim](const QString& yol) { return resim.load(yol) && !resim.isNull(); });
    if (logo) {
        // The proportions are kept inside a fixed square: at a scale of 1 an image of 300 x 150
        // becomes 150 x 75 and is centred by the label's alignment.
        lbl_logo->setPixmap(resim.scaled(olc(150), olc(150), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        lbl_logo->setFixedSize(olc(150), olc(150));
    } else {
        lbl_logo->setText(QStringLiteral("⚖️"));
        lbl_logo->setFont(emoji_yazi_tipi(80));
    }
    sol->addWidget(lbl_logo, 0, Qt::AlignHCenter);
    auto* urun = new QLabel(QStringLiteral("Mirvelta"), kartlar.at(0));
    urun->setObjectName(QStringLiteral("lbl_urun"));
    urun->setFont(punto(32, true));
    urun->setAlignment(Qt::AlignCenter);
    Tema::ornek().bagla(urun, [urun](bool koyu) {
        urun->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(DESTEK_URUN.renk(koyu)));
    });
    sol->addWidget(urun);
    auto* slogan = gri_yazi(QStringLiteral("Arabuluculuk ve Uzlaştırma Ofis Yönetimi"), 14, false, kartlar.at(0));
    slogan->setAlignment(Qt::AlignCenter);
    sol->addWidget(slogan);
    auto* aciklama = gri_yazi(QStringLiteral("Bu yazılım, Uzlaştırmacı ve Arabulucuların dosya takip süreçlerini "
                                             "hızlandırmak, UYAP uyumlu evrakları otomatik oluşturmak ve süreç "
                                             "takibini kolaylaştırmak amacıyla geliştirilmiştir."),
                              12, false, kartlar.at(0));
    // Wrapping, like the font set in gri_yazi, has to be in place before heightForWidth is called
    // below, since the height is measured from the text as the label lays it out at that moment.
    aciklama->setWordWrap(true);
    aciklama->setAlignment(Qt::AlignCenter);
    aciklama->setFixedWidth(olc(350));
    // A wrapped label under an alignment gets no height for its width from the layout: it is fixed here.
    aciklama->setFixedHeight(aciklama->heightForWidth(olc(350)));
    sol->addWidget(aciklama, 0, Qt::AlignHCenter);
    lbl_surum = new QLabel(QStringLiteral("Sürüm: ") + surum_metni(QString::fromUtf8(SURUM)), kartlar.at(0));
    lbl_surum->setObjectName(QStringLiteral("lbl_surum"));
    lbl_surum->setFont(sabit_yazi_tipi(12, true));
    lbl_surum->setAlignment(Qt::AlignCenter);
    Tema::ornek().bagla(lbl_surum, [l = lbl_surum](bool koyu) {
        l->setStyleSheet(QStringLiteral("#lbl_surum { background-color: %1; color: %2; border-radius: 20px;"
                                        " padding: 8px 20px; }")
                             .arg(DESTEK_SURUM.renk(koyu), YAZI_ANA.renk(koyu)));
    });
    sol->addSpacing(olc(10));
    sol->addWidget(lbl_surum, 0, Qt::AlignHCenter);
    sol->addStretch(1);

    // Right: the heading, the contact rows and the web-site button.
    auto* sag = new QVBoxLayout(kartlar.at(1));
    sag->setContentsMargins(olc(30), olc(30), olc(30), olc(30));
    sag->setSpacing(olc(18));
    sag->addWidget(gri_yazi(QStringLiteral("📞 İletişim & Destek"), 20, true, kartlar.at(1)));
    const DestekBilgileri bilgiler = destek_bilgileri();
    // The site button reads this member when it is clicked, not when it is connected, so a later
    // change of the address takes effect.
    web_adresi = bilgiler.web_adresi;
    for (const IletisimSatiri& s : iletisim_satirlari(bilgiler)) {
        auto* satir = new QHBoxLayout;
        satir->setSpacing(olc(12));
        auto* ikon = new QLabel(s.ikon, kartlar.at(1));
        ikon->setFont(emoji_yazi_tipi(20));
        ikon->setStyleSheet(QStringLiteral("background: transparent;"));
        satir->addWidget(ikon);
        auto* yazilar = new QVBoxLayout;
        yazilar->setSpacing(olc(2));
        yazilar->addWidget(gri_yazi(s.etiket, 10, true, kartlar.at(1)));
        auto* deger = new QLabel(s.deger, kartlar.at(1));
        deger->setFont(punto(12));
        deger->setWordWrap(true);
        // Lets the user select a value with the mouse and copy it, also in the rows without a
        // button.
        deger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Tema::ornek().bagla(deger, [deger](bool koyu) {
            deger->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(YAZI_ANA.renk(koyu)));
        });
        yazilar->addWidget(deger);
        satir->addLayout(yazilar, 1);
        if (s.gonder) {
            auto* gonder = renkli_dugme(QStringLiteral("✉️ Gönder"), QStringLiteral("btn_gonder"), renk::KIRMIZI,
                                        renk::KIRMIZI_KOYU, kartlar.at(1));
            gonder->setFont(punto(10, true));
            gonder->setMinimumSize(olc(80), olc(25));
            // The address is copied into the lambda because `s` refers to an element of a list
            // that no longer exists once the loop has ended.
            connect(gonder, &QPushButton::clicked, this, [this, adres = s.deger] { mail_gonder(adres); });
            satir->addWidget(gonder);
        }
        sag->addLayout(satir);
    }
    // Keeps the rows at the top and pushes the site button to the bottom edge of the card.
    sag->addStretch(1);
    btn_site = renkli_dugme(QStringLiteral("🌐 Web Sitesini Ziyaret Et"), QStringLiteral("btn_site"), renk::MAVI,
                            renk::MAVI_KOYU, kartlar.at(1));
    btn_site->setFont(punto(12, true));
    btn_site->setFixedHeight(olc(45));
    connect(btn_site, &QPushButton::clicked, this, [this] { siteye_git(); });
    sag->addWidget(btn_site);
}

// The fully encoded form turns spaces and non-ASCII letters in the link into percent escapes, so
// the system receives plain ASCII.
void IletisimDestekSayfasi::mail_gonder(const QString& adres) {
    platform::url_ac(destek_mail_linki(adres).toString(QUrl::FullyEncoded));
}

void IletisimDestekSayfasi::siteye_git() {
    platform::url_ac(destek_web_linki(web_adresi).toString(QUrl::FullyEncoded));
}

} // namespace mirvelta::ui
