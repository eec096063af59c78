// The conciliation documents panel on real widgets: the buttons' requests, the seven pop-ups' requests,
// their checks, two parties of one name, the close mark, the format card, and one request through the
// builder on its background job with the questions carried to the interface thread.
#include "../core/depo_ornekleri.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/evrak_okuyucu.h"
#include "ui/evrak_paneli/uzl_evrak_paneli.h"
#include "ui/evrak_paneli/uzl_sorulari.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace mirvelta;
using namespace mirvelta::ui;
using mirvelta::belgeler::uzl::UzlBelgeSonucu;
using mirvelta::belgeler::uzl::UzlIstek;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Deferred deletes are sent explicitly because processEvents() does not deliver those posted at
// its own loop level. After this call a card that was closed may be gone, so pointers to it must
// not be used again.
void bosalt() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A request as text, for comparing whole requests in one line.
QString metin(const UzlIstek& i) {
    // A missing subtype becomes "-", so "Teklif Formu" without data reads "Teklif Formu | -". The
    // data follows as key=value, and the expected texts in the tests list the keys alphabetically.
    QStringList parcalar{i.belge_tipi, i.alt_tip.value_or(u("-"))};
    if (i.veri) {
        for (auto it = i.veri->cbegin(); it != i.veri->cend(); ++it) {
            const QVariant& v = it.value();
            // Lists get brackets and semicolons to tell them from plain text. An empty name stays
            // visible as a trailing separator: Ayşe Kaya, Deniz Ak and a nameless party give
            // "[Ayşe Kaya;Deniz Ak;]".
            parcalar << it.key() + u("=") +
                            (v.typeId() == QMetaType::QStringList ? u("[") + v.toStringList().join(u(";")) + u("]")
                                                                   : v.toString());
        }
    }
    return parcalar.join(u(" | "));
}

// Each test gets a fresh database with one file of five parties, a shown window and a panel whose
// requests are caught in istekler instead of being built. Member order matters: ortam is
// constructed before depo and kabuk and destroyed after them, so the temporary environment
// surrounds their whole life.
class UzlPanel : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    // The fixed clock is the source of the date 27.12.2026 in the expected performance date and
    // hearing time; changing it means changing those texts.
    test::SabitSaat saat{QDateTime(QDate(2026, 12, 27), QTime(10, 0))};
    DBManager depo;
    test::SahteKabuk kabuk;
    QPointer<QWidget> ana;
    EvrakOkuyucu* okuyucu = nullptr;
    // The window owns both the reader and the panel, so TearDown deletes only ana. A test that
    // deletes the panel itself has to leave this pointer null.
    UzlastirmaEvrakPaneli* panel = nullptr;
    qint64 dosya_id = 0;
    QList<UzlIstek> istekler;

    void SetUp() override {
        Tema::ornek().uygula(u("light"));
        kabuk.sahte_depo = &depo;
        dosya_id = depo.dosya_ekle(test::ornek_dosya(u("2026/678")));
        // The insertion order gives the box indexes used throughout: 0 Ayşe Kaya as Müşteki, 1 Can
        // Er, 2 Ayşe Kaya as Şüpheli, 3 Deniz Ak without a role, 4 a Tanık without a name. The
        // repeated name and the two empty values are there for the edge cases.
        for (const auto& [tur, ad] : std::vector<std::pair<QString, QString>>{{u("Müşteki"), u("Ayşe Kaya")},
                                                                             {u("Şüpheli"), u("Can Er")},
                                                                             {u("Şüpheli"), u("Ayşe Kaya")},
                                                                             {u(""), u("Deniz Ak")},
                                                                             {u("Tanık"), u("")}}) {
            TarafKaydi t = test::ornek_taraf(ad);
            t.tur = tur;
            depo.taraf_ekle(dosya_id, t);
        }
        ana = new QWidget();
        ana->resize(1366, 768);
        // The reader calls this lambda when it needs the file's data, and dosya_id is read through
        // this at that moment, so a test can switch files by assigning dosya_id alone.
        okuyucu = new EvrakOkuyucu(
            [this]() -> std::optional<EvrakOkumaVerisi> {
                EvrakOkumaVerisi v;
                v.aktif_dosya_id = dosya_id;
                v.detay_entries = {{u("uzlastirma_no"), u("2026/678")}, {u("bassavcilik"), u("Ankara")},
                                   {u("sorusturma_no"), u("2025/2026/678")}, {u("suc"), u("Hakaret")},
                                   {u("gorevlendirme_tarihi"), u("01.03.2025")}};
                return v;
            },
            ana);
        panel = new UzlastirmaEvrakPaneli(ana, &kabuk, okuyucu);
        panel->resize(280, 700);
        // While this hook is set a request ends here as a plain value. The two tests that need the
        // real builder empty it first.
        panel->istek_alici = [this](const UzlIstek& i) { istekler << i; };
        ana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ana));
        ana_pencere_ayarla(ana);
    }

    void TearDown() override {
        // Taken back before the window is deleted, so that a message raised during the teardown
        // does not look for a dead parent.
        ana_pencere_ayarla(nullptr);
        delete ana.data();
        bosalt();
    }

    // The message cards over the window as "title|message"; each read closes them.
    QStringList kartlar() {
        QStringList l;
        for (ModernAlert* a : ana->findChildren<ModernAlert*>()) {
            // A closed card remains a child until its deferred delete, so it is skipped here to
            // keep an old message from being reported twice.
            if (!a->kapatildi()) {
                l << a->title_label()->text() + u("|") + a->mesaj_label()->text();
                a->kapat();
            }
        }
        // Delivered only after the loop, because the list being walked holds raw pointers to the
        // cards just closed.
        bosalt();
        return l;
    }

    // Uses EXPECT because a fatal assertion cannot leave a function that returns a value; a
    // missing widget is reported by its object name and the caller receives null.
    template <typename T> static T* bul(QWidget* k, const char* ad) {
        T* w = k->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    // The boxes come in the order the parties were added. Pop-ups that leave out nameless parties
    // have four boxes instead of five, but indexes 0 to 3 mean the same people in both.
    static QList<QCheckBox*> kutular(QWidget* k) { return k->findChildren<QCheckBox*>(u("kisi_kutusu")); }
    static QStringList kutu_metinleri(QWidget* k) {
        QStringList l;
        for (QCheckBox* c : kutular(k)) {
            l << c->text() + (c->isChecked() ? u(" [x]") : u(" [ ]"));
        }
        return l;
    }
};

