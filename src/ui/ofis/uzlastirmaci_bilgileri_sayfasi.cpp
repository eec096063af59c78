/*
 * Shows the user's profile for the active mode and saves it. The constructor makes one input for
 * each item of profil_alanlari() and stores it in `entries` under the item's key; filling, reading
 * and saving then go through that map, so the model's list decides which fields exist.
 * verileri_doldur_senkron paints the parts that depend on the mode and loads the stored values, at
 * the end of the constructor and at each show. kaydet collects the inputs and leaves the writing
 * to profil_kaydet. Both ask the controller for the mode anew instead of keeping it.
 */
#include "uzlastirmaci_bilgileri_sayfasi.h"

#include "core/modeller/uzlastirmaci_bilgileri_modeli.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// Scales by 4/3 and rounds to the nearest whole number in integers: 45 gives 181 / 3 = 60, and 18
// gives 73 / 3 = 24.
QFont punto(int nokta, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), (nokta * 4 + 1) / 3, kalin);
}

} // namespace

UzlastirmaciBilgileriSayfasi::UzlastirmaciBilgileriSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : Sayfa(parent, controller_) {
    // The style sheet below selects the page by this name, so the background depends on both being
    // equal.
    setObjectName(sayfa::UzlastirmaciBilgileriSayfasi);
    Tema::ornek().stil_bagla(this, QStringLiteral("#UzlastirmaciBilgileriSayfasi { background-color: {TEMA_ZEMIN}; }"));

    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    yatay->setSpacing(olc(20));

    // Left: the avatar letter, the name and the role.
    auto* sol = new QFrame(this);
    sol->setObjectName(QStringLiteral("profil_paneli"));
    sol->setStyleSheet(QStringLiteral("#profil_paneli { background-color: %1; border-radius: 15px; }")
                           .arg(renk::PROFIL_PANELI.metin()));
    auto* sol_dikey = new QVBoxLayout(sol);
    sol_dikey->setContentsMargins(olc(20), olc(40), olc(20), olc(20));
    sol_dikey->setSpacing(olc(12));
    lbl_avatar = new QLabel(QStringLiteral("U"), sol);
    lbl_avatar->setObjectName(QStringLiteral("lbl_avatar"));
    lbl_avatar->setFixedSize(olc(100), olc(100));
    lbl_avatar->setAlignment(Qt::AlignCenter);
    lbl_avatar->setFont(punto(45, true));
    sol_dikey->addWidget(lbl_avatar, 0, Qt::AlignHCenter);
    // The dots here and in the role label are placeholders, replaced when verileri_doldur_senkron
    // runs at the end of the constructor.
    lbl_ad = new QLabel(QStringLiteral("..."), sol);
    lbl_ad->setObjectName(QStringLiteral("lbl_ad"));
    lbl_ad->setFont(punto(18, true));
    lbl_ad->setWordWrap(true);
    lbl_ad->setAlignment(Qt::AlignCenter);
    lbl_ad->setFixedWidth(olc(180));
    lbl_ad->setStyleSheet(QStringLiteral("color: %1;").arg(renk::BEYAZ.metin()));
    sol_dikey->addWidget(lbl_ad, 0, Qt::AlignHCenter);
    lbl_rol = new QLabel(QStringLiteral("..."), sol);
    lbl_rol->setObjectName(QStringLiteral("lbl_rol"));
    lbl_rol->setFont(punto(14));
    lbl_rol->setAlignment(Qt::AlignCenter);
    lbl_rol->setStyleSheet(QStringLiteral("color: %1;").arg(renk::PROFIL_ETIKET.metin()));
    sol_dikey->addWidget(lbl_rol, 0, Qt::AlignHCenter);
    sol_dikey->addStretch(1);
    yatay->addWidget(sol, 1);

    // Right: the header bar, the three groups and the save button.
    auto* sag = new QWidget(this);
    auto* sag_dikey = new QVBoxLayout(sag);
    sag_dikey->setContentsMargins(0, 0, 0, 0);
    sag_dikey->setSpacing(olc(12));
    // Gets no colour here: the bar, the number label, the avatar and the save button are styled in
    // verileri_doldur_senkron, because their colour follows the mode.
    baslik_cubugu = new QFrame(sag);
    baslik_cubugu->setObjectName(QStringLiteral("baslik_cubugu"));
    baslik_cubugu->setFixedHeight(olc(50));
    auto* cubuk = new QHBoxLayout(baslik_cubugu);
    cubuk->setContentsMargins(olc(15), 0, olc(15), 0);
    lbl_baslik = new QLabel(QStringLiteral("Kişisel Bilgiler"), baslik_cubugu);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(punto(18, true));
    lbl_baslik->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk::BEYAZ.metin()));
    cubuk->addWidget(lbl_baslik);
    cubuk->addStretch(1);
    lbl_sicil = new QLabel(QStringLiteral("Sicil No"), baslik_cubugu);
    lbl_sicil->setObjectName(QStringLiteral("lbl_sicil"));
    lbl_sicil->setFont(punto(12, true));
    lbl_sicil->setAlignment(Qt::AlignCenter);
    cubuk->addWidget(lbl_sicil);
    sag_dikey->addWidget(baslik_cubugu);

    // The form scrolls when the window is too low for it.
    auto* kaydirma = new QScrollArea(sag);
    kaydirma->setObjectName(QStringLiteral("form_kaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The second selector leads through the viewport to the form widget, so the page's background
    // shows between the groups. The groups lie one level deeper and keep the colour of their own
    // style sheets.
    kaydirma->setStyleSheet(QStringLiteral("#form_kaydirma, #form_kaydirma > QWidget > QWidget { background: transparent; }"));
    auto* form = new QWidget;
    auto* form_dikey = new QVBoxLayout(form);
    form_dikey->setContentsMargins(0, 0, 0, 0);
    form_dikey->setSpacing(olc(10));
    // The index in this list is the group number that a field names in `grup`, so the frames have
    // to be created in ascending order.
    QList<QGridLayout*> gruplar;
    for (int g = 0; g < 3; ++g) {
        auto* grup = new QFrame(form);
        grup->setObjectName(QStringLiteral("grup_%1").arg(g));
        // A number and a string cannot share one arg call. Each call fills the lowest placeholder
        // left, so `g` has to go in first: for g = 1 the selector becomes #grup_1 and %2 remains
        // for the colour.
        grup->setStyleSheet(QStringLiteral("#grup_%1 { background-color: %2; border-radius: 10px; }")
                                .arg(g)
                                .arg(renk::PROFIL_GRUBU.metin()));
        auto* izgara = new QGridLayout(grup);
        izgara->setContentsMargins(olc(15), olc(8), olc(15), olc(10));
        izgara->setHorizontalSpacing(olc(15));
        izgara->setVerticalSpacing(olc(4));
        // Equal stretch keeps both columns of a group at the same share of the width, whatever the
        // length of their texts.
        izgara->setColumnStretch(0, 1);
        izgara->setColumnStretch(1, 1);
        gruplar.append(izgara);
        form_dikey->addWidget(grup);
    }
    form_dikey->addStretch(1);
    // One style serves both kinds of input. Its colours are fixed and need no binding to Tema.
    const QString alan_stili =
        QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; border-radius: 6px; padding: 2px 6px;")
            .arg(renk::BEYAZ.metin(), renk::LACIVERT.metin(), renk::GUMUS.metin());
    for (const ProfilAlani& a : profil_alanlari()) {
        auto* kutu = new QWidget(form);
        auto* d = new QVBoxLayout(kutu);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(olc(2));
        auto* etiket = new QLabel(a.ikon + QLatin1Char(' ') + a.etiket, kutu);
        etiket->setFont(punto(11));
        etiket->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk::PROFIL_ETIKET.metin()));
        d->addWidget(etiket);
        QWidget* giris = nullptr;
        if (a.metin_kutusu) {
            auto* t = new QPlainTextEdit(kutu);
            t->setFixedHeight(olc(60));
            // Tab moves on to the next field instead of putting a tab character into the text.
            t->setTabChangesFocus(true);
            giris = t;
        } else {
            auto* e = new QLineEdit(kutu);
            e->setFixedHeight(olc(35));
            giris = e;
        }
        // The key is also the object name, so an input can be found by it among the page's
        // children.
        giris->setObjectName(a.anahtar);
        giris->setFont(punto(12));
        giris->setStyleSheet(alan_stili);
        etiket->setBuddy(giris);
        d->addWidget(giris);
        // `grup` must be 0, 1 or 2, as only three grids exist. A text box spans both columns and
        // so belongs in column 0, while a single-line field fills just the column it names.
        gruplar.at(a.grup)->addWidget(kutu, a.satir, a.sutun, 1, a.metin_kutusu ? 2 : 1);
        // Keys must be unique: a second field with the same key would replace the first in the
        // map, and the first would stay on the screen without being filled or saved.
        entries.insert(a.anahtar, giris);
    }
    // The form was created without a parent; from here on the scroll area owns and deletes it.
    kaydirma->setWidget(form);
    sag_dikey->addWidget(kaydirma, 1);

    btn_kaydet = new QPushButton(QStringLiteral("💾 DEĞİŞİKLİKLERİ KAYDET"), sag);
    btn_kaydet->setObjectName(QStringLiteral("btn_kaydet"));
    btn_kaydet->setFixedHeight(olc(50));
    btn_kaydet->setFont(punto(14, true));
    btn_kaydet->setCursor(Qt::PointingHandCursor);
    // Lets Enter press the button while it has the focus; outside a dialog only Space would do so
    // by default.
    btn_kaydet->setAutoDefault(true);
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { kaydet(); });
    sag_dikey->addWidget(btn_kaydet);
    // With 3 parts here against 1 for the profile panel, this side gets about three quarters of
    // the width.
    yatay->addWidget(sag, 3);

    // Has to come last, since it writes to the labels, the bar, the save button and the inputs
    // created above.
    verileri_doldur_senkron();
}

