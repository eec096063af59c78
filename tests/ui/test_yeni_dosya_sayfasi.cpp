// The new-case pages of both modes on real widgets: the file dialog through its seam, drops of URL lists,
// the parties table after each operation, the date fields, OTO-DOLDUR, the save with the real store and
// archive in temporary folders, and the page's own dialogs.
#include "ana_pencere_yardim.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/arabuluculuk/sayfalar_yeni_dosya_arb.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"
#include "ui/uzlastirma/sayfalar_yeni_dosya_uzl.h"

#include "../core/depo_ornekleri.h"
#include "../core/udf_zip_yardim.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "arka_plani_bekle.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

// A button's text as shown ("&&" is one "&").
QString gorunen(const QPushButton* b) {
    // Qt takes a single "&" in a button's text as the mark of a shortcut key, so the sign itself
    // has to be doubled there; this undoes the doubling for comparisons.
    return QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// One recorded call of the page's uyari_goster: title, message and level, in the order of the
// call's arguments.
struct Uyari {
    QString baslik;
    QString mesaj;
    QString seviye;
};

// Fixture that runs a page of either mode with a real store, a fake shell and three replaced
// hooks: alerts are recorded, questions are answered from evet_, and the file dialog returns
// secilecek_. Tests set these members, click on the real widgets, wait with arka_plani_bekle()
// where the page works in the background, and then compare widgets, stored rows and the pages that
// kabuk_ was asked to show.
class YeniDosyaSayfasiTest : public test::AnaPencereliTest {
protected:
    YeniDosyaSayfasiTest() : AnaPencereliTest(QRect(0, 0, 1400, 900)) {}

    // Creates and shows a page of type T and connects it to the fixture. The hooks capture the
    // fixture, so a page must not call them after the fixture is gone.
    template <typename T> T* sayfa() {
        auto* s = new T(ana_, &kabuk_);
        s->resize(1400, 900);
        s->show();
        kabuk_.sahte_depo = &depo_;
        // Stands in for the modal alert, which would block the test. The real dialogs are
        // exercised in SayfaninKendiPencereleri.
        s->uyari_goster = [this](const QString& b, const QString& m, const QString& l) {
            uyarilar_ << Uyari{b, m, l};
        };
        s->onay_sor = [this](const QString& b, const QString& m) {
            // Recorded before the callback runs, so a question asked from inside the callback
            // would be counted too.
            sorular_ << b + QStringLiteral("|") + m;
            if (onay_sirasinda_) {
                // Runs while the save is still waiting for its answer, which lets a test change
                // the page in the middle of a save.
                onay_sirasinda_();
            }
            return evet_;
        };
        s->dosya_secici = [this](const QStringList& filtreler) {
            // The filters are kept even when the returned list is empty, which is how a cancelled
            // dialog looks to the page.
            filtreler_ = filtreler;
            return secilecek_;
        };
        return s;
    }

    QStringList kartlar() const { return test::acik_kartlar(ana_); }

    // Writes a small UDF document, a zip holding XML, and returns its path. The text goes into a
    // CDATA section, so it must not contain "]]>".
    QString belge(const QString& ad, const QByteArray& metin) {
        const QString yol = ortam_.yol(QStringLiteral("belgeler/") + ad);
        QDir().mkpath(QFileInfo(yol).absolutePath());
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(
            test::udf_zip_yaz(yol, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA[" +
                                       metin + "]]></content></template>"));
        return yol;
    }

    // Delivers a drag-enter and a drop straight to the widget, without a real drag. The drop is
    // sent whether or not the enter event was accepted.
    static void birak(QWidget* hedef, const QList<QUrl>& adresler) {
        // On the stack, which is enough because sendEvent() returns only after the handler has
        // run; the page has to take the addresses out of it during the event.
        QMimeData veri;
        veri.setUrls(adresler);
        const QPoint orta = hedef->rect().center();
        QDragEnterEvent giris(orta, Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hedef, &giris);
        QDropEvent birakma(QPointF(orta), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hedef, &birakma);
    }

    static QStringList evrak_satirlari(ModYeniDosyaSayfasi* s) {
        // Rows that were replaced may remain children of the list until pending deletions have
        // run, so the events are drained before the rows are read.
        bosalt();
        QStringList l;
        for (QPushButton* b : s->evrak_listesi->findChildren<QPushButton*>(QStringLiteral("evrak_satiri"))) {
            l << b->text();
        }
        return l;
    }

    // Reads the model and not the view, so the result is in model order and independent of what is
    // visible.
    static QStringList tablo_sutunu(ModYeniDosyaSayfasi* s, int sutun) {
        QStringList l;
        for (int r = 0; r < s->tree_modeli->rowCount(); ++r) {
            l << s->tree_modeli->item(r, sutun)->text();
        }
        return l;
    }

    // Returns null when the key is unknown or belongs to another kind of widget, and the callers
    // use the result unchecked. "tur" and "vekil_turu" are drop-downs and need kutu() instead.
    static QLineEdit* giris(ModYeniDosyaSayfasi* s, const char* anahtar) {
        return qobject_cast<QLineEdit*>(s->taraf_ent.value(QString::fromUtf8(anahtar)));
    }
    static QComboBox* kutu(ModYeniDosyaSayfasi* s, const char* anahtar) {
        return qobject_cast<QComboBox*>(s->taraf_ent.value(QString::fromUtf8(anahtar)));
    }
    // Types like the user, one key per character (Turkish letters included).
    static void yaz(QLineEdit* e, const QString& metin) {
        // The old text goes first, so the result is exactly the typed text. Key events, unlike
        // setText(), also raise textEdited, and they are sent straight to the field, so it does
        // not need the focus.
        e->clear();
        for (const QChar c : metin) {
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void satir_sec(ModYeniDosyaSayfasi* s, int satir) {
        s->tree->selectRow(satir);
        bosalt();
    }

    // Order matters: the temporary environment outlives the store, and the store outlives kabuk_,
    // which holds a pointer to it.
    test::GeciciOrtam ortam_;
    DBManager depo_;
    test::SahteKabuk kabuk_;
    QList<Uyari> uyarilar_;
    QStringList sorular_;
    bool evet_ = true;
    // Empty by default; when set, it is called from inside onay_sor before the answer is given.
    std::function<void()> onay_sirasinda_;
    QStringList secilecek_;
    QStringList filtreler_;
};

TEST_F(YeniDosyaSayfasiTest, YerlesimIkiModda) {
    auto* arb = sayfa<ArbYeniDosyaSayfasi>();
    EXPECT_EQ(gorunen(arb->lbl_drop), QStringLiteral("📂 Arabuluculuk Belgesi Yükle (Sürükle & Bırak)"));
    EXPECT_EQ(arb->lbl_drop->height(), olc(60));
    EXPECT_EQ(arb->entries.keys().size(), 6);
    EXPECT_EQ(arb->labels.value(QStringLiteral("sorusturma_no"))->text(), QStringLiteral("Büro Dosya No"));
    EXPECT_EQ(arb->entries.value(QStringLiteral("basvuru_tarihi"))->placeholderText(),
              QStringLiteral("GG.AA.YYYY"));
    // ASSERT because the next lines dereference it; the page of the other mode leaves this pointer
    // null.
    ASSERT_TRUE(arb->cmb_arb_turu);
    EXPECT_TRUE(arb->cmb_arb_turu->isEditable());
    EXPECT_EQ(arb->cmb_arb_turu->count(), 10);
    EXPECT_EQ(arb->cmb_arb_turu->currentText(), QStringLiteral("İşçi işveren uyuşmazlıkları"));
    // The drop-downs write in the fields' font, the form's and the parties' alike.
    const QString alan_yazisi = arb->entries.value(QStringLiteral("basvuru_tarihi"))->font().toString();
    for (QComboBox* c : {arb->cmb_arb_turu, kutu(arb, "tur")}) {
        EXPECT_EQ(c->font().toString(), alan_yazisi) << c->objectName().toStdString();
        // An editable drop-down shows its text in an inner line edit with a font of its own, so
        // both fonts are checked.
        EXPECT_EQ(c->lineEdit()->font().toString(), alan_yazisi) << c->objectName().toStdString();
    }
    EXPECT_EQ(arb->txt_konu->height(), olc(48));
    EXPECT_EQ(kutu(arb, "tur")->currentText(), QStringLiteral("Başvurucu"));
    EXPECT_EQ(kutu(arb, "vekil_turu")->currentText(), QString());
    EXPECT_EQ(arb->btn_ekle->text(), QStringLiteral("KİŞİYİ EKLE"));
    EXPECT_EQ(arb->btn_ai_ayristir->text(), QStringLiteral("🤖 AI İLE AYRIŞTIR"));
    EXPECT_EQ(arb->btn_kaydet->text(), QStringLiteral("✅ ARABULUCULUK DOSYASINI KAYDET"));
    EXPECT_EQ(arb->tree_modeli->columnCount(), 8);
    EXPECT_EQ(arb->tree_modeli->horizontalHeaderItem(2)->text(), QStringLiteral("Ad Soyad / Ünvan"));
    EXPECT_FALSE(arb->evrak_paneli->isVisible());

    auto* uzl = sayfa<YeniDosyaSayfasi>();
    EXPECT_EQ(gorunen(uzl->lbl_drop), QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)"));
    // Both pages are handled through the same base type, so code for both modes has to check this
    // pointer before using it.
    EXPECT_EQ(uzl->cmb_arb_turu, nullptr);
    EXPECT_EQ(uzl->txt_konu->height(), olc(70));
    EXPECT_EQ(uzl->labels.value(QStringLiteral("esas_no"))->text(), QStringLiteral("Mahkeme Esas No"));
    EXPECT_EQ(uzl->btn_sil->text(), QStringLiteral("SİL"));
    EXPECT_EQ(uzl->btn_ai_ayristir->text(), QStringLiteral("🤖 AYRIŞTIR"));
    EXPECT_EQ(uzl->tree_modeli->columnCount(), 9);
    // Columns as wide as their headings need at least: none is cut (laid out on the next loop turn).
    QCoreApplication::processEvents();
    for (int c = 0; c < uzl->tree_modeli->columnCount(); ++c) {
        // sectionSizeHint() is the width a heading needs for its text; a narrower column would cut
        // it.
        EXPECT_GE(uzl->tree->columnWidth(c), uzl->tree->horizontalHeader()->sectionSizeHint(c)) << c;
    }
    // One more party field than the eight columns of the mediation table, matching the nine
    // columns here.
    EXPECT_EQ(uzl->taraf_ent.size(), 9);
}

TEST_F(YeniDosyaSayfasiTest, DialogEklerBirakmaDegistirir) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    const QString a = belge(QStringLiteral("a.udf"), "Birinci");
    const QString b = belge(QStringLiteral("b.udf"), "İkinci");
    const QString c = belge(QStringLiteral("c.udf"), "Üçüncü");

    // An empty choice is a cancelled dialog: the filters were still asked for, but no document
    // panel may appear.
    secilecek_ = {};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_EQ(filtreler_,
              (QStringList{"Desteklenenler (*.udf *.pdf)", "UYAP Dosyası (*.udf)", "PDF Dosyası (*.pdf)"}));
    EXPECT_FALSE(s->evrak_paneli->isVisible());

    secilecek_ = {a};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    // A dialog that loads one file still reports a total, whereas a single dropped file is
    // reported by its name further down.
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("✅ Toplam 1 Belge Yüklendi"));
    // a.udf is already loaded and is not added twice; b.udf is appended behind it, so the order is
    // a, b although the dialog returned b, a.
    secilecek_ = {b, a};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_EQ(evrak_satirlari(s), (QStringList{"📃  a.udf", "📃  b.udf"}));
    EXPECT_TRUE(s->evrak_paneli->isVisible());
    EXPECT_TRUE(s->onizleme_cercevesi->isVisible());
    // The preview stays on the first document when others are added behind it.
    EXPECT_EQ(s->lbl_onizleme->text(), QStringLiteral("👁 a.udf"));
    EXPECT_EQ(s->txt_onizleme->toPlainText(), QStringLiteral("Birinci"));

    // A drop of several files: a link and a folder are left out, the files load in the order given and
    // replace what was loaded.
    birak(s->lbl_drop, {QUrl::fromLocalFile(c), QUrl(QStringLiteral("https://ornek.tr/x.udf")),
                        QUrl::fromLocalFile(ortam_.yol(QStringLiteral("belgeler"))), QUrl::fromLocalFile(b)});
                        EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_EQ(evrak_satirlari(s), (QStringList{"📃  c.udf", "📃  b.udf"}));
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("✅ Toplam 2 Belge Yüklendi"));
    // After a drop the preview moves to the first file of the new list.
    EXPECT_EQ(s->lbl_onizleme->text(), QStringLiteral("👁 c.udf"));
    birak(s->lbl_drop, {QUrl::fromLocalFile(a)});
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_EQ(evrak_satirlari(s), (QStringList{"📃  a.udf"}));
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("✅ Yüklendi: a.udf"));
    // A drop without any local file changes nothing.
    birak(s->lbl_drop, {QUrl(QStringLiteral("https://ornek.tr/y.pdf"))});
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_EQ(evrak_satirlari(s), (QStringList{"📃  a.udf"}));

    // "Gizle" hides the preview only; "✕" removes; the last removal restores the first look.
    QTest::mouseClick(s->btn_gizle, Qt::LeftButton);
    EXPECT_FALSE(s->onizleme_cercevesi->isVisible());
    EXPECT_TRUE(s->evrak_paneli->isVisible());
    // Only a.udf is loaded at this point, so the first button found is the one of its row.
    QPushButton* kaldir = s->evrak_listesi->findChild<QPushButton*>(QStringLiteral("evrak_kaldir"));
    ASSERT_TRUE(kaldir);
    QTest::mouseClick(kaldir, Qt::LeftButton);
    EXPECT_TRUE(evrak_satirlari(s).isEmpty());
    EXPECT_FALSE(s->evrak_paneli->isVisible());
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)"));
    // Back in its first state, the drop area must carry the matching property too, not just the
    // text.
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("ilk"));
}

