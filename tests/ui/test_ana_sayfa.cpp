// The home pages on real widgets with a fake shell and a real store in temporary folders: the refresh into
// capsules and cards, the lists with blinking and the double click, the periodic refresh, the tiles and
// the live search with its cards. With MIRVELTA_EKRAN_GORUNTUSU set to a folder, the views are also saved
// there as pictures in both appearances.
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "ui/arabuluculuk/sayfalar_ana_arb.h"
#include "ui/bilesenler/ana_sayfa_renkleri.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"
#include "ui/uzlastirma/sayfalar_ana_uzl.h"

#include "../core/depo_ornekleri.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

const QDate BUGUN(2026, 3, 15);

QString tarih(int gun_once) {
    return BUGUN.addDays(-gun_once).toString(QStringLiteral("dd.MM.yyyy"));
}

class AnaSayfaTest : public ::testing::Test {
protected:
    void SetUp() override { Tema::ornek().uygula(QStringLiteral("light")); }

    template <typename T> std::unique_ptr<T> sayfa() {
        auto s = std::make_unique<T>(nullptr, &kabuk);
        kabuk.sahte_depo = &depo;
        s->arac_acici = [this](AracPenceresi p, QWidget*, CalismaModu m) { acilanlar.append({p, m}); };
        s->resize(1400, 820);
        s->show();
        return s;
    }
    // Waits until `n` passes of the page have been handled.
    template <typename T> void gecis_bekle(T& s, int n) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return tamamlanan(s) >= n; }, 10000));
    }
    template <typename T> int tamamlanan(T& s) {
        if (!sayaclar.contains(&s)) {
            sayaclar.insert(&s, std::make_shared<int>(0));
            auto sayac = sayaclar.value(&s);
            QObject::connect(&s, &ModAnaSayfasi::gecis_tamamlandi, &s, [sayac] { ++*sayac; });
        }
        return *sayaclar.value(&s);
    }

    // Thirty files of varied states in the conciliation mode, a few in mediation.
    void ofis_doldur() {
        const char* adlar[] = {"Mehmet Şahin", "Zeynep Işık", "Ali Çelik", "Ayşe Öztürk", "Hasan Güneş"};
        const char* suclar[] = {"Hakaret", "Tehdit", "Basit yaralama", "Mala zarar verme",
                                "Konut dokunulmazlığını ihlal ve uzun bir suç adı ile devam eden açıklama"};
        for (int i = 0; i < 30; ++i) {
            DosyaKaydi d = test::ornek_dosya(QStringLiteral("2026/%1").arg(100 + i));
            d.suc = QString::fromUtf8(suclar[i % 5]);
            d.konu = QString::fromUtf8(suclar[i % 5]);
            d.gorevlendirme_tarihi = tarih(i * 3);
            const qint64 id = depo.dosya_ekle(d);
            depo.taraf_ekle(id, test::ornek_taraf(QString::fromUtf8(adlar[i % 5])));
            if (i % 3 == 0) {
                depo.dosya_sure_ucret_guncelle(id, 0, 0, QStringLiteral("%1 TL").arg(1500 + i * 100),
                                               i % 2 ? QStringLiteral("Ödendi") : QStringLiteral("Bekliyor"));
            }
            if (i >= 18) {
                d.kapanma_tarihi = tarih(i);
                d.sonuc = i % 2 ? QStringLiteral("Uzlaşma Sağlandı") : QStringLiteral("Uzlaşma Sağlanmadı");
                depo.dosya_guncelle(id, d);
                depo.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
            }
        }
        for (int i = 0; i < 6; ++i) {
            DosyaKaydi d = test::ornek_dosya(QStringLiteral("ARB-%1").arg(i), MOD_ARABULUCULUK);
            d.arabulucu_turu =
                i % 2 ? QStringLiteral("Tüketici uyuşmazlıkları") : QStringLiteral("Kira uyuşmazlıkları");
            d.suc = d.arabulucu_turu;
            d.gorevlendirme_tarihi = tarih(i * 4);
            const qint64 id = depo.dosya_ekle(d);
            depo.taraf_ekle(id, test::ornek_taraf(QString::fromUtf8(adlar[i % 5])));
            if (i >= 3) {
                d.kapanma_tarihi = tarih(i);
                d.sonuc = i == 3 ? QStringLiteral("Anlaşma") : QStringLiteral("Anlaşamama");
                depo.dosya_guncelle(id, d);
                depo.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
            }
        }
    }

    void goruntu(QWidget& w, const QString& ad) {
        const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
        if (klasor.isEmpty()) {
            return;
        }
        QDir().mkpath(klasor);
        for (const char* tema : {"light", "dark"}) {
            Tema::ornek().uygula(QString::fromLatin1(tema));
            QTest::qWait(50);
            w.grab().save(klasor + QLatin1Char('/') + ad + QLatin1Char('_') + QLatin1String(tema) +
                          QStringLiteral(".png"));
        }
        Tema::ornek().uygula(QStringLiteral("light"));
    }

    // In picture mode, the filled program folder (database and installation file) is kept beside the
    // pictures, so the program itself can be started on the same office.
    void program_klasorunu_sakla() {
        const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
        if (klasor.isEmpty()) {
            return;
        }
        for (const char* tema : {"light", "dark"}) {
            if (!depo.ayar_kaydet(QStringLiteral("tema"), QString::fromLatin1(tema)) || !depo.force_save()) {
                return;
            }
            const QString hedef = klasor + QStringLiteral("/program_") + QLatin1String(tema);
            QDir().mkpath(hedef);
            for (const QString& ad : QDir(ortam.program()).entryList(QDir::Files)) {
                QFile::remove(hedef + QLatin1Char('/') + ad);
                QFile::copy(ortam.program() + QLatin1Char('/') + ad, hedef + QLatin1Char('/') + ad);
            }
        }
    }

    test::GeciciOrtam ortam;
    test::SabitSaat saat{QDateTime(BUGUN, QTime(10, 0))};
    DBManager depo;
    test::SahteKabuk kabuk;
    QList<std::pair<AracPenceresi, CalismaModu>> acilanlar;
    QHash<QObject*, std::shared_ptr<int>> sayaclar;
};