// The type of the widget decides how its text is read. An unknown key yields a null pointer, which
// fails both casts, and the result is an empty string.
QString UzlastirmaciBilgileriSayfasi::alan_metni(const QString& anahtar) const {
    QWidget* w = entries.value(anahtar);
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        QString m = t->toPlainText();
        // Drops a single line break at the end and no more: "a" followed by two breaks keeps one
        // of them.
        if (m.endsWith(QLatin1Char('\n'))) {
            m.chop(1);
        }
        return m;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text();
    }
    return {};
}

// Writes only when the text differs, because setting it again would lose the cursor position, the
// selection and the undo history. The comparison uses the raw text, so a box holding "a" and a
// line break differs from a stored "a" and is rewritten. An unknown key is ignored.
void UzlastirmaciBilgileriSayfasi::alan_metnini_ayarla(const QString& anahtar, const QString& metin) {
    QWidget* w = entries.value(anahtar);
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        if (t->toPlainText() != metin) {
            t->setPlainText(metin);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != metin) {
            e->setText(metin);
        }
    }
}

void UzlastirmaciBilgileriSayfasi::on_show(const GecisVerisi&) {
    // Reloads at each show, so a change of mode becomes visible. Typed but unsaved text is
    // replaced wherever the loaded value differs.
    verileri_doldur_senkron();
}