TEST_F(YeniDosyaSayfasiTest, AcmaPlatformaArgumanOlarakGider) {
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    QStringList acilanlar;
    // The recorder refers to a local list, so it is reset further down, before the list goes out
    // of scope.
    platform::acici_ayarla([&](const QString& hedef, bool) {
        acilanlar << hedef;
        return true;
    });
    // Nothing is loaded yet, so this click must end in a warning card and not reach the opener; it
    // is the first of the two cards compared at the end.
    QTest::mouseClick(s->btn_ac, Qt::LeftButton);
    // Blanks, a semicolon and something that looks like a command in the name: the path has to
    // arrive as one unchanged string, not as pieces of a command line.
    const QString a = belge(QStringLiteral("dosya adı; rm -rf.udf"), "metin");
    secilecek_ = {a};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    QTest::mouseClick(s->btn_ac, Qt::LeftButton);
    EXPECT_EQ(acilanlar, QStringList{QFileInfo(a).absoluteFilePath()});
    // The document stays in the page's list but is gone from the disk, so the next click has to
    // check the file itself and give the second card.
    ASSERT_TRUE(QFile::remove(a));
    QTest::mouseClick(s->btn_ac, Qt::LeftButton);
    platform::acici_sifirla();
    EXPECT_EQ(kartlar(),
              (QStringList{"Uyarı|Açılacak evrak bulunamadı.", "Uyarı|Açılacak evrak bulunamadı."}));
}