// Typing that QTest cannot send as key presses (Turkish letters): the field changes as by the user.
void yaz(QLineEdit* e, const QString& metin) {
    e->setText(e->text() + metin);
    emit e->textEdited(e->text());
}

QTableView* tablo(QWidget& s) {
    const auto t = s.findChildren<QTableView*>();
    return t.isEmpty() ? nullptr : t.first();
}

} // namespace

TEST_F(AnaSayfaTest, BosBuroSifirlarVeGriHalka) {
    auto s = sayfa<UzlastirmaAnaSayfa>();
    EXPECT_EQ(s->capsule_widgets.value(AnaSayfaGorunumu::Acik)->text(),
              QStringLiteral("  📂  AÇIK DOSYA\n  ...  "));
    gecis_bekle(*s, 1);
    EXPECT_EQ(s->capsule_widgets.value(AnaSayfaGorunumu::Basari)->text(),
              QStringLiteral("  📈  BAŞARI ORANI  \n  %0  "));
    EXPECT_EQ(s->financial_label->text(), QStringLiteral("Hakediş: 0 TL | Tahsil: 0 TL"));
    EXPECT_EQ(s->perf_days->text(), QStringLiteral("0 Gün"));
    EXPECT_EQ(s->leader_area->text(), QStringLiteral("--"));
    ASSERT_EQ(s->donut_seri->count(), 1);
    EXPECT_EQ(s->donut_seri->slices().at(0)->color(), QColor(QStringLiteral("#555555")));
    EXPECT_EQ(s->donut_merkez->text(), QStringLiteral("0"));
    EXPECT_EQ(s->donut_lejantlari.at(2)->text(), QStringLiteral("🟠 Devam Eden: 0"));
    s->on_show({});
    goruntu(*s, QStringLiteral("uzl_bos"));
}

