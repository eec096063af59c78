/*
 * Edits the mail account and the message templates, two halves with separate save buttons. The
 * constructor creates one text box for each entry of mesaj_sablonlari(); yukle and
 * wp_sablon_kaydet walk the same list by index, so box i must stay with entry i. The password
 * travels one way: it is typed, encrypted by SecurityManager and stored as a token, and the screen
 * learns back only whether something is stored.
 */
#include "ayarlar_iletisim_sekmesi.h"

#include "core/araclar/sifre.h"
#include "core/modeller/ayarlar_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ofis/ayarlar_ortak.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <exception>

namespace mirvelta::ui {

using namespace ayarlar_ui;

namespace {

// A value no stored setting has: tells "nothing stored" from a stored empty text.
const QString YOK = QStringLiteral("\x01\x02yok");

} // namespace

AyarlarIletisimSekmesi::AyarlarIletisimSekmesi(QWidget* parent, AyarlarOrtami& ortam)
    : QWidget(parent), ortam_(ortam) {
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(12, 12, 12, 12);
    ana->setSpacing(14);

    QVBoxLayout* sol = nullptr;
    QFrame* sol_kart = kart(this, &sol);
    sol->addWidget(baslik(sol_kart, QStringLiteral("📧 E-Posta Entegrasyonu"), 14, renk::YESIL_KOYU));
    sol->addWidget(baslik(sol_kart, QStringLiteral("Gmail Adresi:"), 11));
    ent_mail = new QLineEdit(sol_kart);
    ent_mail->setMinimumHeight(35);
    ent_mail->setPlaceholderText(QStringLiteral("ornek.arabulucu@gmail.com"));
    Tema::ornek().rol_ata(ent_mail, QStringLiteral("alan"));
    sol->addWidget(ent_mail);
    sol->addWidget(baslik(sol_kart, QStringLiteral("Uygulama Şifresi:"), 11));
    ent_pass = new QLineEdit(sol_kart);
    ent_pass->setMinimumHeight(35);
    ent_pass->setEchoMode(QLineEdit::Password);
    ent_pass->setPlaceholderText(QStringLiteral("**** **** **** ****"));
    Tema::ornek().rol_ata(ent_pass, QStringLiteral("alan"));
    sol->addWidget(ent_pass);
    // Starts as "nothing stored", with the delete box below hidden; sifre_durumunu_goster corrects
    // both once yukle has looked at the settings.
    lbl_pass_durum = gri_satir(sol_kart, ayarlar::gizli_alan_durumu(false), 10);
    sol->addWidget(lbl_pass_durum);
    chk_pass_sil = new QCheckBox(QStringLiteral("Kayıtlı şifreyi sil"), sol_kart);
    chk_pass_sil->setVisible(false);
    sol->addWidget(chk_pass_sil);
    auto* ipucu = gri_satir(sol_kart, QStringLiteral("ⓘ Google hesabınızdan 'Uygulama Şifresi' oluşturup buraya "
                                                     "girmelisiniz."),
                            10);
    ipucu->setMaximumWidth(260);
    sol->addWidget(ipucu);
    btn_mail_kaydet = dugme(sol_kart, QStringLiteral("💾 Mail Ayarlarını Kaydet"), renk::YESIL_KOYU);
    connect(btn_mail_kaydet, &QPushButton::clicked, this, &AyarlarIletisimSekmesi::mail_kaydet);
    // Return in the password field saves the mail half, just as the button does.
    connect(ent_pass, &QLineEdit::returnPressed, this, &AyarlarIletisimSekmesi::mail_kaydet);
    sol->addWidget(btn_mail_kaydet);
    sol->addStretch(1);
    ana->addWidget(sol_kart, 1);

    QVBoxLayout* sag = nullptr;
    QFrame* sag_kart = kart(this, &sag);
    auto* ust = new QHBoxLayout();
    QLabel* wp_baslik = baslik(sag_kart, QStringLiteral("📱 WhatsApp Mesaj Şablonları"), 14, renk::WHATSAPP);
    wp_baslik->setWordWrap(false);
    ust->addWidget(wp_baslik);
    ust->addStretch(1);
    ust->addWidget(gri_satir(sag_kart, QStringLiteral("Değişkenler: {kisi}, {dosya}, {isim}, {tarih}, {saat}, "
                                                      "{uzlastirmaci}"),
                             10, true));
    sag->addLayout(ust);
    wp_tabview = new QTabWidget(sag_kart);
    QTabWidget* ic = nullptr;
    CalismaModu son_mod = CalismaModu::Uzlastirma;
    bool ilk = true;
    for (const ayarlar::MesajSablonu& m : ayarlar::mesaj_sablonlari()) {
        // A new outer tab opens whenever the mode differs from that of the entry before, so
        // entries of one mode must stand together in the list: modes A A B B give two tabs, A B A
        // would give three. `ilk` forces a tab for the first entry even when its mode equals the
        // starting value of son_mod; without it `ic` would still be null at addTab.
        if (ilk || m.mod != son_mod) {
            ic = new QTabWidget(wp_tabview);
            wp_tabview->addTab(ic, m.mod == CalismaModu::Arabuluculuk ? QStringLiteral("⚖️ Arabuluculuk")
                                                                       : QStringLiteral("🤝 Uzlaştırma"));
            son_mod = m.mod;
            ilk = false;
        }
        auto* kutu = new QPlainTextEdit(ic);
        kutu->setFont(metin_yazi_tipi(13));
        kutu->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        kutu->setWordWrapMode(QTextOption::WordWrap);
        // The Tab key moves on to the next widget instead of typing a tab character, so the
        // keyboard user is not caught in the box.
        kutu->setTabChangesFocus(true);
        // The setting's key doubles as the object name, so a box can be found by the setting it
        // edits.
        kutu->setObjectName(m.anahtar.anahtar());
        Tema::ornek().rol_ata(kutu, QStringLiteral("alan"));
        ic->addTab(kutu, QString::fromUtf8(m.tur));
        metin_kutulari.append(kutu);
    }
    sag->addWidget(wp_tabview, 1);
    btn_wp_kaydet = dugme(sag_kart, QStringLiteral("💾 Şablonları Güncelle"), renk::WHATSAPP);
    connect(btn_wp_kaydet, &QPushButton::clicked, this, &AyarlarIletisimSekmesi::wp_sablon_kaydet);
    sag->addWidget(btn_wp_kaydet);
    ana->addWidget(sag_kart, 2);
}

// The delete box is offered only while a password is stored. It is unticked on every call, so a
// tick made before a save or a reload cannot carry over and delete a password entered later.
void AyarlarIletisimSekmesi::sifre_durumunu_goster(bool saklanan_var) {
    lbl_pass_durum->setText(ayarlar::gizli_alan_durumu(saklanan_var));
    chk_pass_sil->setVisible(saklanan_var);
    chk_pass_sil->setChecked(false);
}

void AyarlarIletisimSekmesi::yukle(DBManager& depo) {
    ent_mail->setText(depo.ayar_getir(ayar::MAIL_USER.anahtar(), QString()));
    // The stored password is never shown: the field stays empty, a line says one is stored.
    ent_pass->clear();
    // Only the emptiness of the stored value is used. A missing setting and an empty one both
    // count as no password, because the default is empty too.
    sifre_durumunu_goster(!depo.ayar_getir(ayar::MAIL_PASS.anahtar(), QString()).isEmpty());
    const auto& l = ayarlar::mesaj_sablonlari();
    for (int i = 0; i < l.size(); ++i) {
        // YOK as the default keeps two cases apart: a setting that was never stored reaches
        // mesaj_kutusu_metni as nullopt, while a text the user emptied on purpose arrives as an
        // empty string.
        const QString v = depo.ayar_getir(l[i].anahtar.anahtar(), YOK);
        metin_kutulari[i]->setPlainText(
            ayarlar::mesaj_kutusu_metni(v == YOK ? std::nullopt : std::optional<QString>(v), l[i].anahtar));
    }
}

// Both halves take the database from ortam_ themselves. A rejected address or a failed encryption
// ends only the mail half; the templates are still saved after it, and each half shows its own
// message.
void AyarlarIletisimSekmesi::kaydet(DBManager& depo) {
    (void)depo;
    mail_kaydet();
    wp_sablon_kaydet();
}

// Checks the address, then encrypts, and writes only when both have succeeded, so a refusal at
// either step leaves the stored address and password as they were.
void AyarlarIletisimSekmesi::mail_kaydet() {
    DBManager& depo = ortam_.depo();
    const QString adres = ent_mail->text();
    if (const auto hata = ayarlar::mail_kullanici_hatasi(adres)) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), *hata);
        return;
    }
    // The typed text and the delete box together give one of three outcomes: Yaz stores a new
    // token, Sil empties the stored one, Koru leaves it alone.
    const ayarlar::GizliAlanKarari karar = ayarlar::gizli_alan_karari(ent_pass->text(), chk_pass_sil->isChecked());
    QString token;
    if (karar.tur == ayarlar::GizliAlanKarari::Tur::Yaz) {
        try {
            token = SecurityManager::sifrele(karar.deger);
        } catch (const std::exception& e) {
            // Never stored in the clear.
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Kaydedilemedi: ") + QString::fromUtf8(e.what()));
            return;
        }
        // An empty token counts as a failure even without an exception: once stored, it would look
        // the same as a deleted password.
        if (token.isEmpty()) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Kaydedilemedi: şifreleme yapılamadı."));
            return;
        }
    }
    depo.ayar_kaydet(ayar::MAIL_USER.anahtar(), adres);
    switch (karar.tur) {
    case ayarlar::GizliAlanKarari::Tur::Yaz:
        depo.ayar_kaydet(ayar::MAIL_PASS.anahtar(), token);
        break;
    case ayarlar::GizliAlanKarari::Tur::Sil:
        // Deleting means storing an empty text, which the check below and yukle both read as
        // nothing stored.
        depo.ayar_kaydet(ayar::MAIL_PASS.anahtar(), QString());
        break;
    // The address has already been written above; the stored token is not touched.
    case ayarlar::GizliAlanKarari::Tur::Koru:
        break;
    }
    // The typed password leaves the screen after a save. The status is read back from the settings
    // rather than taken from `karar`, so one line covers all three outcomes.
    ent_pass->clear();
    sifre_durumunu_goster(!depo.ayar_getir(ayar::MAIL_PASS.anahtar(), QString()).isEmpty());
    ortam_.diyaloglar.bilgi(QStringLiteral("OK"), QStringLiteral("Mail ayarları kaydedildi."));
}

// Writes every box under the key of the list entry with the same index. An exception from any
// write ends the loop and is shown in place of the success message, which therefore appears only
// after the last box is written.
void AyarlarIletisimSekmesi::wp_sablon_kaydet() {
    DBManager& depo = ortam_.depo();
    try {
        const auto& l = ayarlar::mesaj_sablonlari();
        for (int i = 0; i < l.size(); ++i) {
            depo.ayar_kaydet(l[i].anahtar.anahtar(), ayarlar::mesaj_kayit_metni(metin_kutulari[i]->toPlainText()));
        }
        ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), QStringLiteral("Tüm WhatsApp şablonları güncellendi."));
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Kaydedilemedi: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace mirvelta::ui