TEST_F(YeniDosyaSayfasiTest, UzlastirmaTaraflariTabloIleBirlikte) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    s->on_show({});
    EXPECT_EQ(kutu(s, "tur")->currentText(), QString());
    // Enters one party as a user would. The type is set as edited text because the drop-down
    // accepts free text.
    const auto ekle = [&](const QString& tur, const QString& ad, const QString& tckn) {
        kutu(s, "tur")->setEditText(tur);
        yaz(giris(s, "ad_soyad"), ad);
        yaz(giris(s, "tckn"), tckn);
        QTest::mouseClick(s->btn_ekle, Qt::LeftButton);
    };
    ekle(QStringLiteral("Müşteki"), QStringLiteral("Ali Yılmaz"), QStringLiteral("111"));
    ekle(QStringLiteral("Şüpheli"), QStringLiteral("Veli Kaya"), QStringLiteral("222"));
    ekle(QStringLiteral("Mağdur"), QStringLiteral("Ayşe Demir"), QString());
    EXPECT_EQ(tablo_sutunu(s, 2), (QStringList{"Ali Yılmaz", "Veli Kaya", "Ayşe Demir"}));
    EXPECT_EQ(tablo_sutunu(s, 0), (QStringList{"Müşteki", "Şüpheli", "Mağdur"}));
    EXPECT_EQ(giris(s, "ad_soyad")->text(), QString());

    // A duplicate is refused with its box; the inputs stay.
    ekle(QString(), QStringLiteral("ALI YILMAZ"), QString());
    EXPECT_EQ(kartlar(), QStringList{"Engellendi|Bu kişi zaten listede mevcut."});
    EXPECT_EQ(giris(s, "ad_soyad")->text(), QStringLiteral("ALI YILMAZ"));
    EXPECT_EQ(s->tree_modeli->rowCount(), 3);

    // Selecting fills the inputs; update rebuilds the table and clears the selection.
    satir_sec(s, 1);
    EXPECT_EQ(giris(s, "ad_soyad")->text(), QStringLiteral("Veli Kaya"));
    EXPECT_EQ(kutu(s, "tur")->currentText(), QStringLiteral("Şüpheli"));
    yaz(giris(s, "adres"), QStringLiteral("Çankaya"));
    QTest::mouseClick(s->btn_guncelle, Qt::LeftButton);
    // Column 5 is the address; the other two rows must stay untouched.
    EXPECT_EQ(tablo_sutunu(s, 5), (QStringList{"", "Çankaya", ""}));
    EXPECT_TRUE(s->tree->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(giris(s, "adres")->text(), QString());

    // Deleting the first renumbers the others.
    satir_sec(s, 0);
    QTest::mouseClick(s->btn_sil, Qt::LeftButton);
    EXPECT_EQ(tablo_sutunu(s, 2), (QStringList{"Veli Kaya", "Ayşe Demir"}));
    // UserRole carries the party's index in the list. Ayşe Demir had 2 and now has 1; a stale
    // index would make a later update or delete hit the wrong party.
    EXPECT_EQ(s->tree_modeli->item(1, 0)->data(Qt::UserRole).toInt(), 1);
    // Without a selection update and delete do nothing.
    QTest::mouseClick(s->btn_sil, Qt::LeftButton);
    EXPECT_EQ(s->tree_modeli->rowCount(), 2);
}