TEST_F(AnaSayfaTest, HalkaOnIkideDikisGostermez) {
    // The ring as drawn: the pixels across the ring's width at twelve o'clock, and at three o'clock.
    auto s = sayfa<ArabuluculukAnaSayfa>();
    gecis_bekle(*s, 1);
    struct Vaka {
        const char* ad;
        qint64 toplam, saglanan, saglanmayan;
        QColor renk; // of the whole ring; invalid when the ring has parts
        int dilim;
    };
    const Vaka vakalar[] = {
        {"bos", 0, 0, 0, QColor(QStringLiteral("#555555")), 1},
        {"hepsi anlasma", 4, 4, 0, QColor(QStringLiteral("#27ae60")), 1},
        {"hepsi olumsuz", 3, 0, 3, QColor(QStringLiteral("#c0392b")), 1},
        {"hepsi devam", 5, 0, 0, QColor(QStringLiteral("#f39c12")), 1},
        {"uc parca", 6, 3, 2, QColor(), 3},
    };
    const auto yakin = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 24;
    };
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (const Vaka& v : vakalar) {
            IstatistikSozlugu st;
            st.toplam = v.toplam;
            st.saglanan = v.saglanan;
            st.saglanmayan = v.saglanmayan;
            s->_update_donut_chart(st);
            EXPECT_EQ(s->donut_seri->count(), v.dilim) << v.ad;
            QTest::qWait(20);
            const QImage g = s->donut_canvas->grab().toImage();
            QChart* c = s->donut_canvas->chart();
            const QRectF alan = c->plotArea();
            const QPointF merkez = s->donut_canvas->mapFromScene(c->mapToScene(alan.center()));
            const qreal dis = std::min(alan.width(), alan.height()) / 2.0 * s->donut_seri->pieSize();
            const qreal orta = dis * (1.0 + s->donut_seri->holeSize()) / 2.0;
            const int x = qRound(merkez.x());
            const int y = qRound(merkez.y() - orta);
            if (!v.renk.isValid()) {
                // Parts of the ring: the edge between the last and the first slice is drawn, in the card's
                // colour, at twelve o'clock; beside it the first slice's colour.
                EXPECT_TRUE(yakin(g.pixelColor(x + 4, y), QColor(QStringLiteral("#27ae60")))) << v.ad;
                continue;
            }
            for (int dx = -3; dx <= 3; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    EXPECT_TRUE(yakin(g.pixelColor(x + dx, y + dy), v.renk))
                        << v.ad << (koyu ? " koyu" : " acik") << " at " << dx << "," << dy << ": "
                        << g.pixelColor(x + dx, y + dy).name().toStdString();
                }
            }
            // The same colour at three o'clock: the sampled point lies on the ring.
            EXPECT_TRUE(yakin(g.pixelColor(qRound(merkez.x() + orta), qRound(merkez.y())), v.renk)) << v.ad;
        }
    }
    Tema::ornek().uygula(false);
}

TEST_F(AnaSayfaTest, YenilemeKapsulleriVeKartlariYazarAyniGecisBirKez) {
    ofis_doldur();
    auto s = sayfa<UzlastirmaAnaSayfa>();
    gecis_bekle(*s, 1);
    const IstatistikSozlugu beklenen = yenileme_gecisi(depo, CalismaModu::Uzlastirma);
    EXPECT_EQ(s->capsule_widgets.value(AnaSayfaGorunumu::Acik)->text(),
              QStringLiteral("  📂  AÇIK DOSYA  \n  %1  ").arg(beklenen.acik));
    EXPECT_EQ(s->capsule_widgets.value(AnaSayfaGorunumu::Kritik)->text(),
              QStringLiteral("  🔥  KRİTİK SÜRE  \n  %1  ").arg(*beklenen.kritik));
    EXPECT_EQ(s->donut_merkez->text(), QString::number(beklenen.toplam));
    EXPECT_EQ(s->donut_seri->count(), 3);
    EXPECT_EQ(s->yazma_sayisi, 1);
    s->on_show({}); // first show: one more pass with the same figures, nothing written
    gecis_bekle(*s, 2);
    EXPECT_EQ(s->yazma_sayisi, 1);
    depo.dosya_durum_degistir(depo.dosyalari_getir(DosyaFiltresi::ACIK).first().id, QStringLiteral("Kapalı"));
    s->on_show(QStringLiteral("baska")); // a show with data asks again
    gecis_bekle(*s, 3);
    EXPECT_EQ(s->yazma_sayisi, 2);
    // The home button shows the page without data: the figures follow a deleted file all the same.
    depo.dosya_sil_tamamen(depo.dosyalari_getir(DosyaFiltresi::ACIK).first().id);
    s->on_show({});
    gecis_bekle(*s, 4);
    EXPECT_EQ(s->yazma_sayisi, 3);
    const IstatistikSozlugu sonra = yenileme_gecisi(depo, CalismaModu::Uzlastirma);
    EXPECT_EQ(sonra.acik, beklenen.acik - 2);
    EXPECT_EQ(s->capsule_widgets.value(AnaSayfaGorunumu::Acik)->text(),
              QStringLiteral("  📂  AÇIK DOSYA  \n  %1  ").arg(sonra.acik));
    goruntu(*s, QStringLiteral("uzl_pano"));
}