TEST_F(UzlPanel, ButtonsSendTheirRequestOrOpenTheirPopup) {
    const std::vector<std::pair<QString, QString>> tablo = {
        {u("↳ 📝 Teklif Formu"), u("Teklif Formu | -")},
        {u("↳ ✉️ Davet Mektubu"), u("Davet Mektubu | -")},
        {u("↳ 📁 Sağlandı (Edimsiz)"), u("Üst Yazı | Saglandi_Edimsiz")},
        {u("↳ 📂 Sağlandı (Edimli)"), u("Üst Yazı | Saglandi_Edimli")},
        {u("↳ 📬 Tebligat Yapıldı"), u("Üst Yazı | Tebligat")},
        {u("↳ ❌ Teklif Reddedildi"), u("Üst Yazı | Red")},
        {u("↳ ⏳ Ek Süre Talebi"), u("Ek Süre Talebi | -")},
        {u("↳ ✅ Edimsiz (Yeşil)"), u("edimsiz_veri_giris_popup")},
        {u("↳ 🤝 Edimli (Turuncu)"), u("edimli_veri_giris_popup")},
        {u("↳ 🚫 Sağlanamadı (Kırmızı)"), u("olumsuz_veri_giris_popup")},
        {u("↳ ⚖️ Kısmi / Özel (Mor)"), u("kismi_veri_giris_popup")},
        {u("↳ 📬 Tebligat Talebi"), u("tebligat_secim_popup")},
        {u("↳ 📡 SEGBİS Talebi"), u("segbis_veri_giris_popup")},
        {u("↳ 📜 Talimat Talebi"), u("talimat_veri_giris_popup")},
    };
    const auto dugmeler = panel->findChildren<QPushButton*>(u("evrak_dugmesi"));
    // Seven buttons send a request at once and seven open a pop-up; a new button needs a row in
    // the table as well as a new count here.
    ASSERT_EQ(dugmeler.size(), 14);
    for (const auto& [yazi, beklenen] : tablo) {
        SCOPED_TRACE(yazi.toStdString());
        QPushButton* d = nullptr;
        for (QPushButton* b : dugmeler) {
            if (b->text() == yazi) {
                d = b;
            }
        }
        ASSERT_NE(d, nullptr);
        istekler.clear();
        d->click();
        QList<UzlVeriKarti*> acik;
        for (UzlVeriKarti* k : ana->findChildren<UzlVeriKarti*>()) {
            if (!k->kapatildi()) {
                acik << k;
            }
        }
        // The expected text serves two purposes: if it contains "popup" it is the object name of
        // the card that must open, otherwise it is the whole request as metin() writes it.
        if (beklenen.contains(u("popup"))) {
            EXPECT_TRUE(istekler.isEmpty());
            ASSERT_EQ(acik.size(), 1);
            EXPECT_EQ(acik.first()->objectName(), beklenen);
            acik.first()->kapat();
        } else {
            EXPECT_TRUE(acik.isEmpty());
            ASSERT_EQ(istekler.size(), 1);
            EXPECT_EQ(metin(istekler.first()).toStdString(), beklenen.toStdString());
        }
        bosalt();
    }
}

