// The legislation search: the search over the folder's PDFs page by page (on PDFs the test writes with
// QPdfWriter, which needs a GUI application), and the window with its buttons, its result area and its
// workers.
#include "core/araclar/mevzuat_arama.h"
#include "core/araclar/pdf_metin.h"
#include "core/platform/platform.h"
#include "kabuk_yardimci.h"
#include "support/gecici_klasor.h"
#include "ui/arac_pencereleri/mevzuat_arama_penceresi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace mirvelta;
using namespace mirvelta::ui;
using mirvelta::test::dosya_yaz;

namespace {

// Writes one page per text.
bool pdf_yaz(const QString& yol, const QStringList& sayfalar) {
    QPdfWriter yazici(yol);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the position (50, 80) lies well inside the A4
    // page of about 595 by 842.
    yazici.setResolution(72);
    QPainter p;
    if (!p.begin(&yazici)) {
        return false;
    }
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        // The writer opens with its first page ready, so only later texts ask for a new one: three
        // texts, two calls. A call for the first text would leave a blank page in front.
        if (i > 0) {
            yazici.newPage();
        }
        p.drawText(QPointF(50, 80), sayfalar.at(i));
    }
    // Ending the painter finishes the document. The file must not be read before this.
    return p.end();
}

// Lays out a legislation folder for each test: three readable PDFs, one that cannot be read and
// one text file. The names and texts mix capitals, dotted and plain letters on purpose, as the
// search cases below depend on them.
class MevzuatKlasoru : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(klasor()));
        ASSERT_TRUE(pdf_yaz(yol("Kira Kanunu.pdf"), {QStringLiteral("Birinci sayfa"),
                                                     QStringLiteral("Kiracı ve kiraya veren uzlaşır.")}));
        ASSERT_TRUE(pdf_yaz(yol("CEZA.PDF"), {QStringLiteral("UZLAŞTIRMA HÜKÜMLERİ: KIRA BEDELİ")}));
        ASSERT_TRUE(pdf_yaz(yol("Yonetmelik.pdf"), {QStringLiteral("Arabulucu sicili; İZMİR KİRA")}));
        // One byte repeated 4096 times has no PDF structure, so the reader must reject the file
        // without spoiling the search over the others.
        ASSERT_TRUE(dosya_yaz(yol("bozuk.pdf"), QByteArray(4096, '\x9c')));
        // Holds words that the tests search for, so it would turn up if the search did not filter
        // by file type.
        ASSERT_TRUE(dosya_yaz(yol("notlar.txt"), "kira uzlaşır"));
    }
    // Must be the folder that the window works out by itself; the window test compares the two.
    QString klasor() const { return ortam.yol(QStringLiteral("kaynak/mevzuat")); }
    QString yol(const char* ad) const { return QDir(klasor()).filePath(QString::fromUtf8(ad)); }

    test::GeciciOrtam ortam;
};

TEST_F(MevzuatKlasoru, AramaSayfaSayfaBuyukKucukHarfVeUzanti) {
    // One search as the user types it, with the files it must find in the order in which they are
    // listed.
    struct Vaka {
        const char* girilen;
        QStringList dosyalar;
    };
    const Vaka vakalar[] = {
        // Page 2 of the first file; ".PDF" in capitals too; the text file and the broken PDF are left out.
        {"kira", {"CEZA.PDF", "Kira Kanunu.pdf"}},
        {"  KIRA ", {"CEZA.PDF", "Kira Kanunu.pdf"}},
        // A capital dotted İ finds only text with that letter, not a plain i, and a plain i not it.
        {"KİRA", {"Yonetmelik.pdf"}},
        {"İZMİR", {"Yonetmelik.pdf"}},
        {"İzmir", {}},
        {"izmir", {}},
        {"uzlaşır", {"Kira Kanunu.pdf"}},
        {"arabulucu sicili", {"Yonetmelik.pdf"}},
        {"bulunmayan söz", {}},
    };
    for (const Vaka& v : vakalar) {
        // The typed text is trimmed and lowered first, since mevzuat_ara expects it in that form.
        const QString aranan = arama_metni(QString::fromUtf8(v.girilen));
        const MevzuatSonucu s = mevzuat_ara(klasor(), aranan);
        // The unreadable PDF is in the folder on every round, so this also shows that one bad file
        // is no error of the whole search.
        EXPECT_FALSE(s.hata) << v.girilen;
        EXPECT_EQ(s.dosyalar, v.dosyalar) << v.girilen;
    }
    // A capital dotted İ lowers to a plain i followed by the combining dot U+0307. So "İzmir"
    // becomes i, dot, "zmir", while the page's "İZMİR" has a second dot before the r, and the two
    // do not match.
    EXPECT_EQ(arama_metni(QStringLiteral(" KİRA ")), QStringLiteral("ki\u0307ra"));
    EXPECT_EQ(arama_metni(QStringLiteral("IŞIK")), QStringLiteral("işik"));
    // An unreadable file and a missing one both count as not containing the text.
    EXPECT_FALSE(pdf_icinde_ara(yol("bozuk.pdf"), QStringLiteral("kira")));
    EXPECT_FALSE(pdf_icinde_ara(yol("yok.pdf"), QStringLiteral("kira")));

    const MevzuatSonucu yok = mevzuat_ara(ortam.yol(QStringLiteral("baska")), QStringLiteral("kira"));
    // A missing folder is reported through hata, which keeps it apart from a search that simply
    // found nothing.
    EXPECT_EQ(yok.hata, QStringLiteral("Klasör bulunamadı"));
    EXPECT_EQ(mevzuat_hata_metni(*yok.hata), QStringLiteral("❌ Klasör bulunamadı"));
}