TEST_F(YeniDosyaSayfasiTest, ArabuluculukVekilTuruVeTarihAlanlari) {
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    // The representative's kind is worked out from the typed text, here from the lower-case word
    // "avukat".
    yaz(giris(s, "vekil"), QStringLiteral("avukat Ayşe"));
    EXPECT_EQ(kutu(s, "vekil_turu")->currentText(), QStringLiteral("Avukat"));
    // Typing another text works the kind out again, and the earlier "Avukat" does not stick.
    yaz(giris(s, "vekil"), QStringLiteral("Şirket Yetkilisi"));
    EXPECT_EQ(kutu(s, "vekil_turu")->currentText(), QStringLiteral("Temsilci"));
    yaz(giris(s, "ad_soyad"), QStringLiteral("  Ali  "));
    QTest::mouseClick(s->btn_ekle, Qt::LeftButton);
    // The blanks around the name are trimmed when the party is added.
    EXPECT_EQ(tablo_sutunu(s, 2), QStringList{"Ali"});
    EXPECT_EQ(tablo_sutunu(s, 7), QStringList{"Temsilci"});
    // The type starts as "Başvurucu" on a fresh page but is empty after a party has been added.
    EXPECT_EQ(kutu(s, "tur")->currentText(), QString());

    // Date fields are formatted when they lose the focus.
    QLineEdit* basvuru = s->entries.value(QStringLiteral("basvuru_tarihi"));
    QLineEdit* buro = s->entries.value(QStringLiteral("bassavcilik"));
    basvuru->setFocus();
    yaz(basvuru, QStringLiteral("05032024"));
    buro->setFocus();
    bosalt();
    // Where the test window is not the active one the focus does not really move, so the focus-out
    // event is sent by hand to trigger the formatting.
    if (!buro->hasFocus()) {
        QFocusEvent cikis(QEvent::FocusOut);
        QApplication::sendEvent(basvuru, &cikis);
    }
    EXPECT_EQ(basvuru->text(), QStringLiteral("05.03.2024"));
    // The form's own value has to follow the formatted text, not just the visible field.
    EXPECT_EQ(s->form.alan(QStringLiteral("basvuru_tarihi")), QStringLiteral("05.03.2024"));
}