TEST_F(UzlPanel, EachPopupSendsItsRequest) {
    // One row per case: ac opens the card, doldur fills it and presses its button, and beklenen is
    // the request in the form of metin().
    struct Durum {
        std::function<UzlVeriKarti*()> ac;
        std::function<void(UzlVeriKarti*)> doldur; // ends by confirming
        QString beklenen;
    };
    const auto tikla = [](UzlVeriKarti* k, const char* ad) { bul<QPushButton>(k, ad)->click(); };
    const std::vector<Durum> tablo = {
        {[this] { return panel->tebligat_secim_popup(); },
         [&](UzlVeriKarti* k) {
             // Box 0 stays empty while box 2 with the same name is ticked. The name still comes
             // first in the result, "Ayşe Kaya, Can Er", since it keeps the place of its first box
             // and takes the tick of its last.
             kutular(k)[1]->setChecked(true);
             kutular(k)[2]->setChecked(true); // the later "Ayşe Kaya" box
             tikla(k, "btn_mernis");
         },
         u("Tebligat Talebi | - | manuel_secim_yapildi=true | manuel_taraf_adlari=Ayşe Kaya, Can Er | "
           "tebligat_turu=mernis")},
        {[this] { return panel->tebligat_secim_popup(); },
         [&](UzlVeriKarti* k) {
             kutular(k)[3]->setChecked(true);
             tikla(k, "btn_normal");
         },
         u("Tebligat Talebi | - | manuel_secim_yapildi=true | manuel_taraf_adlari=Deniz Ak | tebligat_turu=normal")},
        {[this] { return panel->edimli_veri_giris_popup(); },
         [&](UzlVeriKarti* k) {
             // The boxes of this pop-up start ticked, so Can Er is taken out rather than the
             // others put in. The nameless witness stays ticked and leaves the empty last entry of
             // "[Ayşe Kaya;Deniz Ak;]".
             kutular(k)[1]->setChecked(false);
             bul<QLineEdit>(k, "rapor_yeri")->setText(u("  Kadıköy "));
             bul<QLineEdit>(k, "konu")->setText(u(" Özür ve tazminat "));
             // The line break at the end is trimmed away, while the one between the two sentences
             // has to survive into the request.
             bul<QPlainTextEdit>(k, "edim_detayi")->setPlainText(u("5.000 TL ödenecek.\nÖzür dilenecek.\n"));
             tikla(k, "btn_olustur");
         },
         u("Uzlaşma Raporu | Edimli | edim_detayi=5.000 TL ödenecek.\nÖzür dilenecek. | ifa_tarihi=27.12.2026 | "
           "konu=Özür ve tazminat | manuel_kisi_listesi=[Ayşe Kaya;Deniz Ak;] | manuel_secim_yapildi=true | "
           "rapor_yeri=Kadıköy")},
        {[this] { return panel->edimsiz_veri_giris_popup(); }, [&](UzlVeriKarti* k) { tikla(k, "btn_olustur"); },
         u("Uzlaşma Raporu | Edimsiz | manuel_kisi_listesi=[Ayşe Kaya;Can Er;Deniz Ak;] | manuel_secim_yapildi=true")},
        {[this] { return panel->kismi_veri_giris_popup(); },
         [&](UzlVeriKarti* k) {
             // The outcome text is left alone, so the long kismi_sonuc sentence in the expected
             // request is the one the card comes preset with.
             bul<QLineEdit>(k, "kismi_konu")->setText(u("Zararın giderilmesi"));
             tikla(k, "btn_olustur"); // nobody ticked is allowed
         },
         u("Uzlaşma Raporu | Kismi | anlasanlar_listesi=[] | kismi_konu=Zararın giderilmesi | kismi_sonuc=Dosya "
           "kapsamındaki taraflardan bazıları ile uzlaşma sağlanmış, bazıları ile sağlanamamıştır.")},
        {[this] { return panel->olumsuz_veri_giris_popup(); }, [&](UzlVeriKarti* k) { tikla(k, "btn_olustur"); },
         u("Uzlaşma Raporu | Saglanamadi | musteki_beyan= | supheli_beyan=")},
        {[this] { return panel->talimat_veri_giris_popup(); },
         [&](UzlVeriKarti* k) {
             kutular(k)[1]->setChecked(true);
             bul<QLineEdit>(k, "talimat_savciligi")->setText(u(" İzmir Cumhuriyet Başsavcılığı "));
             tikla(k, "btn_olustur");
         },
         u("Talimat Talebi | - | popup_secili_kisi_adlari=[Can Er] | talimat_savciligi=İzmir Cumhuriyet "
           "Başsavcılığı")},
        {[this] { return panel->segbis_veri_giris_popup(); },
         [&](UzlVeriKarti* k) {
             kutular(k)[2]->setChecked(true);
             kutular(k)[3]->setChecked(true);
             // Only the time is typed; the date in front of it, 27.12.2026, is the card's preset
             // taken from the fixed clock.
             bul<QLineEdit>(k, "saat")->setText(u("10:30"));
             tikla(k, "btn_olustur");
         },
         u("SEGBİS Talebi | - | popup_secili_kisi_adlari=[Ayşe Kaya;Deniz Ak] | segbis_zamani=27.12.2026 günü saat "
           "10:30'da")},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.beklenen.toStdString());
        istekler.clear();
        UzlVeriKarti* k = d.ac();
        ASSERT_NE(k, nullptr);
        d.doldur(k);
        EXPECT_TRUE(k->kapatildi()); // a confirmed card closes before its request starts
        ASSERT_EQ(istekler.size(), 1);
        EXPECT_EQ(metin(istekler.first()).toStdString(), d.beklenen.toStdString());
        // A warning card here would mean that a check fired although the request was sent.
        EXPECT_TRUE(kartlar().isEmpty());
        bosalt();
    }
    // The with-performance pop-up stored its place, trimmed.
    EXPECT_EQ(depo.ayar_getir(u("son_rapor_yeri")), u("Kadıköy"));
}