TEST_F(AnaSayfaTest, KritikListeYanipSonerCiftTiklamaVeGeriDonus) {
    // 11, 10, 4, 3, 0 and -2 days left (30-day period).
    for (const int kalan : {-2, 0, 3, 4, 10, 11}) { // newest first in the list
        DosyaKaydi d = test::ornek_dosya(QStringLiteral("K%1").arg(kalan));
        d.gorevlendirme_tarihi = tarih(30 - kalan);
        depo.dosya_ekle(d);
    }
    auto s = sayfa<UzlastirmaAnaSayfa>();
    gecis_bekle(*s, 1);
    s->on_capsule_click(AnaSayfaGorunumu::Kritik);
    QTableView* t = tablo(*s);
    ASSERT_NE(t, nullptr);
    auto* km = static_cast<QStandardItemModel*>(t->model());
    ASSERT_EQ(km->rowCount(), 5);
    EXPECT_EQ(km->columnCount(), 5);
    EXPECT_EQ(km->item(4, 3)->text(), QStringLiteral("⚠️ 2 Gün GEÇTİ"));
    // Rows 2, 3, 4 blink, neighbours opposite; the others do not.
    const auto kirmizi = [&](int r) { return km->item(r, 0)->data(Qt::UserRole + 2); };
    EXPECT_FALSE(kirmizi(0).isValid());
    EXPECT_EQ(kirmizi(2).toBool(), true);
    EXPECT_EQ(kirmizi(3).toBool(), false);
    EXPECT_EQ(kirmizi(4).toBool(), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kirmizi(2).toBool() == false; }, 3000));
    EXPECT_EQ(kirmizi(3).toBool(), true);
    goruntu(*s, QStringLiteral("uzl_kritik"));

    t->selectRow(4);
    s->dosya_detayina_git(t);
    ASSERT_EQ(kabuk.gosterilenler.size(), 1);
    const auto d = DetayGecisVerisi::oku(kabuk.gosterilenler.at(0).second);
    ASSERT_TRUE(d);
    EXPECT_EQ(kabuk.gosterilenler.at(0).first, sayfa::DosyaDetaySayfasi);
    EXPECT_EQ(d->donus, sayfa::UzlastirmaAnaSayfa);
    EXPECT_EQ(d->donus_verisi->toString(), QStringLiteral("Kritik"));

    QPointer<QTableView> eski(t);
    s->show_default_view(); // closing stops the blinking with its table
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(eski.isNull());
    EXPECT_FALSE(s->yanip_sonme.etkin());
    EXPECT_TRUE(s->chart_frame->isVisible());

    s->on_show(QStringLiteral("Kritik")); // back from the detail page: the list again, read afresh
    ASSERT_NE(tablo(*s), nullptr);
    EXPECT_EQ(static_cast<QStandardItemModel*>(tablo(*s)->model())->rowCount(), 5);
}