TEST_F(YeniDosyaSayfasiTest, OtoDoldurVeGosterimFormuBosaltir) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    const QByteArray metin = test::dosya_oku(QStringLiteral(MIRVELTA_TEST_VERI "/doldurma/uzl_tam.txt"));
    // Stops here if the sample text could not be read; the fill below would have nothing to work
    // on.
    ASSERT_FALSE(metin.isEmpty());
    secilecek_ = {belge(QStringLiteral("tevzi.udf"), metin)};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    QTest::mouseClick(s->btn_oto_doldur, Qt::LeftButton);
    // The fill runs in the background as well, so its result must not be read before this wait.
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_FALSE(s->entries.value(QStringLiteral("uzlastirma_no"))->text().isEmpty());
    // The field and the form behind it have to hold the same value after a fill.
    EXPECT_EQ(s->entries.value(QStringLiteral("uzlastirma_no"))->text(),
              s->form.alan(QStringLiteral("uzlastirma_no")));
    EXPECT_GT(s->tree_modeli->rowCount(), 0);
    EXPECT_EQ(kartlar().size(), 1);

    // Coming back through the menu empties the form and keeps the documents.
    s->on_show({});
    EXPECT_TRUE(s->entries.value(QStringLiteral("uzlastirma_no"))->text().isEmpty());
    EXPECT_EQ(s->tree_modeli->rowCount(), 0);
    EXPECT_EQ(evrak_satirlari(s), QStringList{"📃  tevzi.udf"});
}

