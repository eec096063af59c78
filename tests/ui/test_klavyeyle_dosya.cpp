// The keyboard alone on the real main window: a case file of each mode entered, saved, opened from the
// list, edited and closed at the sizes of common office screens, every step with keys pressed on the
// widget that has the focus; the top bar's menus, the live searches and the focus rings.
#include "ana_pencere_yardim.h"
#include "kabuk_yardimci.h"
#include "../core/depo_ornekleri.h"
#include "core/sozluk/dosya_filtresi.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ana_pencere/menu_tablosu.h"
#include "ui/bilesenler/canli_arama_klavyesi.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/mod_sayfalari/detay_pencereleri.h"
#include "ui/mod_sayfalari/mod_ana_sayfasi.h"
#include "ui/mod_sayfalari/mod_dosya_detay.h"
#include "ui/mod_sayfalari/mod_dosya_listesi.h"
#include "ui/mod_sayfalari/mod_yeni_dosya.h"
#include "ui/sayfalar_ana.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

QWidget* odak() {
    return QApplication::focusWidget();
}

// The offscreen platform activates every window it shows, also those that ask not to be (the floating
// chat button): the window under test gets the activation back, as a desktop's window manager keeps it.
void etkin_tut(QWidget* pencere) {
    QWidget* etkin = QApplication::activeWindow();
    if (etkin != pencere && (etkin == nullptr || etkin->testAttribute(Qt::WA_ShowWithoutActivating))) {
        pencere->activateWindow();
        static_cast<void>(QTest::qWaitFor([pencere] { return QApplication::activeWindow() == pencere; }, 2000));
    }
}

// Presses `tus` on the widget with the focus (the window when none has it) until `hedef` has the focus.
// False when the keyboard does not get there.
bool odakla(QWidget* pencere, QWidget* hedef, Qt::Key tus = Qt::Key_Tab, int sinir = 400) {
    etkin_tut(pencere);
    for (int i = 0; i < sinir && odak() != hedef; ++i) {
        QTest::keyClick(odak() != nullptr ? odak() : pencere, tus);
    }
    return odak() == hedef;
}

// Presses a key where a keyboard's key goes: the widget with the focus, else the active window; a failure
// when there is neither.
QWidget* tus_alan() {
    if (odak() != nullptr) {
        return odak();
    }
    if (QApplication::activeWindow() != nullptr) {
        return QApplication::activeWindow();
    }
    // A window that takes no focus (the top bar's menu) may still hold the window system's focus.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != nullptr && w->windowHandle() == QGuiApplication::focusWindow()) {
            return w;
        }
    }
    return nullptr;
}

void bas(Qt::Key tus, Qt::KeyboardModifiers ek = Qt::NoModifier) {
    QWidget* w = tus_alan();
    if (w == nullptr) {
        ADD_FAILURE() << "no widget takes the key " << tus << " focus window " << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toStdString() : std::string("-"));
        return;
    }
    QTest::keyClick(w, tus, ek);
}

// Types `metin` on the widget with the focus, one key press per letter. QTest::keyClicks sends only
// Latin-1 letters; this sends every letter (ı, ş, ğ, İ) with its text, as a keyboard does.
void yaz(const QString& metin) {
    if (odak() == nullptr) {
        ADD_FAILURE() << "no widget has the focus for " << metin.toStdString();
        return;
    }
    for (const QChar c : metin) {
        const Qt::Key kod = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, odak(), kod, QString(c), Qt::NoModifier);
    }
}

// A box still open: a message or question card, or a dialog of the new-case page.
bool kutu_acik() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible()) {
            continue;
        }
        if (auto* m = qobject_cast<ModernModal*>(w); m != nullptr && !m->kapatildi()) {
            return true;
        }
        if (qobject_cast<QDialog*>(w) != nullptr) {
            return true;
        }
    }
    return false;
}