// On a low window the card scrolls: at the top its scroll bar shows the handle at the top, drawn apart
// from the track in both appearances (in the light one the toolkit's handle matched the white card).
TEST_F(UzlPanel, LowWindowScrollBarHandleAtTheTop) {
    // The height of 512 is chosen to be too small for the card's content; without a scroll range
    // the colour checks below would have nothing to measure.
    ana->resize(911, 512);
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        UzlVeriKarti* k = panel->edimli_veri_giris_popup();
        ASSERT_NE(k, nullptr);
        QCoreApplication::processEvents();
        auto* alan = k->findChild<QScrollArea*>(u("kart_kaydirma"));
        ASSERT_NE(alan, nullptr);
        QScrollBar* c = alan->verticalScrollBar();
        // The card shows on one of the next turns.
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->isVisible(); }, 2000)) << koyu;
        // A maximum above zero proves that the content really overflows. The bar must also stand
        // at 0, since the pixel samples assume the handle touches the top.
        ASSERT_GT(c->maximum(), 0) << koyu;
        EXPECT_EQ(c->value(), 0);
        const QImage g = c->grab().toImage();
        // Both samples are taken on the bar's middle column: 8 pixels from the top falls on the
        // handle and 3 pixels above the bottom edge falls on the bare track, so one picture checks
        // both colours.
        EXPECT_EQ(g.pixelColor(g.width() / 2, 8).name(), QColor(KAYDIRMA_TUTAMAC.renk(koyu)).name()) << koyu;
        EXPECT_EQ(g.pixelColor(g.width() / 2, g.height() - 3).name(), QColor(KAYDIRMA_YOLU.renk(koyu)).name())
            << koyu;
        k->kapat();
        bosalt();
    }
    // The theme object is shared by the whole process, so the dark appearance would otherwise
    // outlast this test.
    Tema::ornek().uygula(false);
}

