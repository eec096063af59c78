// The document panel base: the menu table of each mode as an accordion with at most one group open, the
// busy counter, and the read interface the detail page hands it.
#include "ui/evrak_paneli/evrak_okuyucu.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/evrak_paneli/evrak_paneli.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Builds the panel of each mode from one table row and compares title, width, group order and
// button count with it. Groups are compared as an ordered list, so swapping two of them fails as
// surely as dropping one.
TEST(EvrakPaneli, HerModunMenusuVeBasligi) {
    QWidget ust;
    // The callback answers with no data at all, so the panel has to build its full menu before any
    // document data exists.
    EvrakOkuyucu okuyucu([] { return std::optional<EvrakOkumaVerisi>(); }, &ust);
    struct Beklenen {
        CalismaModu mod;
        QString baslik;
        int genislik;
        QStringList gruplar;
        int dugme;
    };
    for (const Beklenen& b :
         {Beklenen{CalismaModu::Arabuluculuk, QStringLiteral("ARABULUCULUK EVRAKLARI"), 240,
                   {QStringLiteral("grp_hazirlik"), QStringLiteral("grp_rapor"), QStringLiteral("grp_resmi"),
                    QStringLiteral("grp_talepler")},
                   14},
          Beklenen{CalismaModu::Uzlastirma, QStringLiteral("UZLAŞTIRMA EVRAKLARI"), 280,
                   {QStringLiteral("grp_hazirlik"), QStringLiteral("grp_rapor"), QStringLiteral("grp_ustyazi"),
                    QStringLiteral("grp_talepler")},
                   14}}) {
        // The pointer deletes the panel at the end of each round, while ust still lives. Qt takes
        // a deleted child off its parent's list, so ust does not delete it a second time.
        std::unique_ptr<EvrakPaneli> p(evrak_paneli_olustur(b.mod, &ust, nullptr, &okuyucu));
        EXPECT_EQ(p->lbl_baslik->text(), b.baslik);
        EXPECT_EQ(p->lbl_baslik->objectName(), QStringLiteral("evrak_paneli_basligi"));
        EXPECT_EQ(p->sizeHint().width(), olc(b.genislik));
        QStringList gruplar;
        for (const EvrakGrubu& g : evrak_menusu(b.mod).gruplar) {
            gruplar << g.id;
        }
        EXPECT_EQ(gruplar, b.gruplar);
        // The search goes by object name through the whole panel, so the buttons inside closed
        // groups are counted as well.
        const auto dugmeler = p->findChildren<QPushButton*>(QStringLiteral("evrak_dugmesi"));
        EXPECT_EQ(dugmeler.size(), b.dugme);
        for (QPushButton* d : dugmeler) {
            EXPECT_TRUE(d->text().startsWith(QStringLiteral("↳ "))) << d->text().toStdString();
        }
        EXPECT_FALSE(p->acik_olan_menu());
    }
}