// Answers every box with keys on the focused widget, as a user would: a question with its yes (Backtab
// from the no that has the focus, then Enter), a message with Enter. Records each box's title.
class TusYanitlayici : public QObject {
public:
    TusYanitlayici() {
        connect(&zaman_, &QTimer::timeout, this, [this] { bak(); });
        zaman_.start(25);
    }
    QStringList basliklar;

private:
    void bak() {
        QWidget* f = odak();
        if (f == nullptr) {
            return;
        }
        for (QWidget* w = f; w != nullptr; w = w->parentWidget()) {
            if (auto* c = qobject_cast<ModernConfirm*>(w)) {
                if (c->kapatildi()) {
                    return;
                }
                if (f == c->btn_hayir()) {
                    QTest::keyClick(f, Qt::Key_Backtab);
                } else if (f == c->btn_evet()) {
                    basliklar << c->title_label()->text();
                    QTest::keyClick(f, Qt::Key_Return);
                }
                return;
            }
            if (auto* a = qobject_cast<ModernAlert*>(w)) {
                if (!a->kapatildi()) {
                    basliklar << a->title_label()->text();
                    QTest::keyClick(f, Qt::Key_Return);
                }
                return;
            }
            if (auto* d = qobject_cast<QDialog*>(w)) {
                if (d->objectName() == QLatin1String("satir_ici_onay") && f->objectName() != QLatin1String("evet")) {
                    QTest::keyClick(f, Qt::Key_Tab);
                    return;
                }
                basliklar << d->windowTitle();
                QTest::keyClick(f, Qt::Key_Return);
                return;
            }
        }
    }
    QTimer zaman_;
};

struct Yuruyus {
    QSize boyut;
    double olcek;
    CalismaModu mod;
    const char* no; // the case file's number
    const char* ad;
};

const QList<Yuruyus> YURUYUSLER = {
    {QSize(1366, 768), 1366.0 / 1920.0, CalismaModu::Uzlastirma, "2026/41", "uzl_1366x768"},
    {QSize(1366, 768), 1366.0 / 1920.0, CalismaModu::Arabuluculuk, "2026/42", "arb_1366x768"},
    {QSize(1536, 864), 1536.0 / 1920.0, CalismaModu::Uzlastirma, "2026/43", "uzl_1536x864"},
    {QSize(1536, 864), 1536.0 / 1920.0, CalismaModu::Arabuluculuk, "2026/44", "arb_1536x864"},
};

template <class T> T* sayfa_al(UzlastirmaApp* app, const SayfaAnahtari& anahtar) {
    return qobject_cast<T*>(app->frames.value(anahtar));
}

class KlavyeyleDosya : public OlcekliKabukTesti<Yuruyus> {
protected:
    // Until the page `anahtar` shows and no box is open.
    bool sayfa_bekle(const SayfaAnahtari& anahtar) {
        return QTest::qWaitFor([&] { return k.app->gorunen_sayfa() == anahtar && !k.app->_nav_lock && !kutu_acik(); },
                               10000);
    }
};

} // namespace