TEST_F(AnaSayfaTest, BolunmusGorunumVeArabuluculukPeriyodikYenilemesi) {
    ofis_doldur();
    auto s = sayfa<ArabuluculukAnaSayfa>();
    gecis_bekle(*s, 1);
    for (int i = 0; i < 10; ++i) {
        s->on_show(QStringLiteral("Basari"));
    }
    int periyodik = 0;
    for (QTimer* z : s->findChildren<QTimer*>()) {
        periyodik += z->isActive() && z->interval() == 5000 ? 1 : 0;
    }
    EXPECT_EQ(periyodik, 1);
    const auto tablolar = s->bolunmus_tablolar;
    ASSERT_EQ(tablolar.size(), 2);
    EXPECT_EQ(tablolar.at(0)->model()->rowCount() + tablolar.at(1)->model()->rowCount(), 3);
    EXPECT_EQ(tablolar.at(0)->model()->columnCount(), 5);
    EXPECT_EQ(s->model.son_gorunum(), std::nullopt); // the split view records nothing itself
    goruntu(*s, QStringLiteral("arb_basari"));
    s->on_capsule_click(AnaSayfaGorunumu::Bekleyen);
    EXPECT_EQ(s->model.son_gorunum(), AnaSayfaGorunumu::Bekleyen);
    goruntu(*s, QStringLiteral("arb_bekleyen"));
    s->show_acik_dosyalar_view();
    goruntu(*s, QStringLiteral("arb_acik"));
    s->show_default_view();
    goruntu(*s, QStringLiteral("arb_pano"));
}

TEST_F(AnaSayfaTest, KutucuklarBirSonrakiTurdaModuylaAcar) {
    auto s = sayfa<ArabuluculukAnaSayfa>();
    ASSERT_EQ(s->kutucuklar.size(), 6);
    QTest::mousePress(s->kutucuklar.at(5), Qt::LeftButton);
    EXPECT_TRUE(acilanlar.isEmpty()); // the click returns at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return acilanlar.size() == 1; }, 2000));
    EXPECT_EQ(acilanlar.at(0), std::make_pair(AracPenceresi::FinansTahsilat, CalismaModu::Arabuluculuk));
    // Pressed while the page goes: nothing opens.
    s->toplanti_planla();
    s.reset();
    QTest::qWait(20);
    EXPECT_EQ(acilanlar.size(), 1);
    EXPECT_EQ(arac_penceresi_tanimi(AracPenceresi::TarifeHesaplayici, CalismaModu::Arabuluculuk).baslik,
              QStringLiteral("Tarife Hesaplayıcı (2026)"));
}

TEST_F(AnaSayfaTest, CanliAramaKartlariSonucYokVeTiklama) {
    ofis_doldur();
    program_klasorunu_sakla();
    auto s = sayfa<UzlastirmaAnaSayfa>();
    gecis_bekle(*s, 1);
    s->on_capsule_click(AnaSayfaGorunumu::Kritik);
    s->show_default_view();
    yaz(s->search_entry, QStringLiteral("ŞAHİN"));
    // The texts are read on a worker (the page asked for them after its refresh); the search follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->search_result_cards.size() == 6; }, 10000));
    QLabel* rozet = s->search_result_cards.last()->findChild<QLabel*>(QStringLiteral("kart_rozet"));
    ASSERT_NE(rozet, nullptr);
    goruntu(*s, QStringLiteral("uzl_arama"));

    s->search_entry->clear();
    QTest::keyClicks(s->search_entry, QStringLiteral("yokboyle"));
    EXPECT_TRUE(s->search_result_cards.isEmpty());
    ASSERT_TRUE(s->search_results_overlay->isVisible());
    goruntu(*s, QStringLiteral("uzl_arama_yok"));
    QTest::keyClick(s->search_entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(s->search_entry, Qt::Key_Backspace);
    EXPECT_FALSE(s->search_results_overlay->isVisible());
    // A change of the store is read anew; the first keystroke after it searches the texts read before.
    depo.not_ekle(depo.dosyalari_getir(DosyaFiltresi::ACIK).first().id, QStringLiteral("01.03.2026"),
                  QStringLiteral("Işık ile görüşüldü"));
    yaz(s->search_entry, QStringLiteral("ısık"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->search_result_cards.size() == 7; }, 10000));
    EXPECT_FALSE(s->search_results_overlay->isVisible());

    QTest::mousePress(s->search_result_cards.first(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kabuk.gosterilenler.size() == 1; }, 2000));
    EXPECT_TRUE(s->search_entry->text().isEmpty());
    const auto d = DetayGecisVerisi::oku(kabuk.gosterilenler.at(0).second);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->donus_verisi->toString(), QStringLiteral("Kritik")); // the last view chosen
}