void UzlastirmaciBilgileriSayfasi::verileri_doldur_senkron() {
    korumali(
        [&] {
            // Without a controller the page falls back to the Uzlastirma mode, here and in kaydet.
            const CalismaModu mod = controller != nullptr ? controller->aktif_mod() : CalismaModu::Uzlastirma;
            const ProfilModGorunumu g = profil_mod_gorunumu(mod);
            baslik_cubugu->setStyleSheet(
                QStringLiteral("#baslik_cubugu { background-color: %1; border-radius: 10px; }").arg(g.renk));
            lbl_baslik->setText(g.baslik);
            lbl_sicil->setText(g.sicil_etiketi);
            lbl_sicil->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 6px;"
                                                    " padding: 4px 10px;")
                                         .arg(g.renk, renk::BEYAZ.metin()));
            btn_kaydet->setStyleSheet(QStringLiteral("#btn_kaydet { background-color: %1; color: %2; border: none;"
                                                     " border-radius: 8px; }"
                                                     " #btn_kaydet:hover, #btn_kaydet:focus { background-color: %3; }")
                                          .arg(g.renk, renk::BEYAZ.metin(), renk::PROFIL_PANELI.metin()));
            lbl_avatar->setText(g.harf);
            // The radius is half of the label's fixed side, olc(50) against olc(100), which makes
            // the square a circle. It goes in by its own arg call because it is a number.
            lbl_avatar->setStyleSheet(QStringLiteral("#lbl_avatar { background-color: %1; color: %2;"
                                                     " border-radius: %3px; }")
                                          .arg(renk::PROFIL_AVATAR.metin(), g.renk)
                                          .arg(olc(50)));
            lbl_rol->setText(g.rol);
            // The read comes after the painting, so the page already has the look of the mode if
            // the database throws.
            const ProfilDegerleri d = profil_degerleri_oku(kabuk_deposu(controller), mod);
            lbl_ad->setText(d.ad_ozeti);
            // Goes by the loaded keys, not by the inputs: an input whose key is not among them
            // keeps its text.
            for (auto it = d.alanlar.cbegin(); it != d.alanlar.cend(); ++it) {
                alan_metnini_ayarla(it.key(), it.value());
            }
        },
        QStringLiteral("Veri doldurma"), false);
}

void UzlastirmaciBilgileriSayfasi::kaydet() {
    korumali(
        [&] {
            const CalismaModu mod = controller != nullptr ? controller->aktif_mod() : CalismaModu::Uzlastirma;
            QMap<QString, QString> girilen;
            // Collects each input, changed or not, so profil_kaydet receives the complete form.
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                girilen.insert(it.key(), alan_metni(it.key()));
            }
            const ProfilKayitSonucu s = profil_kaydet(kabuk_deposu(controller), girilen, mod);
            // Written and successful are separate results. If the profile was written but the
            // whole did not succeed, the header and the name are still refreshed to match what is
            // stored, and the error message follows.
            if (s.profil_yazildi) {
                if (controller != nullptr) {
                    controller->header_bilgi_guncelle();
                }
                // Takes the short name from the result, so the panel is right without loading the
                // form again.
                lbl_ad->setText(s.ad_ozeti);
            }
            if (s.basarili) {
                modern_showinfo(QStringLiteral("Başarılı"), s.mesaj, this);
            } else {
                modern_showerror(QStringLiteral("Hata"), s.mesaj, this);
            }
        },
        QStringLiteral("Kaydetme"));
}

} // namespace mirvelta::ui