TEST_P(KlavyeyleDosya, GirKaydetAcDuzeltKapat) {
    const Yuruyus y = GetParam();
    const bool arb = y.mod == CalismaModu::Arabuluculuk;
    const ModTanimi& m = mod_tanimi(y.mod);
    olcekle_baslat(k, y.olcek);
    UzlastirmaApp* app = k.app.get();
    app->showNormal();
    app->resize(y.boyut);
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app));
    TusYanitlayici yanitlayici;

    // The mode page: Tab to the mode's button, Space.
    auto* giris = sayfa_al<GirisSecimEkrani>(app, sayfa::GirisSecimEkrani);
    ASSERT_NE(giris, nullptr);
    ASSERT_EQ(app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    ASSERT_TRUE(odakla(app, arb ? giris->btn_arb : giris->btn_uzl)) << y.ad;
    bas(arb ? Qt::Key_Return : Qt::Key_Space); // Enter chooses as Space does
    ASSERT_TRUE(sayfa_bekle(m.ana_sayfa)) << y.ad;

    // The top bar's files menu: Tab to it, Down opens it and moves to the new-case entry, Enter.
    QPushButton* dosyalar = app->nav_buttons.value(QStringLiteral("files"));
    ASSERT_NE(dosyalar, nullptr);
    ASSERT_TRUE(odakla(app, dosyalar)) << y.ad;
    const QList<MenuOgesi> ogeler = menu_ogeleri(QStringLiteral("files"), y.mod);
    int yeni_sira = -1;
    for (int i = 0; i < ogeler.size(); ++i) {
        if (ogeler.at(i).hedef == m.yeni_dosya) {
            yeni_sira = i;
        }
    }
    ASSERT_GE(yeni_sira, 0);
    for (int i = 0; i <= yeni_sira; ++i) {
        bas(Qt::Key_Down);
    }
    ASSERT_TRUE(app->floating_menu);
    bas(Qt::Key_Return);
    ASSERT_TRUE(sayfa_bekle(m.yeni_dosya)) << y.ad;

    // The new-case form: each required field reached by Tab and typed into.
    auto* yeni = sayfa_al<ModYeniDosyaSayfasi>(app, m.yeni_dosya);
    ASSERT_NE(yeni, nullptr);
    const QString no = QString::fromLatin1(y.no);
    QList<std::pair<QString, QString>> alanlar = {
        {QStringLiteral("bassavcilik"), arb ? QStringLiteral("İstanbul Arabuluculuk Bürosu")
                                            : QStringLiteral("Kadıköy Cumhuriyet Başsavcılığı")},
        {QStringLiteral("sorusturma_no"), QStringLiteral("2026/1187")},
        {QStringLiteral("uzlastirma_no"), no},
        {QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("02.03.2026")},
    };
    if (arb) {
        alanlar << std::pair{QStringLiteral("basvuru_tarihi"), QStringLiteral("01.03.2026")}
                << std::pair{QStringLiteral("uyusmazlik_turu"), QStringLiteral("İşçi alacağı")};
    } else {
        alanlar << std::pair{QStringLiteral("suc"), QStringLiteral("Basit yaralama")};
    }
    for (const auto& [anahtar, metin] : alanlar) {
        QLineEdit* e = yeni->entries.value(anahtar);
        ASSERT_NE(e, nullptr) << anahtar.toStdString();
        ASSERT_TRUE(odakla(app, e)) << y.ad << ' ' << anahtar.toStdString();
        yaz(metin);
    }
    QString arb_turu;
    if (arb) {
        ASSERT_TRUE(odakla(app, yeni->cmb_arb_turu)) << y.ad;
        yaz(QStringLiteral("Ticari"));
        arb_turu = yeni->cmb_arb_turu->currentText(); // as completed from the list while typing
        EXPECT_TRUE(arb_turu.startsWith(QStringLiteral("Ticari"))) << arb_turu.toStdString();
    }
    ASSERT_TRUE(odakla(app, yeni->txt_konu)) << y.ad;
    yaz(QStringLiteral("Alacak ve görüşme özeti"));

    // Save: Tab to the button, Space; the question and the message answered with keys.
    ASSERT_TRUE(odakla(app, yeni->btn_kaydet)) << y.ad;
    bas(Qt::Key_Space);
    ASSERT_TRUE(sayfa_bekle(m.dosya_listesi)) << y.ad << ' ' << yanitlayici.basliklar.join(u',').toStdString();
    DBManager& depo = app->depo();
    qint64 id = 0;
    for (const DosyaListeSatiri& r : depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, m.metin)) {
        if (r.uzlastirma_no.value_or(QString()) == no) {
            EXPECT_EQ(id, 0) << "stored twice";
            id = r.id;
        }
    }
    ASSERT_NE(id, 0) << y.ad;
    {
        const auto d = depo.dosya_detay_getir(id).first;
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->uzlastirma_no.value_or(QString()), no);
        EXPECT_EQ(d->bassavcilik.value_or(QString()), alanlar.at(0).second);
        EXPECT_EQ(d->sorusturma_no.value_or(QString()), QStringLiteral("2026/1187"));
        EXPECT_EQ(d->gorevlendirme_tarihi.value_or(QString()), QStringLiteral("02.03.2026"));
        EXPECT_EQ(d->konu.value_or(QString()), QStringLiteral("Alacak ve görüşme özeti"));
        EXPECT_EQ(d->suc.value_or(QString()), arb ? QStringLiteral("İşçi alacağı") : QStringLiteral("Basit yaralama"));
        if (arb) {
            EXPECT_EQ(d->basvuru_tarihi.value_or(QString()), QStringLiteral("01.03.2026"));
            EXPECT_EQ(d->arabulucu_turu.value_or(QString()), arb_turu);
        }
        EXPECT_EQ(d->durum.value_or(QString()), DosyaFiltresi::ACIK);
    }

    // Open it from the list: the search field, the number, Down into the rows, Enter.
    auto* liste = sayfa_al<ModDosyaListesi>(app, m.dosya_listesi);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(odakla(app, liste->ent_search)) << y.ad;
    yaz(no);
    bas(Qt::Key_Down);
    EXPECT_EQ(odak(), liste->tree) << y.ad;
    bas(Qt::Key_Return);
    ASSERT_TRUE(sayfa_bekle(m.dosya_detay)) << y.ad;
    auto* detay = sayfa_al<ModDosyaDetaySayfasi>(app, m.dosya_detay);
    ASSERT_NE(detay, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detay->aktif_dosya_id == std::optional<qint64>(id); }, 5000))
        << y.ad << ' ' << detay->aktif_dosya_id.value_or(-1);

    // Edit a field and save.
    QLineEdit* suc = detay->detay_entries.value(QStringLiteral("suc"));
    ASSERT_NE(suc, nullptr);
    ASSERT_TRUE(odakla(app, suc)) << y.ad;
    bas(Qt::Key_A, Qt::ControlModifier);
    yaz(QStringLiteral("Tehdit ve hakaret"));
    ASSERT_TRUE(odakla(app, detay->btn_kaydet)) << y.ad;
    bas(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([] { return !kutu_acik(); }, 10000));
    EXPECT_EQ(depo.dosya_detay_getir(id).first->suc.value_or(QString()), QStringLiteral("Tehdit ve hakaret"));

    // Close it: the result chosen with Down, the closing date typed, then the button that appears.
    ASSERT_TRUE(odakla(app, detay->cmb_sonuc)) << y.ad;
    // Down past the empty first entry to the first result.
    for (int i = 0; i < 3 && detay->cmb_sonuc->currentText().isEmpty(); ++i) {
        bas(Qt::Key_Down);
    }
    const QString sonuc = detay->cmb_sonuc->currentText();
    EXPECT_FALSE(sonuc.isEmpty());
    QLineEdit* kapanma = detay->detay_entries.value(QStringLiteral("kapanma_tarihi"));
    ASSERT_NE(kapanma, nullptr);
    ASSERT_TRUE(odakla(app, kapanma)) << y.ad;
    yaz(QStringLiteral("10.03.2026"));
    ASSERT_TRUE(detay->btn_kapat->isVisible());
    ASSERT_TRUE(odakla(app, detay->btn_kapat)) << y.ad;
    bas(Qt::Key_Space);
    ASSERT_TRUE(sayfa_bekle(m.dosya_listesi)) << y.ad << ' ' << yanitlayici.basliklar.join(u',').toStdString();

    const auto d = depo.dosya_detay_getir(id).first;
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->durum.value_or(QString()), DosyaFiltresi::KAPALI);
    EXPECT_EQ(d->kapanma_tarihi.value_or(QString()), QStringLiteral("10.03.2026"));
    EXPECT_EQ(d->sonuc.value_or(QString()), sonuc);
    EXPECT_EQ(d->suc.value_or(QString()), QStringLiteral("Tehdit ve hakaret"));
    EXPECT_EQ(d->uzlastirma_no.value_or(QString()), no);
    // Every box on the way was a question or message the walk expects, answered by keys.
    EXPECT_TRUE(yanitlayici.basliklar.contains(QStringLiteral("Onay")))
        << yanitlayici.basliklar.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ekranlar, KlavyeyleDosya, ::testing::ValuesIn(YURUYUSLER),
                         [](const ::testing::TestParamInfo<Yuruyus>& i) { return std::string(i.param.ad); });