// The keyboard reaches the live search's cards: Down from the field, Up and Down among them, Escape back
// to the field (the cards stay), Enter opens the chosen card's file; Escape in the field closes the
// results, the "no result" note too. The chosen card is ringed.
TEST_F(AnaSayfaTest, CanliAramaKartlariKlavyeyleSecilirVeAcilir) {
    ofis_doldur();
    auto s = sayfa<UzlastirmaAnaSayfa>();
    gecis_bekle(*s, 1);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->search_entry->setFocus();
    yaz(s->search_entry, QStringLiteral("ŞAHİN"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->search_result_cards.size() == 6; }, 10000));
    const auto kartlar = s->search_result_cards;
    const auto secili = [&]() -> int {
        for (int i = 0; i < kartlar.size(); ++i) {
            if (kartlar.at(i)->hasFocus()) {
                return i;
            }
        }
        return QApplication::focusWidget() == s->search_entry ? -1 : -2;
    };
    const QString halka = ODAK_HALKASI.renk(true);
    const struct {
        Qt::Key tus;
        int beklenen; // the card with the focus; -1: the field
    } adimlar[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
                   {Qt::Key_Escape, -1}, {Qt::Key_Down, 0}, {Qt::Key_Up, -1}, {Qt::Key_Down, 0},
                   {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 4},
                   {Qt::Key_Down, 5}, {Qt::Key_Down, 5}, {Qt::Key_Up, 4}};
    for (const auto& a : adimlar) {
        QTest::keyClick(QApplication::focusWidget(), a.tus);
        ASSERT_EQ(secili(), a.beklenen) << a.tus;
        EXPECT_EQ(s->search_result_cards.size(), 6) << a.tus;
        for (int i = 0; i < kartlar.size(); ++i) {
            EXPECT_EQ(kartlar.at(i)->styleSheet().contains(halka), i == a.beklenen) << i;
        }
    }
    const qint64 id = kartlar.at(4)->property("arama_karti").toLongLong();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kabuk.gosterilenler.size() == 1; }, 2000));
    const auto d = DetayGecisVerisi::oku(kabuk.gosterilenler.at(0).second);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dosya_id, id);
    EXPECT_TRUE(s->search_entry->text().isEmpty());
    EXPECT_TRUE(s->search_result_cards.isEmpty());

    // Escape in the field closes the cards, and the "no result" note.
    s->search_entry->setFocus();
    yaz(s->search_entry, QStringLiteral("ŞAHİN"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->search_result_cards.size() == 6; }, 10000));
    QTest::keyClick(s->search_entry, Qt::Key_Escape);
    EXPECT_TRUE(s->search_result_cards.isEmpty());
    QTest::keyClicks(s->search_entry, QStringLiteral("yokboyle"));
    ASSERT_TRUE(s->search_results_overlay->isVisible());
    QTest::keyClick(s->search_entry, Qt::Key_Down); // nothing to move into
    EXPECT_EQ(QApplication::focusWidget(), s->search_entry);
    QTest::keyClick(s->search_entry, Qt::Key_Escape);
    EXPECT_FALSE(s->search_results_overlay->isVisible());
    EXPECT_EQ(kabuk.gosterilenler.size(), 1);
}