TEST_F(YeniDosyaSayfasiTest, UzlastirmaKaydiVeDepoHatasi) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    s->on_show({});
    // Saving an empty form has to stop at the missing fields, before any question is asked.
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_.at(0).baslik, QStringLiteral("Eksik Bilgi"));
    EXPECT_EQ(uyarilar_.at(0).seviye, QStringLiteral("warning"));
    EXPECT_TRUE(sorular_.isEmpty());

    // The date is typed with a two-digit year and no separators: "050324" has to be stored as
    // 05.03.2024, which is checked after the successful save.
    const std::pair<const char*, const char*> alanlar[] = {{"bassavcilik", "Ankara"},
                                                           {"sorusturma_no", "2025/1"},
                                                           {"uzlastirma_no", "2025/2"},
                                                           {"suc", "Hakaret"},
                                                           {"gorevlendirme_tarihi", "050324"}};
    for (const auto& [k, d] : alanlar) {
        yaz(s->entries.value(QString::fromUtf8(k)), QString::fromUtf8(d));
    }
    s->txt_konu->setPlainText(QStringLiteral("Hakaret suçu"));
    // Three parties are needed because the failure set up further down strikes at the third.
    for (const char* ad : {"A Kişi", "B Kişi", "C Kişi"}) {
        yaz(giris(s, "ad_soyad"), QString::fromUtf8(ad));
        QTest::mouseClick(s->btn_ekle, Qt::LeftButton);
    }
    secilecek_ = {belge(QStringLiteral("tevzi.udf"), "metin")};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));

    // A number that cleans to nothing is refused before the question; nothing is stored.
    yaz(s->entries.value(QStringLiteral("uzlastirma_no")), QStringLiteral(" .. "));
    uyarilar_.clear();
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_.at(0).baslik, QStringLiteral("Geçersiz Dosya Numarası"));
    EXPECT_TRUE(uyarilar_.at(0).mesaj.startsWith(QStringLiteral("Dosya numarası \" .. \" kullanılamaz")))
        << uyarilar_.at(0).mesaj.toStdString();
    EXPECT_TRUE(sorular_.isEmpty());
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("dosyalar")), 0);
    yaz(s->entries.value(QStringLiteral("uzlastirma_no")), QStringLiteral("2025/2"));

    // "Hayır" stores nothing.
    evet_ = false;
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    // This is the first question of the test: the two refused attempts before it asked none.
    EXPECT_EQ(sorular_.size(), 1);
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("dosyalar")), 0);

    // The store fails at the third party: nothing is stored, "Hata" with the reason, the form stays.
    evet_ = true;
    // Makes the store fail after the case and two parties have been written within the same save.
    test::ucuncu_taraf_hatasi(depo_);
    uyarilar_.clear();
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_.at(0).baslik, QStringLiteral("Hata"));
    EXPECT_EQ(uyarilar_.at(0).seviye, QStringLiteral("error"));
    EXPECT_TRUE(uyarilar_.at(0).mesaj.startsWith(QStringLiteral("Kaydetme sırasında bir hata oluştu:\n")));
    EXPECT_TRUE(uyarilar_.at(0).mesaj.contains(QStringLiteral("deneme hatası")));
    // The rows written before the failure must be taken back too, so both tables are empty again.
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("dosyalar")), 0);
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("taraflar")), 0);
    EXPECT_EQ(s->entries.value(QStringLiteral("suc"))->text(), QStringLiteral("Hakaret"));
    // A failed save must not move on to the list page.
    EXPECT_TRUE(kabuk_.gosterilenler.isEmpty());

    // Pressing again stores exactly one case file, then the list page opens and the page is emptied.
    depo_.calistir(QStringLiteral("DROP TRIGGER ucuncu_taraf"));
    uyarilar_.clear();
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_.at(0).baslik, QStringLiteral("İşlem Tamam"));
    EXPECT_EQ(uyarilar_.at(0).mesaj, QStringLiteral("Dosya kaydedildi."));
    // One and not two: the failed attempt left nothing behind that would double the case.
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("dosyalar")), 1);
    EXPECT_EQ(test::satir_sayisi(depo_, QStringLiteral("taraflar")), 3);
    EXPECT_EQ(depo_.dosyalari_getir().value(0).gorevlendirme_tarihi, QStringLiteral("05.03.2024"));
    ASSERT_EQ(kabuk_.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk_.gosterilenler.at(0).first, QStringLiteral("DosyalarimSayfasi"));
    // The list page is opened with a filter on open cases, in which the new one appears.
    EXPECT_EQ(dosya_filtresi_oku(kabuk_.gosterilenler.at(0).second).deger, QStringLiteral("Açık"));
    EXPECT_TRUE(s->entries.value(QStringLiteral("suc"))->text().isEmpty());
    // A successful save also drops the loaded documents, whereas on_show keeps them.
    EXPECT_FALSE(s->evrak_paneli->isVisible());
    // The folder name joins the cleaned number and the office: "2025/2" and "Ankara" give "2025-2
    // - Ankara", as a slash cannot be part of a folder name.
    const QString klasor = QDir(UZLASTIRMA_ARSIVI()).filePath(QStringLiteral("2025-2 - Ankara"));
    // The loaded document is copied into the case folder under its own name with "KAYNAK_" in
    // front.
    EXPECT_TRUE(QFile::exists(QDir(klasor).filePath(QStringLiteral("KAYNAK_tevzi.udf"))));
}