// The top bar's menus by keyboard: the menu buttons are reached by Tab only while a page shows (never
// under the mode page), Down opens the menu on its first entry, Down and Up go round the entries, Escape
// closes it, Enter runs the chosen entry.
TEST(KlavyeUstCubuk, MenulerOklaAcilirSecilirKapanir) {
    Kabuk k;
    k.baslat();
    UzlastirmaApp* app = k.app.get();
    app->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app));
    QPushButton* araclar = app->nav_buttons.value(QStringLiteral("tools"));
    ASSERT_NE(araclar, nullptr);
    // Under the mode page the bar takes no focus.
    EXPECT_EQ(araclar->focusPolicy(), Qt::NoFocus);
    app->aktif_modu_ayarla(CalismaModu::Uzlastirma);
    app->show_frame(sayfa::UzlastirmaAnaSayfa);
    k.kilit_bitsin();
    EXPECT_EQ(araclar->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(araclar->styleSheet().contains(ODAK_HALKASI.renk(true)));
    ASSERT_TRUE(odakla(app, araclar));

    const int sayi = static_cast<int>(menu_ogeleri(QStringLiteral("tools"), CalismaModu::Uzlastirma).size());
    ASSERT_GE(sayi, 2);
    const auto secili = [&]() -> int {
        if (!app->floating_menu) {
            return -2;
        }
        const auto l = app->floating_menu->findChildren<QPushButton*>();
        for (int i = 0; i < l.size(); ++i) {
            if (l.at(i)->property("secili").toBool()) {
                return i;
            }
        }
        return -1;
    };
    const struct {
        Qt::Key tus;
        int beklenen; // the chosen entry; -2: no menu
    } adimlar[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, sayi - 1},
                   {Qt::Key_Down, 0}, {Qt::Key_Escape, -2}, {Qt::Key_Up, sayi - 1}, {Qt::Key_Escape, -2}};
    for (const auto& a : adimlar) {
        bas(a.tus);
        EXPECT_EQ(secili(), a.beklenen) << a.tus;
        EXPECT_EQ(odak(), araclar); // the focus stays on the button
    }
    // Opened by the keys, the menu stays while its button keeps the focus (past the focus check's delay);
    // Tab to the next button closes it.
    bas(Qt::Key_Down);
    QTest::qWait(300);
    EXPECT_EQ(secili(), 0);
    bas(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->floating_menu; }, 5000));
    ASSERT_TRUE(odakla(app, araclar));

    // Where the platform activated the menu's window, the keys that reach it work the same.
    bas(Qt::Key_Down);
    ASSERT_TRUE(app->floating_menu);
    QTest::keyClick(app->floating_menu, Qt::Key_Down);
    EXPECT_EQ(secili(), 1);
    QTest::keyClick(app->floating_menu, Qt::Key_Escape);
    EXPECT_EQ(secili(), -2);

    // Space opens the menu like a click; Down, then Enter runs the entry.
    bas(Qt::Key_Space);
    ASSERT_TRUE(app->floating_menu);
    EXPECT_EQ(secili(), -1);
    const MenuOgesi ilk = menu_ogeleri(QStringLiteral("tools"), CalismaModu::Uzlastirma).first();
    bas(Qt::Key_Down);
    bas(Qt::Key_Return);
    if (ilk.hedef != HEDEF_AI_TOGGLE) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->gorunen_sayfa() == ilk.hedef; }, 5000));
    }
    EXPECT_FALSE(app->floating_menu);

    // The bar's other buttons take the keyboard too: MOD DEĞİŞTİR by Tab and Space.
    auto* mod = app->top_bar->findChild<QPushButton*>(QStringLiteral("btn_mod_degistir"));
    ASSERT_NE(mod, nullptr);
    for (const char* ad : {"btn_drive", "btn_mod_degistir", "btn_cikis"}) {
        auto* d = app->top_bar->findChild<QPushButton*>(QLatin1String(ad));
        ASSERT_NE(d, nullptr) << ad;
        EXPECT_EQ(d->focusPolicy(), Qt::TabFocus) << ad;
        EXPECT_TRUE(d->styleSheet().contains(ODAK_HALKASI.renk(true))) << ad;
    }
    ASSERT_TRUE(odakla(app, mod));
    bas(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->gorunen_sayfa() == sayfa::GirisSecimEkrani; }, 5000));

    // Back on the mode page, Tab reaches neither the bar nor the pages.
    EXPECT_EQ(araclar->focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(odak() != nullptr ? odak() : app, Qt::Key_Tab);
        EXPECT_FALSE(app->top_bar->isAncestorOf(odak()));
    }
}