TEST_F(UzlPanel, PartyListsOfThePopups) {
    UzlVeriKarti* k = panel->tebligat_secim_popup();
    EXPECT_EQ(k->title_label()->text(), u("Tebligat ve Kişi Seçimi"));
    // The notification card writes "name (role)" with nothing ticked, while the card below writes
    // "role: name" with everything ticked. Empty values are not replaced in either, hence "Deniz
    // Ak ()" and ": Deniz Ak".
    EXPECT_EQ(kutu_metinleri(k), (QStringList{u("Ayşe Kaya (Müşteki) [ ]"), u("Can Er (Şüpheli) [ ]"),
                                              u("Ayşe Kaya (Şüpheli) [ ]"), u("Deniz Ak () [ ]"), u(" (Tanık) [ ]")}));
    k->kapat();
    k = panel->edimsiz_veri_giris_popup();
    EXPECT_EQ(kutu_metinleri(k), (QStringList{u("Müşteki: Ayşe Kaya [x]"), u("Şüpheli: Can Er [x]"),
                                              u("Şüpheli: Ayşe Kaya [x]"), u(": Deniz Ak [x]"), u("Tanık:  [x]")}));
    k->kapat();
    // The instruction and hearing lists: "Taraf" for an empty role, nameless parties left out.
    for (UzlVeriKarti* l : {panel->talimat_veri_giris_popup(), panel->segbis_veri_giris_popup()}) {
        EXPECT_EQ(kutu_metinleri(l), (QStringList{u("Müşteki: Ayşe Kaya [ ]"), u("Şüpheli: Can Er [ ]"),
                                                  u("Şüpheli: Ayşe Kaya [ ]"), u("Taraf: Deniz Ak [ ]")}));
        l->kapat();
    }
    bosalt();
}

TEST_F(UzlPanel, TwoPartiesOfOneNameTheLaterBoxDecides) {
    struct Durum {
        bool ilk, ikinci;
        QString beklenen;
    };
    // The ticks are kept by name, so two boxes share one entry. With box 0 ticked and box 2 empty
    // Ayşe Kaya drops out and "[Can Er;Deniz Ak;]" remains; with the ticks swapped the name is
    // back at the front of the list.
    for (const Durum& d : {Durum{true, false, u("[Can Er;Deniz Ak;]")}, Durum{false, true, u("[Ayşe Kaya;Can Er;Deniz Ak;]")}}) {
        istekler.clear();
        UzlVeriKarti* k = panel->edimsiz_veri_giris_popup();
        ASSERT_EQ(kutular(k).size(), 5); // both boxes are shown
        kutular(k)[0]->setChecked(d.ilk);
        kutular(k)[2]->setChecked(d.ikinci);
        bul<QPushButton>(k, "btn_olustur")->click();
        ASSERT_EQ(istekler.size(), 1);
        EXPECT_EQ(metin(istekler.first()),
                  u("Uzlaşma Raporu | Edimsiz | manuel_kisi_listesi=") + d.beklenen + u(" | manuel_secim_yapildi=true"));
        // The panel's own record must agree with the request: one value for the shared name, equal
        // to the later box.
        EXPECT_EQ(panel->kabul_durumlari_edimsiz.value(u("Ayşe Kaya")), d.ikinci);
        bosalt();
    }
}