TEST_F(YeniDosyaSayfasiTest, ArabuluculukKaydiOnaydakiFormuSaklar) {
    auto* s = sayfa<ArbYeniDosyaSayfasi>();
    // The dates are typed with different separators and lengths: "1,2,2024" has to be stored as
    // 01.02.2024 and "5-3-24" as 05.03.2024.
    const std::pair<const char*, const char*> alanlar[] = {
        {"bassavcilik", "İzmir Büro"},      {"sorusturma_no", "B-1"},
        {"uzlastirma_no", "2025/5"},        {"basvuru_tarihi", "1,2,2024"},
        {"gorevlendirme_tarihi", "5-3-24"}, {"uyusmazlik_turu", "İşçi alacağı"}};
    for (const auto& [k, d] : alanlar) {
        yaz(s->entries.value(QString::fromUtf8(k)), QString::fromUtf8(d));
    }
    s->txt_konu->setPlainText(QStringLiteral("Kıdem"));
    yaz(giris(s, "ad_soyad"), QStringLiteral("Ali"));
    QTest::mouseClick(s->btn_ekle, Qt::LeftButton);

    // A result that arrives while the question is open (as an AI fill would) is not stored, and a second
    // press of the save button meanwhile starts no second save.
    onay_sirasinda_ = [s] {
        s->form.alan_ayarla(QStringLiteral("uzlastirma_no"), QStringLiteral("BAŞKA"));
        s->form.taraflar_ayarla({});
        QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    };
    QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
    // One question means the inner press was ignored. If it were not, it would ask again, run this
    // callback again and never come to an end.
    EXPECT_EQ(sorular_.size(), 1);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_.at(0).baslik, QStringLiteral("Tamam"));
    EXPECT_EQ(uyarilar_.at(0).seviye, QStringLiteral("success"));
    // No document was loaded in this test, so the save succeeds but its message ends with the note
    // about the source files.
    EXPECT_TRUE(uyarilar_.at(0).mesaj.endsWith(
        QStringLiteral("⚠️ Kaynak belgeler klasöre kopyalanamadı (veya dosya seçilmedi).")));
    const auto liste = depo_.dosyalari_getir(DosyaFiltresi::HEPSI, {}, QStringLiteral("Arabuluculuk"));
    ASSERT_EQ(liste.size(), 1);
    // The values have to be those from before the question: number "2025/5" instead of "BAŞKA",
    // and below it one party instead of none. The save therefore works on a copy taken before it
    // asks.
    EXPECT_EQ(liste.at(0).uzlastirma_no, QStringLiteral("2025/5"));
    EXPECT_EQ(liste.at(0).basvuru_tarihi, QStringLiteral("01.02.2024"));
    EXPECT_EQ(liste.at(0).gorevlendirme_tarihi, QStringLiteral("05.03.2024"));
    EXPECT_EQ(depo_.dosya_detay_getir(liste.at(0).id).second.size(), 1);
    ASSERT_EQ(kabuk_.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk_.gosterilenler.at(0).first, QStringLiteral("ArbDosyalarimSayfasi"));
    // The mediation page keeps its content until its next on_show.
    EXPECT_EQ(s->entries.value(QStringLiteral("bassavcilik"))->text(), QStringLiteral("İzmir Büro"));
}