// The tiles and the capsules' list tables take the appearance: light surfaces in the light one, dark in
// the dark one, also after a switch while the list is open.
TEST_F(AnaSayfaTest, KutucuklarVeListeGorunumuIzler) {
    auto s = sayfa<ArabuluculukAnaSayfa>();
    ASSERT_EQ(s->kutucuklar.size(), 6);
    const auto renk = [](QWidget* w, QPoint p) {
        QCoreApplication::processEvents();
        return w->grab().toImage().pixelColor(p).name();
    };
    QTest::mouseClick(s->capsule_widgets.value(AnaSayfaGorunumu::Acik), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(s->list_view_container); }, 2000));
    auto* tablo = s->list_view_container->findChild<QTableView*>();
    ASSERT_NE(tablo, nullptr);
    for (const bool koyu : {false, true, false}) {
        Tema::ornek().uygula(koyu);
        QFrame* k = s->kutucuklar.at(5);
        EXPECT_EQ(renk(k, QPoint(k->width() / 2, olc(10))), QColor(ana_renk::KUTUCUK_ZEMIN.renk(koyu)).name())
            << koyu;
        // Below the rows: the table's own surface.
        QWidget* v = tablo->viewport();
        EXPECT_EQ(renk(v, QPoint(v->width() / 2, v->height() - 3)), QColor(ana_renk::TABLO_SATIR.renk(koyu)).name())
            << koyu;
        QWidget* b = tablo->horizontalHeader();
        EXPECT_EQ(renk(b, QPoint(2, b->height() / 2)), QColor(ana_renk::TABLO_BASLIK.renk(koyu)).name()) << koyu;
        tablo->ensurePolished();
        EXPECT_EQ(tablo->palette().color(QPalette::Text).name(), QColor(ana_renk::TABLO_YAZI.renk(koyu)).name())
            << koyu;
    }
}

// Keyboard focus on the capsules shows as a ring in the appearance's focus colour; a click gives them no
// focus.
TEST_F(AnaSayfaTest, KapsullerKlavyeOdagindaHalkaGosterir) {
    auto s = sayfa<ArabuluculukAnaSayfa>();
    ASSERT_FALSE(s->capsule_widgets.isEmpty());
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (QPushButton* b : std::as_const(s->capsule_widgets)) {
            EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);
            EXPECT_TRUE(b->autoDefault()); // Enter presses it
            EXPECT_TRUE(b->styleSheet().contains(QStringLiteral(":focus { border: ") ))
                << b->styleSheet().toStdString();
            EXPECT_TRUE(b->styleSheet().contains(ODAK_HALKASI.renk(koyu))) << koyu;
        }
    }
    Tema::ornek().uygula(false);
    // Enter on a capsule opens its view as a click does.
    EXPECT_FALSE(s->list_view_container);
    QTest::keyClick(s->capsule_widgets.value(AnaSayfaGorunumu::Kritik), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(s->list_view_container); }, 2000));
}

// The tiles by keyboard: Tab from the search field goes through them in grid order, each ringed while it
// has the focus; Enter, Return and Space open the tile's window as a click does.
TEST_F(AnaSayfaTest, KutucuklarKlavyeyleAcilir) {
    auto s = sayfa<UzlastirmaAnaSayfa>();
    ASSERT_EQ(s->kutucuklar.size(), 6);
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
    s->search_entry->setFocus();
    const QString halka = Tema::ornek().renk(ODAK_HALKASI);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), s->kutucuklar.at(i)) << i;
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(s->kutucuklar.at(j)->styleSheet().contains(halka), j == i) << i << ' ' << j;
        }
    }
    const struct {
        int sira;
        Qt::Key tus;
        AracPenceresi pencere;
    } vakalar[] = {{0, Qt::Key_Return, AracPenceresi::ToplantiSihirbazi},
                   {3, Qt::Key_Space, AracPenceresi::TarifeHesaplayici},
                   {5, Qt::Key_Enter, AracPenceresi::FinansTahsilat}};
    for (const auto& v : vakalar) {
        acilanlar.clear();
        s->kutucuklar.at(v.sira)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s->kutucuklar.at(v.sira), v.tus);
        ASSERT_TRUE(QTest::qWaitFor([&] { return acilanlar.size() == 1; }, 2000)) << v.sira;
        EXPECT_EQ(acilanlar.at(0), std::make_pair(v.pencere, CalismaModu::Uzlastirma)) << v.sira;
    }
    // Other keys do nothing.
    acilanlar.clear();
    QTest::keyClick(s->kutucuklar.at(2), Qt::Key_A);
    QTest::qWait(20);
    EXPECT_TRUE(acilanlar.isEmpty());
}