TEST_F(UzlPanel, ChecksWarnAndKeepTheCardOpen) {
    // doldur may be empty for a card that is confirmed just as it opens, and uyari is
    // "title|message" as kartlar() returns it.
    struct Durum {
        std::function<UzlVeriKarti*()> ac;
        std::function<void(UzlVeriKarti*)> doldur;
        const char* dugme;
        QString uyari;
    };
    const std::vector<Durum> tablo = {
        {[this] { return panel->tebligat_secim_popup(); }, {}, "btn_normal",
         u("Uyarı|Lütfen listeden en az bir kişi seçiniz!")},
        {[this] { return panel->edimli_veri_giris_popup(); },
         [](UzlVeriKarti* k) { bul<QLineEdit>(k, "konu")->setText(u("Özür")); }, "btn_olustur",
         u("Eksik|Lütfen edim bilgilerini doldurunuz.")},
        {[this] { return panel->edimli_veri_giris_popup(); },
         [](UzlVeriKarti* k) {
             // The previous case leaves the details empty while the boxes keep their preset ticks;
             // this one fills both texts and clears the boxes, so that the missing party is what
             // gets reported.
             bul<QLineEdit>(k, "konu")->setText(u("Özür"));
             bul<QPlainTextEdit>(k, "edim_detayi")->setPlainText(u("Özür dilenecek."));
             for (QCheckBox* c : kutular(k)) {
                 c->setChecked(false);
             }
         },
         "btn_olustur", u("Eksik|Lütfen en az bir taraf seçiniz.")},
        {[this] { return panel->edimsiz_veri_giris_popup(); },
         [](UzlVeriKarti* k) {
             for (QCheckBox* c : kutular(k)) {
                 c->setChecked(false);
             }
         },
         "btn_olustur", u("Uyarı|Lütfen en az bir kişi seçiniz.")},
        {[this] { return panel->kismi_veri_giris_popup(); }, {}, "btn_olustur", u("Eksik|Lütfen edim konusunu giriniz.")},
        {[this] { return panel->talimat_veri_giris_popup(); }, [](UzlVeriKarti* k) { kutular(k)[0]->setChecked(true); },
         "btn_olustur", u("Eksik|Lütfen talimat gönderilecek yeri yazınız.")},
        {[this] { return panel->talimat_veri_giris_popup(); },
         [](UzlVeriKarti* k) { bul<QLineEdit>(k, "talimat_savciligi")->setText(u("İzmir")); }, "btn_olustur",
         u("Kişi Seçimi Gerekli|Lütfen en az 1 kişi seçiniz.")},
        {[this] { return panel->segbis_veri_giris_popup(); },
         [](UzlVeriKarti* k) {
             kutular(k)[0]->setChecked(true);
             bul<QLineEdit>(k, "saat")->clear();
         },
         "btn_olustur", u("Eksik|Tarih ve Saat giriniz.")},
        {[this] { return panel->segbis_veri_giris_popup(); }, {}, "btn_olustur",
         u("Kişi Seçimi Gerekli|Lütfen en az 1 kişi seçiniz.")},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.uyari.toStdString());
        UzlVeriKarti* k = d.ac();
        ASSERT_NE(k, nullptr);
        // Calling an empty std::function throws std::bad_function_call, so the rows without a
        // filling step are skipped.
        if (d.doldur) {
            d.doldur(k);
        }
        bul<QPushButton>(k, d.dugme)->click();
        // Reading the warning also closes it, so the next row starts without it; the list
        // comparison demands exactly one warning.
        EXPECT_EQ(kartlar(), QStringList{d.uyari});
        EXPECT_FALSE(k->kapatildi());
        EXPECT_TRUE(istekler.isEmpty());
        // The failed check left the card open, so the test has to close it before the next row
        // opens its own.
        k->kapat();
        bosalt();
    }
    // The fallback "<yok>" tells a setting that was never written from one written as empty. The
    // pop-up with a report place was confirmed twice above, and neither refused attempt may store
    // it.
    EXPECT_EQ(depo.ayar_getir(u("son_rapor_yeri"), u("<yok>")), u("<yok>")); // no check stored the place
}

TEST_F(UzlPanel, CloseMarkSendsNothingAndChangesNoSetting) {
    depo.ayar_kaydet(u("son_rapor_yeri"), u("Üsküdar"));
    const std::vector<std::function<UzlVeriKarti*()>> acicilar = {
        [this] { return panel->tebligat_secim_popup(); },   [this] { return panel->edimli_veri_giris_popup(); },
        [this] { return panel->edimsiz_veri_giris_popup(); }, [this] { return panel->kismi_veri_giris_popup(); },
        [this] { return panel->olumsuz_veri_giris_popup(); }, [this] { return panel->talimat_veri_giris_popup(); },
        [this] { return panel->segbis_veri_giris_popup(); },
    };
    for (const auto& ac : acicilar) {
        UzlVeriKarti* k = ac();
        ASSERT_NE(k, nullptr);
        // findChild gives null on a card without this field, which skips the block. Where it
        // exists the text is changed on purpose, so that a card storing its place on closing would
        // show up in the last check as "Başka Yer".
        if (auto* yer = k->findChild<QLineEdit*>(u("rapor_yeri"))) {
            EXPECT_EQ(yer->text(), u("Üsküdar")); // preset with the stored place
            yer->setText(u("Başka Yer"));
        }
        k->btn_close()->click();
        EXPECT_TRUE(k->kapatildi()) << k->objectName().toStdString();
        bosalt();
    }
    // Escape closes as the close mark does.
    UzlVeriKarti* k = panel->olumsuz_veri_giris_popup();
    QTest::keyClick(k, Qt::Key_Escape);
    EXPECT_TRUE(k->kapatildi());
    EXPECT_TRUE(istekler.isEmpty());
    EXPECT_EQ(depo.ayar_getir(u("son_rapor_yeri")), u("Üsküdar"));
}