TEST(EvrakPaneli, AkordiyonEnFazlaBirGrupAcar) {
    QWidget ust;
    ust.resize(300, 800);
    EvrakOkuyucu okuyucu({}, &ust);
    EvrakPaneli* p = evrak_paneli_olustur(CalismaModu::Arabuluculuk, &ust, nullptr, &okuyucu);
    // isVisible() is true only when every ancestor is shown too. Without this call the frame of an
    // opened group would still count as hidden.
    ust.show();
    // A reference, not a copy, so each check below reads the table as the last click left it.
    const auto& m = p->menu_cerceveleri;
    EXPECT_EQ(m[QStringLiteral("grp_rapor")].btn->text(), QStringLiteral("📂 SON TUTANAKLAR  ▼"));
    // '&' is shown as itself, not taken as a shortcut mark.
    EXPECT_EQ(m[QStringLiteral("grp_talepler")].btn->text(), QStringLiteral("📂 TALEPLER && DİĞER  ▼"));
    m[QStringLiteral("grp_rapor")].btn->click();
    EXPECT_EQ(p->acik_olan_menu(), QStringLiteral("grp_rapor"));
    EXPECT_TRUE(m[QStringLiteral("grp_rapor")].frame->isVisible());
    EXPECT_EQ(m[QStringLiteral("grp_rapor")].btn->text(), QStringLiteral("📂 SON TUTANAKLAR  ▲"));
    // Another header: only the new group stays open.
    m[QStringLiteral("grp_resmi")].btn->click();
    EXPECT_EQ(p->acik_olan_menu(), QStringLiteral("grp_resmi"));
    EXPECT_FALSE(m[QStringLiteral("grp_rapor")].frame->isVisible());
    EXPECT_EQ(m[QStringLiteral("grp_rapor")].btn->text(), QStringLiteral("📂 SON TUTANAKLAR  ▼"));
    EXPECT_EQ(m[QStringLiteral("grp_resmi")].btn->text(), QStringLiteral("📂 ÜST YAZILAR  ▲"));
    // The open group's header closes it.
    m[QStringLiteral("grp_resmi")].btn->click();
    EXPECT_FALSE(p->acik_olan_menu());
    EXPECT_FALSE(m[QStringLiteral("grp_resmi")].frame->isVisible());
    // Rebuilding closes every group.
    m[QStringLiteral("grp_talepler")].btn->click();
    // Called while grp_talepler is open, so the checks below see a group being closed and not one
    // that was closed anyway.
    p->belge_butonlarini_yenile();
    EXPECT_FALSE(p->acik_olan_menu());
    for (const auto& c : p->menu_cerceveleri) {
        EXPECT_FALSE(c.frame->isVisible());
        EXPECT_TRUE(c.btn->text().endsWith(QStringLiteral("▼")));
    }
}

TEST(EvrakPaneli, DugmeIsteginiBildirirMesgulSayaciImleci) {
    QWidget ust;
    EvrakOkuyucu okuyucu({}, &ust);
    EvrakPaneli* p = evrak_paneli_olustur(CalismaModu::Uzlastirma, &ust, nullptr, &okuyucu);
    // The spy records only signals sent after it is built, so it has to come before the click.
    QSignalSpy istek(p, &EvrakPaneli::belge_istendi);
    for (QPushButton* d : p->menu_cerceveleri[QStringLiteral("grp_ustyazi")].frame->findChildren<QPushButton*>()) {
        if (d->text() == QStringLiteral("↳ 📬 Tebligat Yapıldı")) {
            d->click();
        }
    }
    // Exactly one request: a missing or renamed button gives 0, a signal connected twice gives 2.
    // It is an ASSERT because at(0) below needs an entry.
    ASSERT_EQ(istek.size(), 1);
    EXPECT_EQ(istek.at(0).at(0).toString(), QStringLiteral("Üst Yazı"));
    EXPECT_EQ(istek.at(0).at(1).toString(), QStringLiteral("Tebligat"));

    // Two requests under way: the busy cursor stays until the last ends.
    p->mesgul_basla();
    p->mesgul_basla();
    // The count runs 1, 2, 1 up to here, so the wait cursor must stay; the next end brings it to 0
    // and the cursor goes.
    p->mesgul_bitti();
    EXPECT_EQ(p->cursor().shape(), Qt::WaitCursor);
    p->mesgul_bitti();
    EXPECT_NE(p->cursor().shape(), Qt::WaitCursor);
    p->mesgul_bitti(); // one end too many changes nothing
    // The count stops at 0. At -1, the next start would only bring it back to 0 and no busy cursor
    // would show.
    EXPECT_EQ(p->mesgul_sayisi(), 0);
}

TEST(EvrakPaneli, OkuyucuSayfaninAnlikVerisiniVerir) {
    int okuma = 0;
    EvrakOkuyucu o(
        [&]() -> std::optional<EvrakOkumaVerisi> {
            ++okuma;
            EvrakOkumaVerisi v;
            v.aktif_dosya_id = 42;
            return v;
        },
        nullptr);
    EXPECT_EQ(o.evrak_verisi()->aktif_dosya_id, 42);
    // One read after one request: building the reader calls nothing, and the data is fetched when
    // it is asked for.
    EXPECT_EQ(okuma, 1);
    // With an empty callback there is nothing to call, so the reader has to answer with an empty
    // optional.
    EvrakOkuyucu bos({}, nullptr);
    EXPECT_FALSE(bos.evrak_verisi());
}

} // namespace