// The mode buttons: reached by Tab, not by a click, and ringed in the focus colour of each appearance.
TEST(KlavyeOdakHalkasi, ModDugmeleri) {
    Kabuk k;
    k.baslat();
    auto* giris = sayfa_al<GirisSecimEkrani>(k.app.get(), sayfa::GirisSecimEkrani);
    ASSERT_NE(giris, nullptr);
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (QPushButton* b : {giris->btn_uzl, giris->btn_arb}) {
            EXPECT_EQ(b->focusPolicy(), Qt::TabFocus);
            EXPECT_TRUE(b->styleSheet().contains(QStringLiteral("QPushButton:focus { border: ")));
            EXPECT_TRUE(b->styleSheet().contains(ODAK_HALKASI.renk(koyu))) << koyu;
        }
    }
    Tema::ornek().uygula(false);
}

// The rules of a table of results, for every key on every row it matters on.
TEST(CanliAramaTablosu, OklarEnterEscape) {
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* alan = new QLineEdit(&w);
    auto* tablo = new QTableView(&w);
    QStandardItemModel model(3, 2);
    tablo->setModel(&model);
    l->addWidget(alan);
    l->addWidget(tablo);
    QList<int> acilan;
    CanliAramaKlavyesi::tablo_icin(alan, tablo, [&](int satir) { acilan << satir; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    alan->setFocus();
    const struct {
        Qt::Key tus;
        Qt::KeyboardModifiers ek;
        int satir; // the current row with the focus in the table; -1: the field has the focus
    } adimlar[] = {{Qt::Key_Down, {}, 0},      {Qt::Key_Down, {}, 1},       {Qt::Key_Down, {}, 2},
                   {Qt::Key_Down, {}, 2},      {Qt::Key_Up, {}, 1},         {Qt::Key_Escape, {}, -1},
                   {Qt::Key_Down, {}, 0},      {Qt::Key_Up, {}, -1},        {Qt::Key_Escape, {}, -1},
                   {Qt::Key_Down, Qt::ShiftModifier, -1}};
    for (const auto& a : adimlar) {
        bas(a.tus, a.ek);
        if (a.satir < 0) {
            EXPECT_EQ(odak(), alan) << a.tus;
        } else {
            EXPECT_EQ(odak(), tablo) << a.tus;
            EXPECT_EQ(tablo->currentIndex().row(), a.satir) << a.tus;
            EXPECT_EQ(tablo->selectionModel()->selectedRows().size(), 1);
        }
    }
    QTest::keyClick(alan, Qt::Key_Down);
    bas(Qt::Key_Down);
    bas(Qt::Key_Return);
    bas(Qt::Key_Enter);
    EXPECT_EQ(acilan, (QList<int>{1, 1}));
    // An empty table: Down stays in the field.
    model.setRowCount(0);
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_Down);
    EXPECT_EQ(odak(), alan);
}

// Pictures of the keyboard's focus rings (mode buttons, capsules, a live-search card, the top bar) and of
// an error over a tool window, at 1366×768 and 1920×1080 in both appearances, into the folder named by
// MIRVELTA_EKRAN_GORUNTUSU (skipped without it).
TEST(KlavyeGoruntu, OdakHalkalariVePencereHatasi) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    const double onceki = widget_olcegi();
    for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const bool koyu : {false, true}) {
            const QString ek = QStringLiteral("_%1x%2_%3.png")
                                   .arg(boyut.width())
                                   .arg(boyut.height())
                                   .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
            Kabuk k;
            k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
            widget_olcegi_ayarla(olcek_faktoru_hesapla(boyut, boyut, 96.0));
            QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
            ASSERT_TRUE(hazir.wait(5000));
            k.kilit_bitsin();
            Tema::ornek().uygula(koyu);
            UzlastirmaApp* app = k.app.get();
            DBManager& depo = app->depo();
            for (const char* ad : {"Ayşe Yıldız", "Ayşegül Şen"}) {
                const qint64 id = depo.dosya_ekle(ornek_dosya(QStringLiteral("2026/%1").arg(qstrlen(ad))));
                depo.taraf_ekle(id, ornek_taraf(QString::fromUtf8(ad)));
            }
            app->showNormal();
            app->resize(boyut);
            QTest::qWait(100);

            auto* giris = sayfa_al<GirisSecimEkrani>(app, sayfa::GirisSecimEkrani);
            ASSERT_TRUE(odakla(app, giris->btn_uzl));
            QTest::qWait(50);
            EXPECT_TRUE(app->grab().save(hedef + QStringLiteral("/mod_dugmeleri") + ek));
            bas(Qt::Key_Space);
            QTest::qWait(300);
            k.kilit_bitsin();

            auto* ana = sayfa_al<ModAnaSayfasi>(app, sayfa::UzlastirmaAnaSayfa);
            ASSERT_NE(ana, nullptr);
            ASSERT_TRUE(odakla(app, ana->capsule_widgets.value(AnaSayfaGorunumu::Kritik)));
            QTest::qWait(50);
            EXPECT_TRUE(app->grab().save(hedef + QStringLiteral("/kapsuller") + ek));

            ASSERT_TRUE(odakla(app, ana->kutucuklar.value(1)));
            QTest::qWait(50);
            EXPECT_TRUE(app->grab().save(hedef + QStringLiteral("/kutucuklar") + ek));

            ASSERT_TRUE(odakla(app, ana->search_entry));
            yaz(QStringLiteral("Ayşe"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return ana->search_result_cards.size() >= 2; }, 10000));
            etkin_tut(app);
            bas(Qt::Key_Down);
            bas(Qt::Key_Down);
            QTest::qWait(50);
            EXPECT_TRUE(app->grab().save(hedef + QStringLiteral("/canli_arama") + ek));
            etkin_tut(app);
            bas(Qt::Key_Escape);
            bas(Qt::Key_Escape);

            ASSERT_TRUE(odakla(app, app->nav_buttons.value(QStringLiteral("files"))));
            bas(Qt::Key_Down);
            bas(Qt::Key_Down);
            QTest::qWait(50);
            etkin_tut(app); // the offscreen platform activates the menu's window on showing it
            QTest::qWait(50);
            {
                // The menu is a window of its own: drawn over the main window where it lies.
                QPixmap resim = app->grab();
                if (app->floating_menu) {
                    QPainter p(&resim);
                    p.drawPixmap(app->floating_menu->geometry().topLeft() - app->geometry().topLeft(),
                                 app->floating_menu->grab());
                }
                EXPECT_TRUE(resim.save(hedef + QStringLiteral("/ust_cubuk_menusu") + ek));
            }
            bas(Qt::Key_Escape);

            // An error over the expense window of a case file's detail page.
            const qint64 id = depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, MOD_UZLASTIRMA).first().id;
            app->show_frame(sayfa::DosyaDetaySayfasi, DetayGecisVerisi(id).veri());
            QTest::qWait(300);
            k.kilit_bitsin();
            auto* detay = sayfa_al<ModDosyaDetaySayfasi>(app, sayfa::DosyaDetaySayfasi);
            ASSERT_NE(detay, nullptr);
            ASSERT_TRUE(odakla(app, detay->btn_masraf));
            bas(Qt::Key_Space);
            MasrafPenceresi* masraf = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    masraf = detay->findChild<MasrafPenceresi*>();
                    return masraf != nullptr && masraf->isVisible();
                },
                5000));
            masraf->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == masraf; }, 2000));
            {
                QPixmap resim = app->grab();
                QPainter p(&resim);
                p.drawPixmap(masraf->geometry().topLeft() - app->geometry().topLeft(), masraf->grab());
                EXPECT_TRUE(resim.save(hedef + QStringLiteral("/masraf_penceresi") + ek));
            }
            masraf->ent_aciklama->setFocus();
            yaz(QStringLiteral("Posta"));
            masraf->ent_tutar->setFocus();
            yaz(QStringLiteral("on iki"));
            bas(Qt::Key_Return);
            ModernAlert* hata = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const auto l = masraf->findChildren<ModernAlert*>();
                    hata = l.isEmpty() ? nullptr : l.first();
                    return hata != nullptr && hata->isVisible();
                },
                5000));
            QTest::qWait(150);
            {
                QPixmap resim = app->grab();
                QPainter p(&resim);
                const QPoint koken = app->geometry().topLeft();
                p.drawPixmap(masraf->geometry().topLeft() - koken, masraf->grab());
                p.drawPixmap(hata->window()->geometry().topLeft() - koken, hata->window()->grab());
                EXPECT_TRUE(resim.save(hedef + QStringLiteral("/pencere_hatasi") + ek));
            }
            QTest::keyClick(hata, Qt::Key_Return);
            masraf->close();
            bosalt();
        }
    }
    Tema::ornek().uygula(false);
    widget_olcegi_ayarla(onceki);
}