TEST_F(UzlPanel, KeyboardAlone) {
    ana->activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the key events below would
    // have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ana));
    // The failure pop-up: type, Tab to the next box, Tab to the button, Enter.
    UzlVeriKarti* k = panel->olumsuz_veri_giris_popup();
    // Lets the events posted while the card was opening run, so that the focus has settled before
    // it is checked.
    bosalt();
    EXPECT_EQ(QApplication::focusWidget(), bul<QPlainTextEdit>(k, "musteki_beyan"));
    QTest::keyClicks(QApplication::focusWidget(), u("Zarar odensin"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // Tab has to move on from a text box instead of being typed into it; the expected request
    // would otherwise contain a tab character.
    QTest::keyClicks(QApplication::focusWidget(), u("Kabul etmiyorum"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bul<QPushButton>(k, "btn_olustur"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_EQ(metin(istekler.first()).toStdString(),
              "Uzlaşma Raporu | Saglanamadi | musteki_beyan=Zarar odensin | supheli_beyan=Kabul etmiyorum");
    bosalt();
    // The notification pop-up: Space ticks the focused box, Tab reaches the buttons.
    istekler.clear();
    k = panel->tebligat_secim_popup();
    bosalt();
    // The focus starts on box 0, so one Tab reaches box 1, which is Can Er.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Can Er"
    // Four steps from box 1: over boxes 2, 3 and 4, then onto btn_normal. Another party in the
    // fixture would need one more.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), bul<QPushButton>(k, "btn_normal"));
    // Key_Enter is the keypad key, whereas the first half used Key_Return; a focused button has to
    // accept both.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    ASSERT_EQ(istekler.size(), 1);
    EXPECT_TRUE(metin(istekler.first()).contains(u("manuel_taraf_adlari=Can Er | tebligat_turu=normal")))
        << metin(istekler.first()).toStdString();
}

TEST_F(UzlPanel, EmptiedReportPlaceIsStoredEmptyAndComesBackEmpty) {
    depo.ayar_kaydet(u("son_rapor_yeri"), u("Kadıköy"));
    UzlVeriKarti* k = panel->edimli_veri_giris_popup();
    EXPECT_EQ(bul<QLineEdit>(k, "rapor_yeri")->text(), u("Kadıköy"));
    // An empty place is allowed, so confirming must overwrite the stored "Kadıköy" with an empty
    // text. If the empty value were skipped on saving, the card opened again would show the old
    // place.
    bul<QLineEdit>(k, "rapor_yeri")->clear();
    bul<QLineEdit>(k, "konu")->setText(u("Özür"));
    bul<QPlainTextEdit>(k, "edim_detayi")->setPlainText(u("Özür dilenecek."));
    bul<QPushButton>(k, "btn_olustur")->click();
    ASSERT_EQ(istekler.size(), 1);
    bosalt();
    k = panel->edimli_veri_giris_popup();
    EXPECT_EQ(bul<QLineEdit>(k, "rapor_yeri")->text(), QString());
    k->kapat();
}

TEST_F(UzlPanel, NotificationOnAFileWithoutPartiesOpensNoCard) {
    // The new file has no parties, and assigning dosya_id is enough to switch to it because the
    // reader's lambda looks the member up on each call.
    dosya_id = depo.dosya_ekle(test::ornek_dosya(u("2026/999")));
    // The opener returns null instead of a card here, so callers have to check its result before
    // using it.
    EXPECT_EQ(panel->tebligat_secim_popup(), nullptr);
    EXPECT_EQ(kartlar(), QStringList{u("Uyarı|Bu dosyada kayıtlı taraf bulunmamaktadır.")});
    EXPECT_TRUE(ana->findChildren<UzlVeriKarti*>().isEmpty());
    EXPECT_TRUE(istekler.isEmpty());
}

TEST_F(UzlPanel, FormatCardOffersItsButtonsAndHoldsItsAnswer) {
    struct Durum {
        bool udf;
        const char* dugme;
        std::optional<QString> beklenen;
    };
    // The UYAP button exists only when the first value is true, so "udf" is tried there and "pdf"
    // with the value false. Closing the card gives no format at all instead of a default one.
    for (const Durum& d : {Durum{true, "btn_udf", u("udf")}, Durum{true, "btn_docx", u("docx")},
                           Durum{false, "btn_pdf", u("pdf")}, Durum{false, "btn_close", std::nullopt}}) {
        // uzl_format_sor_popup() does not return until the card is answered, so the answer is
        // queued beforehand and runs inside that wait. The captures by reference hold because the
        // call ends within the same turn of the loop.
        QTimer::singleShot(0, ana, [&] {
            for (UzlFormatKarti* k : ana->findChildren<UzlFormatKarti*>()) {
                if (!k->kapatildi()) {
                    EXPECT_EQ(k->title_label()->text(), u("Format Seçimi"));
                    EXPECT_EQ(k->udf_butonu() != nullptr, d.udf);
                    EXPECT_EQ(k->word_butonu()->text(), u("WORD\n(.docx)"));
                    bul<QPushButton>(k, d.dugme)->click();
                }
            }
        });
        EXPECT_EQ(uzl_format_sor_popup(panel, d.udf), d.beklenen) << d.dugme;
        bosalt();
    }
}

TEST_F(UzlPanel, RequestRunsInTheBackgroundAndAsksOnTheInterfaceThread) {
    const QString hedef = QDir(ortam.kaynak()).filePath(u("SABLONLAR/UZLASTIRMA"));
    QDir().mkpath(hedef);
    const QDir kaynak(u(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/UZLASTIRMA"));
    // The templates are copied into the temporary environment, where the builder looks for them,
    // so the test works on copies and leaves the source folder alone.
    for (const QString& ad : kaynak.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(kaynak.filePath(ad), QDir(hedef).filePath(ad)));
    }
    // With the hook empty the request goes on to the real builder, and its outcome arrives through
    // sonuc_alici.
    panel->istek_alici = {};
    std::optional<UzlBelgeSonucu> sonuc;
    panel->sonuc_alici = [&](const UzlBelgeSonucu& r) { sonuc = r; };
    QStringList sorulanlar;
    // Answers the format card with UYAP and the outcome question with "Hayır".
    QTimer yanitlayici;
    // A repeating timer is used because the moment at which the background job asks is not known.
    // It also keeps firing while a card waits for its answer, which is what allows that answer to
    // be given.
    QObject::connect(&yanitlayici, &QTimer::timeout, ana, [&] {
        for (UzlFormatKarti* k : ana->findChildren<UzlFormatKarti*>()) {
            // Closed cards linger until their deferred delete, so without this test a later tick
            // could answer the same card again and add a second "format" to the list.
            if (!k->kapatildi() && k->udf_butonu() != nullptr) {
                sorulanlar << u("format");
                k->udf_butonu()->click();
            }
        }
        for (ModernConfirm* c : ana->findChildren<ModernConfirm*>()) {
            if (!c->kapatildi()) {
                sorulanlar << u("soru");
                c->hayir();
            }
        }
    });
    yanitlayici.start(20);
    panel->threadli_belge_olustur(u("Ek Süre Talebi"));
    // The wait keeps handling events, which the job needs in order to have its questions shown on
    // this thread; a plain blocking wait would leave them unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonuc.has_value(); }, 20000));
    EXPECT_EQ(sonuc->durum, UzlBelgeSonucu::Durum::Olusturuldu) << sonuc->mesaj.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sonuc->udf));
    // Checks the order as well as the number: the format is asked once, and the outcome question
    // once after it.
    EXPECT_EQ(sorulanlar, (QStringList{u("format"), u("soru")}));
    // The count of running jobs must be back at zero by the time the result is delivered.
    EXPECT_EQ(panel->mesgul_sayisi(), 0);
}

TEST_F(UzlPanel, APanelGoneWhileItsRequestAsksEndsTheRequest) {
    panel->istek_alici = {};
    const QString hedef = QDir(ortam.kaynak()).filePath(u("SABLONLAR/UZLASTIRMA"));
    QDir().mkpath(hedef);
    ASSERT_TRUE(QFile::copy(u(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/UZLASTIRMA/Sablon_EkSure.docx"),
                            QDir(hedef).filePath(u("Sablon_EkSure.docx"))));
    // The panel goes while the format card is open (inside the card's wait): its job stops waiting, and
    // the card closed afterwards writes nothing.
    bool bitti = false;
    QTimer izleyici;
    QObject::connect(&izleyici, &QTimer::timeout, ana, [&] {
        const auto kartlar = ana->findChildren<UzlFormatKarti*>();
        // The timer fires many times: before the card exists there is nothing to do, and after the
        // first pass bitti keeps the click from being repeated.
        if (kartlar.isEmpty() || bitti) {
            return;
        }
        // The panel is deleted from inside the card's own wait. The card hangs under the window
        // and not under the panel, so it is still there for the click below.
        delete panel;
        panel = nullptr;
        // Word is chosen on purpose: an answer that would normally produce a document now arrives
        // after the panel has gone.
        kartlar.first()->word_butonu()->click();
        bitti = true;
    });
    izleyici.start(20);
    panel->threadli_belge_olustur(u("Ek Süre Talebi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti; }, 20000));
    bosalt();
    // Looks for both formats in the environment's home folder, since the late answer must not
    // leave a document of either kind behind.
    EXPECT_TRUE(QDir(ortam.ev()).entryList({u("*.udf"), u("*.docx")}, QDir::Files).isEmpty());
}

} // namespace