TEST_F(MevzuatKlasoru, SayfalarIlkEslesmedeDurur) {
    ASSERT_TRUE(pdf_yaz(yol("uc.pdf"), {QStringLiteral("bir"), QStringLiteral("iki aranan"), QStringLiteral("üç")}));
    QStringList okunan;
    // The callback returns whether to go on. Stopping early is still a success, so the function
    // returns true although the third page was never read.
    EXPECT_TRUE(pdf_sayfa_sayfa_oku(yol("uc.pdf"), [&](const QString& s) {
        okunan << s.trimmed();
        return !s.contains(QStringLiteral("aranan"));
    }));
    EXPECT_EQ(okunan, (QStringList{"bir", "iki aranan"}));
    QString neden;
    // Only a file that cannot be read gives false, and then the reason is written to the last
    // argument.
    EXPECT_FALSE(pdf_sayfa_sayfa_oku(yol("bozuk.pdf"), [](const QString&) { return true; }, &neden));
    EXPECT_FALSE(neden.isEmpty());
}

TEST(MevzuatMetinleri, DugmelerRenklerVeIletiler) {
    // The darker shade of each button for when the pointer is over it, in the order of the
    // buttons.
    const QStringList hover{"#1f8b4c", "#2979af", "#7c4791", "#b8641b", "#b83c30"};
    ASSERT_EQ(mevzuat_butonlari().size(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        EXPECT_EQ(darken_color(mevzuat_butonlari().at(i).renk), hover.at(i));
    }
    EXPECT_EQ(mevzuat_butonlari().at(0).dosya, QStringLiteral("2026 Yılı Arabuluculuk Asgari Ücret Tarifesi.pdf"));
    EXPECT_EQ(mevzuat_butonlari().at(4).dosya, QStringLiteral("Ceza Muhakemesinde Uzlaştırma.pdf"));
    EXPECT_EQ(mevzuat_sonuc_basligi(2), QStringLiteral("🔍 2 belge bulundu:"));
    // The message shows the text as it was searched for, lowered and with the combining dot, not
    // as it was typed.
    EXPECT_EQ(mevzuat_bulunamadi(QStringLiteral("ki\u0307ra")), QStringLiteral("❌ 'ki\u0307ra' bulunamadı"));
    EXPECT_EQ(mevzuat_sonuc_dugmesi(QStringLiteral("A.pdf")), QStringLiteral("📄 A.pdf"));
    EXPECT_EQ(mevzuat_dosya_yok(QStringLiteral("A.pdf"), QStringLiteral("/k/mevzuat")),
              QStringLiteral("'A.pdf' dosyası mevzuat klasöründe bulunamadı.\n\nKlasör: ") +
                  QDir::toNativeSeparators(QStringLiteral("/k/mevzuat")));
}

// The texts of the result area's labels and buttons, in order.
QStringList alan_metinleri(const MevzuatAramaPenceresi& w) {
    QStringList l;
    // Before the first search, and after one that was too short, there is no result area; that
    // gives an empty list.
    if (w.sonuc_alani() == nullptr) {
        return l;
    }
    // Children come in the order in which they were added, so the heading stands before the result
    // buttons. Other children, such as the layout, fail both casts and are skipped.
    for (QObject* o : w.sonuc_alani()->children()) {
        if (auto* e = qobject_cast<QLabel*>(o)) {
            l << e->text();
        } else if (auto* b = qobject_cast<QPushButton*>(o)) {
            l << b->text();
        }
    }
    return l;
}

// Keeps the event loop running while it waits, since the outcome of a worker reaches the window
// through it. The condition is tested once more at the end, so one met at the last moment still
// counts.
bool bekle(const std::function<bool()>& kosul, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return kosul();
}

TEST_F(MevzuatKlasoru, PencereAramasiSonuclariVeKisaMetin) {
    QWidget ana;
    ana.show();
    // Guarded because the window deletes itself when closed, as the next test shows.
    QPointer<MevzuatAramaPenceresi> w = new MevzuatAramaPenceresi(&ana);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("📚 Mevzuat Arama Motoru"));
    EXPECT_EQ(w->size(), QSize(650, 600));
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->klasor(), klasor());
    ASSERT_EQ(w->mevzuat_dugmeleri.size(), 5);
    EXPECT_EQ(w->mevzuat_dugmeleri.at(2)->text(), QStringLiteral("⚖️\nArabuluculuk Kanunu\n(6325)"));
    // "&" shown as itself, not taken as a shortcut mark.
    EXPECT_EQ(w->mevzuat_dugmeleri.at(4)->text(), QStringLiteral("👮\nCMK && Uzlaştırma\nHükümleri"));

    QTest::keyClicks(w->entry, QStringLiteral("KIRA"));
    QTest::keyClick(w->entry, Qt::Key_Return);
    // The area with the waiting label is there at once, before the worker has finished.
    ASSERT_TRUE(w->sonuc_alani());
    // An empty list lacks the waiting text as well, so the exact comparison that follows is still
    // needed.
    ASSERT_TRUE(bekle([&] { return !alan_metinleri(*w).contains(MEVZUAT_ARANIYOR); }));
    EXPECT_EQ(alan_metinleri(*w),
              (QStringList{"🔍 2 belge bulundu:", "📄 CEZA.PDF", "📄 Kira Kanunu.pdf"}));

    // A result button opens its file with the system's program.
    QStringList acilan;
    // Takes the place of the system's opener, so the test starts no program and can see the path.
    // It applies to the whole process and has to be reset after use.
    platform::acici_ayarla([&](const QString& hedef, bool) {
        acilan << hedef;
        return true;
    });
    // Index 1 is the second result, since the heading is a label and not a button.
    w->sonuc_alani()->findChildren<QPushButton*>().at(1)->click();
    platform::acici_sifirla();
    EXPECT_EQ(acilan, QStringList{QFileInfo(yol("Kira Kanunu.pdf")).absoluteFilePath()});

    w->entry->setText(QStringLiteral("bulunmayan"));
    w->btn_ara->click();
    ASSERT_TRUE(bekle([&] { return !alan_metinleri(*w).contains(MEVZUAT_ARANIYOR); }));
    EXPECT_EQ(alan_metinleri(*w), QStringList{"❌ 'bulunmayan' bulunamadı"});

    // Fewer than three characters after trimming: the results go and nothing starts.
    w->entry->setText(QStringLiteral("  ki "));
    w->btn_ara->click();
    EXPECT_FALSE(w->sonuc_alani());
    w->close();
}