// Drives the page's real modal dialogs. Each call below blocks in its own event loop until the
// dialog is closed, so a timer that keeps firing inside that loop reads the dialog and presses its
// button.
TEST_F(YeniDosyaSayfasiTest, SayfaninKendiPencereleri) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    QStringList gorulen;
    int adim = 0;
    QTimer zaman;
    zaman.setInterval(20);
    QObject::connect(&zaman, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // No dialog is open yet at this tick; the next one tries again.
        if (d == nullptr) {
            return;
        }
        gorulen << d->windowTitle() + QStringLiteral("|") +
                       d->findChild<QLabel*>(QStringLiteral("mesaj"))->text() + QStringLiteral("|") +
                       QString::number(d->width()) + QLatin1Char('x') + QString::number(d->height());
        // The steps follow the calls below: the alert has only "tamam" to press, the first
        // question is answered with "evet" and the second with "hayir".
        const char* buton = adim == 0 ? "tamam" : (adim == 1 ? "evet" : "hayir");
        ++adim;
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(buton)), Qt::LeftButton);
    });
    // Has to run before the first dialog opens, because that call does not return until something
    // closes it.
    zaman.start();
    // Called directly, since sayfa() has replaced the hooks through which the page normally
    // reaches alerts and questions.
    s->_show_inline_alert(QStringLiteral("Eksik Bilgi"), QStringLiteral("mesaj"), QStringLiteral("warning"));
    EXPECT_TRUE(s->_ask_inline_confirm(QStringLiteral("Onay Gerekli"), QStringLiteral("soru")));
    EXPECT_FALSE(s->_ask_inline_confirm(QStringLiteral("Onay Gerekli"), QStringLiteral("soru")));
    zaman.stop();
    // Title, message and size of each dialog in the order shown; the alert and the question have
    // different fixed sizes.
    EXPECT_EQ(gorulen, (QStringList{"Eksik Bilgi|mesaj|450x350", "Onay Gerekli|soru|440x260",
                                    "Onay Gerekli|soru|440x260"}));
}

} // namespace

// Reading and auto-filling run off the interface thread: the buttons show the work at once, the window
// keeps handling events, and a result that a reset or a newer load overtook is never applied.
TEST_F(YeniDosyaSayfasiTest, OkumaVeOtoDoldurmaArkaPlandaYeniIstekEskisiniGecersizKilar) {
    auto* s = sayfa<YeniDosyaSayfasi>();
    const QByteArray metin = test::dosya_oku(QStringLiteral(MIRVELTA_TEST_VERI "/doldurma/uzl_tam.txt"));
    const QString a = belge(QStringLiteral("a.udf"), metin);
    const QString b = belge(QStringLiteral("b.udf"), "İkinci");

    secilecek_ = {a};
    QTest::mouseClick(s->lbl_drop, Qt::LeftButton);
    // Checked before any event has been processed, so the text has to change within the click
    // itself and not when the reading starts.
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("⏳ Belge okunuyor..."));
    EXPECT_EQ(s->lbl_drop->property("durum").toString(), QStringLiteral("turuncu"));
    // A second load before the first is applied: only the newest one counts.
    birak(s->lbl_drop, {QUrl::fromLocalFile(b)});
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    // a.udf was requested first and may finish at any time, but its result is out of date once
    // b.udf has been dropped.
    EXPECT_EQ(evrak_satirlari(s), QStringList{"📃  b.udf"});
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("✅ Yüklendi: b.udf"));

    // A reset while a read runs: nothing of it reaches the page.
    birak(s->lbl_drop, {QUrl::fromLocalFile(a)});
    // With true the documents go as well, b.udf included, and the read started a line earlier must
    // not bring a.udf back.
    s->sayfayi_komple_temizle(true);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_TRUE(evrak_satirlari(s).isEmpty());
    EXPECT_EQ(gorunen(s->lbl_drop), QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)"));

    birak(s->lbl_drop, {QUrl::fromLocalFile(a)});
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    QTest::mouseClick(s->btn_oto_doldur, Qt::LeftButton);
    // Disabled while the fill runs, so a further click cannot start a second one.
    EXPECT_FALSE(s->btn_oto_doldur->isEnabled());
    EXPECT_EQ(s->btn_oto_doldur->text(), QStringLiteral("⏳ Dolduruluyor..."));
    // The page is reset before the fill is applied: the form stays empty and the button comes back.
    s->sayfayi_komple_temizle(false);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_TRUE(s->entries.value(QStringLiteral("uzlastirma_no"))->text().isEmpty());
    EXPECT_EQ(s->tree_modeli->rowCount(), 0);
    // The button has to come back even though the result was thrown away; otherwise no further
    // fill could be started.
    EXPECT_TRUE(s->btn_oto_doldur->isEnabled());
    EXPECT_EQ(s->btn_oto_doldur->text(), QStringLiteral("🔍 OTO-DOLDUR"));

    // Left alone, the fill lands.
    QTest::mouseClick(s->btn_oto_doldur, Qt::LeftButton);
    EXPECT_TRUE(test::arka_plani_bekle(*s));
    EXPECT_FALSE(s->entries.value(QStringLiteral("uzlastirma_no"))->text().isEmpty());
    EXPECT_GT(s->tree_modeli->rowCount(), 0);
    EXPECT_TRUE(s->btn_oto_doldur->isEnabled());
}