TEST_F(MevzuatKlasoru, YavasAramadanSonraHizliYalnizSonuncusu) {
    QWidget ana;
    ana.show();
    QPointer<MevzuatAramaPenceresi> w = new MevzuatAramaPenceresi(&ana);
    // Holds the slow search back until the test sets it, so the order in which the searches end
    // does not depend on timing. Both variables are atomic because the workers use them too.
    std::atomic<bool> birak{false};
    std::atomic<int> biten{0};
    w->arama_isi = [&](const QString& k, const QString& a) {
        if (a == QStringLiteral("yavaş")) {
            while (!birak) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        MevzuatSonucu s = mevzuat_ara(k, a);
        // Adds a file named after the search text, which shows whose results are on display. No
        // PDF contains "hızlı", so exactly one result is expected.
        s.dosyalar << (a + QStringLiteral(".pdf"));
        ++biten;
        return s;
    };
    w->entry->setText(QStringLiteral("yavaş"));
    w->btn_ara->click();
    QPointer<QFrame> ilk = w->sonuc_alani();
    w->entry->setText(QStringLiteral("hızlı"));
    w->btn_ara->click();
    // The slow search is still held back, so the first one to finish can only be the quick one.
    ASSERT_TRUE(bekle([&] { return biten == 1; }));
    ASSERT_TRUE(bekle([&] { return !alan_metinleri(*w).contains(MEVZUAT_ARANIYOR); }));
    EXPECT_EQ(alan_metinleri(*w), (QStringList{"🔍 1 belge bulundu:", "📄 hızlı.pdf"}));
    QTest::qWait(50);
    // The second search replaced the area of the first and did not write into it.
    EXPECT_FALSE(ilk);
    // The slow one ends later: its outcome is dropped.
    birak = true;
    ASSERT_TRUE(bekle([&] { return biten == 2; }));
    // Leaves time for the late outcome to arrive, as a check made at once could pass just because
    // it had not come yet.
    QTest::qWait(50);
    EXPECT_EQ(alan_metinleri(*w), (QStringList{"🔍 1 belge bulundu:", "📄 hızlı.pdf"}));

    // A slow search, then a search too short to run: the waiting label goes and stays gone.
    birak = false;
    w->entry->setText(QStringLiteral("yavaş"));
    w->btn_ara->click();
    w->entry->setText(QStringLiteral("ab"));
    w->btn_ara->click();
    birak = true;
    ASSERT_TRUE(bekle([&] { return biten == 3; }));
    QTest::qWait(50);
    // Had the late outcome been accepted, it would have built a new result area.
    EXPECT_FALSE(w->sonuc_alani());

    // A window closed while its search runs: the outcome never reaches it.
    birak = false;
    w->entry->setText(QStringLiteral("yavaş"));
    w->btn_ara->click();
    w->close();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    // Closing has deleted the window although its worker is still held back, so that worker must
    // not touch it any more.
    EXPECT_FALSE(w);
    birak = true;
    // The worker uses birak and biten by reference, so it has to finish before the test ends and
    // they go out of scope.
    ASSERT_TRUE(bekle([&] { return biten == 4; }));
    QTest::qWait(50);
}

TEST(MevzuatPenceresi, KlasorYokVeDosyaBulunamadi) {
    test::GeciciOrtam ortam; // an empty resource folder: no legislation folder in it
    // Catches the message boxes, so the test can read their title and text without a click.
    test::KutuYakalayici kutular;
    QWidget ana;
    ana.show();
    QPointer<MevzuatAramaPenceresi> w = new MevzuatAramaPenceresi(&ana);
    w->entry->setText(QStringLiteral("kira"));
    w->btn_ara->click();
    ASSERT_TRUE(bekle([&] { return !alan_metinleri(*w).contains(MEVZUAT_ARANIYOR); }));
    EXPECT_EQ(alan_metinleri(*w), QStringList{"❌ Klasör bulunamadı"});

    // A document button whose file is missing: the warning with the folder, nothing opened.
    bool acildi = false;
    // The assignment also serves as the return value: it notes the call and reports success.
    platform::acici_ayarla([&](const QString&, bool) { return acildi = true; });
    // With the keyboard alone: the button in focus, then Enter.
    w->mevzuat_dugmeleri.at(0)->setFocus();
    QTest::keyClick(w->mevzuat_dugmeleri.at(0), Qt::Key_Return);
    platform::acici_sifirla();
    EXPECT_FALSE(acildi);
    ASSERT_TRUE(bekle([&] { return !kutular.kutular.isEmpty(); }));
    // A further moment, so that a second box, if there were one, would be counted below.
    QTest::qWait(50);
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular.at(0).baslik, QStringLiteral("Dosya Bulunamadı"));
    EXPECT_EQ(kutular.kutular.at(0).metin,
              QStringLiteral("'2026 Yılı Arabuluculuk Asgari Ücret Tarifesi.pdf' dosyası mevzuat klasöründe "
                             "bulunamadı.\n\nKlasör: ") +
                  QDir::toNativeSeparators(mevzuat_klasoru(ortam.kaynak())));
    w->close();
    QCoreApplication::processEvents();
}

} // namespace
